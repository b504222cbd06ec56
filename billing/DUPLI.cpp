/*
 * Keeps one trade bill on screen and moves it between the boxes and the stored bills through a
 * field table keyed by column name. The constructor creates the widgets before it declares their
 * columns and attaches their handlers, as both need the pointers. Leaving the number loads a
 * stored bill, leaving the drawee fills in the address, and leaving the bill's value writes it in
 * words. Including and changing both pass refused() before anything is stored. wordsFor_ and
 * receivable_ follow the bill shown, so novo() and loadBill() set both.
 */
#include "DUPLI.h"

#include "BUDP.h"
#include "BillingForms.h"
#include "TradeBillData.h"
#include "Words.h"
#include "customers/CustomerData.h"
#include "freight/FreightData.h"
#include "shell/data/Clock.h"
#include "shell/data/Company.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"


using Toolbar::Picture;

namespace {

const int kWidth = 9000;
const int kHeight = 7740;

// The columns a loaded bill fills: A1 keeps the number typed and the
// company header stays the one read when the window opened.
const QStringList& loadedColumns() {
  static const QStringList cols = {"A2",  "A3",  "A4",  "A5",  "A6",  "A7",  "A8",  "A9", "A10",
                                   "A11", "A12", "A13", "A14", "A15", "A16", "A17", "obe"};
  return cols;
}

}  // namespace

DUPLI::DUPLI() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Duplicata"), kWidth, kHeight) {
  build();
  declareFields();
  wire();
}

