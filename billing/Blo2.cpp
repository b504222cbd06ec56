/*
 * Collects one slip on screen and turns it into a single feed row that a report template prints.
 * Opening clears the fields, then loads the payer list and the default instruction lines; leaving
 * the payer box fills the address and tax number from the register. The tax number changes its
 * mask with its digit count, so the same box serves CPF and CNPJ. Printing repeats the checks made
 * on leaving the fields, writes the feed and then runs the report on it, in that order.
 */
#include "Blo2.h"

#include "Blo.h"
#include "SlipData.h"
#include "shell/data/Dates.h"
#include "shell/data/Money.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/Text.h"
#include "shell/report/Report.h"


namespace {
// Fourteen open positions without separators, so that either number can be typed before its length
// is known.
const QString kPlain = QStringLiteral("##############");
const QString kCompany = QStringLiteral("########/####-##");
const QString kPerson = QStringLiteral("#########-##");
const QString kDateMask = QStringLiteral("##/##/####");

// The size of this result decides the layout of the tax number: 11 digits make a CPF, 14 a CNPJ.
QString digits(const MaskEdBox* box) { return SlipData::digitsOf(box->ClipText()); }
// The date the digits of a date box name, laid out as the slip prints it.
QString dateText(const MaskEdBox* box) { return Dates::formatDigits(digits(box), kDateMask); }
}  // namespace

Blo2::Blo2() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Boleto"), 10200, 6300) { build(); }

