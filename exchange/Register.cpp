#include "shell/Modules.h"

void registerExchangeForms() {}
