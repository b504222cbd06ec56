/*
 * Runs the supplier register window: it creates the controls, then ties stored columns to them,
 * then connects their events, an order the later steps need because they use the controls made
 * first. SupplierData reads and writes the register; a supplier found by code, name or move
 * reaches the screen through show(), and a save gathers the declared fields plus the contacts held
 * in the grid. The code in A1 is the state the commands share: while it is empty the form holds a
 * new supplier. nameKept_ only spares the operator a repeated question about a changed name.
 */
#include "FORNE.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/procs/Text.h"
#include "shell/seam/Seam.h"

#include <QAction>
#include <QHeaderView>
#include <QMenuBar>

using Toolbar::Picture;

namespace {

// Keeps the digits in their order and drops everything else: "(11)2345-6789" gives "1123456789",
// and text without digits gives an empty string.
QString digitsOf(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

const char* const kHeadings[] = {"CONTATO", "EMAIL", "DT.NASC."};
// Heading widths in characters, in the order of kHeadings. They add up to 79, the divisor build()
// uses to share out the grid's width, so a changed pad needs that number changed too.
const int kPads[] = {26, 45, 8};

}  // namespace

// Counting digits rather than characters makes a second pass harmless: "(11)2345-6789" still has
// ten digits and comes out the same. That matters because both leaving the field and saving run
// it.
QString FORNE::formatPhone(const QString& text) {
  const QString d = digitsOf(text);
  if (d.size() == 9) return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 3), d.mid(5));
  if (d.size() == 10) return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
  return text;
}

FORNE::FORNE() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Fornecedores"), 11580, 7830) {
  build();
  declareFields();
  wire();
}

