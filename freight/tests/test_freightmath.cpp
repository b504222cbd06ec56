#include "freight/FreightMath.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::parseOrZero(QString::fromUtf8(t)); }

// Ties are decided once, on the exact figure: a product whose fourth decimal
// would round up must not push a half cent over.
TEST(FreightMath, RoundsEachResultOnceToCents) {
  struct Case {
    const char* weight;
    const char* value;
    const char* extra;
    const char* total;
  } cases[] = {
      {"0,0099", "0,5", "0", "0,00"},     // 0,00495 exact: below half a cent
      {"0,0101", "0,5", "0", "0,01"},     // 0,00505
      {"1,005", "1", "0", "1,01"},        // half a cent rounds away from zero
      {"3", "33,3333", "0,0001", "100,00"},
  };
  for (const auto& c : cases) {
    const FreightMath::Extras extras{m(c.extra), Money(), Money(), Money(), Money()};
    EXPECT_EQ(FreightMath::amountText(*FreightMath::freightTotal(m(c.weight), m(c.value), extras)),
              QString::fromUtf8(c.total))
        << c.weight << " x " << c.value;
  }
  EXPECT_EQ(FreightMath::icmsValue(m("0,125"), m("4"))->format(2), "0,01");  // 0,005 exact
  EXPECT_EQ(FreightMath::icmsValue(m("0,1249"), m("4"))->format(2), "0,00");
  EXPECT_FALSE(FreightMath::icmsValue(m("100"), m("0")).has_value());
}

// A product past the range of an amount must not come back wrapped round
// as some other figure.
TEST(FreightMath, TotalBeyondAnAmountIsNoFigure) {
  const FreightMath::Extras none{};
  EXPECT_FALSE(FreightMath::freightTotal(m("100000000"), m("10000000"), none).has_value());
  EXPECT_FALSE(FreightMath::freightTotal(m("99999999999999"), m("99999999999999"), none).has_value());
  const auto big = FreightMath::freightTotal(m("90000000000000"), m("1"), none);
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(FreightMath::amountText(*big), "90.000.000.000.000,00");
  EXPECT_EQ(FreightMath::freightTotalText(m("100000000"), m("10000000,005"), none), "1.000.000.000.500.000,00");
  EXPECT_EQ(FreightMath::freightTotalText(m("-100000000"), m("10000000,0005"), none), "-1.000.000.000.050.000,00");
  EXPECT_EQ(FreightMath::freightTotalText(m("2,5"), m("100"), none), "250,00");
  EXPECT_FALSE(FreightMath::isAmount(FreightMath::freightTotalText(m("100000000"), m("10000000"), none)));
  EXPECT_FALSE(FreightMath::icmsValue(m("99999999999999"), m("99999999999999")).has_value());
  EXPECT_EQ(FreightMath::icmsValue(m("90000000000000"), m("100"))->format(2), "90.000.000.000.000,00");
}

TEST(FreightMath, ReadsTypedAndComputedAmounts) {
  EXPECT_EQ(FreightMath::amount("2,5"), Money::fromCents(250));
  EXPECT_EQ(FreightMath::amount("1.275,00"), Money::fromUnits(1275));
  EXPECT_EQ(FreightMath::amount(""), Money());
  EXPECT_EQ(FreightMath::amount("abc"), Money());
  EXPECT_TRUE(FreightMath::isAmount(""));
  EXPECT_TRUE(FreightMath::isAmount("1.275,00"));
  EXPECT_FALSE(FreightMath::isAmount("12a"));
}

}  // namespace
