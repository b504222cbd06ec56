/*
 * Runs the service invoice window: build lays out the widgets, binds each to its column in fields_
 * and attaches the key and focus handlers, and Form_Load starts an empty invoice under a proposed
 * number. Invoices travel as Rows between fields_ and InvoiceData, with show as the way in and
 * grava as the way out. Two members carry the state: stored_ says which stored invoice is on
 * screen, empty for a new one, and decides whether a save rewrites or adds; summedLines_ holds the
 * line totals last summed or loaded, and tells whether the sums are out of date. Both have to be
 * set again whenever the fields are cleared or loaded.
 */
#include "NFSER.h"

#include "InvoiceData.h"
#include "NFSERPrint.h"
#include "SlipData.h"
#include "shell/data/Dates.h"
#include "shell/data/Money.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/DotMatrix.h"
#include "shell/forms/KeyFilters.h"


using Toolbar::Picture;

namespace {
const QString kModel1 = QStringLiteral("MODELO 01");

// An amount field's check at save: empty, or an amount.
std::function<QString(const QString&)> amountCheck(const QString& caption) {
  // The caption is captured by copy because the check runs at save, long after build has returned.
  return [caption](const QString& v) {
    return Money::isAmount(v.trimmed()) ? QString()
                                        : QStringLiteral("O campo [%1], não contém um valor válido.").arg(caption);
  };
}
}  // namespace

NFSER::NFSER() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Nota Serviço"), 11850, 7725) { build(); }

