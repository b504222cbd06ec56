/*
 * Reads the table through the data layer in rowid order and flattens each row to one text, so that
 * tests compare plain string lists and still tell Null from empty.
 */
#include "TableRows.h"

#include "shell/data/Database.h"

namespace testdata {

QStringList rows(const QString& file, const QString& table, const QStringList& cols) {
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    QStringList r;
    for (const QString& c : cols) r << (rs[c].isNull() ? QStringLiteral("<null>") : rs[c].text());
    out << r.join(QLatin1Char('|'));
  }
  return out;
}

}  // namespace testdata
