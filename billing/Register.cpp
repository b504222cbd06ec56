#include "billing/Register.h"

#include "BUDP.h"
#include "BUSRECI.h"
#include "DUPLI.h"
#include "RECIBO.h"

void registerBillingForms() {
  Forms::add(QString::fromLatin1(DUPLI::kName), [] { return new DUPLI; });
  Forms::add(QString::fromLatin1(BUDP::kName), [] { return new BUDP; });
  Forms::add(QString::fromLatin1(RECIBO::kName), [] { return new RECIBO; });
  Forms::add(QString::fromLatin1(BUSRECI::kName), [] { return new BUSRECI; });
}
