/*
 * Fills the form registry with one factory per accounts window, so a form is found by name and
 * constructed when its factory runs.
 */
#include "accounts/Register.h"

#include "CDNF.h"
#include "Contas.h"
#include "Contas1.h"
#include "PSCONTA.h"
#include "c2.h"
#include "IMPECON2.h"
#include "IMPECON3.h"
#include "IMPECON4.h"
#include "Impecon.h"

// Each key is the form's own kName, the constant PSCONTA also passes to Forms::show to raise
// Contas, so a name is spelled once.
void registerAccountsForms() {
  Forms::add(QString::fromLatin1(CDNF::kName), [] { return new CDNF; });
  Forms::add(QString::fromLatin1(Contas::kName), [] { return new Contas; });
  Forms::add(QString::fromLatin1(Contas1::kName), [] { return new Contas1; });
  Forms::add(QString::fromLatin1(c2::kName), [] { return new c2; });
  Forms::add(QString::fromLatin1(PSCONTA::kName), [] { return new PSCONTA; });
  Forms::add(QString::fromLatin1(Impecon::kName), [] { return new Impecon; });
  Forms::add(QString::fromLatin1(Impecon1::kName), [] { return new Impecon1; });
  Forms::add(QString::fromLatin1(IMPECON2::kName), [] { return new IMPECON2; });
  Forms::add(QString::fromLatin1(IMPECON3::kName), [] { return new IMPECON3; });
  Forms::add(QString::fromLatin1(IMPECON4::kName), [] { return new IMPECON4; });
}
