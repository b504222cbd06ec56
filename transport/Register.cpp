#include "transport/Register.h"

#include "Ordem.h"
#include "OrderSearch.h"
#include "ROMA.h"
#include "ROMAIMPE.h"

void registerTransportForms() {
  Forms::add(QString::fromLatin1(Ordem::kName), [] { return new Ordem; });
  Forms::add(QString::fromLatin1(ordempes::kName), [] { return new ordempes; });
  Forms::add(QString::fromLatin1(buOre::kName), [] { return new buOre; });
  Forms::add(QString::fromLatin1(ROMA::kName), [] { return new ROMA; });
  Forms::add(QString::fromLatin1(ROMAIMPE::kName), [] { return new ROMAIMPE; });
}
