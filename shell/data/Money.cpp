/*
 * Holds money as a whole count of ten-thousandths and converts it from and to text with a decimal
 * comma. Text is taken apart by split(), and parse() builds the count from its digits. Arithmetic
 * runs in the wider type, is rounded by roundedQuotient() and comes back through fromWide(), which
 * gives nothing for a result out of range.
 */
#include "Money.h"

#include <QRegularExpression>

namespace {

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
int digitOf(QChar c) { return c.unicode() - u'0'; }

}  // namespace

std::optional<Money> Money::fromWide(Wide raw) {
  // Checked before the narrowing cast, so a result too large is refused, not wrapped.
  if (raw > kMaxRaw || raw < -kMaxRaw) return std::nullopt;
  return fromRaw(static_cast<int64_t>(raw));
}

// Rounds half away from zero. The signs come off first, so 25 / 10 gives 3 and -25 / 10 gives -3.
// `den` must not be zero: both dividedBy() check that before calling.
Money::Wide Money::roundedQuotient(Wide num, Wide den) {
  const bool neg = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  Wide q = num / den;
  if ((num % den) * 2 >= den) ++q;
  return neg ? -q : q;
}

const QString& Money::blanks() {
  // What QString::trimmed() takes off, listed, so that the stored form's
  // rule in SQL (StoredAmount) trims the very same characters.
  static const QString b = QString::fromUtf16(u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004"
                                              u"\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000");
  return b;
}

namespace {

// An amount's text taken apart: its sign, its integer digits (no grouping)
// and its decimal digits, each only 0 to 9; nothing when it is no amount.
struct Split {
  bool neg = false;
  QString wholeDigits, fractionDigits;
};

std::optional<Split> split(const QString& input) {
  const QString& b = Money::blanks();
  qsizetype from = 0, to = input.size();
  while (from < to && b.contains(input[from])) ++from;
  while (to > from && b.contains(input[to - 1])) --to;
  QString t = input.mid(from, to - from);
  t.remove(QStringLiteral("R$"));
  t.remove(QLatin1Char(' '));
  if (t.isEmpty()) return std::nullopt;
  Split s;
  // One sign is taken, in front or as a minus behind ("5-"); a second one stays in the text and
  // fails the digit check below.
  if (t.startsWith(QLatin1Char('-'))) { s.neg = true; t.remove(0, 1); }
  else if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
  else if (t.endsWith(QLatin1Char('-'))) { s.neg = true; t.chop(1); }

  int comma = t.lastIndexOf(QLatin1Char(','));
  // With a comma present every dot before it is grouping: "1.234,56" gives 1234 and 56. A second
  // comma refuses the text.
  if (comma >= 0) {
    s.wholeDigits = t.left(comma);
    s.fractionDigits = t.mid(comma + 1);
    if (s.wholeDigits.contains(QLatin1Char(','))) return std::nullopt;
    s.wholeDigits.remove(QLatin1Char('.'));
  } else if (t.contains(QLatin1Char('.'))) {
    // Without a comma, dots group only when each is followed by exactly three digits: "1.234" is
    // 1234, but "1234.5" has the decimal 5, and "1.23.4" is refused.
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    if (grouped.match(t).hasMatch()) {
      s.wholeDigits = t;
      s.wholeDigits.remove(QLatin1Char('.'));
    } else {
      int dot = t.lastIndexOf(QLatin1Char('.'));
      s.wholeDigits = t.left(dot);
      s.fractionDigits = t.mid(dot + 1);
      if (s.wholeDigits.contains(QLatin1Char('.'))) return std::nullopt;
    }
  } else {
    s.wholeDigits = t;
  }
  // Either side may be empty (",5" or "5,"), but not both, as in a lone "-" or ",".
  if (s.wholeDigits.isEmpty() && s.fractionDigits.isEmpty()) return std::nullopt;
  // Only 0 to 9: a full-width or Arabic-Indic digit is no digit of an amount.
  for (QChar c : s.wholeDigits) if (!isAsciiDigit(c)) return std::nullopt;
  for (QChar c : s.fractionDigits) if (!isAsciiDigit(c)) return std::nullopt;
  // Leading zeros go but the last digit stays, "007" to "7" and "000" to "0", so the length limit
  // counts only digits that matter and bounds the sum parse() builds.
  int lead = 0;
  while (lead < s.wholeDigits.size() - 1 && s.wholeDigits[lead] == QLatin1Char('0')) ++lead;
  s.wholeDigits.remove(0, lead);
  if (s.wholeDigits.size() > Money::kMaxDigits) return std::nullopt;
  return s;
}

}  // namespace

