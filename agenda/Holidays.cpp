/*
 * Keeps the holiday table through single SQL statements, opening the database anew in each query,
 * so no handle or state is carried from one call to the next. The functions that take a key pass
 * it on as it comes; a caller that wants only real days checks it with isDayMonth first.
 */
#include "Holidays.h"

#include "shell/data/Database.h"

#include <QDate>

namespace Holidays {

namespace {
Database open() { return Database::OpenDatabase(kFile); }
}  // namespace

bool isDayMonth(const QString& ddmm) {
  if (ddmm.size() != 4) return false;
  for (QChar c : ddmm)
    if (!c.isDigit()) return false;
  // A leap year, so that 29 February counts.
  return QDate(2000, ddmm.mid(2, 2).toInt(), ddmm.left(2).toInt()).isValid();
}

std::vector<std::pair<QString, QString>> all() {
  // Keys begin with the day, so sorting on A1 alone would put 0103 (1 March) before 0201 (2
  // January).
  RecordSet rs = open().OpenRecordset(
      QStringLiteral("SELECT A1, A2 FROM AGE ORDER BY substr(A1, 3, 2), substr(A1, 1, 2), A2"));
  std::vector<std::pair<QString, QString>> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.emplace_back(rs["A1"].text(), rs["A2"].text());
  return out;
}

std::optional<QString> find(const QString& ddmm) {
  const QVariant v = open().scalar(QStringLiteral("SELECT A2 FROM AGE WHERE A1 = ?"), {ddmm});
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString();
}

bool add(const QString& ddmm, const QString& description) {
  Database db = open();
  // The check and the insert share one transaction, and the early return leaves before any write.
  Transaction t(db);
  if (!db.scalar(QStringLiteral("SELECT 1 FROM AGE WHERE A1 = ?"), {ddmm}).isNull()) return false;
  db.Execute(QStringLiteral("INSERT INTO AGE (A1, A2) VALUES (?, ?)"), {ddmm, description});
  t.commit();
  return true;
}

bool remove(const QString& ddmm, const QString& description) {
  return open().Execute(QStringLiteral("DELETE FROM AGE WHERE A1 = ? AND A2 = ?"), {ddmm, description}) > 0;
}

}  // namespace Holidays
