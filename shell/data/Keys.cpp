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

QString keyNumber(const QString& column) {
  const QString c = ident(column);
  // Built of the engine's own functions alone, so any tool that writes the
  // file keeps the index; the collation of its result is binary, as the
  // index's.
  return QStringLiteral("(CASE WHEN length(%1) NOT BETWEEN 1 AND 18 OR %1 GLOB '*[^0-9]*' THEN NULL "
                        "ELSE CAST(%1 AS INTEGER) END)")
      .arg(c);
}

std::optional<qint64> numberOf(const QString& key) {
  if (key.isEmpty() || key.size() > 18) return std::nullopt;
  qint64 n = 0;
  for (const QChar c : key) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

RecordSet step(const Database& db, const QString& table, const QString& column, Step step, const QString& key,
               const QString& select) {
  const QString k = keyNumber(column);
  const QString c = ident(column);
  const QString head = QStringLiteral("SELECT %1 FROM %2 ").arg(select, ident(table));
  const QString up = QStringLiteral(" ORDER BY %1, %2 LIMIT 1").arg(k, c);
  const QString down = QStringLiteral(" ORDER BY %1 DESC, %2 DESC LIMIT 1").arg(k, c);
  const auto run = [&](const QString& where, const QString& order, const Params& p) {
    return db.OpenRecordset(head + where + order, p);
  };
  const std::optional<qint64> n = numberOf(key);
  switch (step) {
    case Step::First:
      return run(QString(), up, {});
    case Step::Last:
      return run(QString(), down, {});
    case Step::Next: {
      // From a number: past it, or at it and past its text, as a range on
      // the number. From any other key: the next such key (from the Null
      // key, the first text, the empty one included), else the first
      // number.
      if (n)
        return run(QStringLiteral("WHERE %1 >= ?1 AND (%1 > ?1 OR %2 > ?2)").arg(k, c), up, {*n, key});
      RecordSet rs = key.isNull() ? run(QStringLiteral("WHERE %1 IS NULL AND %2 IS NOT NULL").arg(k, c), up, {})
                                  : run(QStringLiteral("WHERE %1 IS NULL AND %2 > ?").arg(k, c), up, {key});
      if (!rs.isEOF()) return rs;
      return run(QStringLiteral("WHERE %1 >= 0").arg(k), up, {});
    }
    case Step::Previous: {
      // From a key that is no number: the text before it, else from a text
      // the Null key (nothing compares below a Null key, which comes
      // first).
      if (!n) {
        RecordSet rs =
            run(QStringLiteral("WHERE %1 IS NULL AND %2 < ?").arg(k, c), down, {key.isNull() ? Param() : Param(key)});
        if (!rs.isEOF() || key.isNull()) return rs;
        return run(QStringLiteral("WHERE %1 IS NULL AND %2 IS NULL").arg(k, c), down, {});
      }
      RecordSet rs = run(QStringLiteral("WHERE %1 <= ?1 AND (%1 < ?1 OR %2 < ?2)").arg(k, c), down, {*n, key});
      if (!rs.isEOF()) return rs;
      return run(QStringLiteral("WHERE %1 IS NULL").arg(k), down, {});
    }
  }
  return run(QStringLiteral("WHERE 0"), QString(), {});
}

NoKeyLeft::NoKeyLeft()
    : DbError(DbError::Other,
              QStringLiteral("Operação não realizada. Não há número livre para um novo registro: o último número "
                             "possível (%1) já foi usado.")
                  .arg(kLastNumber)) {}

QString next(const Database& db, const QString& table, const QString& column, int width) {
  // The top of the key index: one keyed read, whatever keys that are no
  // numbers, or numbers too long to count, the table holds.
  const QString k = keyNumber(column);
  const QVariant top =
      db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= 0 ORDER BY %1 DESC LIMIT 1").arg(k, ident(table)));
  return top.isValid() ? after(top.toLongLong(), width) : format(1, width);
}

QString after(qint64 number, int width) {
  // One more would count as text: the top again for next(), proposed over
  // and over, twice over where a table takes a key twice.
  if (number >= kLastNumber) throw NoKeyLeft();
  return format(number + 1, width);
}

bool exists(const Database& db, const QString& table, const QString& column, const QString& key, Match match) {
  const QString c = ident(column);
  // The engine's equality finds the rows by the index, the binary one keeps
  // the exact key.
  const QString where = match == Match::Exact ? QStringLiteral("%1 = ?1 AND %1 = ?1 COLLATE BINARY").arg(c)
                                              : QStringLiteral("%1 = ?").arg(c);
  return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(ident(table), where), {key}).isValid();
}

}  // namespace Keys
