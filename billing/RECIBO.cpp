/*
 * Runs the receipt window, which adds, changes, deletes, finds and prints receipts. fields_ ties
 * each widget to its column, so a receipt moves between the screen and the Receipts functions as
 * one Row. Leaving a field does part of the work: the number loads a receipt, the payer's name
 * fills in the customer's details, and the amount is written out in words. wordsFor_ remembers the
 * amount the words in R10 belong to, so it has to be set whenever R9 is filled or cleared by code.
 */
#include "RECIBO.h"
#include "shell/data/Dates.h"

#include "BUSRECI.h"
#include "ReceiptData.h"
#include "Words.h"
#include "customers/CustomerData.h"
#include "freight/FreightData.h"
#include "shell/data/Company.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"


using Toolbar::Picture;

namespace {

const int kWidth = 9000;
const int kHeight = 4900;

}  // namespace

// build has to come first, because declareFields binds the widgets it creates and wire attaches
// handlers to them.
RECIBO::RECIBO() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Recibo"), kWidth, kHeight) {
  build();
  declareFields();
  wire();
}

void RECIBO::build() {
  QWidget* c =
      commandBar({{QString(), Picture::Save, QStringLiteral("&Inclui"), [this] { inclui(); }, &SSCommand1},
                  {QString(), Picture::New, QStringLiteral("&Limpa"), [this] { limpa(); }, &SSCommand2},
                  {QString(), Picture::Save, QStringLiteral("A&ltera"), [this] { altera(); }, &SSCommand4},
                  {QString(), Picture::Delete, QStringLiteral("&Apaga"), [this] { apaga(); }, &SSCommand5},
                  {QString(), Picture::Search, QStringLiteral("&Busca"), [this] { busca(); }, &SSCommand6},
                  {QString(), Picture::Print, QStringLiteral("I&mprime"), [this] { imprime(); }, &SSCommand7},
                  {QString(), Picture::Back, QStringLiteral("&Volta"), [this] { volta(); }, &SSCommand8}},
                 captionedBar(780, 810));

  Label* title = label(QStringLiteral("Recibo"), 5940, 120, 2940, 540, c);
  title->setFont(Layout::font(18, true));
  title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* frame = make<QFrame>(c, 120, 840, 8760, 3960);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);

  const int lh = 210, fh = 315;
  // The caption goes above the given top, so in this layout r is the top of the boxes and not of
  // their captions.
  auto caption = [&](const QString& text, int left, int top, int width) { label(text, left, top - lh, width, lh, c); };
  auto text = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<TextBox>(c, left, top, width, fh);
  };
  auto combo = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<ComboBox>(c, left, top, width, fh);
  };

  int r = 1200;
  R1 = text(QStringLiteral("NÚMERO:"), 240, r, 1000);
  R2 = combo(QStringLiteral("RECEBEMOS DE:"), 1360, r, 4060);
  R3 = text(QStringLiteral("CNPJ/CPF:"), 5540, r, 1900);
  caption(QStringLiteral("DATA:"), 7560, r, 1200);
  R4 = make<MaskEdBox>(c, 7560, r, 1200, fh);
  R4->setMask(QStringLiteral("##/##/####"));
  r += 600;
  R5 = text(QStringLiteral("ENDEREÇO:"), 240, r, 3880);
  R6 = text(QStringLiteral("BAIRRO:"), 4240, r, 1900);
  R7 = text(QStringLiteral("CIDADE:"), 6260, r, 1700);
  R8 = combo(QStringLiteral("UF:"), 8080, r, 680);
  r += 600;
  caption(QStringLiteral("A IMPORTÂNCIA DE:"), 240, r, 1800);
  R9 = make<AmountBox>(c, 240, r, 1800, fh, 2);
  R9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  R10 = make<TextBox>(c, 2160, r, 6600, fh);
  r += 600;
  caption(QStringLiteral("REFERENTE:"), 240, r, 3000);
  R11 = make<MemoBox>(c, 240, r, 8520, 840);
  r += 1140;
  R12 = text(QStringLiteral("BANCO / Nº CHEQUE"), 240, r, 4200);
  R13 = combo(QStringLiteral("RECEBIDO POR:"), 4560, r, 4200);

  // These boxes are never seen. They carry the company's details (R15 to R21), so that
  // fields_.values() hands them over with the receipt like the other columns.
  for (TextBox** box : {&R15, &R16, &R17, &R18, &R19, &R20, &R21}) {
    *box = make<TextBox>(c, 0, 0, 1000, fh);
    (*box)->hide();
  }

  const std::vector<QWidget*> order = {R1,  R2,  R3,  R4,         R5,         R6,         R7,
                                       R8,  R9,  R10, R11,        R12,        R13,        SSCommand1,
                                       SSCommand2, SSCommand4, SSCommand5, SSCommand6, SSCommand7, SSCommand8};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void RECIBO::declareFields() {
  fields_.add(QStringLiteral("CODIGO"), R1);
  fields_.add(QStringLiteral("R2"), R2);
  fields_.add(QStringLiteral("R3"), R3);
  // An empty date becomes today's. The check asks the date box for its date instead of looking at
  // the text, so a filled mask that is no real day is refused.
  fields_.add(QStringLiteral("R4"), R4).date().emptyIs([] { return Dates::todayText(); }).check([this](const QString&) {
    return DateBox::dateIn(R4).isValid() ? QString() : QStringLiteral("O campo [DATA], não contém uma data válida.");
  });
  const std::vector<std::pair<const char*, QWidget*>> plain = {{"R5", R5},   {"R6", R6},   {"R7", R7},
                                                               {"R8", R8},   {"R9", R9},   {"R10", R10},
                                                               {"R11", R11}, {"R12", R12}, {"R13", R13}};
  for (const auto& [column, widget] : plain) fields_.add(QString::fromLatin1(column), widget);
  const std::vector<std::pair<const char*, TextBox*>> company = {
      {"R15", R15}, {"R16", R16}, {"R17", R17}, {"R18", R18}, {"R19", R19}, {"R20", R20}, {"R21", R21}};
  // The company's details are filled only at start-up; cleared with the rest, they would be
  // missing from the next receipt.
  for (const auto& [column, widget] : company) fields_.add(QString::fromLatin1(column), widget).keptOnClear();
}

