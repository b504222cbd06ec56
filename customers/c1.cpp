#include "c1.h"

#include "Cadastro.h"
#include "CustomerData.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QFrame>

namespace {

struct ListTitle {
  const char* title;
  const char* file;
  const char* combo;  // the customer form's combo fed by the list, if any
};

const ListTitle kTitles[] = {
    {"CADASTRO DE VENDEDOR/ATENDENTE", "C1.Mdb", "A18"},
    {"CADASTRO DE TIPO/REGIÃO", "C2.Mdb", "A22"},
    {"CADASTRO DE CLASSIFICAÇÃO", "C3.Mdb", "A26"},
    {"CADASTRO DE PROFISSÃO/ATIVIDADE", "C4.Mdb", nullptr},
    {"CADASTRO DE CAMINOVA", "C5.Mdb", nullptr},
};

// The row of the title, compared whole and exactly.
const ListTitle* titleOf(const QString& caption) {
  for (const ListTitle& t : kTitles)
    if (caption == QString::fromUtf8(t.title)) return &t;
  return nullptr;
}

// The customer form, when the list is one it offers.
Cadastro* customerForm(const ListTitle& t) { return t.combo ? Forms::find<Cadastro>() : nullptr; }

void locked() {
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Operação não realizada."));
}

}  // namespace

c1::c1() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro"), 4785, 1980) {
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
  Text1 = make<TextBox>(-3000, 2400, 1200, 315);
  Text1->setFocusPolicy(Qt::ClickFocus);
  Text1->on.colourOnFocus = false;

  Text1->on.GotFocus = [this] { carregaLista(); };
  Command1->on.Click = [this] { inclui(); };
  Command2->on.Click = [this] { apaga(); };
  Command3->on.Click = [this] { Unload(); };
}

// Centred on the screen, like the search and the print dialogs.
void c1::Form_Load() { Centraliza(this); }

void c1::Form_Activate() { Text1->setFocus(Qt::OtherFocusReason); }

void c1::abreLista(const QString& title) {
  TT->setText(title);
  Forms::showModal(QString::fromLatin1(kName));
}

void c1::carregaLista() {
  if (const ListTitle* t = titleOf(TT->text())) {
    try {
      NOME->setList(NOME->list() + OptionLists::options(QString::fromLatin1(t->file)));
    } catch (const DbError& e) {
      if (e.isLocked()) {
        locked();
        return;
      }
    }
  }
  SetPointer(Pointer::Normal);
  NOME->setText(QString());
  NOME->setFocus(Qt::OtherFocusReason);
}

void c1::inclui() {
  const QString value = NOME->Text();
  if (value.isEmpty()) {
    NOME->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (const ListTitle* t = titleOf(TT->text())) {
    SetPointer(Pointer::Hourglass);
    try {
      if (OptionLists::add(QString::fromLatin1(t->file), value)) {
        NOME->AddItem(value);
        if (Cadastro* f = customerForm(*t)) f->optionAdded(QString::fromLatin1(t->combo), value);
        NOME->setText(QString());
        SetPointer(Pointer::Normal);
        MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
      }
    } catch (const DbError& e) {
      if (e.isLocked()) {
        locked();
        return;
      }
    }
  }
  SetPointer(Pointer::Normal);
}

void c1::apaga() {
  const ListTitle* t = titleOf(TT->text());
  const QString value = NOME->Text();
  if (t && !value.isEmpty()) {
    SetPointer(Pointer::Hourglass);
    try {
      const QString file = QString::fromLatin1(t->file);
      if (OptionLists::remove(file, value)) {
        const int at = NOME->currentIndex();
        if (at >= 0 && NOME->itemText(at) == value) NOME->RemoveItem(at);
        NOME->setText(value);
        // The customer form stops offering the option at once; the value it
        // shows stays, so the customer being edited keeps it.
        if (Cadastro* f = customerForm(*t)) {
          try {
            f->optionsChanged(QString::fromLatin1(t->combo), OptionLists::options(file));
          } catch (const DbError& e) {
            if (e.isLocked()) throw;
          }
        }
        SetPointer(Pointer::Normal);
        MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
      }
    } catch (const DbError& e) {
      if (e.isLocked()) {
        locked();
        return;
      }
    }
  }
  SetPointer(Pointer::Normal);
}
