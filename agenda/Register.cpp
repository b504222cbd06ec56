#include "agenda/Register.h"

void registerAgendaForms() {}
