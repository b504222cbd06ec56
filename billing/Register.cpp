#include "shell/Modules.h"

void registerBillingForms() {}
