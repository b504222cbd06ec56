#pragma once
// The freight figures of a bill: the total of its composition and its ICMS
// value, exact in fixed point. The form reads its value boxes through
// `amount` and writes results back through `amountText`.
#include "shell/data/Money.h"

#include <QString>

#include <array>
#include <optional>

namespace FreightMath {

// The five extras of the composition: SEC/CAT, DESP/ITR, toll, ADEME, others.
using Extras = std::array<Money, 5>;

// Freight by weight times freight by value, plus the extras, in cents.
// Rebuilt from all its parts each time, so passing through the fields again
// never counts an extra twice. Nothing when the total is beyond what an
// amount can hold.
std::optional<Money> freightTotal(Money byWeight, Money byValue, const Extras& extras);
// The total as the form shows it, "###,##0.00". A figure beyond an amount
// is shown in full, a text that no save takes as an amount.
QString freightTotalText(Money byWeight, Money byValue, const Extras& extras);

// The ICMS value of a base at a rate in percent, in cents; nothing when the
// rate is zero (the stored value is then kept as it is), and nothing when
// the value is beyond what an amount can hold.
std::optional<Money> icmsValue(Money base, Money ratePercent);

// A value box's text as an amount: "2,5", "1.275,00" and "1275" all read;
// empty or unreadable text reads as zero.
inline Money amount(const QString& text) { return Money::parseOrZero(text); }
// True when the text is empty or reads as an amount.
inline bool isAmount(const QString& text) { return Money::isAmount(text); }

// The system's amount format, "###,##0.00": "1.275,00", "0,50".
inline QString amountText(Money m) { return m.format(2); }

}  // namespace FreightMath
