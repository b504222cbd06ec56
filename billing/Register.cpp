/*
 * Gives the form registry a name and a factory for each of the ten billing windows.
 */
#include "billing/Register.h"

#include "BUDP.h"
#include "BUSRECI.h"
#include "DUPLI.h"
#include "RECIBO.h"
#include "Blo.h"
#include "Blo2.h"
#include "NFSER.h"
#include "bupe.h"
#include "busc.h"
#include "c3.h"

// Registering builds no window: each lambda captures nothing and makes a new form whenever it is
// called, so two calls give two separate objects. A further form needs its header above and a line
// here.
void registerBillingForms() {
  Forms::add(QString::fromLatin1(DUPLI::kName), [] { return new DUPLI; });
  Forms::add(QString::fromLatin1(BUDP::kName), [] { return new BUDP; });
  Forms::add(QString::fromLatin1(RECIBO::kName), [] { return new RECIBO; });
  Forms::add(QString::fromLatin1(BUSRECI::kName), [] { return new BUSRECI; });
  Forms::add(QString::fromLatin1(Blo2::kName), [] { return new Blo2; });
  Forms::add(QString::fromLatin1(Blo::kName), [] { return new Blo; });
  Forms::add(QString::fromLatin1(c3::kName), [] { return new c3; });
  Forms::add(QString::fromLatin1(busc::kName), [] { return new busc; });
  Forms::add(QString::fromLatin1(bupe::kName), [] { return new bupe; });
  Forms::add(QString::fromLatin1(NFSER::kName), [] { return new NFSER; });
}