void DUPLI::build() {
  // commandBar() is given the address of each button member to fill in. The tab order at the end
  // of build() uses those pointers, so the bar has to come first.
  QWidget* c = commandBar({{QString(), Picture::Save, QStringLiteral("&Inclui"), [this] { inclui(); }, &SSCommand1},
                           {QString(), Picture::New, QStringLiteral("&Novo"), [this] { novo(); }, &SSCommand2},
                           {QString(), Picture::Save, QStringLiteral("Al&tera"), [this] { altera(); }, &SSCommand4},
                           {QString(), Picture::Delete, QStringLiteral("&Apaga"), [this] { apaga(); }, &Command1},
                           {QString(), Picture::Print, QStringLiteral("I&mprime"), [this] { imprime(); },
                            &SSCommand7},
                           {QString(), Picture::Search, QStringLiteral("&Busca"), [this] { busca(); }, &SSCommand6},
                           {QString(), Picture::Back, QStringLiteral("&Volta"), [this] { volta(); }, &SSCommand5}},
                          captionedBar(780, 810));

  Label* title = label(QStringLiteral("Duplicata"), 5940, 120, 2940, 540, c);
  title->setFont(Layout::font(18, true));
  title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  const int lh = 210, fh = 315;
  auto frame = [&](int top, int height) {
    auto* f = make<QFrame>(c, 120, top, 8760, height);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->lower();
  };
  // Here `top` is the box's and the caption goes 210 above it: the row at 1020 has its captions at
  // 810.
  auto text = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top - lh, width, lh, c);
    return make<TextBox>(c, left, top, width, fh);
  };
  auto amount = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top - lh, width, lh, c);
    auto* a = make<AmountBox>(c, left, top, width, fh, 2);
    a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return a;
  };

  int r = 1020;
  A1 = text(QStringLiteral("FATURA Nº:"), 120, r, 1500);
  A2 = amount(QStringLiteral("FATURA VALOR:"), 1740, r, 1800);
  A3 = text(QStringLiteral("DUPLICATA Nº:"), 3660, r, 1500);
  A4 = amount(QStringLiteral("DUPLICATA VALOR:"), 5280, r, 1800);
  label(QStringLiteral("VENCIMENTO:"), 7200, r - lh, 1680, lh, c);
  A5 = make<MaskEdBox>(c, 7200, r, 1680, fh);
  A5->setMask(QStringLiteral("##/##/####"));

  frame(1500, 840);
  r = 1860;
  A6 = text(QStringLiteral("DESCONTO DE:"), 240, r, 2400);
  A7 = text(QStringLiteral("ATÉ:"), 2760, r, 2000);
  A8 = text(QStringLiteral("CONDIÇÕES ESPECIAIS:"), 4880, r, 3880);

  frame(2460, 3180);
  r = 2820;
  label(QStringLiteral("NOME DO SACADO:"), 240, r - lh, 6000, lh, c);
  A9 = make<ComboBox>(c, 240, r, 8520, fh);
  r += 600;
  A10 = text(QStringLiteral("ENDEREÇO:"), 240, r, 8520);
  r += 600;
  A11 = text(QStringLiteral("MUNICÍPIO:"), 240, r, 6360);
  A12 = text(QStringLiteral("CEP:"), 6720, r, 2040);
  r += 600;
  A13 = text(QStringLiteral("PRAÇA DE PGTO.:"), 240, r, 6360);
  A17 = text(QStringLiteral("FONE:"), 6720, r, 2040);
  r += 600;
  A14 = text(QStringLiteral("CNPJ/CPF:"), 240, r, 4200);
  A15 = text(QStringLiteral("I.E.:"), 4560, r, 4200);

  frame(5760, 1860);
  r = 6120;
  A16 = text(QStringLiteral("VALOR:"), 240, r, 8520);
  r += 600;
  label(QStringLiteral("OBSERVAÇÕES:"), 240, r - lh, 3000, lh, c);
  OBE = make<MemoBox>(c, 240, r, 8520, 780);

  // The company header the bill stores, out of sight.
  for (TextBox** box : {&R15, &R16, &R17, &R18, &R19, &R20}) {
    *box = make<TextBox>(c, 0, 0, 1000, fh);
    (*box)->hide();
  }

  // Fields in the order of the window, then the buttons of the bar.
  const std::vector<QWidget*> order = {A1,  A2,  A3,  A4,  A5,  A6,  A7,  A8,  A9,         A10,        A11,
                                       A12, A13, A17, A14, A15, A16, OBE, SSCommand1, SSCommand2, SSCommand4,
                                       Command1, SSCommand7, SSCommand6, SSCommand5};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void DUPLI::declareFields() {
  // The number's column is CODIGO, the one imprime() selects by; the fields below use the name of
  // their box.
  fields_.add(QStringLiteral("CODIGO"), A1);
  fields_.add(QStringLiteral("A2"), A2).amount(QStringLiteral("FATURA VALOR"));
  fields_.add(QStringLiteral("A3"), A3);
  fields_.add(QStringLiteral("A4"), A4).emptyIs(QStringLiteral("0,00"));
  fields_.add(QStringLiteral("A5"), A5).date();
  const std::vector<std::pair<const char*, QWidget*>> plain = {
      {"A6", A6},   {"A7", A7},   {"A8", A8},   {"A9", A9},   {"A10", A10}, {"A11", A11},
      {"A12", A12}, {"A13", A13}, {"A14", A14}, {"A15", A15}, {"A16", A16}, {"A17", A17}, {"obe", OBE}};
  for (const auto& [column, widget] : plain) fields_.add(QString::fromLatin1(column), widget);
  const std::vector<std::pair<const char*, TextBox*>> header = {{"R15", R15}, {"R16", R16}, {"R17", R17},
                                                               {"R18", R18}, {"R19", R19}, {"R20", R20}};
  // novo() clears the field table but does not read the company again, so these columns have to
  // survive a clear or the next bill would be stored without them.
  for (const auto& [column, widget] : header) fields_.add(QString::fromLatin1(column), widget).keptOnClear();
}

