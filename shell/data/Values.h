#pragma once
// Inside the data layer: values between the program and the engine. A
// column's kind comes from its declared type; a value put into a column is
// converted to what that kind stores, and a stored value is read back as
// the forms show and compute with it (see Database.h for the kinds).
#include "Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace Engine {

// The kind of a column declared with this type (none: Unknown).
ColumnKind kindOf(const char* decl);

// Binds a query's values to its "?" places, as many as it has.
void bindParams(sqlite3* db, sqlite3_stmt* st, const Params& params);
// Binds a value as `toStorage` gave it to place `i` (from 1).
void bindStored(sqlite3* db, sqlite3_stmt* st, int i, const QVariant& v);
// The value of a result column as the engine holds it (Null: invalid).
QVariant readColumn(sqlite3_stmt* st, int i);

// A value converted to what a column of the given kind stores; a value
// that does not fit fails with Conversion, naming the column.
QVariant toStorage(ColumnKind kind, const Param& p, const QString& column);

// A stored value (never Null) of a column of the given kind, read as text,
// an amount (rounded once to `decimals`, StoredAmount.h), a whole number or
// a real number.
QString shownText(ColumnKind kind, const QVariant& stored);
Money storedMoney(ColumnKind kind, const QVariant& stored, int decimals = 4);
qint64 storedInt(ColumnKind kind, const QVariant& stored);
double storedReal(ColumnKind kind, const QVariant& stored);
// A stored date, ISO or as typed (never Null).
QDate storedDate(const QVariant& stored);

}  // namespace Engine
