#include "transport/Register.h"

#include "ROMA.h"
#include "ROMAIMPE.h"

void registerTransportForms() {
  Forms::add(QString::fromLatin1(ROMA::kName), [] { return new ROMA; });
  Forms::add(QString::fromLatin1(ROMAIMPE::kName), [] { return new ROMAIMPE; });
}
