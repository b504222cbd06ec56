#pragma once
// Record keys: text holding a zero-padded number of a table's width.
#include "Database.h"

#include <optional>

namespace Keys {
// The highest numeric key plus one, padded to `width` ("0001" on an empty
// table); past the width the key simply grows a digit. Keys that are not
// numbers are passed over. A table of an attached file is named
// "alias.table".
QString next(const Database& db, const QString& table, const QString& column, int width);
// The highest number a key of the table holds (nothing when none does).
// Quick on a table with an index on CAST(column AS INTEGER).
std::optional<qint64> highest(const Database& db, const QString& table, const QString& column);
// The column's number as that index orders it, for ORDER BY and WHERE.
QString numberOrder(const QString& column);
// Pads a number to the width ("0000" format).
QString format(qint64 number, int width);
// True when a row with that key exists.
bool exists(const Database& db, const QString& table, const QString& column, const QString& key);
}  // namespace Keys
