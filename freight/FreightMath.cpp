#include "FreightMath.h"

#include <limits>

namespace FreightMath {

namespace {
// Rounds num/den to the nearest integer, half away from zero.
__int128 roundedQuotient(__int128 num, __int128 den) {
  const bool neg = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  __int128 q = num / den;
  if ((num % den) * 2 >= den) ++q;
  return neg ? -q : q;
}
// Whether a figure in cents can be held as an amount.
bool fitsCents(__int128 num, __int128 den) {
  const __int128 q = (num < 0 ? -num : num) / (den < 0 ? -den : den);
  return q < std::numeric_limits<int64_t>::max() / Money::kScale * 100;
}
constexpr __int128 kScale = Money::kScale;
constexpr __int128 kCent = Money::kScale / 100;  // raw units per cent
}  // namespace

// Each result is rounded to cents once, from the exact figure, so no tie is
// decided twice.
static __int128 exactTotal(Money byWeight, Money byValue, const Extras& extras) {
  __int128 exact = static_cast<__int128>(byWeight.raw()) * byValue.raw();  // scale^2
  for (Money e : extras) exact += static_cast<__int128>(e.raw()) * kScale;
  return exact;
}

std::optional<Money> freightTotal(Money byWeight, Money byValue, const Extras& extras) {
  const __int128 exact = exactTotal(byWeight, byValue, extras);
  if (!fitsCents(exact, kScale * kCent)) return std::nullopt;
  return Money::fromCents(static_cast<int64_t>(roundedQuotient(exact, kScale * kCent)));
}

QString freightTotalText(Money byWeight, Money byValue, const Extras& extras) {
  if (const auto t = freightTotal(byWeight, byValue, extras)) return amountText(*t);
  __int128 cents = roundedQuotient(exactTotal(byWeight, byValue, extras), kScale * kCent);
  const bool neg = cents < 0;
  if (neg) cents = -cents;
  QString digits;
  for (__int128 u = cents / 100; u > 0 || digits.isEmpty(); u /= 10)
    digits.prepend(QChar(u'0' + static_cast<int>(u % 10)));
  for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
  const int c = static_cast<int>(cents % 100);
  return (neg ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char(char('0' + c / 10)) +
         QLatin1Char(char('0' + c % 10));
}

std::optional<Money> icmsValue(Money base, Money ratePercent) {
  if (ratePercent.isZero()) return std::nullopt;
  const __int128 exact = static_cast<__int128>(base.raw()) * ratePercent.raw();  // scale^2, percent
  if (!fitsCents(exact, kScale * kCent * 100)) return std::nullopt;
  return Money::fromCents(static_cast<int64_t>(roundedQuotient(exact, kScale * kCent * 100)));
}

Money amount(const QString& text) { return Money::parseOrZero(text); }

bool isAmount(const QString& text) {
  return text.trimmed().isEmpty() || Money::parse(text).has_value();
}

QString amountText(Money m) { return m.format(2); }

}  // namespace FreightMath
