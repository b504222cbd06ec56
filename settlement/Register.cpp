#include "shell/Modules.h"

void registerSettlementForms() {}
