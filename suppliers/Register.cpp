/*
 * Hands the registry a maker for each supplier form under the form's own kName. Registering builds
 * no form; each call of a maker creates a new one.
 */
#include "suppliers/Register.h"

#include "FORNE.h"
#include "IMPEESTO.h"
#include "IMPEOS.h"
#include "IMPEPED.h"
#include "Impeos2.h"
#include "MOVI.h"

void registerSupplierForms() {
  Forms::add(QString::fromLatin1(FORNE::kName), [] { return new FORNE; });
  Forms::add(QString::fromLatin1(MOVI::kName), [] { return new MOVI; });
  Forms::add(QString::fromLatin1(IMPEPED::kName), [] { return new IMPEPED; });
  Forms::add(QString::fromLatin1(Impeos2::kName), [] { return new Impeos2; });
  Forms::add(QString::fromLatin1(IMPEOS::kName), [] { return new IMPEOS; });
  Forms::add(QString::fromLatin1(IMPEESTO::kName), [] { return new IMPEESTO; });
}
