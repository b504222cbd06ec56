#pragma once
// Record keys: text holding a zero-padded number of a table's width.
#include "Database.h"

namespace Keys {
// The highest numeric key plus one, padded to `width` ("0001" on an empty
// table); past the width the key simply grows a digit. Keys that are not
// numbers are passed over. A table of an attached file is named
// "alias.table".
QString next(const Database& db, const QString& table, const QString& column, int width);
// Pads a number to the width ("0000" format).
QString format(qint64 number, int width);
// True when a row with that key exists.
bool exists(const Database& db, const QString& table, const QString& column, const QString& key);
}  // namespace Keys
