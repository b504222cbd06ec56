#include "shell/Modules.h"

void registerFreightForms() {}
