#include "c1.h"

#include "Cadastro.h"

namespace {

OptionListEditor::Setup setup() {
  OptionListEditor::Setup s;
  s.name = QString::fromLatin1(c1::kName);
  s.lists = {
      {QStringLiteral("CADASTRO DE VENDEDOR/ATENDENTE"), QStringLiteral("C1.Mdb"), QStringLiteral("A18")},
      {QStringLiteral("CADASTRO DE TIPO/REGIÃO"), QStringLiteral("C2.Mdb"), QStringLiteral("A22")},
      {QStringLiteral("CADASTRO DE CLASSIFICAÇÃO"), QStringLiteral("C3.Mdb"), QStringLiteral("A26")},
      {QStringLiteral("CADASTRO DE PROFISSÃO/ATIVIDADE"), QStringLiteral("C4.Mdb"), QString()},
      {QStringLiteral("CADASTRO DE CAMINOVA"), QStringLiteral("C5.Mdb"), QString()},
  };
  // A customer's lists are helps to typing: a list file that is missing or
  // cannot be read leaves its list empty and the operator types the value;
  // only another user's lock is said.
  s.failures = Failures::lockedOnly();
  // Opened by its title alone, it still feeds the customer form that is open.
  s.defaultOpener = []() -> OptionListOpener* { return Forms::find<Cadastro>(); };
  return s;
}

}  // namespace

c1::c1() : OptionListEditor(setup()) {}
