/*
 * Registers a factory for each settlement form under its kName, so that other windows can open it
 * by name; no form is built until its factory runs.
 */
#include "settlement/Register.h"

#include "BUSCON.h"
#include "CONCLIE.h"
#include "bxx.h"

void registerSettlementForms() {
  Forms::add(QString::fromLatin1(BUSCON::kName), [] { return new BUSCON; });
  Forms::add(QString::fromLatin1(BUSCON1::kName), [] { return new BUSCON1; });
  Forms::add(QString::fromLatin1(bxx::kName), [] { return new bxx; });
  Forms::add(QString::fromLatin1(bxx1::kName), [] { return new bxx1; });
  Forms::add(QString::fromLatin1(CONCLIE::kName), [] { return new CONCLIE; });
  Forms::add(QString::fromLatin1(PESCLI::kName), [] { return new PESCLI; });
}