void RECIBO::wire() {
  for (TextBox* t : {R1, R3, R5, R6, R7, R10, R12}) KeyFilters::enter(this, t);
  for (ComboBox* b : {R2, R8, R13}) KeyFilters::enter(this, b);
  KeyFilters::enter(this, R4);
  // Tab moves on to the next field instead of putting a tab character into the memo.
  R11->setTabChangesFocus(true);
  // Only the number selects its text on entry.
  for (TextBox* t : {R3, R5, R6, R7, R10, R12}) t->on.selectOnEntry = false;
  for (ComboBox* b : {R2, R8, R13}) b->on.selectOnEntry = false;
  R4->on.selectOnEntry = false;
  R9->on.selectOnEntry = false;

  R1->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  keyField(R1, [this](const QString& typed) { loadReceipt(typed); });
  R2->on.LostFocus = [this] { fillPayer(); };
  KeyFilters::value(this, R9);
  // Leaving the amount rewrites R10 even if the amount is unchanged, so words edited by hand last
  // only until R9 is left again.
  R9->on.LostFocus = [this] { writeWords(); };
}

// ------------------------------------------------------------- start-up

void RECIBO::Form_Load() {
  Centraliza(this);
  R4->setValue(Dates::todayText());
  R8->setList(Receipts::states());
  // A file that cannot be read leaves its list or field empty for the
  // operator to type: only a lock is said.
  Failures::attempt([this] { R1->setText(Receipts::nextNumber()); }, Failures::lockedOnly());
  Failures::attempt([this] { R13->setList(OptionLists::options(QStringLiteral("C1.Mdb"))); },
                    Failures::lockedOnly());
  Failures::attempt([this] { R2->setSource(FreightData::customerSource()); }, Failures::lockedOnly());
  Failures::attempt(
      [this] {
        // Without stored company details an empty record is used, so the same columns are still
        // set. Each column name in the Row is also the name of its field.
        const Row d = Receipts::company(Company::details().value_or(Company::Record()));
        for (const QString& col : d.columns()) fields_.setText(col, d[col]);
      },
      Failures::lockedOnly());
  R2->setText(QString());
  R8->setText(QString());
  R13->setText(QString());
  // Marks the words as up to date for the starting amount, so that an untouched form gets none
  // written.
  wordsFor_ = R9->Text();
  keyShown(R1->text());
  FocusMoves::focusLater(this, R1);
}

// The number is cleared with the other fields and has to be proposed afresh. If that read fails,
// R1 stays empty for the operator to fill.
void RECIBO::limpa() {
  fields_.clear();
  wordsFor_ = R9->Text();
  Failures::attempt([this] { R1->setText(Receipts::nextNumber()); }, Failures::lockedOnly());
  keyShown(R1->text());
  focusField(R1);
}

// ------------------------------------------------------- leaving fields

void RECIBO::loadReceipt(const QString& typed) {
  const QString number = Receipts::padded(typed);
  if (number != typed) R1->setText(number);
  // The receipt already on screen is not read again, which would throw away its unsaved edits.
  if (number.isEmpty() || number == shownKey()) return;
  std::optional<Row> found;
  // A register that cannot be read loads nothing: only a lock is said.
  if (!Failures::attempt([&] { found = Receipts::load(number); }, Failures::lockedOnly())) return;
  // A number no receipt has keeps what the fields hold.
  if (!found) return;
  // CODIGO is skipped because R1 holds it already, and R15 onwards because the window keeps the
  // company details read at start-up: "R9" gives 9 and is loaded, "R15" gives 15 and is not.
  // Changing an old receipt therefore passes on the current details.
  for (const QString& col : Receipts::columns()) {
    if (col == QLatin1String("CODIGO") || col.mid(1).toInt() >= 15) continue;
    fields_.setText(col, (*found)[col]);
  }
  // The stored words may have been edited by hand. Tying them to the loaded amount keeps
  // updateDerived from replacing them while the amount stays the same.
  wordsFor_ = R9->Text();
  keyShown(number);
}

