#include "OptionListEditor.h"

#include "Procedures.h"
#include "shell/seam/Seam.h"

#include <QFrame>

OptionListEditor::OptionListEditor(Setup setup)
    : Form(setup.name, QStringLiteral("Cadastro"), 4785, 1980), setup_(std::move(setup)) {
  auto* shape = make<QFrame>(60, 60, 4665, 1860);
  shape->setFrameShape(QFrame::Box);
  TT = label(QString(), 120, 150, 4545, 285);
  TT->setAlignment(Qt::AlignCenter);
  TT->setFont(Layout::font(9.75, true));
  Label2 = label(QStringLiteral("Digite a nova opção e inclua:"), 240, 540, 4305, 240);
  NOME = make<ComboBox>(240, 780, 4305, 315);
  NOME->on.colourOnFocus = false;
  NOME->on.selectOnEntry = false;
  Command1 = make<CommandButton>(240, 1320, 1335, 420, QStringLiteral("&Inclui"));
  Command2 = make<CommandButton>(1725, 1320, 1335, 420, QStringLiteral("&Apaga"));
  Command3 = make<CommandButton>(3210, 1320, 1335, 420, QStringLiteral("Volta"));
  if (setup_.buttonsFirst) {
    setTabOrder(Command3, Command2);
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, NOME);
  }
  // Out of sight and out of the tab order: its taking the focus loads the list.
  Text1 = make<TextBox>(-3000, 2400, 1200, 315);
  Text1->setFocusPolicy(Qt::ClickFocus);
  Text1->on.colourOnFocus = false;

  Text1->on.GotFocus = [this] { carregaLista(); };
  Command1->on.Click = [this] { inclui(); };
  Command2->on.Click = [this] { apaga(); };
  Command3->on.Click = [this] { Unload(); };
}

void OptionListEditor::Form_Load() { Centraliza(this); }

void OptionListEditor::Form_Activate() {
  SetPointer(Pointer::Normal);
  Text1->setFocus(Qt::OtherFocusReason);
}

void OptionListEditor::abreLista(const QString& title, OptionListOpener* opener) {
  opener_ = opener;
  openerAlive_ = dynamic_cast<QObject*>(opener);
  TT->setText(title);
  Forms::showModal(formName());
}

const OptionListEditor::List* OptionListEditor::listOf(const QString& title) const {
  for (const List& l : setup_.lists)
    if (title == l.title) return &l;
  return nullptr;
}

OptionListOpener* OptionListEditor::opener(const List& l) const {
  if (l.column.isEmpty()) return nullptr;
  if (openerAlive_) return opener_;
  return setup_.defaultOpener ? setup_.defaultOpener() : nullptr;
}

void OptionListEditor::carregaLista() {
  if (const List* l = listOf(TT->text())) {
    bool locked = false;
    // A lock ends the load where it stands; a list that cannot be read
    // otherwise leaves the combo empty, ready for a new option.
    if (!Failures::attempt([&] { NOME->setList(NOME->list() + OptionLists::options(l->list)); }, setup_.failures,
                           &locked) &&
        locked)
      return;
  }
  SetPointer(Pointer::Normal);
  NOME->setText(QString());
  NOME->setFocus(Qt::OtherFocusReason);
}

void OptionListEditor::inclui() {
  const QString value = NOME->Text();
  if (value.isEmpty()) {
    NOME->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (const List* l = listOf(TT->text())) {
    SetPointer(Pointer::Hourglass);
    bool added = false;
    // The combos change only after the option is stored.
    if (!Failures::attempt([&] { added = OptionLists::add(l->list, value); }, setup_.failures)) return;
    if (added) {
      NOME->AddItem(value);
      if (OptionListOpener* o = opener(*l)) o->optionAdded(l->column, value);
      NOME->setText(QString());
      SetPointer(Pointer::Normal);
      MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
    }
  }
  SetPointer(Pointer::Normal);
}

void OptionListEditor::apaga() {
  const List* l = listOf(TT->text());
  const QString value = NOME->Text();
  if (l && !value.isEmpty()) {
    SetPointer(Pointer::Hourglass);
    bool removed = false;
    if (!Failures::attempt([&] { removed = OptionLists::remove(l->list, value); }, setup_.failures)) return;
    if (removed) {
      const int at = NOME->currentIndex();
      if (at >= 0 && NOME->itemText(at) == value) NOME->RemoveItem(at);
      NOME->setText(value);
      // The opener stops offering the option at once; the value its field
      // shows stays. A list that cannot be read again leaves the opener
      // offering what it had; the option is gone from the file all the same.
      if (OptionListOpener* o = opener(*l)) {
        QStringList options;
        bool locked = false;
        if (Failures::attempt([&] { options = OptionLists::options(l->list); }, setup_.failures, &locked))
          o->optionsChanged(l->column, options);
        else if (locked)
          return;
      }
      SetPointer(Pointer::Normal);
      MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
    }
  }
  SetPointer(Pointer::Normal);
}
