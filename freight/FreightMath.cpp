#include "FreightMath.h"

#include <limits>

namespace FreightMath {

namespace {
// Rounds num/den to the nearest integer, half away from zero.
int64_t roundedQuotient(__int128 num, __int128 den) {
  const bool neg = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  __int128 q = num / den;
  if ((num % den) * 2 >= den) ++q;
  return static_cast<int64_t>(neg ? -q : q);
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
std::optional<Money> freightTotal(Money byWeight, Money byValue, const Extras& extras) {
  __int128 exact = static_cast<__int128>(byWeight.raw()) * byValue.raw();  // scale^2
  for (Money e : extras) exact += static_cast<__int128>(e.raw()) * kScale;
  if (!fitsCents(exact, kScale * kCent)) return std::nullopt;
  return Money::fromCents(roundedQuotient(exact, kScale * kCent));
}

std::optional<Money> icmsValue(Money base, Money ratePercent) {
  if (ratePercent.isZero()) return std::nullopt;
  const __int128 exact = static_cast<__int128>(base.raw()) * ratePercent.raw();  // scale^2, percent
  if (!fitsCents(exact, kScale * kCent * 100)) return std::nullopt;
  return Money::fromCents(roundedQuotient(exact, kScale * kCent * 100));
}

Money amount(const QString& text) { return Money::parseOrZero(text); }

bool isAmount(const QString& text) {
  return text.trimmed().isEmpty() || Money::parse(text).has_value();
}

QString amountText(Money m) { return m.format(2); }

}  // namespace FreightMath
