/*
 * Pairs each exchange window's kName with a function that creates it; no window is built here.
 */
#include "ATU.h"
#include "AUTO.h"
#include "REPARA.h"
#include "exchange/Register.h"

void registerExchangeForms() {
  Forms::add(QString::fromLatin1(AUTO::kName), [] { return new AUTO; });
  Forms::add(QString::fromLatin1(REPARA::kName), [] { return new REPARA; });
  Forms::add(QString::fromLatin1(ATU::kName), [] { return new ATU; });
}
