#include "accounts/Register.h"

#include "CDNF.h"

void registerAccountsForms() {
  Forms::add(QString::fromLatin1(CDNF::kName), [] { return new CDNF; });
}
