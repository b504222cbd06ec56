/*
 * Leaving the last day runs the whole search: both dates are completed, the period is read through
 * PeriodData, and the grid, the count and the two totals are filled from that one listing. The
 * listing is not kept, so printing reads the cells back from the grid, writes them to the feed and
 * then runs the report over it. Row 0 holds the headings: line i of the listing sits in row i + 1,
 * and a grid of one row is an empty list.
 */
#include "bupe.h"

#include "PeriodData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {
const QString kDateMask = QStringLiteral("##/##/####");
struct Heading {
  int before;
  const char* caption;
  int after;
};
// The blanks around a caption widen its column: "Data" with 14 after it is measured as 18
// characters. The order is that of the cells busca() writes, and imprime() counts on amounts in
// columns 3 and 4.
const Heading kHeadings[] = {
    {0, "Data", 14}, {0, "Cliente", 150}, {1, "Número", 1}, {1, "Vlr. Prestado", 1}, {1, "ICMS", 10}};
}  // namespace

bupe::bupe() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Busca"), 11400, 6600) {
  const int fh = 315;
  label(QStringLiteral("DATA INICIAL:"), 120, 120, 1500, 210);
  A1 = make<MaskEdBox>(120, 330, 1300, fh);
  label(QStringLiteral("DATA FINAL:"), 1560, 120, 1500, 210);
  A2 = make<MaskEdBox>(1560, 330, 1300, fh);
  for (MaskEdBox* m : {A1, A2}) m->setMask(kDateMask);
  Grid1 = make<FlexGrid>(120, 780, 11160, 4980);
  SSCommand5 = pictureButton(this, 10560, 5880, 615, 615, Toolbar::Picture::Back, QStringLiteral("&Volta"), 30,
                             [this] { Unload(); });
  SSCommand3 = pictureButton(this, 9900, 5880, 615, 615, Toolbar::Picture::Print, QStringLiteral("&Imprime"), 30,
                             [this] { imprime(); });
  label(QStringLiteral("NR.ATEND.:"), 120, 5880, 1000, 240);
  A17 = label(QString(), 1140, 5880, 900, 240);
  label(QStringLiteral("TL.PRESTADO:"), 2280, 5880, 1300, 240);
  T1 = label(QString(), 3600, 5880, 1800, 240);
  label(QStringLiteral("TL.ICMS:"), 5640, 5880, 900, 240);
  T2 = label(QString(), 6560, 5880, 1800, 240);
  for (Label* l : {A17, T1, T2}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  QWidget* const order[] = {A1, A2, Grid1, SSCommand5, SSCommand3};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  Grid1->setCols(5);
  Grid1->setFixedCols(0);
  Grid1->setFixedRows(1);
  Grid1->setRows(1);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QFontMetrics fm(Grid1->font());
  int others = 0;
  for (int c = 0; c < 5; ++c) {
    const Heading& h = kHeadings[c];
    const QString text =
        QString(h.before, QLatin1Char(' ')) + QString::fromUtf8(h.caption) + QString(h.after, QLatin1Char(' '));
    Grid1->setTextMatrix(0, c, text);
    Grid1->setColumnWidth(c, fm.horizontalAdvance(text) + 12);
    // The customer's width is left out of the sum, because it is worked out below from what the
    // other four columns leave.
    if (c != 1) others += Grid1->columnWidth(c);
  }
  // The customer's column takes the room the others leave (and a scroll
  // bar's), so every heading shows inside the grid.
  const int room = Grid1->width() - 2 * Grid1->frameWidth() - others -
                   Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  Grid1->setColumnWidth(1, std::max(room, fm.horizontalAdvance(QStringLiteral("Cliente")) + 12));
  Grid1->setColAlignmentRight(3);
  Grid1->setColAlignmentRight(4);

  for (MaskEdBox* m : {A1, A2}) KeyFilters::enter(this, m);
  // Leaving the first day only puts the date right; the search waits for the last day.
  A1->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A1, QStringLiteral("01/01/1999")); };
  A2->on.LostFocus = [this] { busca(); };
  Grid1->on.DblClick = [this] { pick(); };
}

void bupe::Form_Load() {
  Centraliza(this);
  A17->setText(QStringLiteral("0"));
  Grid1->setRows(1);
}

void bupe::busca() {
  A17->setText(QStringLiteral("0"));
  T1->setText(QStringLiteral("0"));
  T2->setText(QStringLiteral("0"));
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/2999"));
  // A first day typed and not left yet is put right as leaving it would.
  DateBox::fallbackIfNoDate(A1, QStringLiteral("01/01/1999"));
  // The old lines go before the read, so a read that fails leaves an empty list with zeros and not
  // the lines of the former period.
  Grid1->setRows(1);
  PeriodData::Listing l;
  if (!Failures::attempt([&] { l = PeriodData::list(DateBox::dateIn(A1), DateBox::dateIn(A2)); })) return;
  Grid1->setRows(1 + int(l.lines.size()));
  for (int i = 0; i < int(l.lines.size()); ++i) {
    const PeriodData::Line& line = l.lines[i];
    const QString cells[] = {line.date, line.customer, line.number, line.value, line.icms};
    for (int c = 0; c < 5; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
  A17->setText(QString::number(l.lines.size()));
  // A period without services keeps the "0" set at the start.
  if (!l.lines.empty()) {
    T1->setText(l.value.format());
    T2->setText(l.icms.format());
  }
  // Reached only after a successful read: the focus goes back to the first day, ready for another
  // period.
  focusField(A1);
}

void bupe::pick() {
  // Nothing listed: nothing to pick. The pick hands nothing on.
  if (Grid1->Rows() < 2) return;
  Grid1->setCol(2);
  Unload();
}

// Prints what the grid shows, without reading the services again. The cells pass to the feed as
// text, five to a line, in the order of the headings.
void bupe::imprime() {
  std::vector<QStringList> lines;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    // An amount the row lacks prints, and is shown, as "0".
    for (int c : {3, 4})
      if (Grid1->TextMatrix(r, c).isEmpty()) Grid1->setTextMatrix(r, c, QStringLiteral("0"));
    QStringList l;
    for (int c = 0; c < 5; ++c) l << Grid1->TextMatrix(r, c);
    lines.push_back(l);
  }
  // The feed comes before the job because the report takes its data from bupe.Mdb; when it cannot
  // be written, nothing is printed.
  if (!Failures::attempt([&] { PeriodData::writeFeed(lines); })) return;
  Report::Job job;
  job.dataFile = QStringLiteral("bupe.Mdb");
  job.templateName = QStringLiteral("TRANS.rpt");
  job.title = QStringLiteral("Serviços Prestados");
  job.values.insert(QStringLiteral("PERIODO"), Dates::formatDigits(A1->ClipText(), kDateMask) + QStringLiteral(" a ") +
                                                    Dates::formatDigits(A2->ClipText(), kDateMask));
  Failures::printed(Report::run(job));
}
