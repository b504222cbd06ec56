#include "shell/Modules.h"

void registerSettledForms() {}
