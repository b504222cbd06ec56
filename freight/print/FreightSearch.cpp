/*
 * Runs a search page whose grid is both the result list and the source of the report. The load and
 * sort buttons all go through carrega, which mends the dates, reads the bills, filters them if
 * asked and records in period_ what the list covers. relatorio later copies the grid's cells to
 * the feed and prints them under that recorded period. A double click goes through escolhe to the
 * callback given at construction.
 */
#include "FreightSearch.h"

#include "Fields.h"

#include "shell/forms/DateBox.h"
#include "shell/forms/Toolbar.h"
#include "shell/data/Dates.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Layout.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <algorithm>

namespace {

// The page is laid out in pixels at 96 dpi; the framework takes twips.
using Layout::tw;
constexpr int kRow = 22;
constexpr int kGridWidth = 928;

const QString kZero = QStringLiteral("0,00");

// The page is passed last, as the Qt parent, so the other arguments must match the widget's
// constructor up to its parent parameter.
template <class W, class... Args>
W* place(QWidget* page, int x, int y, int w, int h, Args&&... args) {
  W* widget = new W(std::forward<Args>(args)..., page);
  Layout::place(widget, tw(x), tw(y), tw(w), tw(h));
  return widget;
}

// Here y is the top of the field below, not of the caption: a field at 28 has its caption at 11.
void caption(QWidget* page, const QString& text, int x, int y, int w) {
  place<Label>(page, x, y - 17, w, 16, text);
}


}  // namespace

// The page is also this object's QObject parent, so the object is deleted with it and the handlers
// below can hold this.
FreightSearch::FreightSearch(QWidget* page, Pick pick) : QObject(page), page_(page), pick_(std::move(pick)) {
  const int y = 28;
  caption(page, QStringLiteral("DATA INICIAL:"), 8, y, 100);
  D1 = place<MaskEdBox>(page, 8, y, 90, kRow);
  caption(page, QStringLiteral("DATA FINAL:"), 108, y, 100);
  D2 = place<MaskEdBox>(page, 108, y, 90, kRow);
  Command3 = place<CommandButton>(page, 208, y - 1, 96, 24, QStringLiteral("< CARREGA"));
  caption(page, QStringLiteral("POSIÇÃO:"), 320, y, 100);
  Combo1 = place<ComboBox>(page, 320, y, 130, kRow);
  Command4 = place<CommandButton>(page, 456, y - 1, 96, 24, QStringLiteral("< CARREGA"));

  Grid1 = place<FlexGrid>(page, 8, 84, kGridWidth, 380);
  // The left edges are kept because the sort buttons are placed from them.
  const QVector<int> colX = PrintFields::setHeadings(
      Grid1, {{"DATA", 19},     {" NÚMERO", 10},  {" REMETENTE", 61}, {" ENTREGA", 12},
              {" POSIÇÃO", 17}, {" NR NOTA", 20}, {" VLR. NOTA", 14}, {" DESTINATARIO", 82}});
  // Columns 3 and 6 hold the two amounts.
  Grid1->setColAlignmentRight(3);
  Grid1->setColAlignmentRight(6);

  // The re-sort buttons stand over the column they order by.
  auto sorter = [&](int col, const QString& tip) {
    // The 8 is the grid's own left position and the 2 a small inset: a column starting at 50 gets
    // its button at 60.
    auto* b = place<ToolButton>(page, 8 + colX[col] + 2, 60, 22, 22, tip);
    b->setIcon(Toolbar::icon(Toolbar::Picture::Sort, 14));
    b->setIconSize(QSize(14, 14));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(false);
    return b;
  };
  Command9 = sorter(1, QStringLiteral("Ordena por número"));
  Command10 = sorter(2, QStringLiteral("Ordena por remetente"));
  Command15 = sorter(5, QStringLiteral("Ordena por nota fiscal"));

  Command5 = place<CommandButton>(page, 8, 474, 120, 26, QStringLiteral("> RELATÓRIO"));
  t2 = place<Label>(page, 660, 474, 80, 24, QString());
  t1 = place<Label>(page, 748, 474, 188, 24, QString());
  for (Label* l : {t1, t2}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }

  D1->setMask(QStringLiteral("##/##/####"));
  D2->setMask(QStringLiteral("##/##/####"));
  Combo1->setList({QStringLiteral("EMITIDA"), QStringLiteral("CANCELADO"), QStringLiteral("FECHADO")});

  const QVector<QWidget*> order = tabOrder();
  // Follows tabOrder, so a field added to the page must be added there to take its place in the
  // chain.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  for (MaskEdBox* box : {D1, D2}) {
    // The window is looked up at each key press, so the page need not be inside its final window
    // when this object is built.
    box->on.KeyPress = [this](int& k) { TeclaEnter(page_->window(), k); };
    box->on.LostFocus = [box] {
      // Only an empty box is mended here; a date that does not exist stays
      // until the next list or report.
      if (box->ClipText().isEmpty()) box->setValue(Dates::todayText());
    };
  }
  Command3->on.Click = [this] { carrega(BillLists::Order::Date, false); };
  Command4->on.Click = [this] { carrega(BillLists::Order::Date, true); };
  // The three sort buttons read the period again from the register and pass false for the status,
  // so a list narrowed by Combo1 widens to all statuses when re-sorted.
  Command9->on.Click = [this] { carrega(BillLists::Order::Number, false); };
  Command10->on.Click = [this] { carrega(BillLists::Order::Sender, false); };
  Command15->on.Click = [this] { carrega(BillLists::Order::Invoice, false); };
  Command5->on.Click = [this] { relatorio(); };
  Grid1->on.DblClick = [this] { escolhe(); };

  // Comes last because it writes to controls created above.
  reset();
}

