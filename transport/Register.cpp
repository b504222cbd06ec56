/*
 * Each entry pairs a class's own kName with a captureless lambda that builds a fresh instance on
 * every call, so no form is constructed here; the names are read as Latin-1 and must stay within
 * it.
 */
#include "transport/Register.h"

#include "Ordem.h"
#include "OrderSearch.h"
#include "ROMA.h"
#include "ROMAIMPE.h"
#include "CARTA.h"
#include "TERCE.h"

void registerTransportForms() {
  Forms::add(QString::fromLatin1(Ordem::kName), [] { return new Ordem; });
  Forms::add(QString::fromLatin1(ordempes::kName), [] { return new ordempes; });
  Forms::add(QString::fromLatin1(buOre::kName), [] { return new buOre; });
  Forms::add(QString::fromLatin1(ROMA::kName), [] { return new ROMA; });
  Forms::add(QString::fromLatin1(ROMAIMPE::kName), [] { return new ROMAIMPE; });
  Forms::add(QString::fromLatin1(CARTA::kName), [] { return new CARTA; });
  Forms::add(QString::fromLatin1(TERCE::kName), [] { return new TERCE; });
}
