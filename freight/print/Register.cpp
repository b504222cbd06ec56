/*
 * Ties each dialog's own kName to a factory, so the names are defined only in the classes.
 */
#include "Register.h"

#include "BUCO.h"
#include "PGTO.h"
#include "imco.h"

void registerFreightPrintForms() {
  Forms::add(QString::fromLatin1(imco::kName), [] { return new imco; });
  Forms::add(QString::fromLatin1(PGTO::kName), [] { return new PGTO; });
  Forms::add(QString::fromLatin1(BUCO::kName), [] { return new BUCO; });
}
