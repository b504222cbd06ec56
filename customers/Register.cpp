#include "shell/Modules.h"

void registerCustomerForms() {}
