#include "NamePicker.h"

#include "Failures.h"
#include "FocusMoves.h"
#include "shell/seam/Seam.h"

NamePicker::NamePicker(const QString& name, Route route)
    : Form(name, route.caption, 6255, 4620), route_(std::move(route)) {
  // Wider than the window at the forms' size: a point smaller.
  label(QStringLiteral("DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"), 120, 180, 6015, 240)
      ->setFont(Layout::font(7.5));
  NOME = make<TextBox>(120, 420, 6015, 315);
  RESU = make<ListBox>(120, 1020, 6015, 2640);
  label(QStringLiteral("APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."), 120, 3700, 6015, 240);
  Command1 = make<CommandButton>(4800, 4020, 1335, 420, route_.backCaption);
  // Below the window: never seen, still reached by Tab.
  Text1 = make<TextBox>(120, 5400, 1200, 315);
  Text2 = make<TextBox>(1440, 5400, 1200, 315);
  Command1->setAutoDefault(false);
  for (TextBox* t : {Text1, Text2}) t->on.colourOnFocus = false;
  if (route_.backFirst) {
    setTabOrder(Command1, RESU);
    setTabOrder(RESU, NOME);
    setTabOrder(NOME, Text2);
    setTabOrder(Text2, Text1);
  } else {
    setTabOrder(NOME, RESU);
    setTabOrder(RESU, Command1);
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Text2);
  }

  // The name box stays yellow once left.
  NOME->on.colourOnFocus = false;
  NOME->on.GotFocus = [this] {
    SetPointer(Pointer::Normal);
    setBackColor(NOME, Colors::Entry);
  };
  NOME->on.KeyPress = [this](int& k) {
    if (k != 13) return;
    k = 0;
    RESU->setFocus(Qt::TabFocusReason);
  };
  NOME->on.LostFocus = [this] { pesquisa(); };
  RESU->on.DblClick = [this] { escolhe(); };
  RESU->on.KeyPress = [this](int&) { escolhe(); };
  Text1->on.GotFocus = [this] { entrega(); };
  Command1->on.Click = [this] { Unload(); };
}

void NamePicker::Form_Activate() {
  // The opener's hourglass ends here.
  SetPointer(Pointer::Normal);
  NOME->setFocus(Qt::OtherFocusReason);
}

void NamePicker::pesquisa() {
  SetPointer(Pointer::Hourglass);
  QStringList found;
  // A register that cannot be read lists nothing; a lock is said.
  Failures::attempt([&] { found = route_.names(NOME->text().trimmed()); }, Failures::lockedOnly());
  RESU->clear();
  RESU->addItems(found);
  SetPointer(Pointer::Normal);
}

void NamePicker::escolhe() {
  const QListWidgetItem* item = RESU->currentItem();
  Text1->setText(item && item->isSelected() ? item->text() : QString());
  // After the key or the click has run its course in the list.
  FocusMoves::focusLater(this, Text1);
}

void NamePicker::entrega() {
  Delivery deliver;
  if (Failures::attempt([&] { deliver = route_.take(Text1->text()); }) && deliver) {
    Unload();
    deliver();
  }
  SetPointer(Pointer::Normal);
}
