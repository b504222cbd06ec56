/*
 * Builds and runs a search page over a period of dates, with a summary grid on top and one plate's
 * lines below. Each search reads its result whole into a member, summary_ or detail_, and the
 * grids and printed feeds are then filled from that member. The summary grid gets all its rows at
 * once but their cells only as they are scrolled to, with summaryFilled_ marking how far the
 * writing has got. Code that reads a cell of that grid must therefore call fillSummaryTo for its
 * row first.
 */
#include "PeriodSearch.h"

#include "TripPages.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"

#include <algorithm>

using TripPages::kCaption;
using TripPages::kField;
using TripPages::kWidth;
using TripPages::label;
using TripPages::make;

namespace {
// Appends one row: the old row count is the index of the new last row. Cells beyond the grid's
// columns are dropped.
void addRow(FlexGrid* g, const QStringList& cells) {
  const int r = g->Rows();
  g->setRows(r + 1);
  for (int i = 0; i < cells.size() && i < g->Cols(); ++i) g->setTextMatrix(r, i, cells[i]);
}
}  // namespace

PeriodSearch::PeriodSearch(QWidget* page, Open open) : QObject(page), open_(std::move(open)) {
  QWidget* p = page;
  label(p, QStringLiteral("PESQUISA GERAL POR PERÍODO"), 120, 120, 5000, kCaption + 60);
  label(p, QStringLiteral("DATA INICIAL:"), 120, 480, 1300, kCaption);
  DI = make<MaskEdBox>(p, 120, 480 + kCaption, 1300, kField);
  DI->setMask(QStringLiteral("##/##/####"));
  label(p, QStringLiteral("DATA FINAL:"), 1540, 480, 1300, kCaption);
  df = make<MaskEdBox>(p, 1540, 480 + kCaption, 1300, kField);
  df->setMask(QStringLiteral("##/##/####"));
  Command8 = make<CommandButton>(p, 2960, 480 + kCaption - 30, 1100, kField + 60, QStringLiteral("< BUSCA"));
  Command7 = make<CommandButton>(p, 6600, 480 + kCaption - 30, 2500, kField + 60,
                                 QStringLiteral("> RELATÓRIO RESUMIDO"));
  Command10 = make<CommandButton>(p, 9200, 480 + kCaption - 30, 2700, kField + 60,
                                  QStringLiteral("> RELATÓRIO DETALHADO"));
  const int w = kWidth - 480;
  Grid3 = make<FlexGrid>(p, 120, 1140, w, 2400);
  TripPages::headings(Grid3,
                      {QStringLiteral("Placa do veículo"), QStringLiteral("KM.rodado"), QStringLiteral("Nº viagens"),
                       QStringLiteral("Litros"), QStringLiteral("Média"), QStringLiteral("Total despesas"),
                       QStringLiteral("Total receitas"), QStringLiteral("Lucro apurado"), QStringLiteral("Controle")},
                      {21, 16, 13, 12, 12, 18, 18, 15, 13}, w);
  // Columns 1 to 7 hold figures; the plate (0) and the trip code (8) keep their default alignment.
  for (int i = 1; i < 8; ++i) Grid3->setColAlignmentRight(i);
  tt1 = TripPages::total(p, QStringLiteral("0"), w - 2000, 3580, 2000);
  label(p, QStringLiteral("PLACA:"), 120, 3800, 1500, kCaption);
  Combo1 = make<ComboBox>(p, 120, 3800 + kCaption, 1500, kField);
  Command14 = make<CommandButton>(p, 1740, 3800 + kCaption - 30, 1100, kField + 60, QStringLiteral("< BUSCA"));
  Grid4 = make<FlexGrid>(p, 120, 4440, w, 2000);
  // The second list sets the column widths apart from the heading pads, so DESPESAS and RECEITAS
  // get equal shares (16 and 16) although their headings are padded to 16 and 11.
  TripPages::headings(Grid4,
                      {QStringLiteral("DATA"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PLANO DE CONTAS"),
                       QStringLiteral("DESPESAS"), QStringLiteral("RECEITAS")},
                      {20, 65, 52, 16, 11}, w, {20, 60, 48, 16, 16});
  Grid4->setColAlignmentRight(3);
  Grid4->setColAlignmentRight(4);
  Command15 = make<CommandButton>(p, 120, 6540, 1800, kField + 60, QStringLiteral("> RELATÓRIO"));
  // Places a caption 1900 twips wide and, 50 twips after it, the figure; only the figure's label
  // is returned, since the caption never changes.
  auto total = [&](const QString& caption, int left) {
    TripPages::total(p, caption, left, 6540, 1900);
    return TripPages::total(p, QStringLiteral("0"), left + 1950, 6540, 1300);
  };
  p1 = total(QStringLiteral("TOTAL DESP.PLACA:"), 2100);
  p2 = total(QStringLiteral("TOTAL REC.PLACA:"), 5400);
  p3 = total(QStringLiteral("RESULTADO PLACA:"), 8600);
  const QList<QWidget*> order = {DI, df, Grid3, Command8, Command7, Command10, Combo1, Command14, Grid4, Command15};
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  for (MaskEdBox* m : {DI, df}) {
    KeyFilters::enter(p, m);
    DateBox::todayWhenLeftEmpty(m);
  }
  KeyFilters::enter(p, Combo1);
  // The callback uses this object, so the destructor has to cancel it.
  Grid3->fillAsShown(this, [this](int rows) { fillSummaryTo(rows); });
  connect(Command8, &QPushButton::clicked, this, [this] { resumo(); });
  connect(Command14, &QPushButton::clicked, this, [this] { detalhe(); });
  Grid3->on.DblClick = [this] { abreViagem(); };
  connect(Command10, &QPushButton::clicked, this, [this] { relatorioPeriodo(); });
  connect(Command7, &QPushButton::clicked, this, [this] { relatorioResumo(); });
  connect(Command15, &QPushButton::clicked, this, [this] { relatorioDetalhe(); });
}

PeriodSearch::~PeriodSearch() {
  // The grid goes after the summary: no late scroll may fill from it.
  Grid3->stopFilling(this);
}

void PeriodSearch::reset() {
  DI->setValue(Dates::todayText());
  df->setValue(Dates::todayText());
  for (Label* l : {tt1, p1, p2, p3}) l->setText(QStringLiteral("0"));
}

// Row 0 is the heading, so one row means an empty grid. summary_ is kept, which is why
// fillSummaryTo and relatorioResumo look at the grid's row count as well.
void PeriodSearch::esvazia() { Grid3->setRows(1); }

// The boxes are corrected before they are read, so the texts and the dates returned always
// describe the same days.
PeriodSearch::Period PeriodSearch::period() {
  DateBox::todayIfNoDate(DI);
  DateBox::todayIfNoDate(df);
  return {DI->Text(), df->Text(), Dates::parse(DI->Text()), Dates::parse(df->Text())};
}

// The grid and total are cleared before the read, so a failed search leaves an empty list, not the
// rows of an earlier period.
void PeriodSearch::resumo() {
  const Period p = period();
  Grid3->setRows(1);
  tt1->setText(QStringLiteral("0"));
  FleetData::Summary s;
  if (!Failures::attempt([&] { s = FleetData::summary(p.from, p.to); })) return;
  summary_ = std::move(s);
  // Back to 0 before the new rows are filled; with the old count, fillSummaryTo would take the
  // first rows as already written and leave them blank.
  summaryFilled_ = 0;
  Grid3->setRows(1 + static_cast<int>(summary_.trips.size()));
  fillSummaryTo(FlexGrid::kFirstRows);
  if (!summary_.trips.empty()) tt1->setText(summary_.result.format());
}

// Trip i goes into row i + 1. With 120 trips, 50 of them written and 80 asked for, trips 50 to 79
// go into rows 51 to 80. The limit of Rows() - 1 stops any writing after esvazia has cut the grid
// to its heading.
void PeriodSearch::fillSummaryTo(int rows) {
  const int upTo = std::min({static_cast<int>(summary_.trips.size()), rows, Grid3->Rows() - 1});
  if (upTo <= summaryFilled_) return;
  Grid3->setRedraw(false);
  for (int i = summaryFilled_; i < upTo; ++i) {
    // A trip holds the index of its plate in summary_.plates, so two trips of one plate show the
    // same totals and differ in the code, which is appended as the last cell and read back by
    // abreViagem.
    const QStringList cells =
        FleetData::totalsCells(summary_.plates[summary_.trips[i].plate]) << summary_.trips[i].code;
    for (int c = 0; c < cells.size(); ++c) Grid3->setTextMatrix(i + 1, c, cells[c]);
  }
  summaryFilled_ = upTo;
  Grid3->setRedraw(true);
}

// detail_ is emptied along with the grid and totals before the read, so after a failure
// relatorioDetalhe does not print lines that are no longer shown.
void PeriodSearch::detalhe() {
  const Period p = period();
  Grid4->setRows(1);
  detail_ = {};
  for (Label* l : {p1, p2, p3}) l->setText(QStringLiteral("0"));
  FleetData::Detail d;
  if (!Failures::attempt([&] { d = FleetData::detail(p.from, p.to, Combo1->Text()); })) return;
  detail_ = std::move(d);
  for (const FleetData::DetailLine& l : detail_.lines) addRow(Grid4, FleetData::lineCells(l));
  if (detail_.lines.empty()) return;
  p1->setText(detail_.expenses.format());
  p2->setText(detail_.revenues.format());
  // Revenues of 150,00 and expenses of 20,00 show 130,00; a plate that cost more than it earned
  // shows a negative result.
  p3->setText((detail_.revenues - detail_.expenses).format());
}

// The current row may not have been filled yet, and its code cell would then be blank, so it is
// filled before being read. Row 0, the heading, opens nothing.
void PeriodSearch::abreViagem() {
  fillSummaryTo(Grid3->Row());
  const int row = Grid3->Row();
  if (row < 1 || row >= Grid3->Rows()) return;
  if (open_) open_(Grid3->TextMatrix(row, 8));
}

// ------------------------------------------------------------------ reports

void PeriodSearch::relatorioPeriodo() {
  // This report selects from the stored trips by the dates in the boxes and needs no search
  // beforehand; the period is printed as "01/03/2024 a 31/03/2024".
  const Period p = period();
  TripPages::preview(
      TripPages::trips(QStringLiteral("frota.rpt"), p.from, p.to, p.fromText + QStringLiteral(" a ") + p.toText));
}

void PeriodSearch::relatorioResumo() {
  // One row per plate of the summary the grid shows: each plate's totals once.
  const std::vector<FleetData::PlateTotals> none;
  // After esvazia the summary is still in memory but no longer shown, so the row count decides
  // whether its plates or an empty list go to the feed.
  printFeed([&] { FleetData::fillSummaryFeed(DI->Text(), df->Text(), Grid3->Rows() > 1 ? summary_.plates : none); },
            QStringLiteral("TMP20.rpt"), QStringLiteral("Frota - resumo por placa"));
}

void PeriodSearch::relatorioDetalhe() {
  printFeed([&] { FleetData::fillDetailFeed(DI->Text(), df->Text(), Combo1->Text(), detail_.lines); },
            QStringLiteral("TMP25.rpt"), QStringLiteral("Frota - linhas da placa"));
}

// The feed is filled first; if that fails, neither the printer choice nor the preview is reached.
// Both feed reports share FleetData::kFeed and differ in template and title.
void PeriodSearch::printFeed(const std::function<void()>& fill, const QString& templateName, const QString& title) {
  if (!Failures::attempt(fill)) return;
  Report::selectPrinter();
  Report::Job job;
  job.dataFile = FleetData::kFeed;
  job.templateName = templateName;
  job.title = title;
  TripPages::preview(job);
}
