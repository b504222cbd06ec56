#pragma once
// Reading records as Rows: the current row of a record set, and the first
// row of a query on a data file of the program folder.
#include "Database.h"
#include "Keys.h"
#include "Row.h"

#include <optional>

namespace Rows {

// Every column of the current row as text (a Null column reads as empty).
Row current(RecordSet& rs);

// The first row of the query, or nothing; the file is opened and closed.
std::optional<Row> first(const QString& file, const QString& sql, const Params& params = {});

// The row a step through the table in key order reaches (Keys::step), or
// nothing: past either end, and for Previous and Next from a key no row
// holds (matched as `match` says).
std::optional<Row> step(const QString& file, const QString& table, const QString& column, Keys::Step step,
                        const QString& key = {}, Keys::Match match = Keys::Match::CaseBlind);

}  // namespace Rows
