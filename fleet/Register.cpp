#include "fleet/Register.h"

void registerFleetForms() {}
