#include "shell/Modules.h"

void registerShellForms() {}