void FORNE::build() {
  RegisterForm::BarLayout bar;
  bar.leftTw = 120;
  bar.topTw = 120;
  bar.widthTw = 855;
  bar.heightTw = 855;
  bar.stepTw = 900;
  bar.iconPx = 36;
  // The bar hands back the buttons and menu entries it makes through the addresses given here, so
  // SSCommand1 to c5 can be used only after this call.
  client_ = commandBar({{QStringLiteral("Grava    "), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                         &SSCommand1, &c1},
                        {QStringLiteral("Novo     "), Picture::New, QStringLiteral("Novo"), [this] { novo(); },
                         &SSCommand2, &c2},
                        {QStringLiteral("Exclui    "), Picture::Delete, QStringLiteral("Exclui"), [this] { exclui(); },
                         &SSCommand5, &c3},
                        {QStringLiteral("Relatórios"), Picture::Print, QString(), [] {}, nullptr, &c4},
                        {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                         &SSCommand8, &c5}},
                       bar, &menu);
  // The supplier reports are not part of the program: the entry stays off.
  c4->setEnabled(false);
  setWindowColor(client_, QColor(0xE0, 0xE0, 0xE0));

  // A caption takes the 225 units right above its box. With boxes 315 high and rows 600 apart, 60
  // units stay free between one box and the next caption.
  auto caption = [this](const QString& text, int left, int top, int width) {
    label(text, left, top - 225, width, 225, client_);
  };
  auto text = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<TextBox>(client_, left, top, width, 315);
  };
  auto combo = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<ComboBox>(client_, left, top, width, 315);
  };
  auto masked = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<MaskEdBox>(client_, left, top, width, 315);
  };

  // r is the top of the current row's boxes. Five steps of 600 bring the last row to 4320, where
  // the notes (3195 high) and the grid (420 lower, 2775 high) both end at 7515.
  int r = 1320;
  A2 = combo(QStringLiteral("RAZÃO SOCIAL"), 240, r, 5535);
  A3 = text(QStringLiteral("NOME FANTASIA"), 5880, r, 3975);
  A4 = masked(QStringLiteral("DT.CADASTRO"), 9960, r, 1380);
  A4->setMask(QStringLiteral("##/##/####"));
  r += 600;
  A5 = text(QStringLiteral("TELEFONE 1"), 240, r, 1815);
  A6 = text(QStringLiteral("TELEFONE 2"), 2160, r, 1815);
  A7 = text(QStringLiteral("FAX"), 4080, r, 1695);
  A8 = masked(QStringLiteral("CNPJ / CPF"), 5880, r, 2175);
  A9 = text(QStringLiteral("INSC.ESTADUAL"), 8160, r, 3180);
  r += 600;
  A10 = text(QStringLiteral("ENDEREÇO"), 240, r, 5535);
  A11 = text(QStringLiteral("BAIRRO"), 5880, r, 2175);
  A20 = combo(QStringLiteral("LINHA DE PRODUTOS"), 8160, r, 3180);
  r += 600;
  A14 = text(QStringLiteral("CIDADE"), 240, r, 3735);
  A15 = text(QStringLiteral("UF"), 4080, r, 495);
  A15->setMaxLength(2);
  A16 = text(QStringLiteral("CEP"), 4680, r, 1095);
  A16->setMaxLength(10);
  A17 = text(QStringLiteral("SITE"), 5880, r, 5460);
  r += 600;
  A18 = text(QStringLiteral("BANCO"), 240, r, 2295);
  A19 = text(QStringLiteral("AGÊNCIA"), 2640, r, 1335);
  A21 = text(QStringLiteral("CONTA"), 4080, r, 1695);
  A24 = combo(QStringLiteral("CAMINOVA UTILIZADA"), 5880, r, 3975);
  A1 = text(QStringLiteral("CÓDIGO"), 9960, r, 1380);
  // The code is not for typing here: show() fills it from the row and grava() with what the save
  // returns.
  A1->setEnabled(false);
  r += 600;
  caption(QStringLiteral("OBSERVAÇÕES"), 240, r, 5175);
  A34 = make<MemoBox>(client_, 240, r, 5175, 3195);
  // Tab leaves the notes for the next field instead of putting a tab character into the text.
  A34->setTabChangesFocus(true);
  {
    QPalette p = A34->palette();
    p.setColor(QPalette::Text, Qt::red);
    A34->setPalette(p);
  }
  A31 = text(QStringLiteral("CONTATO"), 5520, r, 2295);
  A32 = text(QStringLiteral("EMAIL"), 7920, r, 2055);
  A33 = masked(QStringLiteral("DT.NASC."), 10080, r, 780);
  A33->setMask(QStringLiteral("##/##"));
  Command1 = make<CommandButton>(client_, 10920, r, 420, 315, QStringLiteral("<<"));
  Command1->setToolTip(QStringLiteral("Lançar"));

  Grid1 = make<FlexGrid>(client_, 5520, r + 420, 5820, 2775);
  Grid1->setCols(3);
  Grid1->setFixedCols(0);
  // Row 0 is the heading and counts as a row, so a grid without contacts has one row and contacts
  // start at row 1.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  for (int i = 0; i < 3; ++i) {
    Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]).leftJustified(kPads[i]));
    // Multiplies before dividing, as these are whole numbers: 5460 shared by 26, 45 and 8 of 79
    // gives 1796, 3110 and 552. The stretched last column takes what is left over.
    Grid1->setColWidthTw(i, (5820 - 360) * kPads[i] / 79);
  }

  auto nav = [this](int left, Picture kind, const QString& tip, std::function<void()> run) {
    ToolButton* b = pictureButton(client_, left, 360, 420, 375, kind, tip, 16, std::move(run));
    b->setAutoRaise(false);
    return b;
  };
  Command9 = nav(9600, Picture::First, QStringLiteral("Primeiro"), [this] { primeiro(); });
  Command10 = nav(10020, Picture::Previous, QStringLiteral("Volta"), [this] { anterior(); });
  Command11 = nav(10440, Picture::Next, QStringLiteral("Avança"), [this] { proximo(); });
  Command12 = nav(10860, Picture::Last, QStringLiteral("Último"), [this] { ultimo(); });
  // The register's count, beside the moves.
  nr = label(QString(), 8520, 360, 975, 375, client_);
  nr->setAlignment(Qt::AlignCenter);
  nr->setAutoFillBackground(true);
  nr->setFrameShape(QFrame::Panel);
  nr->setFrameShadow(QFrame::Sunken);
  nr->setToolTip(QStringLiteral("Fornecedores cadastrados"));
  {
    QPalette p = nr->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::blue);
    nr->setPalette(p);
  }

  auto* frame = make<QFrame>(client_, 120, 1020, 11340, 6690);
  frame->setFrameShape(QFrame::Box);
  // A widget made later lies over its siblings; lowered, the frame neither covers the fields nor
  // takes their clicks.
  frame->lower();

  // Fields in the order Enter moves, then the moves, the grid and the
  // toolbar from right to left.
  const std::vector<QWidget*> order = {A2,  A3,  A4,  A5,  A6,  A7,  A8,  A9,  A10, A11, A20, A14, A15, A16,
                                       A17, A18, A19, A21, A24, A31, A32, A33, Command1, A34, Command12,
                                       Command9, Command10, Command11, Grid1, SSCommand8, SSCommand5,
                                       SSCommand2, SSCommand1};
  // Each call puts one widget right after the one before it, so the pairs have to be set from
  // front to back to form a single chain.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every column and its field, once; the checks at save in this order.
