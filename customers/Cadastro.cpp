/*
 * Drives the customer registration form: it builds the controls, ties each one to a database
 * column and runs loading, saving, deleting, navigation and duplicate checks. Rows read from
 * CustomerData, and rows picked in BUSCADA, reach the screen through MostraCliente, which fills
 * the declared fields and records the key shown. Saving goes the other way, from the checked field
 * values to CustomerData::save, whose returned code becomes the new key. The code box NN and the
 * shown key must agree, since NN decides which customer is deleted or navigated from. Reads run
 * inside Failures::attempt, so an unreadable file leaves the form usable.
 */
#include "Cadastro.h"

#include "BUSCADA.h"
#include "Impe.h"
#include "c1.h"
#include "shell/data/Dates.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/procs/Text.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

using Toolbar::Picture;

namespace {

const QStringList kStates = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                             "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Counts digits alone, so separators and unfilled places of a mask do not matter: "12345678/0001-
// " gives 12, two short of a full CNPJ.
int digitCount(const QString& s) {
  int n = 0;
  for (QChar c : s) if (c.isDigit()) ++n;
  return n;
}

// Typing in an open list goes to the combo's own text, as it does with the
// list closed. Enter is left to the list, which opens on the field's value
// and keeps it.
class PopupKeys : public QObject {
 public:
  // The combo is the parent, so the filter is deleted together with it and combo_ cannot outlive
  // its use here.
  PopupKeys(ComboBox* combo, Form* form) : QObject(combo), combo_(combo), form_(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // Tab and Backtab leave the field: the list closes and the focus moves on or back from the
    // combo. Returning true keeps the list from handling the key as well.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
      close();
      form_->moveFocus(ke->key() == Qt::Key_Tab);
      return true;
    }
    // Backspace is named apart because its text is not a printable character. Enter's text is not
    // printable either, so Enter and the arrows stay with the list, and so do Ctrl and Alt
    // combinations.
    const bool typed = ke->key() == Qt::Key_Backspace ||
                       (!ke->text().isEmpty() && ke->text().at(0).isPrint() &&
                        !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!typed) return false;
    close();
    // The key was addressed to the list, so a copy is sent to the combo once the list is closed.
    // sendEvent returns after the event is handled, so a local object is enough.
    QKeyEvent copy(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
    QApplication::sendEvent(combo_, &copy);
    return true;
  }

 private:
  // Closes the list at once (a selected item would first be flashed) and
  // gives the keyboard back to the combo.
  void close() {
    if (auto* sel = combo_->view()->selectionModel()) sel->clearSelection();
    combo_->hidePopup();
    combo_->setFocus(Qt::PopupFocusReason);
  }
  ComboBox* combo_;
  Form* form_;
};

}  // namespace

// What the mask "########/####-##" of A23 looks like with nothing typed: 8, 4 and 2 blanks around
// the separators. It has to change together with that mask.
QString Cadastro::blankCnpj() { return QStringLiteral("        /    -  "); }

// The order matters: declareFields and wire use the controls that build creates.
Cadastro::Cadastro() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Clientes"), 8865, 7635) {
  build();
  declareFields();
  wire();
}

