#include "shell/Modules.h"

void registerSupplierForms() {}
