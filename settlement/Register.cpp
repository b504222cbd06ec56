#include "settlement/Register.h"

void registerSettlementForms() {}