void Cadastro::build() {
  // The toolbar: a picture, no caption and no tip; the menu runs the same commands.
  client_ = commandBar({{QStringLiteral("Grava"), Picture::Save, QString(), [this] { grava(); }, &SSCommand1,
                         &saveAction},
                        {QStringLiteral("Novo"), Picture::New, QString(), [this] { novo(); }, &SSCommand2, &newAction},
                        {QStringLiteral("Pesquisa"), Picture::Search, QString(), [this] { pesquisa(); }, &SSCommand3,
                         &searchAction},
                        {QStringLiteral("Exclui"), Picture::Delete, QString(), [this] { exclui(); }, &SSCommand5,
                         &deleteAction},
                        {QStringLiteral("Relatórios"), Picture::Print, QString(), [this] { relatorios(); },
                         &SSCommand7, &reportsAction},
                        {QStringLiteral("Volta"), Picture::Back, QString(), [this] { volta(); }, &SSCommand8,
                         &backAction}},
                       BarLayout{}, &menu);

  // Takes the top of the field, not of the caption, and puts the caption 240 higher: the field A1
  // at 960 has its caption at 720.
  auto caption = [this](const QString& text, int left, int top, int width) {
    return label(text, left, top - 240, width, 240, client_);
  };
  // The caption has a width of its own because it can be longer than its field: A16 is 735 wide
  // under a caption of 1260.
  auto text = [this, &caption](const QString& cap, int left, int top, int width, int capWidth) {
    caption(cap, left, top, capWidth);
    return make<TextBox>(client_, left, top, width, 315);
  };
  auto combo = [this, &caption](const QString& cap, int left, int top, int width, int capWidth) {
    caption(cap, left, top, capWidth);
    return make<ComboBox>(client_, left, top, width, 315);
  };
  auto masked = [this, &caption](const QString& cap, int left, int top, int width, int capWidth) {
    caption(cap, left, top, capWidth);
    return make<MaskEdBox>(client_, left, top, width, 315);
  };

  // Fields in tab order.
  A1 = combo(QStringLiteral("NOME / RAZÃO SOCIAL:"), 240, 960, 6015, 6015);
  A3 = masked(QStringLiteral("DATA:"), 7440, 960, 1215, 1215);
  A3->setMask(QStringLiteral("##/##/####"));
  A2 = combo(QStringLiteral("APELIDO / NOME FANTASIA: (+)"), 240, 1560, 4935, 4935);
  A8 = text(QStringLiteral("CONTATO:"), 5280, 1560, 3375, 3375);
  A4 = text(QStringLiteral("1º TELEFONE: (+)"), 240, 2160, 1575, 1620);
  A5 = text(QStringLiteral("2º TELEFONE: (+)"), 1920, 2160, 1575, 1620);
  A6 = text(QStringLiteral("FAX:"), 3600, 2160, 1575, 1575);
  A15 = text(QStringLiteral("E-MAIL:"), 5280, 2160, 3375, 3375);
  A9 = text(QStringLiteral("ENDEREÇO:"), 240, 2760, 6975, 6975);
  A10 = text(QStringLiteral("NÚMERO:"), 7320, 2760, 1335, 1335);
  A11 = text(QStringLiteral("BAIRRO:"), 240, 3360, 2535, 2535);
  A12 = text(QStringLiteral("CIDADE:"), 3120, 3360, 3615, 3615);
  A13 = combo(QStringLiteral("UF:"), 6840, 3360, 735, 735);
  A14 = masked(QStringLiteral("CEP:"), 7680, 3360, 975, 975);
  // No mask is set on this box, so the length is the one limit given to it here.
  A14->setMaxLength(64);
  A16 = text(QStringLiteral("COMISSÃO:"), 240, 3960, 735, 1260);
  label(QStringLiteral("%"), 1005, 3990, 200, 255, client_);
  A17 = text(QStringLiteral("VLR.MÍNIMO:"), 1560, 3960, 855, 1260);
  A18 = combo(QStringLiteral("ATENDENTE:"), 2880, 3960, 2535, 2535);
  A22 = combo(QStringLiteral("TIPO / REGIÃO:"), 6120, 3960, 1935, 1935);
  A23 = masked(QStringLiteral("CNPJ: (+)"), 240, 4560, 1695, 1695);
  A23->setMask(QStringLiteral("########/####-##"));
  A24 = masked(QStringLiteral("CPF: (+)"), 2160, 4560, 1455, 1455);
  A24->setMask(QStringLiteral("###.###.###-##"));
  A25 = text(QStringLiteral("INSC. ESTADUAL / RG: (+)"), 3840, 4560, 2175, 2175);
  A26 = combo(QStringLiteral("CLASSIFICAÇÃO:"), 6120, 4560, 1935, 1935);
  caption(QStringLiteral("OBSERVAÇÕES:"), 240, 5280, 3000);
  A36 = make<MemoBox>(client_, 240, 5280, 5775, 1695);
  A36->setTabChangesFocus(true);

  auto* frame = make<QFrame>(client_, 6240, 5280, 2415, 1695);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  Label* head = label(QStringLiteral("RASTREAMENTO VIA SITE"), 6300, 5340, 2295, 240, client_);
  head->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  head->setFont(Layout::font(8.25, true));
  A35 = text(QStringLiteral("LOGIN:"), 6360, 5880, 2055, 2055);
  A38 = text(QStringLiteral("SENHA:"), 6360, 6480, 2055, 2055);
  A38->setEchoMode(QLineEdit::Password);
  // Puts the frame beneath its siblings, so that it does not cover the heading and the two boxes
  // lying inside its rectangle.
  frame->lower();

  Command1 = make<CommandButton>(client_, 6360, 960, 975, 315, QStringLiteral("< BUSCA"));

  // The code box lies beyond the form's own 8865 by 7635, yet it is a working field: it carries
  // CODIGO, and deleting, navigating and the reports read the customer's code from it.
  NN = make<TextBox>(client_, 9240, 7920, 1000, 315);
  NN->on.colourOnFocus = false;

  auto nav = [this](int left, Picture kind, std::function<void()> run) {
    ToolButton* b = pictureButton(client_, left, 120, 420, 375, kind, QString(), 16, std::move(run));
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  };
  Command11 = nav(6000, Picture::First, [this] { primeiro(); });
  Command13 = nav(6480, Picture::Previous, [this] { anterior(); });
  // Serves two purposes: the number of customers after start-up or clearing, and the code of the
  // customer reached after a navigation step.
  TL = label(QString(), 6960, 120, 735, 375, client_);
  TL->setAlignment(Qt::AlignCenter);
  TL->setAutoFillBackground(true);
  TL->setFrameShape(QFrame::Panel);
  TL->setFrameShadow(QFrame::Sunken);
  {
    QPalette p = TL->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::red);
    TL->setPalette(p);
    TL->setFont(Layout::font(9.75, true));
  }
  Command14 = nav(7800, Picture::Next, [this] { proximo(); });
  Command12 = nav(8280, Picture::Last, [this] { ultimo(); });

  auto picture = [this](int left, int top, const QString& tip) {
    auto* l = make<Label>(client_, left, top, 480, 480, QString());
    l->setPixmap(Toolbar::pixmap(Picture::List, 28));
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  Image3 = picture(5460, 3840, QStringLiteral("Vendedores/atendentes"));
  Image1 = picture(8160, 3840, QStringLiteral("Tipos/regiões"));
  Image2 = picture(8160, 4440, QStringLiteral("Classificações"));

  // The bar was built first; in the tab order it follows the last field,
  // and "< BUSCA", the code box and the navigation follow it.
  const std::vector<QWidget*> order = {A38,        SSCommand1, SSCommand2, SSCommand3, SSCommand5,
                                       SSCommand7, SSCommand8, Command1,   NN,         Command11,
                                       Command13,  Command14,  Command12};
  // Each call places one control right after the one before it, so the first pair moves the bar
  // behind A38 and the rest follow in a chain.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every column and its field, once: loading, clearing, what a save stores and
// the checks at save (in this order: name, classification, date, CPF, CNPJ).
void Cadastro::declareFields() {
  fields_.add(QStringLiteral("A1"), A1).required(QStringLiteral("Nome/Razão Social"));
  fields_.add(QStringLiteral("A26"), A26).required(QStringLiteral("Classificação"));
  // The check ignores the text handed to it and asks the box for its date, so a filled mask that
  // is no real date, such as 31/02/2024, is refused.
  fields_.add(QStringLiteral("A3"), A3).date().todayWhenLeftEmpty().emptyIs(Dates::todayText).check([this](const QString&) {
    return DateBox::dateIn(A3).isValid() ? QString() : QStringLiteral("A data informada não é válida.");
  });
  // The CPF is taken without its separators, so a complete one is exactly 11 characters. An empty
  // one passes, since the field is optional. ValidaCPF answers with the text "True", not with a
  // bool.
  fields_.add(QStringLiteral("A24"), A24).typedOnly().check([](const QString& cpf) {
    return cpf.isEmpty() || (cpf.size() == 11 && ValidaCPF(cpf) == QLatin1String("True"))
               ? QString()
               : QStringLiteral("O CPF informado não é válido.");
  });
  // A blank CNPJ box stores no CNPJ.
  fields_.add(QStringLiteral("A23"), A23).nullWhenBlank().check([](const QString& cnpj) {
    // The value can carry the separators of the mask, which makes a full one 16 characters long,
    // so its digits are counted instead of its length.
    return cnpj.isEmpty() || (digitCount(cnpj) == 14 && ValidaCNPJ(cnpj) == QLatin1String("True"))
               ? QString()
               : QStringLiteral("O CNPJ informado não é válido.");
  });
  // Columns with no check of their own. A column added to the register needs an entry here or
  // above, or the form neither loads, clears nor saves it.
  const std::vector<std::pair<const char*, QWidget*>> plain = {
      {"A2", A2},   {"A8", A8},   {"A4", A4},   {"A5", A5},   {"A6", A6},   {"A15", A15}, {"A9", A9},
      {"A10", A10}, {"A11", A11}, {"A12", A12}, {"A13", A13}, {"A14", A14}, {"A16", A16}, {"A17", A17},
      {"A18", A18}, {"A22", A22}, {"A25", A25}, {"A36", A36}, {"A35", A35}, {"A38", A38}};
  for (const auto& [column, widget] : plain) fields_.add(QString::fromLatin1(column), widget);
  // The code is a field like the others, so loading a customer fills NN, clearing empties it, and
  // the values given to a save include it.
  fields_.add(QStringLiteral("CODIGO"), NN);
}

void Cadastro::wire() {
  for (TextBox* t : {A8, A6, A9, A10, A11, A12, A35, A38}) KeyFilters::enter(this, t);
  // Entering these boxes does not select their text. The control classes differ, so each cast acts
  // on the boxes of its class and gives null for the others.
  for (QWidget* w : std::initializer_list<QWidget*>{A1, A2, A8, A4, A5, A6, A15, A9, A10, A11, A12, A13, A14, A16,
                                                    A17, A18, A22, A25, A26, A35, A38}) {
    if (auto* t = qobject_cast<TextBox*>(w)) t->on.selectOnEntry = false;
    if (auto* c = qobject_cast<ComboBox*>(w)) c->on.selectOnEntry = false;
    if (auto* m = qobject_cast<MaskEdBox*>(w)) m->on.selectOnEntry = false;
  }
  KeyFilters::enter(this, A14);

  // Completing combos.
  for (ComboBox* c : {A1, A13, A18, A22, A26})
    KeyFilters::typeAhead(this, c);
  // Whatever step left the hourglass on, coming back to the name shows the normal pointer.
  A1->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  KeyFilters::enter(this, A2);

  // Classifications drop open on entry.
  A26->view()->installEventFilter(new PopupKeys(A26, this));
  A26->on.GotFocus = [this] {
    // Once the entry is over.
    later([this] {
      // By the time this runs the operator may have moved on, so the focus is tested again; an
      // empty list is not opened.
      if (A26->hasFocus() && A26->ListCount() > 0) A26->showPopup();
    });
  };

  // Masked boxes select as much as they hold.
  A3->on.selectOnEntry = false;
  A23->on.selectOnEntry = false;
  A24->on.selectOnEntry = false;
  // The two added characters are the slashes that ClipText leaves out: a full date has 8 digits,
  // and 8 + 2 selects all 10 characters of "##/##/####". The length is given as a function so that
  // it is measured when the selection is made.
  A3->on.GotFocus = [this] { selectLater(A3, [this] { return int(A3->ClipText().size()) + 2; }); };
  A23->on.GotFocus = [this] { selectLater(A23, [this] { return int(A23->Text().size()); }); };
  A24->on.GotFocus = [this] { selectLater(A24, [this] { return int(A24->ClipText().size()); }); };
  KeyFilters::enter(this, A3);
  KeyFilters::enter(this, A23);
  KeyFilters::enter(this, A24);
  A23->on.LostFocus = [this] { checaCNPJ(); };
  A24->on.LostFocus = [this] { checaCPF(); };

  // E-mail: written in lower case, each character at the end.
  A15->on.KeyPress = [this](int& k) {
    if (k == 13) { TeclaEnter(this, k); return; }
    // Backspace and the other control keys are left to the box, which handles them in the usual
    // way.
    if (k == 8 || k < 32) return;
    const QString t = (A15->text() + QChar(k)).toLower();
    A15->setText(t);
    A15->setCursorPosition(t.size());
    // The character is already in the text, so the key is cancelled; otherwise the box would
    // insert it a second time. With "ana@" in the box, typing X gives "ana@x".
    k = 0;
  };

  // Value fields.
  for (TextBox* v : {A16, A17}) {
    KeyFilters::value(this, v);
    // Leaving an empty value field writes "0". A save from the menu moves no focus, so
    // updateDerived repeats this for the field being edited.
    v->on.LostFocus = [v] {
      if (v->text().isEmpty()) v->setText(QStringLiteral("0"));
    };
  }

  // Identity checks.
  A2->on.LostFocus = [this] {
    // Looks only while the name is empty, that is, before a customer is on the form. Otherwise
    // leaving the nickname of the customer shown would offer to load that same customer.
    if (A1->Text().isEmpty() && !A2->Text().isEmpty())
      consultaDuplicado(QStringLiteral("A2"), A2->Text(),
                        QStringLiteral("Nome encontrado, deseja consultar os dados do mesmo?"));
  };
  for (TextBox* phone : {A4, A5}) {
    KeyFilters::enter(this, phone);
    phone->on.LostFocus = [this, phone] {
      // The same rule as for the nickname. Each phone box is compared with its own column, so a
      // number stored as the second phone is not found when typed in the first box.
      if (A1->Text().isEmpty() && !phone->text().isEmpty())
        consultaDuplicado(phone == A4 ? QStringLiteral("A4") : QStringLiteral("A5"), phone->text(),
                          QStringLiteral("Telefone encontrado, deseja consultar os dados do mesmo?"));
    };
  }
  KeyFilters::enter(this, A25);
  A25->on.LostFocus = [this] {
    const QString v = A25->text();
    // "ISENTO", in any letter case, is a word many customers can share and identifies none of
    // them, so it is not looked up. Unlike the nickname and the phones, this check also runs when
    // a name is filled in.
    if (v.isEmpty() || v.toUpper() == QLatin1String("ISENTO")) return;
    consultaDuplicado(QStringLiteral("A25"), v,
                      QStringLiteral("Insc.Estadual/RG. encontrado, deseja consultar os dados do mesmo?"));
  };

  // Code box.
  KeyFilters::enterTo(this, NN, A1);
  keyField(NN, [this](const QString& code) { carregaCodigo(code); });
  Command1->on.Click = [this] { buscaNome(); };

  // The title is all that tells c1 which of the three lists to open, so these texts are more than
  // captions.
  Image3->on.Click = [this] { editaLista(QStringLiteral("CADASTRO DE VENDEDOR/ATENDENTE")); };
  Image1->on.Click = [this] { editaLista(QStringLiteral("CADASTRO DE TIPO/REGIÃO")); };
  Image2->on.Click = [this] { editaLista(QStringLiteral("CADASTRO DE CLASSIFICAÇÃO")); };

  // The dialogs these open are enabled once they are part of the program.
  const bool search = Forms::has(QString::fromLatin1(BUSCADA::kName));
  const bool reports = Forms::has(QString::fromLatin1(Impe::kName));
  const bool lists = Forms::has(QString::fromLatin1(c1::kName));
  // The button and the menu action are enabled separately, so both are set; missing one would
  // leave a way to a dialog that is not there.
  SSCommand3->setEnabled(search);
  searchAction->setEnabled(search);
  SSCommand7->setEnabled(reports);
  reportsAction->setEnabled(reports);
  for (Label* l : {Image1, Image2, Image3}) l->setEnabled(lists);
}

// ------------------------------------------------------------ start-up

void Cadastro::Form_Load() {
  Centraliza(this);
  A3->setValue(Dates::todayText());
  fillLists();
  // The states come from the program, not from a file, so this list is filled even when a lock has
  // ended fillLists early.
  A13->setList(kStates);
  A1->setFocus(Qt::OtherFocusReason);
}

void Cadastro::fillLists() {
  // The order decides what a lock costs: with C1.Mdb locked, the names, the count, the types and
  // the classifications are not loaded either. Any other failure in that step leaves just A18
  // empty.
  const std::vector<std::function<void()>> steps = {
      [this] { A18->setList(OptionLists::options(QStringLiteral("C1.Mdb"))); },
      [this] {
        A1->setSource(CustomerData::nameSource());
        A2->setSource(CustomerData::nicknameSource());
      },
      [this] { showCount(); },
      [this] { A22->setList(OptionLists::options(QStringLiteral("C2.Mdb"))); },
      [this] { A26->setList(OptionLists::options(QStringLiteral("C3.Mdb"))); },
  };
  // A locked file ends the loading with its message; any other failure only
  // leaves its own list empty (the operator can still type the value).
  for (const auto& step : steps) {
    bool locked = false;
    if (!Failures::attempt(step, Failures::lockedOnly(), &locked) && locked) return;
  }
}

// Both lists are set in one attempt, names first, so a failure on the nicknames leaves A1 renewed
// and A2 as it was.
void Cadastro::fillNameLists() {
  // Lists that cannot be read stay as they are: only a lock is said.
  Failures::attempt(
      [this] {
        A1->setSource(CustomerData::nameSource());
        A2->setSource(CustomerData::nicknameSource());
      },
      Failures::lockedOnly());
}

// Lets a failed count pass to the caller, so it has to be called inside Failures::attempt, as
// fillLists and limpa do.
void Cadastro::showCount() { TL->setText(QString::number(CustomerData::count())); }

void Cadastro::limpa() {
  // The lists and the count are read again first, so a customer just saved or deleted shows up in
  // them correctly.
  fillNameLists();
  Failures::attempt([this] { showCount(); }, Failures::lockedOnly());  // as the lists
  SetPointer(Pointer::Hourglass);
  fields_.clear();
  // Forgets the key as well as the fields. If it stayed, typing the same code again would count as
  // already shown and load nothing.
  keyShown(QString());
  SetPointer(Pointer::Normal);
  focusField(A1);
}

// ------------------------------------------------------------- loading

void Cadastro::MostraCliente(const Row& c) {
  fields_.load(c);
  // The key must follow the fields on each load, because carregaCodigo compares a typed code with
  // it and falls back on it when a read fails.
  keyShown(c[QStringLiteral("CODIGO")]);
}

// Brings a typed code to its stored form and loads that customer. Digits are padded to at least
// four places: "7" becomes "0007", "00012" becomes "0012" and "12345" stays. A code with other
// characters, or a number too large to convert, is used as typed.
void Cadastro::carregaCodigo(QString code) {
  bool number = !code.isEmpty();
  for (QChar ch : code) if (!ch.isDigit()) number = false;
  if (number) {
    bool ok = false;
    const qlonglong n = code.toLongLong(&ok);
    if (ok) code = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    NN->setText(code);
  }
  // The customer shown is not loaded again over its own edits.
  if (code.isEmpty() || code == shownKey()) return;
  SetPointer(Pointer::Hourglass);
  // A register that cannot be read loads nothing: only a lock is said.
  const bool ran = Failures::attempt(
      [this, code] {
        if (auto c = CustomerData::loadByCode(code)) MostraCliente(*c);
      },
      Failures::lockedOnly());
  // The form still shows the customer it showed: the code box must say so,
  // or a save would write that customer over the one typed.
  if (!ran) NN->setText(shownKey());
  SetPointer(Pointer::Normal);
}

// ------------------------------------------------------ identity checks

void Cadastro::consultaDuplicado(const QString& column, const QString& value, const QString& question) {
  SetPointer(Pointer::Hourglass);
  std::optional<Row> found;
  // A check that cannot look finds nothing and blocks nothing: only a lock is said.
  Failures::attempt([&] { found = CustomerData::findFirst(column, value); }, Failures::lockedOnly());
  // The pointer goes back to normal before the question, so that the operator does not answer
  // under an hourglass.
  SetPointer(Pointer::Normal);
  if (!found) return;
  // Yes replaces what is on the form with the customer found; any other answer leaves the typed
  // data alone, so a duplicate is pointed out but not prevented.
  if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes) MostraCliente(*found);
}

