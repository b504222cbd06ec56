#include "suppliers/Register.h"

#include "FORNE.h"
#include "MOVI.h"

void registerSupplierForms() {
  Forms::add(QString::fromLatin1(FORNE::kName), [] { return new FORNE; });
  Forms::add(QString::fromLatin1(MOVI::kName), [] { return new MOVI; });
}