void FORNE::declareFields() {
  fields_.add(QStringLiteral("a1"), A1);
  fields_.add(QStringLiteral("a2"), A2).check([](const QString& v) {
    return v.isEmpty() ? QStringLiteral("O campo Razão Social, não pode ficar em branco.") : QString();
  });
  fields_.add(QStringLiteral("a3"), A3);
  // The check reads the box and not the value passed in, because ClipText gives the digits without
  // the mask's slashes.
  fields_.add(QStringLiteral("a4"), A4).date().todayWhenLeftEmpty().emptyIs(Dates::todayText).check([this](const QString&) {
    return Dates::parse(A4->ClipText()).isValid() ? QString() : QStringLiteral("A data informada não é válida.");
  });
  fields_.add(QStringLiteral("a5"), A5);
  fields_.add(QStringLiteral("a6"), A6);
  fields_.add(QStringLiteral("a7"), A7);
  // Here too the check looks at A8 itself: its digits are the same whichever of the masks is on.
  fields_.add(QStringLiteral("a8"), A8).typedOnly().check([this](const QString&) { return taxRefusal(); });
  // The contact boxes A31 to A33 are missing on purpose from the declared fields: contacts go
  // through the grid, so novo() has to empty those boxes itself.
  const std::vector<std::pair<const char*, QWidget*>> plain = {
      {"a9", A9},   {"a10", A10}, {"a11", A11}, {"a14", A14}, {"a15", A15}, {"a16", A16},
      {"a17", A17}, {"a18", A18}, {"a19", A19}, {"a20", A20}, {"a21", A21}, {"a24", A24}, {"a34", A34}};
  for (const auto& [column, widget] : plain) fields_.add(QString::fromLatin1(column), widget);
}

void FORNE::wire() {
  for (TextBox* t : {A3, A5, A6, A7, A9, A10, A11, A14, A15, A16, A17, A18, A19, A21, A31, A32, A1})
    KeyFilters::enter(this, t);
  for (ComboBox* c : {A20, A24}) KeyFilters::enter(this, c);
  for (MaskEdBox* m : {A4, A8, A33}) KeyFilters::enter(this, m);
  KeyFilters::typeAhead(this, A2);
  A2->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  // Every departure from the name looks it up, including one with nothing changed; buscaNome()
  // sorts out those cases.
  A2->on.LostFocus = [this] { buscaNome(); };

  // The masked boxes select what they hold.
  A4->on.selectOnEntry = false;
  A33->on.selectOnEntry = false;
  A8->on.selectOnEntry = false;
  // The two added places are the slashes: eight digits make ten characters, the whole date.
  A4->on.GotFocus = [this] { selectLater(A4, [this] { return int(A4->ClipText().size()) + 2; }); };
  A33->on.GotFocus = [this] {
    selectLater(A33, [this] {
      const int n = int(A33->ClipText().size());
      return n > 2 ? n + 1 : n;  // the slash counts as a place once the month begins
    });
  };
  A8->on.GotFocus = [this] {
    // The plain mask has to be on before the selection is made: its 14 places have no punctuation,
    // so 14 covers the longest number.
    enterTaxNumber();
    selectLater(A8, [] { return 14; });
  };
  A8->on.LostFocus = [this] { leaveTaxNumber(); };
  for (TextBox* phone : {A5, A6, A7})
    phone->on.LostFocus = [phone] { phone->setText(formatPhone(phone->text())); };

  keyField(A1, [this](const QString&) {
    const QString code = A1->text();
    bool number = !code.isEmpty();
    for (QChar ch : code)
      if (!ch.isDigit()) number = false;
    // A short code is filled with zeros before BUSCA() reads A1: "42" is looked up as "000042". A
    // code with letters, or with six or more characters, is looked up as it stands.
    if (number && code.size() < 6) A1->setText(code.rightJustified(6, QLatin1Char('0')));
    BUSCA();
  });

  Command1->on.Click = [this] { lancaContato(); };
  Grid1->on.DblClick = [this] { removeContato(); };

  // F1 to F5 run the commands from any field, whatever Shift, Ctrl or Alt.
  auto keys = [this](int& key, Qt::KeyboardModifiers) {
    const std::function<void()> runs[] = {[this] { grava(); }, [this] { novo(); }, [this] { exclui(); },
                                          [] {}, [this] { volta(); }, [] {}};
    // A key already set to 0 also falls out here, so a press that was handled once runs nothing a
    // second time.
    if (key < Qt::Key_F1 || key > Qt::Key_F6) return;
    const int i = key - Qt::Key_F1;
    // Zero marks the press as used. F4 and F6 are used up as well, though their entries do
    // nothing; the position is taken first because it comes from the key.
    key = 0;
    runs[i]();
  };
  KeyDown = keys;
  // The controls get the same handler as the form, so the function keys work wherever the focus is
  // among them. A field added to the window has to join this list.
  for (ControlEvents* ev : {&A2->on,  &A3->on,  &A4->on,  &A5->on,  &A6->on,  &A7->on,  &A8->on,  &A9->on,
                            &A10->on, &A11->on, &A20->on, &A14->on, &A15->on, &A16->on, &A17->on, &A18->on,
                            &A19->on, &A21->on, &A24->on, &A31->on, &A32->on, &A33->on, &A34->on, &Command1->on,
                            &Grid1->on})
    ev->KeyDown = keys;
}

