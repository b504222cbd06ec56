#include "shell/Modules.h"

void registerTransportForms() {}
