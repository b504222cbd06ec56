#pragma once
// Helpers shared by the driver and vehicle data code (not for other folders).
#include "Lookup.h"
#include "shell/data/Database.h"

namespace Drivers::detail {

// The first row of a query, or nothing.
std::optional<Row> firstRow(const Database& db, const QString& sql, const Params& params);

}  // namespace Drivers::detail
