/*
 * Reads and writes the single row of C15 that comes first by NOME. record() loads it column by
 * column into a Row, which recordOf() turns into named members for details(). store() finds the
 * row again by the same order and writes back only what differs from the loaded copy, or inserts a
 * row when the table is empty.
 */
#include "Company.h"

namespace Company {

namespace {

const QString kFile = QStringLiteral("C15.Mdb");
// The one order every reader uses; rowid settles equal names.
const QString kFirst = QStringLiteral("ORDER BY NOME, rowid LIMIT 1");

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The table's own spelling of a column, or an error for one it lacks: the
// column names go into the statement's text, so only the table's own do.
QString columnOf(const QStringList& columns, const QString& name) {
  for (const QString& c : columns)
    if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
  throw DbError(DbError::Other, QStringLiteral("C15 não tem a coluna %1").arg(name));
}

}  // namespace

Row record() {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM C15 ") + kFirst);
  Row row;
  if (!rs.isEOF())
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const Field f = rs[i];
      // Null is kept apart from empty text so that store() can tell a change from one to the
      // other.
      if (f.isNull()) row.setNull(rs.fieldName(i));
      else row.set(rs.fieldName(i), f.text());
    }
  rs.Close();
  db.Close();
  return row;
}

Record recordOf(const Row& r) {
  Record c;
  c.name = r[QStringLiteral("NOME")];
  c.phone = r[QStringLiteral("FONE")];
  c.fax = r[QStringLiteral("FAX")];
  c.street = r[QStringLiteral("END")];
  c.complement = r[QStringLiteral("COMP")];
  c.district = r[QStringLiteral("BAIRRO")];
  c.city = r[QStringLiteral("CIDADE")];
  c.state = r[QStringLiteral("UF")];
  c.email = r[QStringLiteral("EMAIL")];
  c.cep = r[QStringLiteral("CEP")];
  c.cnpj = r[QStringLiteral("CNPJ")];
  return c;
}

std::optional<Record> details() {
  const Row r = record();
  // An empty Row is how record() reports a table without rows.
  if (r.isEmpty()) return std::nullopt;
  return recordOf(r);
}

void store(const Row& now, const Row& before) {
  Database db = Database::OpenDatabase(kFile);
  const QStringList columns = db.columns(QStringLiteral("C15"));
  Transaction tx(db);
  // Read inside the transaction and before the update, since a new NOME could change which row
  // comes first.
  const QVariant rowid = db.scalar(QStringLiteral("SELECT rowid FROM C15 ") + kFirst);
  QStringList names;
  Params values;
  for (const QString& c : now.columns()) {
    // The Null flags are compared as well as the texts, because a Null and an empty text may read
    // alike. Without a row, no column is skipped.
    if (rowid.isValid() && before.has(c) && before[c] == now[c] && before.isNull(c) == now.isNull(c)) continue;
    names << quoted(columnOf(columns, c));
    values.push_back(now.isNull(c) ? Param() : Param(now[c]));
  }
  // An UPDATE with an empty SET list would be a syntax error.
  if (names.isEmpty()) return;
  if (rowid.isValid()) {
    // The rowid goes last to match the final mark: changing NOME and FAX gives SET "NOME" = ?,
    // "FAX" = ? WHERE rowid = ?.
    values.push_back(Param(rowid.toLongLong()));
    db.Execute(QStringLiteral("UPDATE C15 SET %1 = ? WHERE rowid = ?").arg(names.join(QStringLiteral(" = ?, "))),
               values);
  } else {
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    db.Execute(QStringLiteral("INSERT INTO C15 (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks), values);
  }
  tx.commit();
  db.Close();
}

}  // namespace Company
