#include "StoredAmount.h"

#include <QStringList>

#include <sqlite3.h>

#include <cmath>

namespace StoredAmount {

namespace {

constexpr qint64 kSplit = 1000000000;

// Ten to the n.
qint64 power(int n) {
  qint64 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

int clamped(int decimals) { return decimals < 0 ? 0 : decimals > 4 ? 4 : decimals; }

// A count of ten-thousandths rounded to `decimals`, half away from zero;
// zero past an amount, rounded or not. Every row a sum reads comes here.
Money integer(qint64 raw, int decimals) {
  static constexpr qint64 kUnits[] = {10000, 1000, 100, 10, 1};
  const qint64 unit = kUnits[decimals], half = unit / 2;
  if (raw < -(Money::kMaxRaw - half) || raw > Money::kMaxRaw - half) return Money();
  return Money::fromRaw(unit == 1 ? raw : (raw + (raw < 0 ? -half : half)) / unit * unit);
}

// Reais rounded to `decimals` as the engine does it in `of`: the figure
// times ten to the decimals, half a unit added away from zero, the rest
// cut off, in double precision step for step.
Money real(double reais, int decimals) {
  const double x = reais * double(power(decimals));
  if (!(std::fabs(x) < double(power(14 + decimals)))) return Money();
  const qint64 n = static_cast<qint64>(x + (x < 0 ? -0.5 : 0.5));
  return Money::fromRaw(n * power(4 - decimals));
}

// The engine's list of the blanks Money::parse trims.
QString blanksSql() {
  QStringList codes;
  for (const QChar c : Money::blanks()) codes << QString::number(c.unicode());
  return QStringLiteral("char(%1)").arg(codes.join(QStringLiteral(", ")));
}

// Each step below is a subquery of one row that names what the next step
// reads. The offset keeps the engine from merging it into the next one,
// which would write each name out as its whole expression wherever it is
// read: a statement of thousands of copies, slow to prepare and to run.
const QString kOnce = QStringLiteral(" LIMIT 1 OFFSET 0");

// Money::parse of the text `t`, step by step.
QString textOf(const QString& t, int decimals) {
  const QString d = QString::number(decimals);
  // The text without its blanks, "R$" and spaces.
  const QString blanked =
      QStringLiteral("SELECT replace(replace(trim(%1, %2), 'R$', ''), ' ', '') AS _s%3").arg(t, blanksSql(), kOnce);
  // Its sign, leading or trailing, and the figure without it.
  const QString signed_ = QStringLiteral(
      "SELECT CASE WHEN substr(_s, 1, 1) IN ('-', '+') THEN substr(_s, 2) "
      "WHEN substr(_s, -1) = '-' THEN substr(_s, 1, length(_s) - 1) ELSE _s END AS _b, "
      "substr(_s, 1, 1) = '-' OR (substr(_s, 1, 1) <> '+' AND substr(_s, -1) = '-') AS _neg FROM (%1)%2")
                              .arg(blanked, kOnce);
  // Whether the figure is thousands grouped by full stops alone, as
  // "1.234" or "12.345.678": one to three digits, then groups of a full
  // stop and three digits (the pattern built for as many groups as it has
  // full stops).
  const QString dots = QStringLiteral("(length(_b) - length(replace(_b, '.', '')))");
  const QString first = QStringLiteral("(length(_b) - 4 * %1)").arg(dots);
  const QString grouped =
      QStringLiteral("SELECT _b, _neg, %1 >= 1 AND %2 BETWEEN 1 AND 3 AND "
                     "_b GLOB substr('[0-9][0-9][0-9]', 1, 5 * %2) || replace(hex(zeroblob(%1)), '00', '.[0-9][0-9][0-9]') "
                     "AS _g FROM (%3)%4")
          .arg(dots, first, signed_, kOnce);
  // The integer and the decimal digits: split at the one comma; else
  // grouped; else at the one full stop; else all integer.
  const QString comma = QStringLiteral("instr(_b, ',')"), stop = QStringLiteral("instr(_b, '.')");
  const QString parts =
      QStringLiteral(
          "SELECT _neg, "
          "CASE WHEN %1 > 0 THEN replace(substr(_b, 1, %1 - 1), '.', '') WHEN _g THEN replace(_b, '.', '') "
          "WHEN %2 > 0 THEN substr(_b, 1, %2 - 1) ELSE _b END AS _i, "
          "CASE WHEN %1 > 0 THEN substr(_b, %1 + 1) WHEN _g THEN '' WHEN %2 > 0 THEN substr(_b, %2 + 1) ELSE '' END AS _f, "
          "CASE WHEN %1 > 0 THEN instr(substr(_b, %1 + 1), ',') = 0 WHEN _g THEN 1 "
          "WHEN %2 > 0 THEN instr(substr(_b, %2 + 1), '.') = 0 ELSE 1 END AS _one FROM (%3)%4")
          .arg(comma, stop, grouped, kOnce);
  // Digits 0 to 9 only, fourteen integer ones at most; the decimals kept,
  // the first one past them rounding half away from zero.
  const QString figure =
      QStringLiteral(
          "SELECT _neg, _one AND NOT (_i = '' AND _f = '') AND _i NOT GLOB '*[^0-9]*' AND _f NOT GLOB '*[^0-9]*' "
          "AND length(ltrim(_i, '0')) <= %1 AS _ok, "
          "(CAST(ltrim(_i, '0') AS INTEGER) * %2 + CAST(substr(_f || '0000', 1, %3) AS INTEGER) "
          "+ (substr(_f, %3 + 1, 1) >= '5')) * %4 AS _v FROM (%5)%6")
          .arg(QString::number(Money::kMaxDigits), QString::number(power(decimals)), d,
               QString::number(power(4 - decimals)), parts, kOnce);
  return QStringLiteral("(SELECT CASE WHEN _ok AND _v <= %1 THEN CASE WHEN _neg THEN -_v ELSE _v END ELSE 0 END FROM (%2))")
      .arg(QString::number(Money::kMaxRaw), figure);
}

}  // namespace

Money readCount(qint64 stored, int decimals) { return integer(stored, clamped(decimals)); }

Money read(const QVariant& v, int decimals) {
  decimals = clamped(decimals);
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return integer(v.toLongLong(), decimals);
    case QMetaType::Double: return real(v.toDouble(), decimals);
    case QMetaType::QString: return Money::parse(v.toString(), decimals).value_or(Money());
    default: return Money();
  }
}

namespace {
// The rule's branches for a count and for a real, in SQL.
struct Branches {
  QString count, real;
};
Branches branches(const QString& x, int decimals) {
  decimals = clamped(decimals);
  const qint64 unit = power(4 - decimals);
  const QString scale = QString::number(power(decimals));
  // A count within the amounts that still are amounts once rounded.
  const QString bound = QString::number(Money::kMaxRaw - unit / 2);
  const QString asInteger =
      unit == 1 ? QStringLiteral("CASE WHEN %1 BETWEEN -%2 AND %2 THEN %1 ELSE 0 END").arg(x, bound)
                : QStringLiteral("CASE WHEN %1 BETWEEN -%2 AND %2 THEN (%1 + CASE WHEN %1 < 0 THEN -%3 ELSE %3 END) / %4 * %4 "
                                 "ELSE 0 END")
                      .arg(x, bound, QString::number(unit / 2), QString::number(unit));
  const QString x10 = QStringLiteral("(%1 * %2.0)").arg(x, scale);
  const QString asReal =
      QStringLiteral("CASE WHEN abs(%1) < %2.0 THEN CAST(%1 + CASE WHEN %1 < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * %3 "
                     "ELSE 0 END")
          .arg(x10, QString::number(power(14 + decimals)), QString::number(unit));
  return {asInteger, asReal};
}

// stored_amount(x, decimals): read() of a stored value, on the engine's
// side. One call a row costs about what the engine's own sum() of the
// column does, where the rule written out in SQL doubled a long sum.
void storedAmount(sqlite3_context* context, int, sqlite3_value** args) {
  const int decimals = clamped(sqlite3_value_int(args[1]));
  sqlite3_value* v = args[0];
  Money m;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: m = integer(sqlite3_value_int64(v), decimals); break;
    case SQLITE_FLOAT: m = real(sqlite3_value_double(v), decimals); break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      m = Money::parse(QString::fromUtf8(text, sqlite3_value_bytes(v)), decimals).value_or(Money());
      break;
    }
    default: break;
  }
  sqlite3_result_int64(context, m.raw());
}
}  // namespace