void DUPLI::wire() {
  for (TextBox* t : {A1, A3, A6, A7, A8, A10, A11, A12, A13, A14, A15, A16, A17}) KeyFilters::enter(this, t);
  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A5);
  OBE->setTabChangesFocus(true);

  A1->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  keyField(A1, [this](const QString& number) { loadBill(number); });

  // Entering the bill's number takes the invoice's.
  A3->on.GotFocus = [this] {
    // Each entry replaces what the box held, the number of a loaded bill included; it is left
    // selected so that typing overwrites it.
    A3->setText(A1->text());
    A3->selectAll();
  };

  // The bill's value: digits and one comma; Enter goes on to the due date.
  A4->on.KeyPress = [this](int& k) {
    if (k == 13) {
      // k = 0 uses the key up, and the return keeps it from the value filter.
      k = 0;
      FocusMoves::focusLater(this, A5);
      return;
    }
    KeyFilters::valueKey(A4, A4->Text(), k);
  };
  KeyFilters::amountPastes(A4->on);
  A4->on.LostFocus = [this] { writeWords(); };
  DateBox::todayWhenLeftEmpty(A5);

  KeyFilters::typeAhead(this, A9);
  A9->on.LostFocus = [this] { fillDrawee(); };
  A14->on.LostFocus = [this] { A14->setText(Words::taxNumberLayout(A14->text())); };
}

// ------------------------------------------------------------- start-up

void DUPLI::Form_Load() {
  Centraliza(this);
  // A file that cannot be read leaves its part empty: the number can be
  // typed, the drawee typed in full; only a lock is said.
  Failures::attempt([this] { A1->setText(TradeBills::nextNumber()); }, Failures::lockedOnly());
  Failures::attempt(
      [this] {
        // Without company details the header is built from an empty record. A failure in this
        // attempt does not stop the ones around it, since each part is read on its own.
        const Row h = TradeBills::header(Company::details().value_or(Company::Record()));
        for (const QString& col : h.columns()) fields_.setText(col, h[col]);
      },
      Failures::lockedOnly());
  A4->setValue(QStringLiteral("0,00"));
  // Taken from the box after the value is set, so an untouched 0,00 does not count as changed in
  // updateDerived().
  wordsFor_ = A4->Text();
  Failures::attempt([this] { A9->setSource(FreightData::customerSource()); }, Failures::lockedOnly());
  keyShown(A1->text());
  FocusMoves::focusLater(this, A1);
}

void DUPLI::novo() {
  receivable_.clear();
  // The number belongs to the field table too, so the next one goes in after the clear. If it
  // cannot be read, A1 stays as the clear left it.
  fields_.clear();
  wordsFor_ = A4->Text();
  Failures::attempt([this] { A1->setText(TradeBills::nextNumber()); }, Failures::lockedOnly());
  keyShown(A1->text());
  focusField(A1);
}

// ------------------------------------------------------- leaving fields

void DUPLI::loadBill(const QString& number) {
  if (number.isEmpty()) return;
  std::optional<Row> bill;
  // A register that cannot be read loads nothing: only a lock is said.
  if (!Failures::attempt([&] { bill = TradeBills::load(number); }, Failures::lockedOnly())) return;
  // A number no bill has keeps what the fields hold.
  if (!bill) return;
  for (const QString& col : loadedColumns()) fields_.setText(col, (*bill)[col]);
  // The bill brought its stored words along in A16. Noting its value here keeps updateDerived()
  // from rewriting them until A4 changes.
  wordsFor_ = A4->Text();
  receivable_ = (*bill)[QStringLiteral("nn")];
  keyShown(number);
}

void DUPLI::fillDrawee() {
  const QString name = A9->Text();
  if (name.isEmpty()) return;
  std::optional<CustomerData::Customer> customer;
  // The register that cannot be read fills nothing: the operator types the
  // drawee's data instead.
  Fill::lookup([&] { customer = CustomerData::byName(name); });
  // An unreadable register and an unknown name both end here, with the drawee's fields as they
  // were.
  if (!customer) return;
  Row d = TradeBills::drawee(*customer);
  // Setting a text does not run A14's handler for leaving the field, so the layout is applied
  // before the row is shown.
  d.set(QStringLiteral("A14"), Words::cpfLayout(d["A14"]));
  for (const QString& col : d.columns()) fields_.setText(col, d[col]);
}

void DUPLI::writeWords() {
  A16->setText(Words::forTradeBill(A4->Text()));
  wordsFor_ = A4->Text();
}

void DUPLI::updateDerived() {
  // Words written for 100,00 with 150,00 now in the box are rewritten; with equal texts A16 stays,
  // including wording the operator changed by hand.
  if (A4->Text() != wordsFor_) writeWords();
  DateBox::todayIfNoDate(A5);
  A14->setText(Words::taxNumberLayout(A14->text()));
}

