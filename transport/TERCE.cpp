/*
 * Builds a window that loads a company's freight bills for a period, reckons its share and prints
 * the result. The constructor lays out the widgets and attaches their handlers; Form_Load then
 * empties the window and fills the company list. Loading goes from the company's terms to its
 * bills, then through Redispatch::statement to the grid and the first total. Printing does not
 * query the bills again: it reads the grid and boxes back as text, so the widgets themselves are
 * the state shared between the two steps.
 */
#include "TERCE.h"

#include "freight/FreightData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QHeaderView>

namespace {

const QString kZero = QStringLiteral("0,00");

// The grid's headings, padded to the widths that set its columns.
// Their share of the grid's width is set so that each heading shows whole.
struct Column {
  const char* heading;
  int width;  // padded to, in characters
  // The ten shares add up to 129, not 100, so do not read them as percentages.
  int share;  // of the grid's width
  bool right;
};
// The position here is the column number passed to the statement line's value(col) when the grid
// is filled, so reordering headings alone would put them over the wrong figures.
const Column kColumns[] = {{"CTRC", 15, 9, false},         {"N.F.", 15, 9, false},
                           {" REMETENTE", 31, 24, false},   {" DESTINATÁRIO", 32, 23, false},
                           {" DT.REDESP.", 11, 11, false},  {" DT. ENTREGA", 13, 13, false},
                           {" FRETE", 13, 11, true},        {" FRETE SUL", 11, 11, true},
                           {" MÍNIMO", 9, 10, true},        {" PALET", 10, 8, false}};
// Must equal the number of entries in kColumns: a larger value would read past the array in
// build(), a smaller one would leave the last columns unfilled and out of the print.
const int kCols = 10;

QString dateText(MaskEdBox* box) { return Dates::formatDigits(box->ClipText(), QStringLiteral("00/00/0000")); }

Money amountOf(AmountBox* box) { return Money::parseOrZero(box->value()); }

}  // namespace

TERCE::TERCE() : Form(QString::fromLatin1(kName), QStringLiteral("Redespachos"), 13620, 7440) {
  // The widgets must exist before wire() runs, since it dereferences their pointers.
  build();
  wire();
}

