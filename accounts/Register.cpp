#include "accounts/Register.h"

#include "CDNF.h"
#include "Contas.h"
#include "Contas1.h"
#include "PSCONTA.h"
#include "c2.h"

void registerAccountsForms() {
  Forms::add(QString::fromLatin1(CDNF::kName), [] { return new CDNF; });
  Forms::add(QString::fromLatin1(Contas::kName), [] { return new Contas; });
  Forms::add(QString::fromLatin1(Contas1::kName), [] { return new Contas1; });
  Forms::add(QString::fromLatin1(c2::kName), [] { return new c2; });
  Forms::add(QString::fromLatin1(PSCONTA::kName), [] { return new PSCONTA; });
}
