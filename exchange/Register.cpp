#include "exchange/Register.h"

void registerExchangeForms() {}