void NFSER::build() {
  BarLayout bar;
  bar.leftTw = 60;
  bar.topTw = 60;
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                            &SSCommand1},
                           {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { limpa(); },
                            &SSCommand2},
                           {QStringLiteral("Imprime"), Picture::Print, QStringLiteral("Imprime"),
                            [this] { imprime(); }, &Command2},
                           {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                            [this] { exclui(); }, &Command1},
                           {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { Unload(); },
                            &SSCommand8}},
                          bar, &menu);
  const int lh = 210, fh = 315;
  // Puts the caption at `top` and the box right under it. A row thus takes 210 + 315 = 525, and
  // the usual step of 600 leaves a gap of 75.
  auto text = [&](const QString& caption, int left, int top, int width) {
    if (!caption.isEmpty()) label(caption, left, top, width, lh, c);
    return make<TextBox>(c, left, top + lh, width, fh);
  };
  // Lists to pick from, no typing.
  auto fixedList = [&](int left, int top, int width) {
    auto* b = new ComboBox(c, false);
    Layout::place(b, left, top, width, fh);
    return b;
  };
  label(QStringLiteral("POSIÇÃO:"), 6600, 90, 1500, lh, c);
  c31 = fixedList(6600, 300, 1600);
  label(QStringLiteral("SELECIONE O MODELO DE IMPRESSÃO:"), 8400, 90, 3300, lh, c);
  Combo1 = fixedList(8400, 300, 2400);

  int r = 840;
  N1 = text(QStringLiteral("NATUREZA DA OPERAÇÃO:"), 120, r, 5400);
  N2 = text(QStringLiteral("PRESTAÇÃO DE SERVIÇOS:"), 5640, r, 3000);
  N3 = text(QStringLiteral("DATA:"), 8760, r, 1400);
  CD = text(QStringLiteral("NR CONTROLE:"), 10280, r, 1450);
  r += 600;
  label(QStringLiteral("NOME:"), 120, r, 5000, lh, c);
  N4 = make<ComboBox>(c, 120, r + lh, 5000, fh);
  N5 = text(QStringLiteral("ENDEREÇO:"), 5240, r, 3600);
  N6 = text(QStringLiteral("CIDADE:"), 8960, r, 1900);
  label(QStringLiteral("UF:"), 10980, r, 750, lh, c);
  N7 = make<ComboBox>(c, 10980, r + lh, 750, fh);
  r += 600;
  N8 = text(QStringLiteral("CEP:"), 120, r, 1200);
  N9 = text(QStringLiteral("TELEFONE:"), 1440, r, 1800);
  N10 = text(QStringLiteral("CNPJ:"), 3360, r, 2300);
  N11 = text(QStringLiteral("INSC.ESTADUAL:"), 5780, r, 2000);
  N12 = text(QStringLiteral("LOCAL ENTREGA:"), 7900, r, 3830);
  r += 600;
  label(QStringLiteral("SERVIÇOS:"), 120, r, 3000, lh, c);
  label(QStringLiteral("VL.UNITÁRIO:"), 8040, r, 1800, lh, c);
  label(QStringLiteral("VL. TOTAL:"), 9960, r, 1770, lh, c);
  TextBox** descs[] = {&N13, &N14, &N15, &N16};
  TextBox** units[] = {&N17, &N18, &N19, &N20};
  TextBox** totals[] = {&N21, &N22, &N23, &N24};
  // The boxes of the four service lines stand 360 apart, below one row of captions; at 315 high
  // they leave 45 between them. The advance of r after the loop uses the same 360.
  for (int i = 0; i < 4; ++i) {
    const int y = r + lh + i * 360;
    *descs[i] = make<TextBox>(c, 120, y, 7800, fh);
    (*descs[i])->setMaxLength(89);
    *units[i] = make<TextBox>(c, 8040, y, 1800, fh);
    *totals[i] = make<TextBox>(c, 9960, y, 1770, fh);
    for (TextBox* t : {*units[i], *totals[i]}) t->setAlignment(Qt::AlignRight);
  }
  r += lh + 4 * 360 + 60;
  Command4 = make<CommandButton>(c, 8040, r + lh, 1800, fh + 45, QStringLiteral("> SOMAR"));
  label(QStringLiteral("VALOR SERVIÇOS:"), 9960, r, 1770, lh, c);
  N25 = make<AmountBox>(c, 9960, r + lh, 1770, fh, 2);
  r += 660;
  N26 = text(QStringLiteral("VENCIMENTO:"), 120, r, 1800);
  N27 = text(QStringLiteral("ALIQUOTA %:"), 2040, r, 1400);
  N28 = text(QStringLiteral("VLR. IRRF:"), 3560, r, 1800);
  N29 = text(QStringLiteral("BASE DE CÁLCULO:"), 5480, r, 2000);
  label(QStringLiteral("VALOR NOTA:"), 9960, r, 1770, lh, c);
  N30 = make<AmountBox>(c, 9960, r + lh, 1770, fh, 2);

  const int ny = 7200, nb = 360;
  Command11 = pictureButton(c, 120, ny, nb, nb, Picture::First, QStringLiteral("Primeira"), 13, [this] { primeira(); });
  Command13 = pictureButton(c, 500, ny, nb, nb, Picture::Previous, QStringLiteral("Anterior"), 13, [this] { anterior(); });
  TL = label(QString(), 900, ny + 60, 1200, 240, c);
  TL->setAlignment(Qt::AlignCenter);
  Command14 = pictureButton(c, 2160, ny, nb, nb, Picture::Next, QStringLiteral("Próxima"), 13, [this] { proxima(); });
  Command12 = pictureButton(c, 2540, ny, nb, nb, Picture::Last, QStringLiteral("Última"), 13, [this] { ultima(); });

  // Tab order: the heading and the customer, the service lines row by row,
  // the sum, the footer, the save button, then the rest.
  QWidget* const order[] = {N1,  N2,  N3,  N4,  N5,  N6,  N7,  N8,  N9,  N10, N11, N12, N13, N17,
                            N21, N14, N18, N22, N15, N19, N23, N16, N20, N24, Command4, N26, N27, N28,
                            N29, N30, SSCommand1, N25, Combo1, SSCommand8, Command1, Command2, SSCommand2, CD,
                            c31, Command14, Command13, Command11, Command12};
  // Each widget is chained to the one before it, so the array is the whole tab sequence and a new
  // field needs its place in it.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Clearing leaves the number alone; number() puts the next one in afterwards, and if that read
  // fails the old text stays.
  fields_.add("CD", CD).keptOnClear();
  fields_.add("n1", N1);
  fields_.add("n2", N2);
  fields_.add("n3", N3).emptyIs(Dates::todayText);
  fields_.add("n4", N4);
  TextBox* plainBoxes[] = {N5, N6};
  for (int i = 0; i < 2; ++i) fields_.add(QStringLiteral("n%1").arg(5 + i), plainBoxes[i]);
  fields_.add("n7", N7);
  TextBox* more[] = {N8, N9, N10, N11, N12, N13, N14, N15, N16};
  for (int i = 0; i < 9; ++i) fields_.add(QStringLiteral("n%1").arg(8 + i), more[i]);
  // The order matters: the first four are unit values (n17 to n20), the last four line totals (n21
  // to n24). The captions of the checks and the pairing of unit with total below go by index.
  TextBox* values[] = {N17, N18, N19, N20, N21, N22, N23, N24};
  for (int i = 0; i < 8; ++i)
    fields_.add(QStringLiteral("n%1").arg(17 + i), values[i])
        .check(amountCheck(i < 4 ? QStringLiteral("VL.UNITÁRIO") : QStringLiteral("VL. TOTAL")));
  fields_.add("n25", N25).amount(QStringLiteral("VALOR SERVIÇOS")).emptyIs(QStringLiteral("0,00"));
  TextBox* foot[] = {N26, N27, N28, N29};
  for (int i = 0; i < 4; ++i) fields_.add(QStringLiteral("n%1").arg(26 + i), foot[i]);
  fields_.add("n30", N30).amount(QStringLiteral("VALOR NOTA")).emptyIs(QStringLiteral("0,00"));
  fields_.add("c31", c31).emptyIs(QStringLiteral("EMITIDA"));

  for (TextBox* t : {N1, N2, N3, N5, N6, N8, N9, N10, N11, N12, N13, N14, N15, N16, N26, N27, N28, N29})
    KeyFilters::enter(this, t);
  KeyFilters::enter(this, N7);
  KeyFilters::typeAhead(this, N4);
  for (TextBox* t : values) KeyFilters::money(this, t);
  KeyFilters::value(this, N25);
  KeyFilters::value(this, N30);
  // Entering a line total shows its unit value, ready to be typed over.
  for (int i = 0; i < 4; ++i) {
    // Unit and total of one line lie four places apart: N17 is values[0] and its total N21 is
    // values[4].
    TextBox* unit = values[i];
    TextBox* total = values[4 + i];
    total->on.GotFocus = [unit, total] {
      total->setText(unit->text());
      total->setCursorPosition(0);
      total->selectAll();
    };
  }
  N4->on.LostFocus = [this] { lookupCustomer(); };
  // The number takes digits only; it keeps its colour.
  CD->on.colourOnFocus = false;
  KeyFilters::digits(this, CD);
  keyField(CD, [this](const QString& typed) { loadNumber(typed); });
  for (ComboBox* b : {c31, Combo1}) {
    b->on.colourOnFocus = false;
    b->on.selectOnEntry = false;
  }
  Command4->on.Click = [this] { somar(); };
}

