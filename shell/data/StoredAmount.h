#pragma once
// An amount as a column stores it, read by one rule whichever side reads
// it: the program in C++ (read) and the engine in SQL (of), the expression
// every sum of the books is made of. The program stores a count of
// ten-thousandths; an import or another SQLite tool may leave any form the
// engine keeps, and each reads so:
//   an integer  a count of ten-thousandths (15000 is 1,50);
//   a real      reais (1.5 is 1,50);
//   a text      as an operator types it, by Money::parse ("1.234,56",
//               "12,50", "R$ 10");
//   anything else (Null, a blob, a text that is no amount, a figure past
//   99.999.999.999.999,9999) counts nothing.
// The figure is rounded once to `decimals` (0 to 4), half away from zero,
// straight from what is stored: the books read their amounts to cents, so
// a total adds up the very cents its rows show.
//
// The program's queries call it as a function of its own (of), installed
// on every connection it opens; what a file keeps is made of the engine's
// own functions alone, so it works in any SQLite tool: the cash book's
// triggers, which the engine reads at every opening of the file, hold the
// short form for counts and reals (ofNumber), and the seed of its totals in
// its schema file the whole rule, as portable writes it out. Take them from
// here, never write them by hand.
//
//   SELECT <sum("v")> FROM (SELECT <of("A5", 2)> AS v FROM CADA WHERE ...)
#include "Money.h"
#include "RecordSet.h"

#include <QString>
#include <QVariant>

struct sqlite3;

namespace StoredAmount {

// The amount a stored value holds (a value as Engine::readColumn gives it).
Money read(const QVariant& stored, int decimals = 4);
// The same of a stored integer, a count of ten-thousandths.
Money readCount(qint64 stored, int decimals = 4);

// The program's own SQL functions, on connection `db` (stored_amount).
void install(sqlite3* db);

// The same of a stored column or value, in SQL: an integer expression of
// ten-thousandths, never Null, on a connection install() was run on.
QString of(const QString& column, int decimals = 4);
// The same expression in the engine's own functions alone.
QString portable(const QString& column, int decimals = 4);
// The same rule for a count and a real, a text counting nothing: the cash
// book's triggers hold it, and mark a total a text touched as not kept.
QString ofNumber(const QString& column, int decimals = 4);

// The sum of an integer expression of amounts (a subquery's column, so the
// rule is written out once): put it in a query's select list and read it
// with total(). A sum past the engine's integers fails the query with
// Money::Overflow, as a total past what an amount holds is one.
//   "coalesce(sum(v), 0)"
QString sum(const QString& amount);
// The subquery of the rows summed, `select` (which names the amounts it
// reads), kept whole: merged into a query that sums a column more than
// once, the engine would work the rule out again for every sum. A query
// that sums each column once (and groups the rows) reads its subquery
// merged, as it is faster.
//   SELECT <sum("CASE WHEN k = 1 THEN v END")>, <sum("CASE WHEN k = 2 THEN v END")>
//   FROM <rows("SELECT ... AS k, <of(A5, 2)> AS v FROM CADA WHERE ...")>
QString rows(const QString& select);
// A query's result column `column`, a sum(): Money::Overflow when it is
// past what an amount holds.
Money total(RecordSet& rs, int column);
// The total of the same expression as one value, for a column that keeps
// it (the cash book's CADA_TOTAIS): exact while the engine's integers hold
// it, a real past them (which no reader takes for a count).
QString summed(const QString& amount);

}  // namespace StoredAmount
