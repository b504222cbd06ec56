#include "shell/Modules.h"

void registerFleetForms() {}