// ------------------------------------------------------------ start-up

void FORNE::Form_Load() {
  Centraliza(this);
  clearGrid();
  A4->setValue(Dates::todayText());
  fillNames();
  Failures::attempt([this] { showCount(); }, Failures::lockedOnly());  // as the name list
  keyShown(QString());
  A2->setFocus(Qt::OtherFocusReason);
}

void FORNE::fillNames() {
  // A list that cannot be read stays as it is (the name can still be
  // typed): only a lock is said.
  Failures::attempt([this] { A2->setList(SupplierData::names()); }, Failures::lockedOnly());
}

// Pads the count to six places, 37 showing as "000037". It reads the register, so its callers wrap
// it in an attempt.
void FORNE::showCount() { nr->setText(QStringLiteral("%1").arg(SupplierData::count(), 6, 10, QLatin1Char('0'))); }

// Cutting the grid to one row drops the contacts and keeps the heading.
void FORNE::clearGrid() { Grid1->setRows(1); }

// Also runs after a deletion, which is why it reads the name list and the count again before
// emptying the form.
void FORNE::novo() {
  fillNames();
  Failures::attempt([this] { showCount(); }, Failures::lockedOnly());
  fields_.clear();
  clearGrid();
  // A supplier shown before may have left a CPF or CNPJ mask on the box; a new number needs the
  // plain one.
  A8->setMask(typingMask());
  A8->setValue(QString());
  for (TextBox* t : {A31, A32}) t->clear();
  A33->setValue(QString());
  keyShown(QString());
  nameKept_.clear();
  SetPointer(Pointer::Normal);
  focusField(A2);
}

// ------------------------------------------------------------- loading

void FORNE::showContacts(const SupplierData::Contacts& contacts) {
  // Sets the row count to fit the new list, then writes over every contact row, so nothing of the
  // previous supplier's contacts stays. An empty list leaves just the heading.
  Grid1->setRows(1 + int(contacts.size()));
  for (int i = 0; i < int(contacts.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, contacts[i].name);
    Grid1->setTextMatrix(i + 1, 1, contacts[i].email);
    Grid1->setTextMatrix(i + 1, 2, contacts[i].birthday);
  }
}

// The length of the trimmed text picks the mask: 14 for a CNPJ, 11 for a CPF. With any other
// length a move goes back to the typing mask, while a lookup by code or name leaves the mask as it
// is.
void FORNE::showTaxNumber(const QString& stored, bool moved) {
  const QString t = stored.trimmed();
  if (t.size() == 14) A8->setMask(QStringLiteral("##.###.###/####-##"));
  else if (t.size() == 11) A8->setMask(QStringLiteral("###.###.###-##"));
  else if (moved) A8->setMask(typingMask());
  // Set after the mask, so the digits are laid out in the places of the new one.
  A8->setValue(digitsOf(stored));
}

