#include "suppliers/Register.h"

void registerSupplierForms() {}