// An empty or unregistered name leaves the other fields as they are, so a payer outside the
// register can be typed in full.
void RECIBO::fillPayer() {
  const QString name = R2->Text();
  if (name.isEmpty()) return;
  std::optional<CustomerData::Customer> customer;
  // The register that cannot be read fills nothing: the operator types.
  Fill::lookup([&] { customer = CustomerData::byName(name); });
  if (!customer) return;
  const Row p = Receipts::payer(*customer);
  for (const QString& col : p.columns()) fields_.setText(col, p[col]);
}

void RECIBO::writeWords() {
  R10->setText(Words::forReceipt(R9->Text()));
  wordsFor_ = R9->Text();
}

// Catches up on what leaving R9 or R1 would have done, for a command given while the focus is
// still there. Words are rewritten only if the amount differs from the one they were made for.
void RECIBO::updateDerived() {
  if (R9->Text() != wordsFor_) writeWords();
  const QString n = Receipts::padded(R1->text());
  if (n != R1->text()) R1->setText(n);
}

// ------------------------------------------------------------ commands

bool RECIBO::refused() {
  // The checks of the single fields come first, then the rules on the receipt as a whole. True
  // means that the operator has been told and the caller must stop.
  if (!fields_.validate(this)) return true;
  if (const auto r = Receipts::refusal(fields_.values())) {
    MsgBox(r->message);
    focusField(fields_.widget(r->column));
    return true;
  }
  return false;
}

void RECIBO::inclui() {
  if (refused()) return;
  // A number already in use gets a message of its own; the receipt stored under it is not
  // overwritten, and the fields keep what was typed.
  const bool saved =
      Failures::attempt([&] { Receipts::add(fields_.values()); },
                        Failures::report().keyTaken(QStringLiteral("Este recibo já foi incluido, [Verifique].")));
  if (!saved) return;
  keyShown(R1->text());
  MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
}

void RECIBO::altera() {
  // Done before the checks, so that both they and the write see the padded number and words that
  // fit the amount.
  updateDerived();
  if (refused()) return;
  bool changed = false;
  if (!Failures::attempt([&] { changed = Receipts::change(fields_.values()); })) return;
  // No receipt of that number: nothing written, nothing said.
  if (!changed) return;
  keyShown(R1->text());
  MsgBox(QStringLiteral("Alteração realizada com sucesso."));
}

void RECIBO::apaga() {
  // An empty payer is taken as the sign that no receipt is on screen; imprime uses the same test.
  if (R2->Text().isEmpty()) {
    MsgBox(QStringLiteral("Realize a consulta, para depois apagar."));
    return;
  }
  if (MsgBox(QStringLiteral("Deseja realmente apagar este recibo?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  SetPointer(Pointer::Hourglass);
  bool removed = false;
  if (!Failures::attempt([&] { removed = Receipts::remove(R1->text()); })) return;
  SetPointer(Pointer::Normal);
  // No receipt had that number: nothing is said and the fields stay. The form is cleared only
  // after a real deletion.
  if (!removed) return;
  MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  limpa();
}

void RECIBO::busca() { Forms::showModal(QString::fromLatin1(BUSRECI::kName)); }

void RECIBO::imprime() {
  if (R2->Text().isEmpty()) {
    MsgBox(QStringLiteral("Recibo não localizado."));
    return;
  }
  // The printer dialog first; the receipt as stored then goes to the
  // preview whatever the operator did there.
  Report::selectPrinter();
  // The report reads the receipt from the data file by its number, so edits not yet saved do not
  // appear in it. The value in params fills the "?" of the selection.
  Report::Job job;
  job.dataFile = Receipts::kFile;
  job.templateName = QStringLiteral("RECI.rpt");
  job.selection = QStringLiteral("CODIGO = ?");
  job.params = {R1->text()};
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Recibo");
  Failures::printed(Report::run(job));
}

// ------------------------------------------------------------ hand-back

void RECIBO::recebeNumero(const QString& number) {
  // Only the number is put in place here. Loading is left to loadReceipt, the handler bound to R1
  // as key field, which is why the focus goes there.
  FieldTable::setTextOf(R1, number);
  focusField(R1);
}

void RECIBO::entrega(const QString& number) {
  // A receipt window already open takes the number at once, and no second one is shown.
  if (RECIBO* r = Forms::find<RECIBO>()) {
    r->recebeNumero(number);
    return;
  }
  // For a new window the hand-over is queued before showModal, since that call returns only when
  // the window closes; queued after it, the number would come too late.
  RECIBO* r = Forms::get<RECIBO>();
  if (!r) return;
  // The number arrives once the window shows, inside its own event loop.
  r->later([r, number] { r->recebeNumero(number); });
  Forms::showModal(QString::fromLatin1(kName));
}