QVector<QWidget*> FreightSearch::tabOrder() const {
  return {D1, D2, Grid1, Command3, Combo1, Command4, Command5, Command10, Command15, Command9};
}

void FreightSearch::reset() {
  t1->setText(kZero);
  t2->setText(QStringLiteral("0"));
  Grid1->setRows(1);
  D1->setValue(Dates::todayText());
  D2->setValue(Dates::todayText());
}

// Called before the dates are used for a list or a report. Unlike the LostFocus handlers, it also
// replaces a complete entry that is no real date.
void FreightSearch::checkBounds() {
  for (MaskEdBox* box : {D1, D2}) DateBox::todayIfNoDate(box);
}

// Labels, rows and period_ are emptied before the read, so after a failure the page shows no bills
// and holds no period that could head a report.
void FreightSearch::carrega(BillLists::Order order, bool byStatus) {
  t1->setText(kZero);
  t2->setText(QStringLiteral("0"));
  checkBounds();
  Grid1->setRows(1);
  period_.clear();
  std::vector<BillLists::Bill> bills;
  if (!Failures::attempt([&] { bills = BillLists::ofPeriod(DateBox::dateIn(D1), DateBox::dateIn(D2), order); },
                         Failures::report(MsgIcon::Exclamation)))
    return;
  // The status is compared exactly as typed: case and blanks count.
  if (byStatus) {
    const QString status = Combo1->Text();
    // Filtering comes before the grid is sized, so the row count set below is final and the order
    // of the remaining bills is unchanged.
    bills.erase(std::remove_if(bills.begin(), bills.end(),
                               [&](const BillLists::Bill& b) { return b.status != status; }),
                bills.end());
  }
  // Recorded at load time, since the boxes may be edited afterwards. A filtered list gives, for
  // instance, "01/01/2027 a 31/01/2027 - posição: FECHADO".
  period_ = QStringLiteral("%1 a %2").arg(Dates::toText(DateBox::dateIn(D1)), Dates::toText(DateBox::dateIn(D2)));
  if (byStatus) period_ += QStringLiteral(" - posição: ") + Combo1->Text();
  Grid1->setRedraw(false);
  // One row more than the bills, for the heading; with no bills the grid keeps that row alone.
  Grid1->setRows(1 + int(bills.size()));
  Money sum;
  int row = 0;
  for (const BillLists::Bill& b : bills) {
    ++row;
    const QString cells[] = {b.date,   b.number,  b.sender, BillLists::amountCell(b.delivery),
                             b.status, b.invoice, BillLists::amountCell(b.invoiceValue), b.recipient};
    // The eight cells must stay in the order of the headings: escolhe takes the number from column
    // 1 and relatorio copies all eight by position.
    for (int c = 0; c < 8; ++c) Grid1->setTextMatrix(row, c, cells[c]);
    // The total is of the delivery amounts, not of the bills' total field.
    sum = BillLists::withAmount(sum, b.delivery);
  }
  Grid1->setRedraw(true);
  t2->setText(QString::number(row));
  t1->setText(sum.format(2));
  if (order == BillLists::Order::Date) ZebraGrid(Grid1, Colors::Stripe);
}

void FreightSearch::escolhe() {
  const int row = Grid1->Row();
  // Refuses the heading, which is the only row of an empty list, and a row index outside the grid.
  if (row < Grid1->FixedRows() || row >= Grid1->Rows()) return;
  Grid1->setCol(1);
  const QString number = Grid1->TextMatrix(row, 1);
  // Calling an empty std::function would throw, so a page built without a callback ignores the
  // pick.
  if (pick_) pick_(number);
}

// Prints the rows as they stand in the grid and does not query the register again. Dates changed
// since the last load therefore affect neither the lines nor the period printed.
void FreightSearch::relatorio() {
  checkBounds();
  std::vector<QStringList> lines;
  // Starts below the heading, so an empty list gives no lines; the feed is still emptied and the
  // report still run.
  for (int r = Grid1->FixedRows(); r < Grid1->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << Grid1->TextMatrix(r, c);
    lines.push_back(cells);
  }
  if (!lines.empty()) {
    Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setCol(7);
  }
  // Returning here keeps the report from running on a feed that was not refilled.
  if (!Failures::attempt([&] { BillLists::fillFeed(lines); }, Failures::report(MsgIcon::Exclamation))) return;
  Report::Job job;
  job.dataFile = QStringLiteral("TMP.MDB");
  job.templateName = QStringLiteral("rc.rpt");
  job.title = QStringLiteral("Relação de Conhecimentos");
  job.values.insert(QStringLiteral("PERIODO"), period_);
  Failures::printed(Report::run(job));
}