// ------------------------------------------------------------ commands

bool DUPLI::refused() {
  // The drawee first, as the bill has always said.
  if (A9->Text().isEmpty()) {
    MsgBox(QStringLiteral("Nome do sacado não pode ficar em branco."));
    focusField(A9);
    return true;
  }
  if (!fields_.validate(this)) return true;
  if (const auto r = TradeBills::refusal(fields_.values())) {
    MsgBox(r->message, MsgButtons::Ok, MsgIcon::Exclamation);
    // The refusal names a column, and the field table turns it into the box, so the column must be
    // one declared in declareFields().
    focusField(fields_.widget(r->column));
    return true;
  }
  return false;
}

void DUPLI::inclui() {
  if (refused()) return;
  QString code;
  SetPointer(Pointer::Hourglass);
  const bool saved = Failures::attempt([&] { code = TradeBills::add(fields_.values(), Clock::today()); },
                                       Failures::report().keyTaken(QStringLiteral("Duplicata já incluida.")));
  SetPointer(Pointer::Normal);
  if (!saved) return;
  // Set after a successful save alone; a number already taken returns above and keeps the previous
  // code.
  receivable_ = code;
  keyShown(A1->text());
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void DUPLI::tellReceivableKept(const QString& code) {
  // A bill without a receivable has nothing to report.
  if (code.isEmpty()) return;
  // Unless the ledger says the account is gone, the operator is told.
  bool exists = true;
  Failures::attempt([&] { exists = TradeBills::receivableExists(code); },
                    Failures::silent());  // a ledger that cannot be read: told as if the account were there
  if (exists) MsgBox(QStringLiteral("A conta a receber desta duplicata não foi alterada."));
}

void DUPLI::altera() {
  // Runs before the checks, so that they and the stored row see the words, due date and tax number
  // brought up to date.
  updateDerived();
  if (refused()) return;
  std::optional<QString> code;
  if (!Failures::attempt([&] { code = TradeBills::change(fields_.values()); })) return;
  // No bill of that number: nothing written, nothing said.
  if (!code) return;
  receivable_ = *code;
  keyShown(A1->text());
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
  tellReceivableKept(*code);
}

void DUPLI::apaga() {
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  std::optional<QString> code;
  if (!Failures::attempt([&] { code = TradeBills::remove(A1->text()); })) return;
  // Without a code the message is skipped, yet the window still starts a new bill. A failed delete
  // has returned already and leaves the fields on screen.
  if (code) tellReceivableKept(*code);
  novo();
}

void DUPLI::imprime() {
  // The printer dialog first; the bill goes to the preview whatever the
  // operator did there, as stored (nothing is saved first).
  Report::selectPrinter();
  Report::Job job;
  job.dataFile = TradeBills::kFile;
  job.templateName = QStringLiteral("DP.rpt");
  // The number is passed as a parameter for the "?", so its characters cannot alter the condition.
  job.selection = QStringLiteral("CODIGO = ?");
  job.params = {A1->text()};
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Duplicata");
  Failures::printed(Report::run(job));
}

// The number picked does not come back from this call but through entrega().
void DUPLI::busca() { Forms::showModal(QString::fromLatin1(BUDP::kName)); }

// ------------------------------------------------------------ hand-back

void DUPLI::recebeNumero(const QString& number) {
  // keyShown() is not called here, unlike in loadBill(): the number is merely placed, and leaving
  // the field brings the bill in.
  FieldTable::setTextOf(A1, number);
  focusField(A1);
}

void DUPLI::entrega(const QString& number) {
  if (DUPLI* d = Forms::find<DUPLI>()) {
    d->recebeNumero(number);
    return;
  }
  // Opened on its own (support): the bill window opens with the number.
  DUPLI* d = Forms::get<DUPLI>();
  if (!d) return;
  // The number arrives once the window shows, inside its own event loop.
  d->later([d, number] { d->recebeNumero(number); });
  // A modal call returns when the window closes, so the number had to be queued before it.
  Forms::showModal(QString::fromLatin1(kName));
}
