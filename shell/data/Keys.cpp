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

QString next(const Database& db, const QString& table, const QString& column, int width) {
  const QString c = ident(column);
  const QVariant top = db.scalar(
      QStringLiteral("SELECT max(keynum(%1)) FROM %2").arg(c, ident(table)));
  if (!top.isValid()) return format(1, width);
  return format(top.toLongLong() + 1, width);
}

bool exists(const Database& db, const QString& table, const QString& column, const QString& key) {
  return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(ident(table), ident(column)), {key})
      .isValid();
}

}  // namespace Keys