// Replaces the fields, the tax number and the grid together, unsaved contacts included. What
// stands in the contact typing boxes is not touched.
void FORNE::show(const SupplierData::Supplier& s, bool moved) {
  fields_.load(s.row);
  showTaxNumber(s.row[QStringLiteral("a8")], moved);
  // A stored date that is no date keeps what the box showed; the save
  // would give it today's.
  showContacts(s.contacts);
  keyShown(s.row[QStringLiteral("a1")]);
  nameKept_.clear();
}

void FORNE::BUSCA() {
  SetPointer(Pointer::Hourglass);
  std::optional<SupplierData::Supplier> s;
  // A code no row has keeps the fields; a register that cannot be read
  // shows nothing of it.
  if (Failures::attempt([&] { s = SupplierData::load(A1->text()); }) && s) show(*s, false);
  SetPointer(Pointer::Normal);
}

void FORNE::primeiro() {
  navigate([] { return SupplierData::first(); }, [this](const SupplierData::Supplier& s) { show(s, true); });
}
void FORNE::ultimo() {
  navigate([] { return SupplierData::last(); }, [this](const SupplierData::Supplier& s) { show(s, true); });
}
void FORNE::anterior() {
  // Without a code there is no place in the register to move from; the first and last moves need
  // none.
  if (A1->text().isEmpty()) return;
  navigate([this] { return SupplierData::previous(A1->text()); },
           [this](const SupplierData::Supplier& s) { show(s, true); });
}
void FORNE::proximo() {
  if (A1->text().isEmpty()) return;
  navigate([this] { return SupplierData::next(A1->text()); },
           [this](const SupplierData::Supplier& s) { show(s, true); });
}

// Handles a name left in A2 by three facts: whether someone has it, whether a supplier is shown,
// and whether the name is empty. The code is read first, since showing another supplier changes
// A1.
void FORNE::buscaNome() {
  setBackColor(A2, Colors::Rest);
  const QString name = A2->Text();
  const QString code = A1->text();
  std::optional<SupplierData::Supplier> found;
  // A register that cannot be read finds nobody: only a lock is said.
  if (!Failures::attempt([&] { found = SupplierData::findByName(name); }, Failures::lockedOnly())) return;
  if (found) {
    const QString foundCode = found->row[QStringLiteral("a1")];
    // The supplier shown keeps its edits.
    if (!code.isEmpty() && foundCode == code) return;
    // A new supplier named like a stored one is offered that one; Não
    // keeps what was typed (two suppliers may share a name).
    if (code.isEmpty() && (name.isEmpty() ||
                           MsgBox(QStringLiteral("Fornecedor encontrado, deseja consultar os dados do mesmo?"), MsgButtons::YesNo,
                                  MsgIcon::Question) != Answer::Yes))
      return;
    // Reached after a Sim on a new form, or with no question when the name belongs to another
    // supplier than the one shown: with 000012 on screen, typing the name of 000020 brings up
    // 000020 over it.
    show(*found, false);
    return;
  }
  // A name that is nobody's, typed over the supplier shown: it corrects
  // that supplier (Sim) or starts a new one with what was typed (Não).
  if (code.isEmpty() || name.isEmpty() || name == nameKept_) return;
  if (correctsStored()) {
    // Remembered so that passing through the field again with the same name does not ask again; a
    // different name does.
    nameKept_ = name;
    return;
  }
  // Only the code goes: the other fields and the contacts stay as the start of the new supplier.
  A1->clear();
  keyShown(QString());
  nameKept_.clear();
}

// ------------------------------------------------------------ contacts

void FORNE::lancaContato() {
  if (A31->text().isEmpty()) return;
  // The count before growing is the new row's index: a heading and two contacts make 3, and the
  // third contact goes into row 3.
  const int row = Grid1->Rows();
  Grid1->setRows(row + 1);
  Grid1->setTextMatrix(row, 0, A31->text());
  Grid1->setTextMatrix(row, 1, A32->text());
  // An empty birthday is left empty instead of being run through the date pattern.
  const QString d = A33->ClipText();
  Grid1->setTextMatrix(row, 2, d.isEmpty() ? QString() : Dates::formatDigits(d, QStringLiteral("00/00")));
  A31->clear();
  A32->clear();
  A33->setValue(QString());
  focusField(A31);
}

