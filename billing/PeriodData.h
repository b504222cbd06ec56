#pragma once
// The services of LACADOR.Mdb whose date lies in a period, with the totals
// of their value and ICMS, and the report feed bupe.Mdb their list prints
// from (b1 date, b2 customer, b4 number, b5 value, b6 ICMS, all as text).
#include "shell/data/Money.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace PeriodData {

struct Line {
  QString date, customer, number, value, icms;  // as shown; amounts "1.234,50", "" when unset
};
struct Listing {
  std::vector<Line> lines;
  Money value, icms;  // totals, an unset amount counting zero
};

// The rows dated from `first` to `last`, both included, in date order;
// none when `first` lies after `last`.
Listing list(const QDate& first, const QDate& last);

// Replaces the feed's rows by these lines (date, customer, number, value,
// ICMS each), all or nothing.
void writeFeed(const std::vector<QStringList>& lines);

}  // namespace PeriodData
