#include "CashData.h"

#include "shell/data/Keys.h"

namespace CashData {

QString nextKey(const Database& db, const QString& schema) {
  return Keys::next(db, schema + QStringLiteral(".CADA"), QStringLiteral("CODIGO"), 7);
}

QString add(const Database& db, const Entry& e, const QString& schema) {
  const QString key = nextKey(db, schema);
  db.Execute(QStringLiteral("INSERT INTO %1.CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(schema),
             {key, e.date, e.operation, e.document, e.type, e.value, e.history, e.plan, e.name});
  return key;
}

QStringList revenueItems() {
  Database db = Database::OpenDatabase(QStringLiteral("rec.Mdb"));
  QStringList items;
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT R1, R3 FROM REC ORDER BY R1"));
  for (; !rs.isEOF(); rs.MoveNext()) items << QStringLiteral(">") + rs["R1"].text() + QStringLiteral("-") + rs["R3"].text();
  return items;
}

}  // namespace CashData