// A tax number is looked up only when complete and valid: an incomplete one
// is emptied, one with wrong check digits is emptied and the focus comes back.
void Cadastro::checaDocumento(MaskEdBox* box, int digits, const QString& value, bool valid, const QString& column,
                              const QString& question) {
  // An empty box takes this path too, as it holds 0 digits, so leaving it blank raises no message.
  // A CPF with 10 digits typed is cleared in the same silent way.
  if (digitCount(box->ClipText()) != digits) {
    box->setValue(QString());
    return;
  }
  if (!valid) {
    box->setValue(QString());
    // This runs while the focus is still leaving the box, so the return has to wait until that
    // move is over.
    FocusMoves::focusLater(this, box);
    return;
  }
  consultaDuplicado(column, value, question);
}

void Cadastro::checaCPF() {
  // The length is tested before ValidaCPF is called, so the check digits are worked out only for
  // 11 characters. The lookup uses the bare digits, the form in which the field is also checked at
  // save.
  const QString digits = A24->ClipText();
  checaDocumento(A24, 11, digits, digits.size() == 11 && ValidaCPF(digits) == QLatin1String("True"),
                 QStringLiteral("A24"), QStringLiteral("CPF encontrado, deseja consultar os dados do mesmo?"));
}

void Cadastro::checaCNPJ() {
  // The lookup uses the text with its separators, unlike the CPF. ValidaCNPJ runs even on an
  // incomplete number, but its answer counts only after checaDocumento has found 14 digits.
  const QString shown = A23->Text();
  checaDocumento(A23, 14, shown, ValidaCNPJ(shown) == QLatin1String("True"), QStringLiteral("A23"),
                 QStringLiteral("CGC encontrado, deseja consultar os dados do mesmo?"));
}

