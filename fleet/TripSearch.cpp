/*
 * Lists stored trips as the operator types in one of three boxes and hands the double-clicked
 * trip's code to the window. Each change starts a new listing through filtra, which sizes the grid
 * for the whole result and fills the first rows. fillTo then fetches further trips in order as the
 * grid scrolls, with filled_ marking where the next fetch starts.
 */
#include "TripSearch.h"

#include "TripPages.h"

#include "shell/data/Dates.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"

#include <algorithm>

using TripPages::kCaption;
using TripPages::kField;
using TripPages::kWidth;
using TripPages::label;
using TripPages::make;

TripSearch::TripSearch(QWidget* page, Pick pick) : QObject(page), pick_(std::move(pick)) {
  label(page, QStringLiteral("PESQUISA INDIVIDUAL POR DESTINO - PLACA OU CLIENTE"), 120, 120, 8000, kCaption + 60);
  auto box = [&](const QString& caption, int left) {
    label(page, caption, left, 480, 3000, kCaption);
    return make<TextBox>(page, left, 480 + kCaption, 3000, kField);
  };
  Text1 = box(QStringLiteral("DESTINO:"), 120);
  Text2 = box(QStringLiteral("PLACA:"), 3240);
  Text3 = box(QStringLiteral("CLIENTE:"), 6360);
  DBGrid1 = make<FlexGrid>(page, 120, 1140, kWidth - 480, 5800);
  TripPages::headings(DBGrid1,
                      {QStringLiteral("Controle"), QStringLiteral("Placa"), QStringLiteral("Data"),
                       QStringLiteral("Destino"), QStringLiteral("Vlr. Despesas"), QStringLiteral("Vlr. Receitas"),
                       QStringLiteral("Vlr. Saldo")},
                      {10, 12, 12, 30, 15, 15, 15}, kWidth - 480);
  for (int i = 4; i < 7; ++i) DBGrid1->setColAlignmentRight(i);

  for (TextBox* t : {Text1, Text2, Text3}) KeyFilters::enter(page, t);
  // Each box searches by its own column alone; the texts of the other two are not combined with
  // it, so the box changed last decides the list.
  Text1->on.Change = [this] { filtra(FleetData::Filter::Destination, Text1->text()); };
  Text2->on.Change = [this] { filtra(FleetData::Filter::Plate, Text2->text()); };
  Text3->on.Change = [this] { filtra(FleetData::Filter::Customer, Text3->text()); };
  DBGrid1->on.DblClick = [this] { escolhe(); };
  // The trips are listed as the grid scrolls: a screenful first, more as
  // the operator scrolls or moves down the rows.
  DBGrid1->fillAsShown(this, [this](int rows) { fillTo(rows); });
}

TripSearch::~TripSearch() {
  // The grid goes after the listed trips: no late scroll may fill from them.
  DBGrid1->stopFilling(this);
}

// The new listing replaces the old one only after the search succeeds; on failure the grid and
// listing_ stay as they were and still match.
void TripSearch::filtra(FleetData::Filter f, const QString& text) {
  FleetData::Listing l;
  if (!Failures::attempt([&] { l = FleetData::Listing::search(f, text); })) return;
  listing_ = std::move(l);
  filled_ = 0;
  // One row per trip plus the heading, before any trip is read, so the scroll bar covers the whole
  // list.
  DBGrid1->setRows(1 + listing_.total());
  fillTo(FlexGrid::kFirstRows);
}

void TripSearch::renova() { filtra(FleetData::Filter::Plate, Text2->text()); }

// With 50 trips written and 80 asked for, the next 30 are fetched into rows 51 to 80. A failed
// fetch leaves filled_ unchanged.
void TripSearch::fillTo(int rows) {
  const int upTo = std::min(listing_.total(), rows);
  if (upTo <= filled_) return;
  std::vector<FleetData::Listed> read;
  if (!Failures::attempt([&] { read = listing_.fetch(upTo - filled_); })) return;
  DBGrid1->setRedraw(false);
  for (const auto& r : read) {
    const QString cells[] = {r.code, r.plate, Dates::toText(r.date), r.destination, r.expenses.format(),
                             r.revenues.format(), r.balance.format()};
    // Raised before writing because row 0 is the heading: the first trip goes into row 1. It
    // counts the trips really received, even if fewer came than asked for.
    ++filled_;
    for (int c = 0; c < 7; ++c) DBGrid1->setTextMatrix(filled_, c, cells[c]);
  }
  DBGrid1->setRedraw(true);
}

// The row is filled before its code is read, as it may not have been scrolled into view yet.
void TripSearch::escolhe() {
  fillTo(DBGrid1->Row());
  const int row = DBGrid1->Row();
  if (row < 1 || row >= DBGrid1->Rows()) return;
  if (pick_) pick_(FleetData::padCode(DBGrid1->TextMatrix(row, 0)));
}