void Blo2::build() {
  QWidget* c = commandBar({{QStringLiteral("&Imprime"), Toolbar::Picture::Print, QString(), [this] { imprime(); }},
                           {QStringLiteral("&Configura"), Toolbar::Picture::List, QString(), [this] { configura(); }},
                           {QStringLiteral("&Volta"), Toolbar::Picture::Back, QString(), [this] { Unload(); }}},
                          BarLayout{}, &menu);
  auto* f = make<QGroupBox>(c, 120, 60, 9960, 5640);
  const int lh = 210, fh = 315;
  auto text = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, f);
    return make<TextBox>(f, left, top + lh, width, fh);
  };
  auto masked = [&](const QString& caption, int left, int top, int width, const QString& mask) {
    label(caption, left, top, width, lh, f);
    auto* m = make<MaskEdBox>(f, left, top + lh, width, fh);
    m->setMask(mask);
    return m;
  };
  int r = 180;
  label(QStringLiteral("CLIENTE:"), 120, r, 5000, lh, f);
  A1 = make<ComboBox>(f, 120, r + lh, 7800, fh);
  label(QStringLiteral("ORÇAMENTO:"), 8040, r, 1500, lh, f)->setVisible(false);
  r += 600;
  A2 = text(QStringLiteral("ENDEREÇO:"), 120, r, 6600);
  A16 = masked(QStringLiteral("CNPJ:"), 6840, r, 2400, kPlain);
  r += 600;
  A3 = text(QStringLiteral("CEP:"), 120, r, 1500);
  A4 = text(QStringLiteral("CIDADE:"), 1740, r, 5000);
  A5 = text(QStringLiteral("UF:"), 6860, r, 600);
  r += 600;
  A6 = masked(QStringLiteral("DIA VENC.:"), 120, r, 1300, kDateMask);
  A7 = masked(QStringLiteral("DT. DO DOC.:"), 1540, r, 1300, kDateMask);
  A9 = text(QStringLiteral("Nº DOC.:"), 2960, r, 1500);
  D1 = text(QStringLiteral("ESPÉC."), 4580, r, 900);
  D2 = text(QStringLiteral("ACEITE:"), 5600, r, 900);
  A8 = masked(QStringLiteral("DT. PROCES."), 6620, r, 1300, kDateMask);
  label(QStringLiteral("VALOR:"), 8040, r, 1800, lh, f);
  A10 = make<AmountBox>(f, 8040, r + lh, 1800, fh, 2);
  r += 600;
  LOCAL1 = text(QStringLiteral("LOCAL DE PAGAMENTO:"), 120, r, 9720);
  r += 600;
  label(QStringLiteral("INSTRUÇÕES:"), 120, r, 3000, lh, f);
  TextBox** lines[] = {&A11, &A12, &A13, &A14, &A15};
  for (int i = 0; i < 5; ++i) *lines[i] = make<TextBox>(f, 120, r + lh + i * 345, 9720, fh);
  NP = make<TextBox>(f, 8040, 180 + lh, 1800, fh);
  NP->setVisible(false);
  GRID = make<FlexGrid>(f, 5400, r + lh, 4440, 1700);
  GRID->setCols(3);
  GRID->setFixedCols(0);
  GRID->setRows(1);
  const QStringList heads = QStringLiteral("NR PARC| DT PARC  .|VL PARC.").split(QLatin1Char('|'));
  for (int i = 0; i < 3; ++i) GRID->setTextMatrix(0, i, heads[i]);
  GRID->setFocusPolicy(Qt::NoFocus);
  GRID->setVisible(false);
  Label* note = label(QStringLiteral("IMPRIME SOMENTE EM IMPRESSO FORNECIDO PELO BANCO"), 120, 5760, 9960, 300, c);
  QFont nf = note->font();
  nf.setBold(true);
  note->setFont(nf);

  // Tab order as the slip is read.
  QWidget* const order[] = {A1, A2, A16, A3, A4, A5, A6, A7, A9, D1, D2, A8, A10, LOCAL1, A11, A12, A13, A14, A15, NP};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  fields_.add("A1", A1);
  fields_.add("A2", A2);
  fields_.add("A16", A16).typedOnly();
  fields_.add("A3", A3);
  fields_.add("A4", A4);
  fields_.add("A5", A5);
  fields_.add("A6", A6).typedOnly();
  fields_.add("A7", A7).typedOnly().emptyIs(Dates::todayText);
  fields_.add("A9", A9);
  fields_.add("D1", D1);
  fields_.add("D2", D2);
  fields_.add("A8", A8).typedOnly().emptyIs(Dates::todayText);
  fields_.add("A10", A10).amount(QStringLiteral("VALOR")).emptyIs(QStringLiteral("0,00"));
  fields_.add("LOCAL1", LOCAL1).emptyIs(QStringLiteral("QUALQUER BANCO ATÉ O VENCIMENTO"));
  fields_.add("A11", A11);
  fields_.add("A12", A12);
  fields_.add("A13", A13);
  fields_.add("A14", A14);
  fields_.add("A15", A15);

  for (TextBox* t : {A11, A12, A13, A14, A15, NP}) t->on.selectOnEntry = false;
  for (TextBox* t : {A2, A3, A4, A5, A9, D1, D2, LOCAL1, A11, A12, A13, A14, A15, NP}) KeyFilters::enter(this, t);
  for (MaskEdBox* m : {A16, A6, A7, A8}) KeyFilters::enter(this, m);
  KeyFilters::typeAhead(this, A1);
  // The value takes digits and one decimal comma.
  A10->on.KeyPress = [this](int& k) {
    // TeclaEnter sees the key first and can set k to 0; a key still left goes to the value filter
    // together with the text so far.
    TeclaEnter(this, k);
    if (k) KeyFilters::valueKey(A10, A10->Text(), k);
  };
  KeyFilters::amountPastes(A10->on);

  A1->on.LostFocus = [this] { fillPayer(); };
  A16->on.GotFocus = [this] {
    // Typing starts under the plain mask, because a box still laid out for a CPF has 11 positions
    // and could not take a CNPJ.
    layoutTaxNumber(kPlain);
    A16->selectAll();
  };
  A16->on.LostFocus = [this] { leaveTaxNumber(); };
  // Leaving without a due date brings a message but lets the focus go on; imprime() is where the
  // slip is stopped.
  A6->on.LostFocus = [this] {
    if (!DateBox::dateIn(A6).isValid())
      MsgBox(QStringLiteral("O dia do vencimento não pode ficar em branco."), MsgButtons::Ok, MsgIcon::Information,
             QStringLiteral("Verifique"));
  };
  DateBox::todayWhenLeftEmpty(A7);
  A10->on.LostFocus = [this] {
    if (A10->Text().trimmed().isEmpty()) A10->setValue(QStringLiteral("0,00"));
  };
  NP->on.LostFocus = [this] { loadOrder(); };
  GRID->on.DblClick = [this] { pickInstalment(); };
}

