/*
 * Converts dates between typed text, QDate and stored ISO text. The typed forms all go through
 * parse, which reports failure as an invalid QDate rather than an error. The functions that write
 * text turn that into an empty string, so callers test for emptiness.
 */
#include "Dates.h"

#include "Clock.h"

namespace Dates {

QString formatDigits(const QString& digits, const QString& pattern) {
  if (digits.isEmpty()) return QString();
  // Digit places are filled from the right, as a number format does: a '0'
  // with no digit left shows a zero, a '#' shows nothing, literals stay.
  QString out;
  int di = digits.size() - 1;
  for (int i = pattern.size() - 1; i >= 0; --i) {
    const QChar p = pattern[i];
    if (p == QLatin1Char('0') || p == QLatin1Char('#')) {
      if (di >= 0) out.prepend(digits[di--]);
      else if (p == QLatin1Char('0')) out.prepend(QLatin1Char('0'));
    } else {
      out.prepend(p);
    }
  }
  // Digits beyond the pattern's places are kept in front: "123456789" over "00/00/0000" gives
  // "123/45/6789".
  if (di >= 0) out.prepend(digits.left(di + 1));
  return out;
}

QDate parse(const QString& input) {
  QString t = input.trimmed();
  // Eight characters may also be "6/1/2023", which must fall through to the split below.
  if (t.size() == 8) {
    bool allDigits = true;
    for (QChar c : t) if (!c.isDigit()) allDigits = false;
    if (allDigits) {
      return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    }
  }
  const QStringList parts = t.split(QLatin1Char('/'));
  if (parts.size() != 3) return QDate();
  bool ok1, ok2, ok3;
  int d = parts[0].trimmed().toInt(&ok1);
  int m = parts[1].trimmed().toInt(&ok2);
  int y = parts[2].trimmed().toInt(&ok3);
  // A two-digit year is refused, so "16/12/23" never becomes the year 23.
  if (!ok1 || !ok2 || !ok3 || parts[2].trimmed().size() != 4) return QDate();
  return QDate(y, m, d);
}

bool isValid(const QString& text) { return parse(text).isValid(); }

QString toText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString todayText() { return toText(Clock::today()); }

QDate typed(const QString& digits) {
  if (digits.size() != 8) return QDate();
  // parse alone would also accept "6/1/2023", eight characters long.
  for (QChar c : digits) if (!c.isDigit()) return QDate();
  return parse(digits);
}

QString toIso(const QDate& d) {
  return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QDate fromIso(const QString& iso) { return QDate::fromString(iso.left(10), Qt::ISODate); }

// Empty text means today; "16122023" gains its slashes, then comes out month first as
// "12/16/2023".
QString DataSQL(const QString& text) {
  QDate d;
  if (text.isEmpty()) d = Clock::today();
  else if (text.size() == 8) d = parse(formatDigits(text, QStringLiteral("00/00/0000")));
  else if (text.size() == 10) d = parse(text);
  else return QString();
  return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace Dates
