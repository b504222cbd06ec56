#pragma once
// The redispatch statement: the freight bills a redispatch company carried
// in a period (conhe.mdb), the company's share of each (its percentage of
// the freight, never less than its minimum per bill), and the report feed
// the statement prints from (TMPX.MDB, table A1). The company is a customer
// whose commission is its percentage and minimum value its minimum. Each call
// opens the file it needs and closes it again; a file that cannot be read
// or written throws DbError.
#include "shell/data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Redispatch {

// The company's percentage (A16) and minimum per bill (A17) as stored.
struct Terms {
  QString rate, minimum;
};
// The customer of that name (case-blind), or nothing.
std::optional<Terms> companyTerms(const QString& name);

// One bill of the statement, its columns as text; the freight read as an amount.
struct Bill {
  QString number, invoice, sender, recipient, redispatchDate, deliveryDate, pallet;
  Money freight;
};
// The bills dated from `from` to `to` (both included) whose company (c57)
// is `company` exactly, letter case and blanks included, in date order (the
// number breaking ties). A bill without a date or without a freight value
// cannot be reckoned and is left out.
std::vector<Bill> bills(const QDate& from, const QDate& to, const QString& company);

// The statement's lines and its total.
struct Statement {
  // Ten cells a line: number, invoice, sender, recipient, redispatch date,
  // delivery date, freight, share, minimum, pallet (amounts "1.000,00").
  std::vector<QStringList> lines;
  Money total;  // what the company is due: each bill's share or its minimum
};
// Each bill's share is rate x freight / 100; below the minimum it is 0,00
// and the bill is charged the minimum instead (a share equal to the minimum
// stands). The total grows by the share or the minimum, rounded to cents
// after each bill.
Statement statement(const std::vector<Bill>& bills, Money rate, Money minimum);

// The statement's grand total: what the company is due, the redelivery and
// the pallets; nothing past what an amount holds.
std::optional<Money> grandTotal(Money due, Money redelivery, Money pallets);

// What every row of the feed repeats.
struct FeedHeader {
  QString company, from, to;              // A1, A2, A3
  QString total, redelivery, grandTotal;  // V4, V5, V6
  QString pallets, notes;                 // T5, M
};
// Empties the feed and writes one row per line, in order; all or nothing.
void fillFeed(const FeedHeader& header, const std::vector<QStringList>& lines);

}  // namespace Redispatch
