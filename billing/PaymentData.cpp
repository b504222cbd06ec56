/*
 * Keeps the payment methods in table A1, whose name column is also called A1; each call opens the
 * database for itself. Methods pass in and out as Rows holding the columns of kColumns.
 */
#include "PaymentData.h"

#include "shell/data/Database.h"

namespace PaymentData {

namespace {
const QString kFile = QStringLiteral("C11.Mdb");
// The INSERT in add spells out these columns in this same order, so the two have to change
// together.
const QStringList kColumns = {"A1", "a2", "a3", "a4", "a5", "a6", "a7"};
}  // namespace

QStringList names() {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1"));
  return rs.column(QStringLiteral("A1"));
}

std::optional<Row> find(const QString& name) {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM A1 WHERE A1 = ? ORDER BY rowid LIMIT 1"), {name});
  if (rs.isEOF()) return std::nullopt;
  Row r;
  for (const QString& c : kColumns) r.set(c, rs[c].text());
  return r;
}

bool add(const Row& method) {
  Database db = Database::OpenDatabase(kFile);
  Transaction t(db);
  // The test and the insert share one transaction. A name already stored leaves before the commit,
  // with nothing written.
  if (!db.scalar(QStringLiteral("SELECT 1 FROM A1 WHERE A1 = ?"), {method["A1"]}).isNull()) return false;
  Params p;
  for (const QString& c : kColumns) p.emplace_back(method[c]);
  db.Execute(QStringLiteral("INSERT INTO A1 (A1, a2, a3, a4, a5, a6, a7) VALUES (?, ?, ?, ?, ?, ?, ?)"), p);
  t.commit();
  return true;
}

bool remove(const QString& name) {
  Database db = Database::OpenDatabase(kFile);
  // If several rows share the name, only the one with the lowest rowid goes, which is the row find
  // returns.
  return db.Execute(QStringLiteral("DELETE FROM A1 WHERE rowid = (SELECT min(rowid) FROM A1 WHERE A1 = ?)"),
                    {name}) > 0;
}

}  // namespace PaymentData