void install(sqlite3* db) {
  // Direct only: a trigger or view of a file never calls it, so every file
  // stays plain SQLite for any other tool.
  sqlite3_create_function(db, "stored_amount", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                          storedAmount, nullptr, nullptr);
}

QString of(const QString& x, int decimals) {
  return QStringLiteral("stored_amount(%1, %2)").arg(x, QString::number(clamped(decimals)));
}

QString portable(const QString& x, int decimals) {
  const Branches b = branches(x, decimals);
  return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %2 WHEN 'real' THEN %3 WHEN 'text' THEN %4 ELSE 0 END)")
      .arg(x, b.count, b.real, textOf(x, clamped(decimals)));
}

QString ofNumber(const QString& x, int decimals) {
  const Branches b = branches(x, decimals);
  return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %2 WHEN 'real' THEN %3 ELSE 0 END)").arg(x, b.count, b.real);
}

QString sum(const QString& amount) { return QStringLiteral("coalesce(sum(%1), 0)").arg(amount); }

QString rows(const QString& select) { return QStringLiteral("(%1 LIMIT -1 OFFSET 0)").arg(select); }

Money total(RecordSet& rs, int column) {
  const auto m = Money::fromWide(rs[column].value().toLongLong());
  if (!m) throw Money::Overflow();
  return *m;
}

QString summed(const QString& amount) {
  // The product overflows into a real, where a sum() of the whole would
  // fail the statement.
  return QStringLiteral("coalesce(sum(%1 / %2), 0) * %2 + coalesce(sum(%1 % %2), 0)").arg(amount, QString::number(kSplit));
}

}  // namespace StoredAmount
