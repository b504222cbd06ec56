/*
 * Opening the window lists all contracts; leaving a filled customer or serial box lists again by
 * that box alone, so the two filters replace each other and do not combine. Each listing goes
 * through fill(), which rebuilds the grid, the count and the total together. A double click stores
 * the contract number of the row and closes the window, and escolhido() gives that number to
 * whoever opened it.
 */
#include "busc.h"

#include "ContractData.h"
#include "SlipData.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {
// Each heading with the blanks that give its column its width.
struct Heading {
  int before;
  const char* caption;
  int after;
};
// "VALOR" with 2 blanks before and 4 after is measured as 11 characters. The positions matter
// elsewhere: fill() writes the amount to column 3 and pick() reads the contract number from column
// 1.
const Heading kHeadings[] = {{0, "DT.VENC.", 6}, {1, "CONTRATO", 1}, {1, "DIA", 2},
                             {2, "VALOR", 4},    {1, "CLIENTE", 151}, {1, "NÚMERO DE SÉRIE", 2}};
}  // namespace

busc::busc() : Form(QString::fromLatin1(kName), QStringLiteral("Busca Contratos"), 11400, 6600) {
  const int fh = 315;
  label(QStringLiteral("BUSCA POR CLIENTE:"), 120, 120, 4800, 210);
  C1 = make<ComboBox>(120, 330, 5400, fh);
  label(QStringLiteral("BUSCA P/ NÚMERO DE SÉRIE:"), 5700, 120, 3000, 210);
  C9 = make<TextBox>(5700, 330, 2400, fh);
  Grid1 = make<FlexGrid>(120, 780, 11160, 5040);
  Command1 = make<CommandButton>(120, 5940, 1320, 480, QStringLiteral("&VOLTA"));
  label(QStringLiteral("QTDA.:"), 6600, 6000, 720, fh);
  TL1 = make<TextBox>(7320, 5970, 1080, fh);
  label(QStringLiteral("TOTAL:"), 8640, 6000, 720, fh);
  TL2 = make<TextBox>(9360, 5970, 1920, fh);
  for (TextBox* t : {TL1, TL2}) {
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
  }
  QWidget* const order[] = {C1, C9, Grid1, Command1, TL1, TL2};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  Grid1->setCols(6);
  Grid1->setFixedCols(0);
  Grid1->setFixedRows(1);
  Grid1->setRows(1);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QFontMetrics fm(Grid1->font());
  for (int c = 0; c < 6; ++c) {
    const Heading& h = kHeadings[c];
    const QString text =
        QString(h.before, QLatin1Char(' ')) + QString::fromUtf8(h.caption) + QString(h.after, QLatin1Char(' '));
    Grid1->setTextMatrix(0, c, text);
    Grid1->setColumnWidth(c, fm.horizontalAdvance(text) + 12);
  }
  Grid1->setColAlignmentRight(3);

  KeyFilters::enter(this, C1);
  KeyFilters::enter(this, C9);
  // Leaving the box empty starts no search, so the lines already listed stay.
  C1->on.LostFocus = [this] {
    if (!C1->Text().isEmpty()) fill(By::Customer);
  };
  C9->on.LostFocus = [this] {
    if (!C9->text().isEmpty()) fill(By::Serial);
  };
  Grid1->on.DblClick = [this] { pick(); };
  Command1->on.Click = [this] { Unload(); };
}

void busc::Form_Load() {
  Centraliza(this);
  TL1->setText(QStringLiteral("0"));
  TL2->setText(QStringLiteral("0,00"));
  // The result is not looked at: when the customers cannot be read, the contracts are still listed
  // below.
  Failures::attempt([&] { C1->setSource(SlipData::customerSource()); });
  C1->setText(QString());
  fill(By::All);
}

void busc::fill(By by) {
  TL1->setText(QStringLiteral("0"));
  TL2->setText(QStringLiteral("0,00"));
  // Count, total and lines are emptied before the read, so after a failure the window shows no
  // figures from an earlier filter.
  Grid1->setRows(1);
  ContractData::Listing l;
  const ContractData::Filter filter = by == By::Customer ? ContractData::Filter::Customer
                                      : by == By::Serial ? ContractData::Filter::Serial
                                                         : ContractData::Filter::All;
  const QString value = by == By::Customer ? C1->Text() : C9->text();
  if (!Failures::attempt([&] { l = ContractData::list(filter, value); })) return;
  Grid1->setRows(1 + int(l.lines.size()));
  for (int i = 0; i < int(l.lines.size()); ++i) {
    const ContractData::Line& line = l.lines[i];
    const QString cells[] = {line.due, line.contract, line.day, line.value, line.customer};
    for (int c = 0; c < 5; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
  TL1->setText(QString::number(l.lines.size()));
  TL2->setText(l.total.format());
}

void busc::pick() {
  const int row = Grid1->Row();
  // The heading row is no contract.
  if (row < 1 || row >= Grid1->Rows()) return;
  Grid1->setCol(1);
  // Stored before the window unloads, so that the number is there once it has closed. A double
  // click outside the contract rows returns earlier and leaves the former value.
  picked_ = Grid1->TextMatrix(row, 1);
  Unload();
}