void TERCE::build() {
  const int lh = 240, fh = 315;
  label(QStringLiteral("EMPRESA:"), 120, 120, 4500, lh);
  C57 = make<ComboBox>(120, 360, 4500, fh);
  label(QStringLiteral("DATA INICIAL:"), 4800, 120, 1200, lh);
  D1 = make<MaskEdBox>(4800, 360, 1200, fh);
  D1->setMask(QStringLiteral("##/##/####"));
  label(QStringLiteral("DATA FINAL:"), 6120, 120, 1200, lh);
  D2 = make<MaskEdBox>(6120, 360, 1200, fh);
  D2->setMask(QStringLiteral("##/##/####"));
  Command3 = make<CommandButton>(7500, 330, 1380, 375, QStringLiteral("< CARREGA"));

  label(QStringLiteral("PERCENTUAL:"), 9240, 120, 1200, lh);
  // The rate and minimum are labels, so the operator cannot type in them; carrega() fills them
  // from the company's terms.
  V1 = make<Label>(9240, 360, 1200, fh, QString());
  label(QStringLiteral("MÍNIMO:"), 10560, 120, 1200, lh);
  V2 = make<Label>(10560, 360, 1200, fh, QString());
  for (Label* v : {V1, V2}) {
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  Grid1 = make<FlexGrid>(120, 840, 13380, 4200);
  QList<FlexGrid::Heading> headings;
  QList<int> shares;
  for (const Column& c : kColumns) {
    headings.append({QString::fromUtf8(c.heading), c.width});
    shares << c.share;
  }
  // 13380 is the grid's own width given above; change both together.
  Grid1->setHeadings(headings, FlexGrid::shareOut(13380, shares));
  for (int i = 0; i < kCols; ++i) Grid1->setColAlignmentRight(i, kColumns[i].right);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Grid1->setTextElideMode(Qt::ElideNone);  // the headings are padded with blanks

  label(QStringLiteral("OBSERVAÇÕES"), 120, 5160, 6000, lh);
  Text1 = make<MemoBox>(120, 5400, 7200, 1800);
  Text1->setTabChangesFocus(true);

  // Stacks one caption and box per total. The caption ends where the box begins (7680 + 2040 =
  // 9720), and the 45 lowers it within the box's height: for top 5280 it spans 5325 to 5565, the
  // box 5280 to 5595.
  auto total_ = [this](const QString& caption, int top) {
    label(caption, 7680, top + 45, 2040, lh);
    return make<AmountBox>(9720, top, 1620, fh, 2);
  };
  T1 = total_(QStringLiteral("TOTAL REDESPACHO:"), 5280);
  T2 = total_(QStringLiteral("TOTAL REENTREGA:"), 5700);
  T5 = total_(QStringLiteral("TOTAL PALET:"), 6120);
  T3 = total_(QStringLiteral("TOTAL GERAL:"), 6540);
  Command1 = make<CommandButton>(11640, 6495, 1860, 405, QStringLiteral("> IMPRIME"));

  // The order differs from that of creation: the notes come after the totals, and the grand total
  // after the three amounts it adds up. Each call links a widget to the one before it, hence the
  // start at 1.
  const std::vector<QWidget*> order = {C57, D1, D2, Command3, Grid1, T1, T2, T5, T3, Text1, Command1};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // V1 and V2 are not entered in this table, so fields_.clear() in Form_Load does not reach them.
  fields_.add(QStringLiteral("A1"), C57);
  fields_.add(QStringLiteral("A2"), D1).date();
  fields_.add(QStringLiteral("A3"), D2).date();
  fields_.add(QStringLiteral("V4"), T1).emptyIs(kZero);
  fields_.add(QStringLiteral("V5"), T2).emptyIs(kZero);
  fields_.add(QStringLiteral("V6"), T3).emptyIs(kZero);
  fields_.add(QStringLiteral("T5"), T5).emptyIs(kZero);
  fields_.add(QStringLiteral("M"), Text1);
}

void TERCE::wire() {
  KeyFilters::typeAhead(this, C57);
  for (MaskEdBox* d : {D1, D2}) {
    KeyFilters::enter(this, d);
    DateBox::todayWhenLeftEmpty(d);
  }
  for (AmountBox* t : {T1, T2, T5, T3}) {
    KeyFilters::value(this, t);
    t->on.LostFocus = [t] {
      if (t->Text().isEmpty()) t->setValue(kZero);
    };
  }
  // The grand total takes in the redelivery and pallet totals as soon as
  // either is left, and is worked out again on entering it.
  for (AmountBox* t : {T2, T5})
    t->on.LostFocus = [this, t] {
      // Repeated from the loop above because this handler is assigned over the one T2 and T5
      // received there.
      if (t->Text().isEmpty()) t->setValue(kZero);
      computeGrandTotal();
    };
  // The grand total is derived, so a figure typed into it is replaced on the next entry, and again
  // before printing.
  T3->on.GotFocus = [this] {
    computeGrandTotal();
    selectLater(T3);
  };
  Command3->on.Click = [this] { carrega(); };
  Command1->on.Click = [this] { imprime(); };
}

void TERCE::Form_Load() {
  Centraliza(this);
  fields_.clear();
  clearGrid();
  // A register that cannot be read leaves the list empty and the operator
  // types the company's name; only a lock is said.
  Failures::attempt([this] { C57->setSource(FreightData::customerSource()); }, Failures::lockedOnly());
  C57->setFocus(Qt::OtherFocusReason);
}

// Row 0 holds the headings, so one row means an empty list and data starts at row 1.
void TERCE::clearGrid() { Grid1->setRows(1); }

void TERCE::computeGrandTotal() {
  // With 100, 20 and 5 in the boxes T3 shows 125. When grandTotal gives no result, T3 keeps the
  // text it had.
  if (const auto all = Redispatch::grandTotal(amountOf(T1), amountOf(T2), amountOf(T5))) T3->setValue(all->format());
}

void TERCE::carrega() {
  T1->setValue(kZero);
  T3->setValue(kZero);
  T2->setValue(QStringLiteral("0"));
  // Done before the bills are read, because both boxes are parsed as the limits of the period.
  DateBox::todayIfNoDate(D1);
  DateBox::todayIfNoDate(D2);
  if (C57->Text().isEmpty()) {
    focusField(C57);
    return;
  }
  clearGrid();
  // Two outcomes are kept apart: a failed read makes attempt() return false, while a read that
  // finds no such company leaves this empty and gets its own message.
  std::optional<Redispatch::Terms> terms;
  if (!Failures::attempt([&] { terms = Redispatch::companyTerms(C57->Text()); })) return;
  if (!terms) {
    // Never reckoned with the rate and minimum of the company shown before.
    V1->clear();
    V2->clear();
    MsgBox(QStringLiteral("Empresa não encontrada no cadastro de clientes."), MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(C57);
    return;
  }
  // A blank in the register counts as zero, so only text that is present but does not parse
  // reaches the message below.
  V1->setText(terms->rate.isEmpty() ? QStringLiteral("0") : terms->rate);
  V2->setText(terms->minimum.isEmpty() ? QStringLiteral("0") : terms->minimum);
  // Parsed from the labels, so the statement uses exactly the figures on screen.
  const auto rate = Money::parse(V1->text()), minimum = Money::parse(V2->text());
  if (!rate || !minimum) {
    MsgBox(QStringLiteral("A comissão ou o valor mínimo desta empresa no cadastro de clientes não é um valor válido."),
           MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(C57);
    return;
  }

  SetPointer(Pointer::Hourglass);
  std::vector<Redispatch::Bill> bills;
  if (!Failures::attempt([&] { bills = Redispatch::bills(Dates::parse(D1->ClipText()), Dates::parse(D2->ClipText()),
                                                         C57->Text()); }))
    return;
  const Redispatch::Statement s = Redispatch::statement(bills, *rate, *minimum);
  Grid1->setRows(1 + int(s.lines.size()));
  for (int r = 0; r < int(s.lines.size()); ++r)
    for (int col = 0; col < kCols; ++col) Grid1->setTextMatrix(r + 1, col, s.lines[size_t(r)].value(col));
  // Must be set before computeGrandTotal(), which reads T1 back from the box.
  T1->setValue(s.total.format());
  computeGrandTotal();
  SetPointer(Pointer::Normal);
}

void TERCE::imprime() {
  // Cancelling the printer's dialog prints nothing.
  if (!Report::selectPrinter()) return;
  // What is printed is the total the screen would show on entering it.
  computeGrandTotal();
  Redispatch::FeedHeader h;
  h.company = C57->Text();
  h.from = dateText(D1);
  h.to = dateText(D2);
  h.total = T1->value();
  h.redelivery = T2->value();
  h.grandTotal = T3->value();
  h.pallets = T5->value();
  h.notes = Text1->Text();
  std::vector<QStringList> lines;
  // Starts at 1 to leave out the headings; a grid with no bills gives an empty list of lines.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    QStringList l;
    for (int col = 0; col < kCols; ++col) l << Grid1->TextMatrix(r, col);
    lines.push_back(l);
  }
  SetPointer(Pointer::Hourglass);
  // The feed has to be filled before the report job runs; if that fails, nothing is printed.
  if (!Failures::attempt([&] { Redispatch::fillFeed(h, lines); })) return;
  Report::Job job;
  job.dataFile = QStringLiteral("TMPX.MDB");
  job.templateName = QStringLiteral("TMPX.rpt");
  job.title = QStringLiteral("Redespachos");
  // The result is kept so that the pointer is back to normal before the outcome is reported.
  const bool ok = Report::run(job);
  SetPointer(Pointer::Normal);
  Failures::printed(ok);
}
