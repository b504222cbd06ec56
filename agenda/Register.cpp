#include "shell/Modules.h"

void registerAgendaForms() {}
