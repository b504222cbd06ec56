#include "settled/Register.h"

void registerSettledForms() {}
