#include "Money.h"

#include <QRegularExpression>

namespace {

int64_t divRound(__int128 num, __int128 den) {
  if (den == 0) return 0;
  bool neg = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  __int128 q = num / den;
  __int128 r = num % den;
  if (r * 2 >= den) ++q;
  return static_cast<int64_t>(neg ? -q : q);
}

}  // namespace

std::optional<Money> Money::parse(const QString& input) {
  QString t = input.trimmed();
  t.remove(QStringLiteral("R$"));
  t.remove(QLatin1Char(' '));
  if (t.isEmpty()) return std::nullopt;
  bool neg = false;
  if (t.startsWith(QLatin1Char('-'))) { neg = true; t.remove(0, 1); }
  else if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
  else if (t.endsWith(QLatin1Char('-'))) { neg = true; t.chop(1); }

  QString intPart, fracPart;
  int comma = t.lastIndexOf(QLatin1Char(','));
  if (comma >= 0) {
    intPart = t.left(comma);
    fracPart = t.mid(comma + 1);
    if (intPart.contains(QLatin1Char(','))) return std::nullopt;
    intPart.remove(QLatin1Char('.'));
  } else if (t.contains(QLatin1Char('.'))) {
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    if (grouped.match(t).hasMatch()) {
      intPart = t;
      intPart.remove(QLatin1Char('.'));
    } else {
      int dot = t.lastIndexOf(QLatin1Char('.'));
      intPart = t.left(dot);
      fracPart = t.mid(dot + 1);
      if (intPart.contains(QLatin1Char('.'))) return std::nullopt;
    }
  } else {
    intPart = t;
  }
  if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
  for (QChar c : intPart) if (!c.isDigit()) return std::nullopt;
  for (QChar c : fracPart) if (!c.isDigit()) return std::nullopt;
  if (intPart.size() > 14) return std::nullopt;

  __int128 value = intPart.isEmpty() ? 0 : intPart.toLongLong();
  value *= kScale;
  // Keep four decimals; a fifth and further round half away from zero.
  __int128 frac = 0;
  int digits = 0;
  for (QChar c : fracPart) {
    if (digits < 4) { frac = frac * 10 + c.digitValue(); ++digits; }
    else {
      if (digits == 4 && c.digitValue() >= 5) frac += 1;
      break;
    }
  }
  while (digits < 4) { frac *= 10; ++digits; }
  value += frac;
  return fromRaw(static_cast<int64_t>(neg ? -value : value));
}

Money Money::parseOrZero(const QString& text) {
  auto m = parse(text);
  return m ? *m : Money();
}

Money Money::roundedToCents() const { return fromRaw(divRound(raw_, 100) * 100); }

Money Money::operator*(Money o) const {
  return fromRaw(divRound(static_cast<__int128>(raw_) * o.raw_, kScale));
}

Money Money::operator/(Money o) const {
  if (o.raw_ == 0) return Money();
  return fromRaw(divRound(static_cast<__int128>(raw_) * kScale, o.raw_));
}

Money Money::operator/(int64_t n) const {
  if (n == 0) return Money();
  return fromRaw(divRound(raw_, n));
}

QString Money::format(int decimals, bool thousands) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  int64_t scaled = divRound(raw_, unit);  // value in 10^-decimals
  bool neg = scaled < 0;
  uint64_t a = neg ? static_cast<uint64_t>(-scaled) : static_cast<uint64_t>(scaled);
  uint64_t pow = 1;
  for (int i = 0; i < decimals; ++i) pow *= 10;
  QString ip = QString::number(a / pow);
  if (thousands) {
    for (int i = ip.size() - 3; i > 0; i -= 3) ip.insert(i, QLatin1Char('.'));
  }
  QString out = neg ? QStringLiteral("-") + ip : ip;
  if (decimals > 0) {
    out += QLatin1Char(',');
    out += QStringLiteral("%1").arg(a % pow, decimals, 10, QLatin1Char('0'));
  }
  return out;
}

QString Money::plain() const {
  QString s = format(4, false);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char(','))) s.chop(1);
  if (s == QStringLiteral("-0")) s = QStringLiteral("0");
  return s;
}