// The order counts: the fields are emptied before number() proposes a number, and the line totals
// are noted only after the clearing, so an untouched form does not look as if its lines had
// changed.
void NFSER::Form_Load() {
  Centraliza(this);
  c31->setList({QStringLiteral("EMITIDA"), QStringLiteral("CANCELADA")});
  Combo1->setList({kModel1, QStringLiteral("MODELO 02")});
  Combo1->setText(kModel1);
  fields_.clear();
  number();
  stored_.clear();
  summedLines_ = lineTotals();
  keyShown(CD->text());
  // A failed read of the customers does not stop the start: the window opens without that list and
  // the name can still be typed.
  Failures::attempt([&] { N4->setSource(SlipData::customerSource()); });
  N4->setText(QString());
  FocusMoves::focusLater(this, N1);
}

// Both values are read before either is shown, so a failure leaves CD and TL as they were. The
// number is a proposal and reserves nothing: if another save takes it first, InvoiceData::save
// picks the next free one.
void NFSER::number() {
  QString next;
  int rows = 0;
  if (!Failures::attempt([&] {
        next = InvoiceData::nextNumber();
        rows = InvoiceData::count();
      }))
    return;
  CD->setText(next);
  // TL shows how many invoices are stored, not the position of the one on screen.
  TL->setText(QString::number(rows));
}

// Emptying stored_ is what turns the next save into an addition. summedLines_ has to be taken
// after the fields are cleared, or the old invoice's totals would count as a change.
void NFSER::limpa() {
  fields_.clear();
  N4->setText(QString());
  N7->setText(QString());
  number();
  stored_.clear();
  summedLines_ = lineTotals();
  keyShown(CD->text());
  focusField(N1);
}

void NFSER::show(const Row& invoice) {
  fields_.load(invoice);
  stored_ = invoice["CD"];
  // Taking the loaded totals as already summed protects stored sums that were typed by hand: they
  // are recomputed only once a line total changes.
  summedLines_ = lineTotals();
  keyShown(CD->text());
}

void NFSER::loadNumber(const QString& typed) {
  // Padding comes first, so that a typed "12" both finds the row "0012" and compares equal to
  // stored_ when that invoice is already on screen.
  const QString key = InvoiceData::padded(typed);
  CD->setText(key);
  // The invoice already shown is not read again over its edits.
  if (key == stored_) {
    keyShown(key);
    return;
  }
  std::optional<Row> found;
  if (!Failures::attempt([&] { found = InvoiceData::load(key); })) return;
  // A number not stored keeps the fields: saved, they become a new
  // invoice under that number.
  if (found) show(*found);
  else keyShown(key);
}

// Runs whenever the name field is left. A registered name overwrites the whole address block,
// including anything typed there by hand, and sets the delivery place to the fixed text.
void NFSER::lookupCustomer() {
  Fill::lookup(
      [this] {
        // A name the register lacks leaves the address block as it is.
        if (const auto c = SlipData::customer(N4->Text()))
          Fill::fields({{N5, c->streetWithNumber()},
                        {N6, c->city},
                        {N7, c->state},
                        {N8, c->cep},
                        {N9, c->phone},
                        {N10, c->cnpj},
                        {N11, c->stateRegistration},
                        {N12, QStringLiteral("O mesmo.")}});
      },
      Failures::report());
}

