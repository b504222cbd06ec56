#include "ContractData.h"

#include "shell/data/Database.h"

namespace ContractData {

Listing list(Filter filter, const QString& value) {
  Database db = Database::OpenDatabase(QStringLiteral("CONTRA.Mdb"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT C1, C2, C4, C5, C6, C9 FROM CONTRA ORDER BY C4, rowid"));
  Listing out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    // The filter compares in the program, exactly: the engine's own
    // comparison would also take other cases and accents.
    if (filter == Filter::Customer && rs["C1"].text() != value) continue;
    if (filter == Filter::Serial && rs["C9"].text() != value) continue;
    Line l;
    l.due = rs["C4"].text();
    l.contract = rs["C2"].text();
    l.day = rs["C5"].text();
    if (!rs["C6"].isNull()) {
      const Money m = rs["C6"].money();
      l.value = m.format();
      out.total += m;
    }
    l.customer = rs["C1"].text();
    out.lines.push_back(l);
  }
  return out;
}

}  // namespace ContractData
