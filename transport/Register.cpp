#include "transport/Register.h"

void registerTransportForms() {}