QStringList NFSER::lineTotals() const { return {N21->text(), N22->text(), N23->text(), N24->text()}; }

// Adds up all four totals before writing anything, so a bad one leaves N25 and N30 untouched. An
// empty total counts as zero: "100,00", "", "50,50" and "" give "150,50" in both fields. With
// `report` the offending field is named and focused; without it the failure is silent.
bool NFSER::sum(bool report) {
  TextBox* totals[] = {N21, N22, N23, N24};
  Money s;
  for (TextBox* t : totals) {
    const std::optional<Money> m = Money::typed(t->text().trimmed().isEmpty() ? QStringLiteral("0") : t->text());
    // An addition that yields no result is handled like a total that cannot be read.
    std::optional<Money> next = m ? s.plus(*m) : std::nullopt;
    if (!next) {
      if (report) {
        MsgBox(QStringLiteral("O campo [VL. TOTAL], não contém um valor válido."));
        focusField(t);
      }
      return false;
    }
    s = *next;
  }
  const QString shown = s.format();
  N25->setValue(shown);
  N30->setValue(shown);
  // Only the exact text "0" is blanked; "0,00" stays as typed.
  for (TextBox* t : totals)
    if (t->text() == QLatin1String("0")) t->clear();
  // Noted after the blanking, since otherwise a "0" turned empty would look like a changed line
  // and cause another sum.
  summedLines_ = lineTotals();
  return true;
}

void NFSER::somar() {
  if (sum(true)) focusField(N26);
}

// Sums without a message: when a total cannot be read, both sums and summedLines_ stay as they
// are, and naming the field is left to the check that amountCheck gave it.
void NFSER::updateDerived() {
  // Values typed over the sums stay, unless the lines changed after them.
  if (lineTotals() != summedLines_) sum(false);
}

void NFSER::grava() {
  if (N4->Text().isEmpty()) {
    MsgBox(QStringLiteral("Nome não digitado."));
    focusField(N4);
    return;
  }
  // InvoiceData::save compares CD with stored_ as text. Unpadded, "12" would not match "0012" and
  // the edited invoice would be added a second time.
  CD->setText(InvoiceData::padded(CD->text()));
  if (!fields_.validate(this)) return;
  SetPointer(Pointer::Hourglass);
  // Kept so that it can be told afterwards whether the invoice went under another number than the
  // one asked for.
  const QString wanted = CD->text();
  QString under;
  if (!Failures::attempt([&] { under = InvoiceData::save(fields_.values(), stored_); })) return;
  SetPointer(Pointer::Normal);
  CD->setText(under);
  // From here on the window shows a stored invoice, so a second save rewrites this row instead of
  // adding another.
  stored_ = under;
  keyShown(under);
  if (under != wanted)
    MsgBox(QStringLiteral("O número %1 já pertence a outra nota: esta nota foi gravada com o número %2.")
               .arg(wanted, under),
           MsgButtons::Ok, MsgIcon::Information);
  MsgBox(QStringLiteral("Nota gravada com sucesso."));
}

void NFSER::exclui() {
  // Only the stored invoice the window shows is deleted: a number typed
  // and not yet loaded names no invoice on screen, and only clears it.
  if (!removeShown(QStringLiteral("Confirma exclusão?"), [this] {
        if (!stored_.isEmpty() && InvoiceData::padded(CD->text()) == stored_) InvoiceData::remove(stored_);
        // The answer is the same whether a row was deleted or the deletion was skipped, since the
        // window is to be cleared in both cases.
        return true;
      }))
    return;
  limpa();
}

void NFSER::imprime() {
  // Only the first model has a print.
  if (Combo1->Text() != kModel1) return;
  MsgBox(QStringLiteral("Somente para impressora matricial."));
  // Prints what the fields hold now, so edits not yet saved appear on paper.
  Failures::printed(DotMatrix::print(NFSERPrint::dotMatrix(fields_.values())));
}

// Navigation reads the whole row before it shows any of it.
void NFSER::primeira() {
  // The first function only reads and the second only shows; the other three navigation methods
  // split the work the same way.
  navigate([] { return InvoiceData::first(); }, [this](const Row& r) { show(r); });
}

void NFSER::ultima() {
  navigate([] { return InvoiceData::last(); }, [this](const Row& r) { show(r); });
}

void NFSER::anterior() {
  // An empty number gives no place to step from. Otherwise the step starts from the text in CD,
  // not from stored_, and finds nothing unless that text is a stored number.
  if (CD->text().isEmpty()) return;
  navigate([this] { return InvoiceData::previous(CD->text()); }, [this](const Row& r) { show(r); });
}

void NFSER::proxima() {
  if (CD->text().isEmpty()) return;
  navigate([this] { return InvoiceData::next(CD->text()); }, [this](const Row& r) { show(r); });
  SetPointer(Pointer::Normal);
}