std::optional<Money> Money::parse(const QString& input, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  const std::optional<Split> s = split(input);
  if (!s) return std::nullopt;
  Wide value = 0;
  for (QChar c : s->wholeDigits) value = value * 10 + digitOf(c);
  // The decimals kept; the first one past them rounds, half away from zero.
  Wide frac = 0;
  int digits = 0;
  for (QChar c : s->fractionDigits) {
    if (digits < decimals) { frac = frac * 10 + digitOf(c); ++digits; }
    else {
      // The carry needs no care of its own: "1,999" at two decimals makes frac 100, which added to
      // 1 * 100 below gives 200, that is 2,00.
      if (digitOf(c) >= 5) frac += 1;
      break;
    }
  }
  while (digits < decimals) { frac *= 10; ++digits; }
  Wide unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  // The value is first counted in units of the last decimal kept, then scaled to ten-thousandths:
  // "1,5" at two decimals is 150, times 100 is 15000.
  value = value * (kScale / unit) + frac;
  value *= unit;
  return fromWide(s->neg ? -value : value);
}

std::optional<QString> Money::asTyped(const QString& text) {
  const std::optional<Split> s = split(text);
  // The parse is only for the range; the digits come from the split, so decimals past the fourth
  // are kept as typed. "R$ 1.234,50" gives "1234,50".
  if (!s || !parse(text)) return std::nullopt;
  QString out = s->neg ? QStringLiteral("-") : QString();
  out += s->wholeDigits;
  if (!s->fractionDigits.isEmpty()) out += QLatin1Char(',') + s->fractionDigits;
  return out;
}

QString Money::roundedText(const QString& text, int decimals) {
  const std::optional<QString> typed = asTyped(text);
  const qsizetype comma = typed ? typed->indexOf(QLatin1Char(',')) : -1;
  // Text that is no amount, or has no more decimals than asked, goes back untouched: at two
  // decimals "1,2" stays, while "1,239" becomes "1,24".
  if (comma < 0 || typed->size() - comma - 1 <= decimals) return text;
  const std::optional<Money> m = parse(text, decimals);
  return m ? m->format(decimals, false) : text;
}

QString Money::entryRefusal() {
  return QStringLiteral("O valor não pode passar de %1.").arg(largestEntry().format());
}

QString Money::totalRefusal() {
  // The limit is cut down to whole cents, so that rounding to two decimals cannot show an amount
  // above it.
  return QStringLiteral("O total passa de %1 e não pode ser calculado.").arg(fromRaw(kMaxRaw / 100 * 100).format());
}

Money Money::parseOrZero(const QString& text) {
  auto m = parse(text);
  return m ? *m : Money();
}

// Blank text passes here although parse() gives nothing for it, so a caller must still handle that
// case.
bool Money::isAmount(const QString& text) { return text.trimmed().isEmpty() || parse(text).has_value(); }

Money Money::roundedToCents() const {
  // Never past the range of the count: the largest count rounds down.
  return fromRaw(static_cast<int64_t>(roundedQuotient(raw_, 100) * 100));
}

std::optional<Money> Money::times(Money o) const {
  // Both counts carry the scale, so one is divided out: 1,5 by 2 is 15000 * 20000 / 10000 = 30000.
  // Widening comes before the product, which could overflow 64 bits.
  return fromWide(roundedQuotient(Wide(raw_) * o.raw_, kScale));
}

std::optional<Money> Money::dividedBy(Money o) const {
  if (o.raw_ == 0) return std::nullopt;
  // The scale cancels in a quotient, so it is multiplied in first: 1 by 3 is 10000 * 10000 / 30000
  // = 3333, or 0,3333.
  return fromWide(roundedQuotient(Wide(raw_) * kScale, o.raw_));
}

std::optional<Money> Money::dividedBy(int64_t n) const {
  if (n == 0) return std::nullopt;
  return fromWide(roundedQuotient(raw_, n));
}

QString Money::format(int decimals, bool thousands) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  const Wide scaled = roundedQuotient(raw_, unit);  // value in 10^-decimals
  // The sign is taken after rounding, so a small negative that rounds to zero shows no minus: -40
  // at two decimals gives "0,00".
  const bool neg = scaled < 0;
  const uint64_t a = static_cast<uint64_t>(neg ? -scaled : scaled);
  uint64_t pow = 1;
  for (int i = 0; i < decimals; ++i) pow *= 10;
  QString ip = QString::number(a / pow);
  if (thousands) {
    // Dots go in from the right, before the sign is added, so that it is never counted as a digit:
    // "1234567" becomes "1.234.567".
    for (int i = ip.size() - 3; i > 0; i -= 3) ip.insert(i, QLatin1Char('.'));
  }
  QString out = neg ? QStringLiteral("-") + ip : ip;
  if (decimals > 0) {
    out += QLatin1Char(',');
    // Padded to the full width, else 1,05 would come out as "1,5".
    out += QStringLiteral("%1").arg(a % pow, decimals, 10, QLatin1Char('0'));
  }
  return out;
}

QString Money::plain() const {
  // Four decimals show the count exactly, and the comma stops the trimming of zeros before it
  // reaches the integer part: "10,0000" ends as "10".
  QString s = format(4, false);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char(','))) s.chop(1);
  if (s == QStringLiteral("-0")) s = QStringLiteral("0");
  return s;
}