// -------------------------------------------------------- save, delete

void Cadastro::updateDerived() {
  // An emptied date takes today's, as leaving the box does.
  if (A3->ClipText().isEmpty()) A3->setValue(Dates::todayText());
  // A value field still holding the focus (a save from the menu leaves no
  // field) becomes "0" when empty, as leaving it does.
  for (TextBox* v : {A16, A17})
    if (focusWidget() == v && v->text().isEmpty()) v->setText(QStringLiteral("0"));
}

void Cadastro::grava() {
  // A field that fails its check ends the save before anything is written.
  if (!fields_.validate(this)) return;
  SetPointer(Pointer::Hourglass);
  QString code;
  // Reading a register can fail quietly, but a save cannot, so lockedOnly is not passed here.
  // After a failure the code box and the shown key stay as they were and no success is announced.
  if (!Failures::attempt([&] { code = CustomerData::save(fields_.values()); })) return;
  // The code comes from the save itself, so a new customer has one from here on and can be deleted
  // or navigated from without being loaded again.
  NN->setText(code);
  keyShown(code);
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void Cadastro::exclui() {
  // With no code in the box there is no stored customer to delete, whatever else is typed on the
  // form.
  if (NN->text().isEmpty()) {
    MsgBox(QStringLiteral("Realize a consulta, para depois apagar."));
    return;
  }
  // removeShown asks the question and runs the deletion; when it returns false the form keeps its
  // data and nothing is announced.
  if (!removeShown(QStringLiteral("Deseja realmente apagar este cadastro?"),
                   [this] { return CustomerData::remove(NN->text()); }))
    return;
  MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  // Besides emptying the fields, this reads the name lists and the count again, which still
  // included the deleted customer.
  limpa();
}

// --------------------------------------------------- dialogs it opens

void Cadastro::pesquisa() {
  if (!Forms::has(QString::fromLatin1(BUSCADA::kName))) return;
  // The hourglass covers the opening of the dialog; BUSCADA::Form_Load sets the normal pointer
  // once its form is ready. The customer picked there comes back through MostraCliente, not as a
  // result of this call.
  SetPointer(Pointer::Hourglass);
  Forms::showModal(QString::fromLatin1(BUSCADA::kName));
}

void Cadastro::relatorios() {
  if (!Forms::has(QString::fromLatin1(Impe::kName))) return;
  SetPointer(Pointer::Hourglass);
  Forms::showModal(QString::fromLatin1(Impe::kName));
}

ReportFeed::FormValues Cadastro::reportChoice() const {
  // The values are matched by position, so their order must follow the members of FormValues. They
  // are the texts on screen, including edits not yet saved.
  return {NN->text(), A18->Text(), A22->Text(), A26->Text()};
}

void Cadastro::editaLista(const QString& title) {
  if (!Forms::has(QString::fromLatin1(c1::kName))) return;
  SetPointer(Pointer::Hourglass);
  Forms::get<c1>()->abreLista(title, this);
}

// Gives the combo for the three columns whose options can be edited, and null for other columns,
// which makes optionAdded and optionsChanged ignore them. The letter case of the column name does
// not matter in this test.
ComboBox* Cadastro::listField(const QString& column) const {
  static const QStringList lists = {QStringLiteral("A18"), QStringLiteral("A22"), QStringLiteral("A26")};
  return lists.contains(column, Qt::CaseInsensitive) ? qobject_cast<ComboBox*>(fields_.widget(column)) : nullptr;
}

void Cadastro::optionAdded(const QString& column, const QString& option) {
  if (ComboBox* c = listField(column)) c->AddItem(option);
}

// Replaces the whole list, where optionAdded appends a single entry to it.
void Cadastro::optionsChanged(const QString& column, const QStringList& options) {
  if (ComboBox* c = listField(column)) c->setList(options);
}

// ------------------------------------------- navigation, search by name

void Cadastro::showNavigated(const Row& c) {
  MostraCliente(c);
  // The label now shows the code in place of the count, until limpa writes the count again.
  TL->setText(c[QStringLiteral("CODIGO")]);
}

void Cadastro::primeiro() {
  // navigate takes two functions, one that fetches a row and one that shows it; the four
  // directions differ in the fetch alone.
  navigate([] { return CustomerData::first(); }, [this](const Row& c) { showNavigated(c); });
}
void Cadastro::ultimo() {
  navigate([] { return CustomerData::last(); }, [this](const Row& c) { showNavigated(c); });
}
void Cadastro::anterior() {
  // The step is taken from the code in the box, so without one there is no place to start from.
  // proximo follows the same rule.
  if (NN->text().isEmpty()) return;
  navigate([this] { return CustomerData::previous(NN->text()); }, [this](const Row& c) { showNavigated(c); });
}
void Cadastro::proximo() {
  if (NN->text().isEmpty()) return;
  navigate([this] { return CustomerData::next(NN->text()); }, [this](const Row& c) { showNavigated(c); });
}

// Looks for the name typed in A1. A match is loaded; with no match, a form without a code is left
// alone as a new customer being typed, and a form with one asks whether the name corrects that
// customer.
void Cadastro::buscaNome() {
  const QString name = A1->Text();
  if (name.isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  std::optional<Row> found;
  // A register that cannot be read finds nobody: only a lock is said.
  const bool ran =
      Failures::attempt([&] { found = CustomerData::findFirst(QStringLiteral("A1"), name); }, Failures::lockedOnly());
  SetPointer(Pointer::Normal);
  if (found) {
    MostraCliente(*found);
    return;
  }
  // The name is nobody's, typed over a stored customer: it corrects that
  // customer (Sim), or it starts a new one with the name typed (Não).
  if (!ran || NN->text().isEmpty() || correctsStored()) return;
  // The row holds just the name and today's date. Having no CODIGO, it detaches the form from the
  // stored customer, so a later save does not go to that customer's code.
  Row typed;
  typed.set(QStringLiteral("A1"), name);
  typed.set(QStringLiteral("A3"), Dates::todayText());
  MostraCliente(typed);
}
