#include "suppliers/Register.h"

#include "FORNE.h"

void registerSupplierForms() {
  Forms::add(QString::fromLatin1(FORNE::kName), [] { return new FORNE; });
}
