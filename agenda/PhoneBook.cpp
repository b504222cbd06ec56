/*
 * Turns table records into Row objects and back, with SQL built from one column list, so that
 * queries and the reading of a record agree on names. A search binds the typed text as an escaped
 * LIKE pattern, and saving tries an update before it inserts. Each query opens the database
 * itself; only the constant column list stays between calls.
 */
#include "PhoneBook.h"

#include "shell/data/Database.h"
#include "shell/data/Keys.h"

namespace PhoneBook {

namespace {

Database open() { return Database::OpenDatabase(kFile); }

Row current(RecordSet& rs) {
  Row r;
  for (const QString& c : columns()) {
    Field f = rs[c];
    // A null column becomes an empty string, so callers get text for every column.
    r.set(c, f.isNull() ? QString() : f.text());
  }
  return r;
}

// A LIKE prefix pattern in which every character typed stands for itself.
QString prefixPattern(const QString& typed) {
  QString p;
  for (QChar c : typed) {
    // The backslash is escaped too, as it is the escape character the query names: 5_a gives 5\_a%
    // as the pattern.
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) p += QLatin1Char('\\');
    p += c;
  }
  return p + QLatin1Char('%');
}

}  // namespace

const QStringList& columns() {
  static const QStringList c = [] {
    QStringList l{QStringLiteral("ID")};
    for (int i = 1; i <= 16; ++i) l << QStringLiteral("A%1").arg(i);
    return l;
  }();
  return c;
}

std::vector<Row> search(By by, const QString& prefix) {
  const QString col = by == By::Name ? QStringLiteral("A1") : by == By::Nickname ? QStringLiteral("A2")
                                                                                  : QStringLiteral("A5");
  QString sql = QStringLiteral("SELECT %1 FROM telefone").arg(columns().join(QStringLiteral(", ")));
  Params params;
  if (!prefix.isEmpty()) {
    // Only the column name, one of three constants, goes into the SQL text; the typed prefix is
    // bound.
    sql += QStringLiteral(" WHERE %1 LIKE ? ESCAPE '\\'").arg(col);
    params.push_back(prefixPattern(prefix));
  }
  sql += QStringLiteral(" ORDER BY %1, ID").arg(col);
  RecordSet rs = open().OpenRecordset(sql, params);
  std::vector<Row> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(current(rs));
  return out;
}

QString nextId() { return Keys::next(open(), QStringLiteral("telefone"), QStringLiteral("ID"), 6); }

std::optional<Row> byId(const QString& id) {
  RecordSet rs = open().OpenRecordset(
      QStringLiteral("SELECT %1 FROM telefone WHERE ID = ?").arg(columns().join(QStringLiteral(", "))), {id});
  if (rs.isEOF()) return std::nullopt;
  return current(rs);
}

void save(const Row& r) {
  Database db = open();
  Transaction t(db);
  // Values must follow the placeholders: A1 to A16 for SET, then the ID for WHERE.
  Params p;
  for (int i = 1; i <= 16; ++i) p.push_back(r[QStringLiteral("A%1").arg(i)]);
  p.push_back(r["ID"]);
  QStringList sets;
  for (int i = 1; i <= 16; ++i) sets << QStringLiteral("A%1 = ?").arg(i);
  if (db.Execute(QStringLiteral("UPDATE telefone SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))), p) == 0) {
    // The ID goes first in the insert.
    p.insert(p.begin(), p.back());
    // The ID now stands at both ends; dropping the last leaves 17 values for 17 columns.
    p.pop_back();
    QStringList places;
    for (int i = 0; i < columns().size(); ++i) places << QStringLiteral("?");
    db.Execute(QStringLiteral("INSERT INTO telefone (%1) VALUES (%2)")
                   .arg(columns().join(QStringLiteral(", ")), places.join(QStringLiteral(", "))),
               p);
  }
  t.commit();
}

bool remove(const QString& id) {
  return open().Execute(QStringLiteral("DELETE FROM telefone WHERE ID = ?"), {id}) > 0;
}

}  // namespace PhoneBook
