/*
 * Builds a search dialog in its constructor and fills its grid on demand. Both load buttons end in
 * carrega, which reads a period through BillLists::ofPeriod and, for the second button, keeps only
 * bills with the status in C78. Kept bills become grid rows while their count and running total go
 * to NR and TL. Form_Load and carrega both start from zeros and a grid holding just its heading.
 */
#include "BUCO.h"

#include "Fields.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

namespace {

using Layout::tw;
// In pixels before tw converts it; the right-hand button and the two result labels are placed back
// from this edge.
constexpr int kWidth = 900;


}  // namespace

// The sign comes off before the test for a leading "0," and goes back on last: -0,50 becomes 0,50,
// then ,50, then -,50. An amount such as 10,00 does not start with "0," and stays whole.
QString bucoAmount(Money m) {
  QString t = m.roundedToCents().format(2);
  const bool negative = t.startsWith(QLatin1Char('-'));
  if (negative) t.remove(0, 1);
  if (t.startsWith(QLatin1String("0,"))) t.remove(0, 1);
  return negative ? QLatin1Char('-') + t : t;
}

BUCO::BUCO() : Form(QString::fromLatin1(kName), QStringLiteral("Busca de Conhecimentos"), tw(kWidth), tw(520)) {
  auto over = [this](const QString& text, int x, int w) { label(text, tw(x), tw(8), tw(w), tw(16)); };
  const int y = 26;
  over(QStringLiteral("DATA INICIAL:"), 8, 100);
  A2 = make<MaskEdBox>(tw(8), tw(y), tw(90), tw(22));
  over(QStringLiteral("DATA FINAL:"), 108, 100);
  A3 = make<MaskEdBox>(tw(108), tw(y), tw(90), tw(22));
  Command1 = make<CommandButton>(tw(208), tw(y - 1), tw(90), tw(24), QStringLiteral("<Carrega"));
  over(QStringLiteral("POR POSIÇÃO:"), 316, 120);
  C78 = make<ComboBox>(tw(316), tw(y), tw(130), tw(22));
  Command2 = make<CommandButton>(tw(452), tw(y - 1), tw(90), tw(24), QStringLiteral("<Carrega"));
  Command3 = make<CommandButton>(tw(kWidth - 98), tw(y - 1), tw(90), tw(24), QStringLiteral("Volta"));

  Grid1 = make<FlexGrid>(tw(8), tw(60), tw(kWidth - 16), tw(416));
  PrintFields::setHeadings(Grid1, {{"DATA", 21},   {" CONTROLE", 10}, {" REMETENTE", 84},
                                   {" VALOR", 18}, {" FRETE", 22},    {" POSIÇÃO", 15}});
  Grid1->setColAlignmentRight(3);

  NR = make<Label>(tw(kWidth - 290), tw(484), tw(80), tw(24), QString());
  TL = make<Label>(tw(kWidth - 202), tw(484), tw(194), tw(24), QString());
  for (Label* l : {NR, TL}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }

  A2->setMask(QStringLiteral("##/##/####"));
  A3->setMask(QStringLiteral("##/##/####"));
  // The states a bill can hold.
  C78->setList({QStringLiteral("EMITIDA"), QStringLiteral("EM CURSO"), QStringLiteral("FECHADO"),
                QStringLiteral("CANCELADO")});

  // The loop below links neighbouring pairs, so its bound of 7 must follow the length of this
  // array.
  QWidget* const order[] = {A2, A3, C78, Command1, Command2, Grid1, Command3};
  for (int i = 1; i < 7; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The boxes keep their colours; entering the first sets both bounds to
  // today, so a period is typed start first.
  for (MaskEdBox* box : {A2, A3}) box->on.colourOnFocus = false;
  // This runs on each entry to A2, so coming back to it replaces a period typed earlier, in both
  // boxes.
  A2->on.GotFocus = [this] {
    A2->setValue(Dates::todayText());
    A3->setValue(Dates::todayText());
    A2->selectAll();
  };
  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A3);
  KeyFilters::enter(this, C78);
  DateBox::todayWhenLeftEmpty(A2);
  DateBox::todayWhenLeftEmpty(A3);
  A3->on.LostFocus = [this] { DateBox::todayIfNoDate(A2); };
  Command1->on.Click = [this] { carrega(false); };
  Command2->on.Click = [this] { carrega(true); };
  Command3->on.Click = [this] { Unload(); };
}

void BUCO::Form_Load() {
  Centraliza(this);
  NR->setText(QStringLiteral("0"));
  TL->setText(QStringLiteral("0"));
  Grid1->setRows(1);
}

// Old results are cleared before the read, so a failed read leaves an empty list with zeros and
// not the previous period's figures.
void BUCO::carrega(bool byStatus) {
  NR->setText(QStringLiteral("0"));
  TL->setText(QStringLiteral("0"));
  Grid1->setRows(1);
  // Both bounds are mended before dateIn reads them for the query.
  DateBox::todayIfNoDate(A2);
  DateBox::todayIfNoDate(A3);
  std::vector<BillLists::Bill> bills;
  if (!Failures::attempt([&] { bills = BillLists::ofPeriod(DateBox::dateIn(A2), DateBox::dateIn(A3), BillLists::Order::Date); },
                         Failures::report(MsgIcon::Exclamation)))
    return;
  const QString status = C78->Text();
  Money sum;
  int row = 0;
  Grid1->setRedraw(false);
  for (const BillLists::Bill& b : bills) {
    // The period is read whole and filtered here, so skipped bills take no row and add nothing to
    // the count or total.
    if (byStatus && b.status != status) continue;
    ++row;
    // Row 0 is the heading, so the third bill kept needs four rows.
    Grid1->setRows(row + 1);
    const Money value = b.total.value_or(Money());
    // A bill without a total gets an empty cell, while a stored zero shows as ",00".
    const QString cells[] = {b.date, b.number, b.sender, b.total ? bucoAmount(value) : QString(), b.terms, b.status};
    for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(row, c, cells[c]);
    sum = BillLists::withAmount(sum, b.total);
    // The labels are written only for a bill that was kept; when none is, they keep the "0" set at
    // the start.
    TL->setText(bucoAmount(sum));
    NR->setText(QString::number(row));
  }
  Grid1->setRedraw(true);
}
