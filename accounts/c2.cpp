#include "c2.h"

#include "EntryData.h"
#include "customers/CustomerData.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QFrame>

namespace {

struct ListTitle {
  const char* title;
  QString file;
  const char* column;  // the opener's field fed by the list
};

const ListTitle kTitles[] = {
    {"CADASTRO DE TIPO", EntryData::kTypes, "D7"},
    {"CADASTRO DE HISTÓRICOS", EntryData::kHistories, "D6"},
    {"CADASTRO DE PLANO DE CONTAS", EntryData::kPlanOptions, "D8"},
};

// The row of the title, compared whole and exactly.
const ListTitle* titleOf(const QString& caption) {
  for (const ListTitle& t : kTitles)
    if (caption == QString::fromUtf8(t.title)) return &t;
  return nullptr;
}

}  // namespace

c2::c2() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro"), 4785, 1980) {
  auto* shape = make<QFrame>(60, 60, 4665, 1860);
  shape->setFrameShape(QFrame::Box);
  TT = label(QString(), 120, 150, 4545, 285);
  TT->setAlignment(Qt::AlignCenter);
  TT->setFont(Layout::font(9.75, true));
  Label2 = label(QStringLiteral("Digite a nova opção e inclua:"), 240, 540, 4305, 240);
  // Created in the reverse of the tab order: "Volta", "&Apaga", "&Inclui", the list.
  Command3 = make<CommandButton>(3210, 1320, 1335, 420, QStringLiteral("Volta"));
  Command2 = make<CommandButton>(1725, 1320, 1335, 420, QStringLiteral("&Apaga"));
  Command1 = make<CommandButton>(240, 1320, 1335, 420, QStringLiteral("&Inclui"));
  NOME = make<ComboBox>(240, 780, 4305, 315);
  NOME->on.colourOnFocus = false;
  NOME->on.selectOnEntry = false;
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);
  Text1 = make<TextBox>(-3000, 2400, 1200, 315);
  Text1->setFocusPolicy(Qt::ClickFocus);
  Text1->on.colourOnFocus = false;

  Text1->on.GotFocus = [this] { carregaLista(); };
  Command1->on.Click = [this] { inclui(); };
  Command2->on.Click = [this] { apaga(); };
  Command3->on.Click = [this] { Unload(); };
}

void c2::Form_Load() { Centraliza(this); }

void c2::Form_Activate() {
  SetPointer(Pointer::Normal);
  Text1->setFocus(Qt::OtherFocusReason);
}

void c2::abreLista(const QString& title, OptionListOpener* opener) {
  opener_ = opener;
  openerAlive_ = dynamic_cast<QObject*>(opener);
  TT->setText(title);
  Forms::showModal(QString::fromLatin1(kName));
}

OptionListOpener* c2::opener() const { return openerAlive_ ? opener_ : nullptr; }

void c2::carregaLista() {
  if (const ListTitle* t = titleOf(TT->text())) {
    // A list that cannot be read is said and leaves the combo empty.
    Failures::attempt([&] { NOME->setList(NOME->list() + OptionLists::options(t->file)); });
  }
  SetPointer(Pointer::Normal);
  NOME->setText(QString());
  NOME->setFocus(Qt::OtherFocusReason);
}

void c2::inclui() {
  const QString value = NOME->Text();
  if (value.isEmpty()) {
    NOME->setFocus(Qt::OtherFocusReason);
    return;
  }
  const ListTitle* t = titleOf(TT->text());
  if (t) {
    SetPointer(Pointer::Hourglass);
    bool added = false;
    // The combos change only after the option is stored.
    if (!Failures::attempt([&] { added = OptionLists::add(t->file, value); })) return;
    if (added) {
      NOME->AddItem(value);
      if (OptionListOpener* o = opener()) o->optionAdded(QString::fromLatin1(t->column), value);
      NOME->setText(QString());
      SetPointer(Pointer::Normal);
      MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
    }
  }
  SetPointer(Pointer::Normal);
}

void c2::apaga() {
  const ListTitle* t = titleOf(TT->text());
  const QString value = NOME->Text();
  if (!t || value.isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  bool removed = false;
  if (!Failures::attempt([&] { removed = OptionLists::remove(t->file, value); })) return;
  if (removed) {
    const int at = NOME->currentIndex();
    if (at >= 0 && NOME->itemText(at) == value) NOME->RemoveItem(at);
    NOME->setText(value);
    // The option is gone from the file; a list that cannot be read again is
    // said, and the opener keeps offering what it had.
    QStringList options;
    if (Failures::attempt([&] { options = OptionLists::options(t->file); }))
      if (OptionListOpener* o = opener()) o->optionsChanged(QString::fromLatin1(t->column), options);
    SetPointer(Pointer::Normal);
    MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  }
  SetPointer(Pointer::Normal);
}
