#include "shell/data/Dates.h"
#include "shell/data/Money.h"

#include <gtest/gtest.h>

TEST(Money, ParsesPortugueseText) {
  struct C { const char* in; int64_t raw; };
  const C cases[] = {{"1.500,00", 15000000}, {"2,5", 25000}, {"1500", 15000000}, {"0,85", 8500},
                     {"-3,10", -31000},      {"R$ 10,00", 100000}, {",5", 5000}, {"1.275", 12750000},
                     {"2.5", 25000},         {"0,00005", 1}};
  for (const auto& c : cases) {
    auto m = Money::parse(QString::fromUtf8(c.in));
    ASSERT_TRUE(m.has_value()) << c.in;
    EXPECT_EQ(m->raw(), c.raw) << c.in;
  }
  for (const char* bad : {"", "abc", "1,2,3", "1-2", "--1"})
    EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Money, FormatsAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(Money::parseOrZero("1500").format(), "1.500,00");
  EXPECT_EQ(Money::parseOrZero("0,5").format(), "0,50");
  EXPECT_EQ(Money::parseOrZero("1234567,891").format(3), "1.234.567,891");
  EXPECT_EQ(Money::parseOrZero("1500,5").plain(), "1500,5");
  EXPECT_EQ(Money::parseOrZero("0,125").roundedToCents().format(), "0,13");
  EXPECT_EQ(Money::parseOrZero("-0,125").roundedToCents().format(), "-0,13");
  EXPECT_EQ(Money::parseOrZero("-1234,5").format(), "-1.234,50");
  // 2,5 x 100 and 1500 x 0,85, exactly.
  EXPECT_EQ((Money::parseOrZero("2,5") * Money::parseOrZero("100")).format(), "250,00");
  EXPECT_EQ((Money::parseOrZero("1500") * Money::parseOrZero("0,85")).format(), "1.275,00");
  EXPECT_EQ((Money::parseOrZero("100") / 3).format(4), "33,3333");
}

TEST(Dates, LaysDigitsOverNumberFormats) {
  EXPECT_EQ(Dates::formatDigits("16122023", "00/00/0000"), "16/12/2023");
  EXPECT_EQ(Dates::formatDigits("6122023", "00/00/0000"), "06/12/2023");
  EXPECT_EQ(Dates::formatDigits("6122023", "##/##/####"), "6/12/2023");
  EXPECT_EQ(Dates::formatDigits("", "00/00/0000"), "");
}

TEST(Dates, ParsesTypedDates) {
  EXPECT_EQ(Dates::parse("16122023"), QDate(2023, 12, 16));
  EXPECT_EQ(Dates::parse("16/12/2023"), QDate(2023, 12, 16));
  EXPECT_EQ(Dates::parse("6/1/2023"), QDate(2023, 1, 6));
  EXPECT_FALSE(Dates::parse("31/02/2023").isValid());
  EXPECT_FALSE(Dates::parse("  /  /    ").isValid());
  EXPECT_FALSE(Dates::parse("16/12/23").isValid());
}
