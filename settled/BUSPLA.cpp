/*
 * Lists the totals of a period per chart-of-accounts entry and prints that same list. Leaving the
 * final date runs monta, which completes the dates, asks SettledData for the totals and fills the
 * grid. The result and the period are kept in shown_, fromText_ and toText_, and imprime writes
 * the report's data from these without reading the accounts again. The ledger is set once, at
 * construction, and goes with each request.
 */
#include "BUSPLA.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>

using SettledData::Ledger;
using Toolbar::Picture;

// The name is chosen from the parameter, because ledger_ is not yet set while the base class is
// being built.
BUSPLA::BUSPLA(Ledger ledger)
    : RegisterForm(ledger == Ledger::Payables ? QString::fromLatin1(BUSPLA::kName) : QString::fromLatin1(BUSPLA1::kName),
                   QStringLiteral("Busca por Plano de Contas"), 9600, 7800),
      ledger_(ledger) {
  build();
}

void BUSPLA::build() {
  const int lh = 210, fh = 315;
  AA = make<OptionButton>(120, 240, 1000, 255, QStringLiteral("Venc."));
  BB = make<OptionButton>(120, 540, 1000, 255, QStringLiteral("Emis."));
  // Only BB is read when listing: AA checked simply means BB is not, which gives the search by due
  // date.
  AA->setChecked(true);
  label(QStringLiteral("DATA INICIAL:"), 1320, 360, 1095, lh);
  A2 = make<MaskEdBox>(1320, 360 + lh, 1095, fh);
  label(QStringLiteral("DATA FINAL:"), 2520, 360, 1095, lh);
  A3 = make<MaskEdBox>(2520, 360 + lh, 1095, fh);
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
    KeyFilters::enter(this, b);
  }
  SSCommand2 = pictureButton(this, 8640, 120, 855, 855, Picture::Back, QStringLiteral("&Volta"), 30, [this] { volta(); });
  Grid1 = make<FlexGrid>(120, 1080, 9375, 6000);
  Grid1->setCols(2);
  Grid1->setFixedCols(0);
  // Row 0 is the heading, so one row means an empty list.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setTextMatrix(0, 0, QStringLiteral("PLANO"));
  Grid1->setTextMatrix(0, 1, QStringLiteral("VALOR"));
  // The first column about three and a half times as wide as the second.
  const int usable = 9375 - 360;
  // Multiplying comes first because 79 / 102 alone is 0 in whole numbers. Of 9015 twips the
  // columns get 6982 and 2032.
  Grid1->setColWidthTw(0, usable * 79 / 102);
  Grid1->setColWidthTw(1, usable * 23 / 102);
  Grid1->setColAlignmentRight(1);
  Command1 = pictureButton(this, 7680, 120, 855, 855, Picture::Print, QStringLiteral("&Imprime"), 30,
                           [this] { imprime(); });
  label(QStringLiteral("TOTAL:"), 6600, 7200, 1200, 315)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  tl = label(QStringLiteral("0,00"), 7900, 7200, 1595, 315);
  tl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = tl->font();
  f.setBold(true);
  tl->setFont(f);

  A2->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900")); };
  // Nothing else here calls monta, so a change of AA, BB or A2 shows in the list when A3 is next
  // left.
  A3->on.LostFocus = [this] { monta(); };
  setTabOrder(A2, A3);
  setTabOrder(A3, SSCommand2);
  setTabOrder(SSCommand2, Grid1);
  setTabOrder(Grid1, Command1);
  setTabOrder(Command1, AA);
}

void BUSPLA::Form_Load() {
  Centraliza(this);
  Grid1->setRows(1);
  tl->setText(QStringLiteral("0,00"));
  FocusMoves::focusLater(this, A2);
}

void BUSPLA::monta() {
  // Both dates are completed before they are read below: with both boxes empty the period runs
  // from 01/01/1900 to 30/12/2099. A2 is checked again because it may never have had the focus.
  DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099"));
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
  tl->setText(QStringLiteral("0,00"));
  Grid1->setRows(1);
  // Emptied before the read, so that after a failure the grid, the total and the data for a print
  // are all empty together.
  shown_ = {};
  fromText_ = Dates::formatDigits(A2->ClipText(), QStringLiteral("00/00/0000"));
  toText_ = Dates::formatDigits(A3->ClipText(), QStringLiteral("00/00/0000"));
  SetPointer(Pointer::Hourglass);
  SettledData::PlanTotals t;
  const bool built = Failures::attempt(
      [&] { t = SettledData::planTotals(ledger_, BB->isChecked(), DateBox::dateIn(A2), DateBox::dateIn(A3)); });
  // Comes before the return, or a failed read would leave the hourglass on.
  SetPointer(Pointer::Normal);
  if (!built) return;
  shown_ = t;
  Grid1->setRows(1 + static_cast<int>(t.lines.size()));
  for (int i = 0; i < static_cast<int>(t.lines.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, t.lines[i].text);
    Grid1->setTextMatrix(i + 1, 1, t.lines[i].total.format());
  }
  // Groups and their items stand in the same list, so adding up its lines would count amounts
  // twice; the total is taken as delivered.
  tl->setText(t.total.format());
}

void BUSPLA::imprime() {
  // The feed receives the list on screen and the period it was built for.
  if (!Failures::attempt([&] { SettledData::fillPlanFeed(ledger_, fromText_, toText_, shown_); })) return;
  Report::Job job;
  // The report reads this data file, so it must have been filled before the job runs; a failed
  // fill has already returned.
  job.dataFile = SettledData::kPlanFeed;
  job.templateName = QStringLiteral("pla1.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Busca por Plano de Contas");
  Failures::printed(Report::run(job));
}
