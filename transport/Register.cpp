#include "transport/Register.h"

#include "CARTA.h"
#include "TERCE.h"

void registerTransportForms() {
  Forms::add(QString::fromLatin1(CARTA::kName), [] { return new CARTA; });
  Forms::add(QString::fromLatin1(TERCE::kName), [] { return new TERCE; });
}
