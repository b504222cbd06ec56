/*
 * Checks that interest comes out in whole cents and never below zero, and that a payment carries
 * over just its excess above the value.
 */
#include "accounts/Interest.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// 1.000,09 at 0,5 for 11 days is 55,00495: rounding to three decimals first would give 55,005 and
// then 55,01.
TEST(AccountInterest, IsRoundedOnceToCentsAndNeverBelowZero) {
  struct C { const char* value; qint64 days; const char* rate; const char* interest; };
  const C cases[] = {
      {"1.000,09", 11, "0,5", "55,00"},  // 55,00495
      {"1.000,06", 33, "0,25", "82,50"}, // 82,50495
      {"150,00", 7, "0,33", "3,47"},     // 3,465: half a cent goes up
      {"1.000,00", 0, "1", "0,00"},
      {"1.000,00", -5, "1", "0,00"},
  };
  for (const C& c : cases) {
    const auto i = AccountInterest::interest(m(c.value), c.days, m(c.rate));
    ASSERT_TRUE(i) << c.value;
    EXPECT_EQ(i->format(), c.interest) << c.value << " " << c.days << " " << c.rate;
  }
}

TEST(AccountInterest, APaymentCarriesOnlyWhatIsAboveTheValue) {
  EXPECT_EQ(AccountInterest::carriedBy(m("1.100,00"), m("1.000,00"))->format(), "100,00");
  // An equal payment gives an empty result, not a zero amount.
  EXPECT_FALSE(AccountInterest::carriedBy(m("1.000,00"), m("1.000,00")));
  EXPECT_FALSE(AccountInterest::carriedBy(m("600,00"), m("1.000,00")));
}

}  // namespace
