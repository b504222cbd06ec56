#include "FreightMath.h"

namespace FreightMath {

namespace {
using Wide = Money::Wide;
constexpr Wide kScale = Money::kScale;
constexpr Wide kCent = Money::kScale / 100;  // raw units per cent

// The exact total, in ten-thousandths squared.
Wide exactTotal(Money byWeight, Money byValue, const Extras& extras) {
  Wide exact = Wide(byWeight.raw()) * byValue.raw();
  for (Money e : extras) exact += Wide(e.raw()) * kScale;
  return exact;
}

// An exact figure rounded once to cents, so no tie is decided twice.
Wide centsOf(Wide exact, Wide unitsPerCent) { return Money::roundedQuotient(exact, unitsPerCent); }
}  // namespace

std::optional<Money> freightTotal(Money byWeight, Money byValue, const Extras& extras) {
  return Money::fromWide(centsOf(exactTotal(byWeight, byValue, extras), kScale * kCent) * kCent);
}

QString freightTotalText(Money byWeight, Money byValue, const Extras& extras) {
  if (const auto t = freightTotal(byWeight, byValue, extras)) return amountText(*t);
  // Past what an amount holds: written out in full, a text that no save
  // takes as an amount.
  Wide cents = centsOf(exactTotal(byWeight, byValue, extras), kScale * kCent);
  const bool neg = cents < 0;
  if (neg) cents = -cents;
  QString digits;
  for (Wide u = cents / 100; u > 0 || digits.isEmpty(); u /= 10)
    digits.prepend(QChar(u'0' + static_cast<int>(u % 10)));
  for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
  const int c = static_cast<int>(cents % 100);
  return (neg ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char(char('0' + c / 10)) +
         QLatin1Char(char('0' + c % 10));
}

std::optional<Money> icmsValue(Money base, Money ratePercent) {
  if (ratePercent.isZero()) return std::nullopt;
  const Wide exact = Wide(base.raw()) * ratePercent.raw();  // ten-thousandths squared, in percent
  return Money::fromWide(centsOf(exact, kScale * kCent * 100) * kCent);
}

}  // namespace FreightMath
