#include "Interest.h"

namespace AccountInterest {

std::optional<Money> interest(Money value, qint64 days, Money ratePercent) {
  if (days <= 0 || ratePercent.raw() <= 0 || value.raw() <= 0) return Money();
  // value x rate fits the wide figure; the days must not take it past it.
  const Money::Wide perDay = Money::Wide(value.raw()) * ratePercent.raw();
  const Money::Wide limit = (Money::Wide(1) << 125) / days;
  if (perDay > limit) return std::nullopt;
  // In ten-thousandths twice over, and a percentage: cents = v x d x r / 10^8.
  const Money::Wide cents = Money::roundedQuotient(perDay * days, Money::Wide(100000000));
  return Money::fromWide(cents * 100);
}

std::optional<Money> carriedBy(Money paid, Money value) {
  if (paid <= value) return std::nullopt;
  return paid.minus(value);
}

}  // namespace AccountInterest
