#include "PSCONTA.h"

#include "Contas.h"
#include "EntryData.h"
#include "shell/forms/Failures.h"
#include "shell/seam/Seam.h"

#include <QPointer>
#include <QTimer>

PSCONTA::PSCONTA() : Form(QString::fromLatin1(kName), QStringLiteral("Pesquisa "), 6255, 4620) {
  // Created in the tab order: "&VOLTA", the list, the name, the two hidden boxes.
  Command1 = make<CommandButton>(4800, 4020, 1335, 420, QStringLiteral("&VOLTA"));
  label(QStringLiteral("APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."), 120, 1020, 6015, 240);
  RESU = make<ListBox>(120, 1260, 6015, 2640);
  // Wider than the window at the forms' size: a point smaller.
  label(QStringLiteral("DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"), 120, 180, 6015, 240)
      ->setFont(Layout::font(7.5));
  NOME = make<TextBox>(120, 420, 6015, 315);
  Text2 = make<TextBox>(120, 5400, 1200, 315);
  Text1 = make<TextBox>(-2400, 600, 1200, 315);
  Command1->setAutoDefault(false);
  for (TextBox* t : {Text1, Text2}) t->on.colourOnFocus = false;

  NOME->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  NOME->on.KeyPress = [this](int& k) {
    if (k == 13) RESU->setFocus(Qt::TabFocusReason);
  };
  NOME->on.LostFocus = [this] { pesquisa(); };
  RESU->on.DblClick = [this] { escolhe(); };
  RESU->on.KeyPress = [this](int&) { escolhe(); };
  Text1->on.GotFocus = [this] { entrega(); };
  Command1->on.Click = [this] { Unload(); };
}

// Shown over the payables window, which receives the customer: a support
// opening straight to the search brings the window up beneath it.
void PSCONTA::Form_Load() {
  if (!Forms::find<Contas>()) Forms::show(QString::fromLatin1(Contas::kName));
}

void PSCONTA::Form_Activate() { NOME->setFocus(Qt::OtherFocusReason); }

void PSCONTA::pesquisa() {
  SetPointer(Pointer::Hourglass);
  QStringList found;
  // A register that cannot be read lists nothing; a lock is said.
  Failures::attempt([&] { found = EntryData::customersNamed(NOME->text()); }, Failures::lockedOnly());
  RESU->clear();
  RESU->addItems(found);
  SetPointer(Pointer::Normal);
}

void PSCONTA::escolhe() {
  const QListWidgetItem* item = RESU->currentItem();
  Text1->setText(item && item->isSelected() ? item->text() : QString());
  QPointer<PSCONTA> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->Text1->setFocus(Qt::OtherFocusReason);
  });
}

void PSCONTA::entrega() {
  std::optional<EntryData::NamedCustomer> c;
  if (Failures::attempt([&] { c = EntryData::customerByName(Text1->text()); }) && c) {
    Contas* contas = Forms::find<Contas>();
    Unload();
    if (contas) contas->recebeCliente(c->name, c->phone);
  }
  SetPointer(Pointer::Normal);
}
