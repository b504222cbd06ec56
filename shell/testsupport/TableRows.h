#pragma once
// What a table of a data file holds, for tests to compare: one text per row,
// in stored order, the named columns joined by "|" and a Null as "<null>".
#include <QString>
#include <QStringList>

namespace testdata {

QStringList rows(const QString& file, const QString& table, const QStringList& cols);
// The table CADA, as the ledgers and the cash book name theirs.
inline QStringList rows(const QString& file, const QStringList& cols) { return rows(file, QStringLiteral("CADA"), cols); }

}  // namespace testdata
