#include "cashbook/Register.h"

void registerCashbookForms() {}
