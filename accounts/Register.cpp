#include "shell/Modules.h"

void registerAccountsForms() {}
