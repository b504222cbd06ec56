/*
 * Collects the services of a period with their totals in one pass over the rows, and separately
 * refills the report feed from lines the caller supplies as text.
 */
#include "PeriodData.h"

#include "shell/data/Database.h"
#include "shell/data/Feeds.h"

namespace PeriodData {

Listing list(const QDate& first, const QDate& last) {
  Listing out;
  // An invalid date or a reversed period gives an empty listing with no database opened.
  if (!first.isValid() || !last.isValid() || first > last) return out;
  Database db = Database::OpenDatabase(QStringLiteral("LACADOR.Mdb"));
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT A1, a6, codigo, A55, A58 FROM LACADOR WHERE A1 >= ? AND A1 <= ? ORDER BY A1, rowid"),
      {first, last});
  for (; !rs.isEOF(); rs.MoveNext()) {
    Line l;
    l.date = rs["A1"].text();
    l.customer = rs["a6"].text();
    l.number = rs["codigo"].text();
    // An unset amount keeps its text empty and adds nothing to the total, so it stays distinct
    // from a stored zero.
    if (!rs["A55"].isNull()) {
      l.value = rs["A55"].money().format();
      out.value += rs["A55"].money();
    }
    if (!rs["A58"].isNull()) {
      l.icms = rs["A58"].money().format();
      out.icms += rs["A58"].money();
    }
    out.lines.push_back(l);
  }
  return out;
}

void writeFeed(const std::vector<QStringList>& lines) {
  Database db = Feeds::open(QStringLiteral("bupe.Mdb"));
  // Deleting and refilling share a transaction, so a failed insert does not leave a half-filled
  // feed.
  Transaction t(db);
  db.Execute(QStringLiteral("DELETE FROM bupe"));
  // value(i) yields an empty text for a missing entry, so a short line still fills all five
  // columns.
  for (const QStringList& l : lines)
    db.Execute(QStringLiteral("INSERT INTO bupe (b1, b2, b4, b5, b6) VALUES (?, ?, ?, ?, ?)"),
               {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)});
  t.commit();
}

}  // namespace PeriodData
