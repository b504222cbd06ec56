/*
 * Builds the sub-menu dialogs from one shared constructor, which the four small classes at the end
 * feed with a caption, a module group and positions. The constructor turns the group's rows of the
 * module table into option buttons and keeps each button beside its row. The forward button looks
 * for the checked pair and hands its row to choose(), which opens the form according to the row's
 * mode and closes the dialog where the new form replaces it.
 */
#include "SubMenus.h"

#include "AbreModulo.h"
#include "Pictures.h"
#include "shell/forms/Procedures.h"

SubMenu::SubMenu(const char* name, const QString& caption, MenuGroup group, const Geometry& l)
    : Form(QString::fromLatin1(name), caption, l.width, l.height), group_(group) {
  setWindowColor(this, Colors::Panel);
  setWindowIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("opera")))));

  // The banner is wider than the dialog and is cut at its right edge.
  Image6 = make<Label>(l.bannerLeft, -120, 19860, 1740, QString());
  Image6->setObjectName(QStringLiteral("Image6"));
  Image6->setPixmap(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("bandTop"))));
  Image6->setScaledContents(true);

  Label1 = label(QStringLiteral("Marque a opção desejada e clique em avançar:"), l.labelLeft, 480, 4050, 255);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(::Layout::font(8.25, true));
  Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  Label1->setWordWrap(true);
  Label1->resize(Label1->width(), ::Layout::px(480));

  // The button is paired with the address of its table row, so the table must outlive the dialog.
  // Options stand in table order, which also decides which one is chosen at first.
  for (const auto& e : moduleTable()) {
    if (e.group != group) continue;
    auto* b = make<OptionButton>(e.optionLeft, e.optionTop, 4200, 255, QString::fromUtf8(e.option));
    b->setObjectName(QString::fromLatin1(e.optionControl));
    b->setEnabled(isAvailable(e, true));
    options.push_back({b, &e});
  }

  SSCommand2 = make<CommandButton>(l.avancaLeft, l.avancaTop, 1455, 375, QStringLiteral("&AVANÇAR >>"));
  SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  arial.setBold(true);
  SSCommand2->setFont(arial);
  SSCommand2->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid rgb(127,127,127); }"
                                           "QPushButton:focus { border: 2px solid rgb(0,110,180); }"));
  SSCommand2->on.Click = [this] { SSCommand2_Click(); };

  Command5 = make<ToolButton>(l.voltaLeft, 360, 855, 855, QStringLiteral("Volta"));
  Command5->setObjectName(QStringLiteral("Command5"));
  Command5->setIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("volta")))));
  Command5->setIconSize(QSize(::Layout::px(855) - 8, ::Layout::px(855) - 8));
  Command5->on.Click = [this] { Unload(); };

  // When no option is enabled, none is checked and the forward button does nothing.
  Centraliza(this);
  // The first option takes the focus when the dialog opens, and is thereby chosen.
  for (auto& o : options) {
    if (!o.button->isEnabled()) continue;
    o.button->setChecked(true);
    o.button->setFocus();
    break;
  }
}

OptionButton* SubMenu::option(const QString& name) const {
  for (const auto& o : options)
    if (o.button->objectName() == name) return o.button;
  return nullptr;
}

void SubMenu::SSCommand2_Click() {
  for (const auto& o : options) {
    if (o.button->isChecked() && o.button->isEnabled()) {
      choose(*o.entry);
      return;
    }
  }
}

// The three modes treat the dialog differently: it stays open behind a modal form, gives way to a
// modeless one, and after a gate closes only when the fallback is opened.
void SubMenu::choose(const ModuleEntry& e) {
  const QString form = QString::fromUtf8(e.form);
  switch (e.mode) {
    case OpenMode::Gate: {
      const GateResult r = AbreModulo(QString::fromLatin1(e.column), form);
      // With the row missing or the column unset the operational sub-menu
      // offers the database maintenance instead.
      if ((r == GateResult::NoRow || r == GateResult::Unset) && *e.fallback &&
          Forms::has(QString::fromUtf8(e.fallback))) {
        // Only this local text is used after Unload(), nothing of the dialog itself.
        const QString fallback = QString::fromUtf8(e.fallback);
        Unload();
        openForm(fallback, false);
      }
      break;
    }
    case OpenMode::Modal:
      openForm(form, true);
      break;
    case OpenMode::Modeless:
      // The dialog makes way for the form it opens.
      if (!Forms::has(form)) return;
      // Reached only for a registered form, so the dialog does not close with nothing to follow
      // it.
      Unload();
      openForm(form, false);
      break;
  }
}

// The numbers follow Geometry's order: width, height, banner left, label left, forward button left
// and top, back button left. Here the back button ends at 5760 + 855 = 6615, inside the width of
// 7200, while the banner runs from -120 to 19740.
OPERA::OPERA() : SubMenu(kName, QStringLiteral("Menu - Cadastro"), MenuGroup::Cadastros, {7200, 5790, -120, 240, 5160, 4680, 5760}) {}
opera1::opera1()
    : SubMenu(kName, QStringLiteral("Menu - Documentação"), MenuGroup::Documentacao, {7230, 5805, 0, 360, 4680, 4800, 5880}) {}
opera3::opera3()
    : SubMenu(kName, QStringLiteral("Menu - Financeiro"), MenuGroup::Financeiro, {7080, 5865, 0, 360, 4680, 4440, 5880}) {}
OPERA5::OPERA5()
    : SubMenu(kName, QStringLiteral("Menu - Operacional"), MenuGroup::Operacional, {7245, 5970, 0, 360, 5160, 5160, 5880}) {}
