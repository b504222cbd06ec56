#pragma once
// The interest of a late account: the one figure the settlement charges and
// the settled view shows, and the interest a paid value carries over the
// account's own value.
#include "shell/data/Money.h"

#include <optional>

namespace AccountInterest {

// The interest of `days` days late at `ratePercent` a day on `value`, in one
// step and rounded once to cents (half away from zero): rounding the daily
// figure first would move the cent. Never below zero: an early payment earns
// no discount. Nothing when the figure is past what an amount holds.
std::optional<Money> interest(Money value, qint64 days, Money ratePercent);

// What a paid value holds above the account's value; nothing when it is not
// above it (a payment short or exact carries no interest).
std::optional<Money> carriedBy(Money paid, Money value);

}  // namespace AccountInterest
