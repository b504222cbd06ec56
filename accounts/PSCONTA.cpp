#include "PSCONTA.h"

#include "Contas.h"
#include "EntryData.h"

namespace {

NamePicker::Route payables() {
  NamePicker::Route r;
  r.caption = QStringLiteral("Pesquisa ");
  r.backCaption = QStringLiteral("&VOLTA");
  r.backFirst = true;
  r.names = [](const QString& part) { return EntryData::customersNamed(part); };
  // Only a name the register holds is handed over; another one leaves the
  // search open.
  r.take = [](const QString& name) -> NamePicker::Delivery {
    const std::optional<EntryData::NamedCustomer> c = EntryData::customerByName(name);
    if (!c) return {};
    return [c] {
      if (Contas* contas = Forms::find<Contas>()) contas->recebeCliente(c->name, c->phone);
    };
  };
  return r;
}

}  // namespace

PSCONTA::PSCONTA() : NamePicker(QString::fromLatin1(kName), payables()) {}

// Shown over the payables window, which receives the customer: a support
// opening straight to the search brings the window up beneath it.
void PSCONTA::Form_Load() {
  if (!Forms::find<Contas>()) Forms::show(QString::fromLatin1(Contas::kName));
}