void FORNE::removeContato() {
  const int row = Grid1->Row();
  if (row < 1 || row >= Grid1->Rows()) return;  // the heading row is no contact
  // Changes the grid alone; the register follows at the next save, which passes on the contacts
  // the grid then holds.
  Grid1->removeRow(row);
}

SupplierData::Contacts FORNE::gridContacts() const {
  SupplierData::Contacts out;
  for (int r = 1; r < Grid1->Rows(); ++r)
    out.push_back({Grid1->TextMatrix(r, 0), Grid1->TextMatrix(r, 1), Grid1->TextMatrix(r, 2)});
  return out;
}

// ------------------------------------------------------------ field rules

void FORNE::enterTaxNumber() {
  // The digits are taken out before the mask changes and put back after it, so a number of 11 or
  // 14 digits comes through whole.
  const QString digits = A8->ClipText();
  A8->setMask(typingMask());
  A8->setValue(digits);
}

// The count of digits decides the kind of number, and each kind gets its mask before its check.
// This runs only when the focus leaves; taxRefusal() covers a save made from inside the field.
void FORNE::leaveTaxNumber() {
  const QString digits = A8->ClipText();
  bool valid = false;
  if (digits.size() == 11) {
    A8->setMask(QStringLiteral("#########-##"));
    A8->setValue(digits);
    valid = ValidaCPF(digits) == QLatin1String("True");
  } else if (digits.size() == 14) {
    A8->setMask(QStringLiteral("########/####-##"));
    A8->setValue(digits);
    // This check takes the number with its slash and hyphen, which the mask just set puts in; the
    // CPF check above takes bare digits.
    valid = ValidaCNPJ(A8->Text()) == QLatin1String("True");
  } else {
    A8->setValue(QString());
    return;  // neither a CPF nor a CNPJ: emptied, the focus goes on
  }
  if (valid) return;
  A8->setValue(QString());
  // The focus is still on its way out here, so its return is put off. The box is now empty, and
  // leaving it again takes the branch that lets the focus go on.
  FocusMoves::focusLater(this, A8);
}

// An empty answer means the number is accepted. A supplier may have no number at all, but one that
// is typed must have 11 or 14 digits and pass its check.
QString FORNE::taxRefusal() const {
  const QString d = A8->ClipText();
  if (d.isEmpty()) return QString();
  if (d.size() == 11 && ValidaCPF(d) == QLatin1String("True")) return QString();
  // Builds the punctuated form from the bare digits, 8, 4 and 2 of them, as "12345678/0001-95",
  // since the box may have another mask on at this moment.
  if (d.size() == 14 && ValidaCNPJ(d.left(8) + QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-') + d.mid(12)) ==
                            QLatin1String("True"))
    return QString();
  return QStringLiteral("O CNPJ / CPF informado não é válido.");
}

// -------------------------------------------------------- save, delete

void FORNE::updateDerived() {
  // F1 saves with the focus still in a field, whose leaving rules have then not run; they are
  // applied here instead.
  DateBox::todayIfNoDate(A4);
  for (TextBox* phone : {A5, A6, A7}) phone->setText(formatPhone(phone->text()));
}

void FORNE::grava() {
  // Comes before the checks, so they judge the same values that are stored.
  updateDerived();
  if (!fields_.validate(this)) return;
  SetPointer(Pointer::Hourglass);
  QString code;
  if (!Failures::attempt([&] { code = SupplierData::save(fields_.values(), gridContacts()); })) return;
  // From here on the form shows a stored supplier: the code lets the next save, move or deletion
  // find it, which matters most when it was new.
  A1->setText(code);
  keyShown(code);
  nameKept_.clear();
  // Has an attempt of its own, because the supplier is already stored: a count that fails must not
  // look like a failed save.
  Failures::attempt([this] { showCount(); }, Failures::lockedOnly());
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral(" Operação realizada com  sucesso."), MsgButtons::Ok, MsgIcon::Information);
}

void FORNE::exclui() {
  // The code names the supplier to delete: a name typed into a new form
  // deletes nothing.
  if (A1->text().isEmpty()) {
    MsgBox(QStringLiteral("Faça a busca do cadastro para depois excluir."));
    focusField(A2);
    return;
  }
  // When the removal does not go through, the form keeps the supplier as shown; it is emptied only
  // after a deletion.
  if (!removeShown(QStringLiteral("Confirma exclusão?"), [this] { return SupplierData::remove(A1->text()); }))
    return;
  novo();
}
