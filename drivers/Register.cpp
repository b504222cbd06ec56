#include "shell/Modules.h"

void registerDriverForms() {}
