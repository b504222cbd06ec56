#include "Keys.h"

namespace {
QString quoted(const QString& n) {
  QString q = n;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}
// "CADA", or "alias.CADA" for a table of an attached file.
QString ident(const QString& n) {
  const int dot = n.indexOf(QLatin1Char('.'));
  if (dot < 0) return quoted(n);
  return quoted(n.left(dot)) + QLatin1Char('.') + quoted(n.mid(dot + 1));
}
}  // namespace

namespace Keys {

QString format(qint64 number, int width) {
  return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

QString numberOrder(const QString& column) {
  // The cast keeps the column's text collation, which would hide an index
  // on the number (its order is binary) and turn the read into a walk.
  return QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(ident(column));
}

std::optional<qint64> highest(const Database& db, const QString& table, const QString& column) {
  const QString c = ident(column);
  // Walked down the number's index where the table has one, so the first
  // key of plain digits met is the highest; keys of other text, and numbers
  // too long to count, are passed over on the way. The unary plus keeps an
  // index on the key's length (the customers' step) from being taken instead.
  const QVariant top = db.scalar(QStringLiteral("SELECT CAST(%1 AS INTEGER) FROM %2 "
                                                "WHERE %1 <> '' AND +length(%1) <= 18 AND %1 NOT GLOB '*[^0-9]*' "
                                                "ORDER BY %3 DESC LIMIT 1")
                                     .arg(c, ident(table), numberOrder(column)));
  if (!top.isValid()) return std::nullopt;
  return top.toLongLong();
}

QString next(const Database& db, const QString& table, const QString& column, int width) {
  const std::optional<qint64> top = highest(db, table, column);
  return format(top ? *top + 1 : 1, width);
}

bool exists(const Database& db, const QString& table, const QString& column, const QString& key) {
  return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(ident(table), ident(column)), {key})
      .isValid();
}

}  // namespace Keys
