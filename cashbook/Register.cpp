#include "shell/Modules.h"

void registerCashbookForms() {}
