#pragma once
// Helpers shared by the driver and vehicle data code (not for other folders).
#include "Lookup.h"
#include "shell/data/Database.h"

namespace Drivers::detail {

// Makes the SQL function alnum(text) - the normalised() form - available
// on a connection, so normalised comparisons run inside the query.
void installAlnum(const Database& db);
// The first row of a query, or nothing.
std::optional<Row> firstRow(const Database& db, const QString& sql, const Params& params);

}  // namespace Drivers::detail