void Blo2::Form_Load() {
  Centraliza(this);
  // Comes before the default lines are put in, since A11 to A15 belong to the field table and a
  // later clear would wipe them.
  fields_.clear();
  GRID->setRows(1);
  Failures::attempt([&] { A1->setSource(SlipData::customerSource()); });
  A1->setText(QString());
  std::optional<QStringList> lines;
  // The defaults are read once, here: lines changed through "&Configura"
  // show the next time the slip opens.
  if (Failures::attempt([&] { lines = SlipData::defaults(); }) && lines) {
    TextBox* boxes[] = {A11, A12, A13, A14, A15};
    for (int i = 0; i < 5; ++i) boxes[i]->setText(lines->value(i));
  }
  SetPointer(Pointer::Normal);
}

void Blo2::configura() { Forms::showModal(QString::fromLatin1(Blo::kName)); }

void Blo2::fillPayer() {
  const QString name = A1->Text();
  if (name.isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  Fill::lookup(
      [&] {
        const auto c = SlipData::customer(name);
        // A name the register lacks keeps what the fields hold.
        if (!c) return;
        Fill::fields({{A1, c->name}, {A2, c->street + QStringLiteral(" - ") + c->number}, {A4, c->city}});
        // The register keeps the CNPJ with its separators: the field takes its
        // digits, in the layout their count calls for.
        const QString d = SlipData::digitsOf(c->cnpj);
        // The mask is set before the digits go in below, so that they fall into the right layout;
        // a count other than 14 or 11 gets the plain one.
        A16->setMask(d.size() == 14 ? kCompany : d.size() == 11 ? kPerson : kPlain);
        Fill::fields({{A16, d}, {A5, c->state}, {A3, c->cep}});
      },
      Failures::report());
  SetPointer(Pointer::Normal);
}

void Blo2::layoutTaxNumber(const QString& mask) {
  // The digits are taken before the mask changes and put back afterwards, so they do not depend on
  // what setMask() does to the contents. With kPerson, 11122233344 shows as 111222333-44.
  const QString d = digits(A16);
  A16->setMask(mask);
  A16->setValue(d);
}

// Picks the layout by the number of digits and then checks the number under it. Any other count,
// zero included, is left as typed without a message; imprime() refuses those that are not empty.
void Blo2::leaveTaxNumber() {
  const int n = digits(A16).size();
  bool wrong = false;
  if (n == 11) {
    layoutTaxNumber(kPerson);
    wrong = ValidaCPF(digits(A16)) == QLatin1String("False");
  } else if (n == 14) {
    layoutTaxNumber(kCompany);
    wrong = ValidaCNPJ(A16->Text()) != QLatin1String("True");
  }
  if (!wrong) return;
  // A number that fails is emptied under the plain mask, ready to be typed again as either kind.
  // The focus comes back through focusLater() because this runs while it is still leaving the
  // field.
  A16->setMask(kPlain);
  A16->setValue(QString());
  FocusMoves::focusLater(this, A16);
}

bool Blo2::refuse(QWidget* field, const QString& message) {
  MsgBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
  focusField(field);
  return false;
}

void Blo2::imprime() {
  // The checks the fields run on leaving, again before anything prints.
  if (!DateBox::dateIn(A6).isValid()) {
    refuse(A6, QStringLiteral("O dia do vencimento não pode ficar em branco."));
    return;
  }
  // Unlike the due date, a missing document date or value is filled in, not refused: today and
  // 0,00. This precedes validate(), which then sees the filled fields.
  DateBox::todayIfNoDate(A7);
  if (A10->Text().trimmed().isEmpty()) A10->setValue(QStringLiteral("0,00"));
  if (!fields_.validate(this)) return;

  // taxText stays empty when no digits were typed, and the slip prints without a tax number. Any
  // count other than 0, 11 or 14 stops the print.
  const QString d = digits(A16);
  QString taxText;
  if (d.size() == 14) {
    // ValidaCNPJ is given the box's text with its separators, so the layout has to be in place
    // first.
    layoutTaxNumber(kCompany);
    if (ValidaCNPJ(A16->Text()) != QLatin1String("True")) {
      refuse(A16, QStringLiteral("O CNPJ digitado não é válido. Verifique o número."));
      return;
    }
    taxText = FormataCNPJ(d);
  } else if (d.size() == 11) {
    layoutTaxNumber(kPerson);
    if (ValidaCPF(d) != QLatin1String("True")) {
      refuse(A16, QStringLiteral("O CPF digitado não é válido. Verifique o número."));
      return;
    }
    taxText = FormataCPF(d);
  } else if (!d.isEmpty()) {
    refuse(A16, QStringLiteral("O CNPJ deve ter 14 dígitos e o CPF 11. Verifique o número."));
    return;
  }

  // Whatever the operator does in the printer dialog, the slip goes on.
  Report::selectPrinter();

  Row slip;
  slip.set("b1", LOCAL1->text());
  slip.set("B2", dateText(A6));
  slip.set("B3", dateText(A7));
  slip.set("b4", A9->text());
  slip.set("B5", D1->text());
  slip.set("B6", D2->text());
  slip.set("B7", dateText(A8));
  slip.set("B8", Money::typed(A10->Text()).value_or(Money()).format());
  TextBox* lines[] = {A11, A12, A13, A14, A15};
  // The five lines take B9 to B13: i = 0 gives B9 and i = 4 gives B13, next to the payer in B14.
  for (int i = 0; i < 5; ++i) slip.set(QStringLiteral("B%1").arg(9 + i), lines[i]->text());
  slip.set("B14", A1->Text());
  if (taxText.isEmpty()) slip.setNull("B15");
  else slip.set("B15", taxText);
  slip.set("B16", A2->text());
  const QString cep = SlipData::feedPostalCode(A3->text());
  if (cep.isEmpty()) slip.setNull("B17");
  else slip.set("B17", cep);
  slip.set("B18", SlipData::feedCityState(A4->text(), A5->text()));
  // The report reads what this call writes. If it fails the method ends, so no report runs on a
  // feed left by another slip.
  if (!Failures::attempt([&] { SlipData::writeFeed(slip); })) return;

  Report::Job job;
  job.dataFile = QStringLiteral("bloqueto.mdb");
  job.templateName = QStringLiteral("BLOQUETO.rpt");
  job.destination = Report::Destination::Printer;
  job.title = QStringLiteral("Boleto");
  Failures::printed(Report::run(job));
}

void Blo2::loadOrder() {
  // A number is looked up as the orders are keyed: five digits.
  bool isNumber = false;
  const qint64 n = NP->text().trimmed().toLongLong(&isNumber);
  // 42 becomes 00042, while a longer number keeps its length. Text that is no number, an empty box
  // included, is looked up as it stands.
  if (isNumber) NP->setText(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
  std::optional<Row> o;
  std::vector<Row> parts;
  // Both reads share one attempt: if the instalments cannot be read, nothing of the order is
  // shown, its payer included.
  if (!Failures::attempt([&] {
        o = SlipData::order(NP->text());
        if (o) parts = SlipData::instalments(NP->text());
      }))
    return;
  if (!o) return;
  FieldTable::setTextOf(A1, (*o)["A1"]);
  A2->setText((*o)["A9"]);
  A4->setText((*o)["A12"]);
  A3->setText((*o)["A14"]);
  A16->setValue((*o)["A6"]);
  // Sized afresh for each order, which drops the rows of the one before; without instalments just
  // the heading row remains.
  GRID->setRows(1 + int(parts.size()));
  for (int i = 0; i < int(parts.size()); ++i) {
    GRID->setTextMatrix(i + 1, 0, parts[i]["PARC"]);
    GRID->setTextMatrix(i + 1, 1, parts[i]["DTPARCIAL"]);
    GRID->setTextMatrix(i + 1, 2, parts[i]["VLPARCIAL"]);
  }
}

void Blo2::pickInstalment() {
  const int row = GRID->Row();
  // Row 0 is the heading, so instalments start at row 1; with none loaded, or the heading picked,
  // date and value stay untouched.
  if (GRID->Rows() < 2 || row < 1 || row >= GRID->Rows()) return;
  A6->setValue(GRID->TextMatrix(row, 1));
  A10->setValue(GRID->TextMatrix(row, 2));
  focusField(A9);
}
