#include "billing/Register.h"

void registerBillingForms() {}
