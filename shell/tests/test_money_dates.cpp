#include "shell/data/Clock.h"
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

namespace {
Money amt(const char* t) { return *Money::parse(QString::fromUtf8(t)); }
const Money kMax = Money::fromRaw(Money::kMaxRaw);
const Money kTiny = Money::fromRaw(1);
}  // namespace

// A result past 99.999.999.999.999,9999 is no amount: the checked forms give
// nothing and the operators throw, never a figure wrapped round.
TEST(Money, ArithmeticPastAnAmountIsAnError) {
  struct C { const char* what; std::optional<Money> got; std::optional<Money> want; };
  const C cases[] = {
      {"max x max", amt("99999999999999").times(amt("99999999999999")), std::nullopt},
      {"1e7 x 1e7", amt("10000000").times(amt("10000000")), std::nullopt},
      {"9999999 x 9999999", amt("9999999").times(amt("9999999")), amt("99999980000001")},
      {"-max x 2", (-kMax).times(2), std::nullopt},
      {"49999999999999 x 2", amt("49999999999999").times(2), amt("99999999999998")},
      {"max / 0,0001", kMax.dividedBy(amt("0,0001")), std::nullopt},
      {"1 / 0", amt("1").dividedBy(Money()), std::nullopt},
      {"1 / 0 (count)", amt("1").dividedBy(int64_t{0}), std::nullopt},
      {"100 / 0,5", amt("100").dividedBy(amt("0,5")), amt("200")},
      {"max + 0,0001", kMax.plus(kTiny), std::nullopt},
      {"-max - 0,0001", (-kMax).minus(kTiny), std::nullopt},
      {"max - 0,0001", kMax.minus(kTiny), Money::fromRaw(Money::kMaxRaw - 1)},
  };
  for (const C& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  const Money big = amt("99999999999999");
  EXPECT_THROW(big * big, Money::Overflow);
  EXPECT_THROW(big * int64_t{10}, Money::Overflow);
  EXPECT_THROW(big / amt("0,001"), Money::Overflow);
  EXPECT_THROW(kMax + kTiny, Money::Overflow);
  EXPECT_THROW(-kMax - kTiny, Money::Overflow);
  Money sum = kMax;
  EXPECT_THROW(sum += kTiny, Money::Overflow);
  EXPECT_EQ(sum, kMax);
  EXPECT_EQ(big / Money(), Money());  // a zero divisor gives zero, not an error

  // The text of an amount holds fourteen integer digits.
  for (const char* t : {"123456789012345", "100000000000000", "99999999999999,99995", "-123456789012345,00",
                        "1.000.000.000.000.000"})
    EXPECT_FALSE(Money::parse(QString::fromUtf8(t)).has_value()) << t;
  EXPECT_EQ(Money::parse("99.999.999.999.999,9999"), kMax);
  EXPECT_EQ(Money::parse("-99999999999999,9999"), -kMax);
  EXPECT_EQ(Money::parse("000000000000001,50"), amt("1,5"));  // leading zeros are no digits of the figure
  EXPECT_FALSE(Money::isAmount("123456789012345"));
  EXPECT_TRUE(Money::isAmount(""));
}

// Every rounding of the system decides a half the same way: away from zero.
TEST(Money, RoundsTiesHalfAwayFromZero) {
  struct Q { int64_t num, den, q; };
  for (const Q& c : {Q{5, 10, 1}, Q{-5, 10, -1}, Q{5, -10, -1}, Q{15, 10, 2}, Q{25, 10, 3}, Q{-25, 10, -3},
                     Q{14, 10, 1}, Q{-14, 10, -1}, Q{49, 100, 0}, Q{50, 100, 1}, Q{0, 7, 0}, Q{7, 7, 1}})
    EXPECT_EQ(static_cast<int64_t>(Money::roundedQuotient(c.num, c.den)), c.q) << c.num << "/" << c.den;

  struct R { const char* in; const char* cents; };
  for (const R& c : {R{"0,005", "0,01"}, R{"-0,005", "-0,01"}, R{"0,015", "0,02"}, R{"0,025", "0,03"},
                     R{"2,675", "2,68"}, R{"-2,675", "-2,68"}, R{"1,0049", "1,00"}, R{"-1,0049", "-1,00"},
                     R{"0,0049", "0,00"}, R{"1.234,565", "1.234,57"}}) {
    EXPECT_EQ(amt(c.in).roundedToCents().format(), c.cents) << c.in;
    EXPECT_EQ(amt(c.in).format(2), c.cents) << c.in;
  }
  EXPECT_EQ(amt("2,5").format(0), "3");
  EXPECT_EQ(amt("-2,5").format(0), "-3");

  // Products, quotients and typed fifth decimals keep four decimals.
  struct F { const char* what; Money got; const char* want; };
  const F four[] = {
      {"0,0001 x 0,5", amt("0,0001") * amt("0,5"), "0,0001"},
      {"-0,0001 x 0,5", amt("-0,0001") * amt("0,5"), "-0,0001"},
      {"0,0005 x 0,5", amt("0,0005") * amt("0,5"), "0,0003"},
      {"0,0005 / 2", amt("0,0005") / 2, "0,0003"},
      {"-0,0005 / 2", amt("-0,0005") / 2, "-0,0003"},
      {"2 / 3", amt("2") / amt("3"), "0,6667"},
      {"-2 / 3", amt("-2") / amt("3"), "-0,6667"},
      {"1 / 3", amt("1") / 3, "0,3333"},
      {"typed 0,00005", amt("0,00005"), "0,0001"},
      {"typed -0,00005", amt("-0,00005"), "-0,0001"},
      {"typed 0,00025", amt("0,00025"), "0,0003"},
      {"typed 0,000049", amt("0,000049"), "0,0000"},
  };
  for (const F& c : four) EXPECT_EQ(c.got.format(4), c.want) << c.what;
}

// An amount read to cents (as the books store what was typed) is rounded
// once, from the text itself: the fifth decimal never rounds the fourth
// before the cents are taken.
TEST(Money, TypedAmountsRoundToCentsOnceFromTheText) {
  struct C { const char* typed; const char* cents; };
  for (const C& c : {C{"10.00499", "10,00"}, C{"10,00499", "10,00"}, C{"10,005", "10,01"}, C{"-10,005", "-10,01"},
                     C{"10,00500", "10,01"}, C{"1,23456", "1,23"}, C{"0,0049999", "0,00"}, C{"2,675", "2,68"},
                     C{"1.234,565", "1.234,57"}, C{"R$ 1.500,00", "1.500,00"}, C{"12", "12,00"},
                     C{"99.999.999.999.999,99", "99.999.999.999.999,99"}}) {
    ASSERT_TRUE(Money::typed(QString::fromUtf8(c.typed))) << c.typed;
    EXPECT_EQ(Money::typed(QString::fromUtf8(c.typed))->format(4), QString::fromUtf8(c.cents) + "00") << c.typed;
  }
  // Past an amount once rounded, or no amount at all.
  for (const char* t : {"99999999999999,995", "", ",", "1,2,3", "abc"})
    EXPECT_FALSE(Money::typed(QString::fromUtf8(t))) << t;
  // Three decimals, as a weight box shows them.
  EXPECT_EQ(Money::parse("1,23450", 3)->format(4), "1,2350");
  EXPECT_EQ(Money::parse("1,234499", 3)->format(4), "1,2340");
  EXPECT_EQ(Money::parse("2,5", 0)->format(4), "3,0000");
}

// A pasted amount goes into a value box as the box types one: digits and
// one decimal comma, its decimals as they were.
TEST(Money, AnAmountsTypedForm) {
  struct C { const char* text; const char* typed; };
  for (const C& c : {C{"1.234,56", "1234,56"}, C{"R$ 1.500,00", "1500,00"}, C{"2.5", "2,5"}, C{"1.275", "1275"},
                     C{"10,00499", "10,00499"}, C{" 0012,50 ", "12,50"}, C{",5", ",5"}, C{"5,", "5"}, C{"-3", "-3"},
                     C{"3-", "-3"}}) {
    ASSERT_TRUE(Money::asTyped(QString::fromUtf8(c.text))) << c.text;
    EXPECT_EQ(*Money::asTyped(QString::fromUtf8(c.text)), QString::fromUtf8(c.typed)) << c.text;
  }
  for (const char* t : {"1,234.56", "1a", "", "123456789012345", "99999999999999,99995"})
    EXPECT_FALSE(Money::asTyped(QString::fromUtf8(t))) << t;
}

// The largest amount an operator may type: the books add a hundred
// thousand of them and still hold the total.
TEST(Money, TheLargestEntryIsNamedInItsRefusal) {
  EXPECT_TRUE(Money::typed("999.999.999,99")->isEntry());
  EXPECT_TRUE(Money::typed("-999.999.999,99")->isEntry());
  EXPECT_FALSE(Money::typed("1.000.000.000,00")->isEntry());
  EXPECT_FALSE(Money::typed("99999999999999,99")->isEntry());
  EXPECT_EQ(Money::entryRefusal(), QString::fromUtf8("O valor não pode passar de 999.999.999,99."));
  EXPECT_TRUE(Money::largestEntry().times(int64_t{100000}).has_value());
  EXPECT_EQ(Money::totalRefusal(), QString::fromUtf8("O total passa de 99.999.999.999.999,99 e não pode ser calculado."));
}

// A digit other than 0 to 9 is another character: "１２" is no twelve.
TEST(Money, OnlyTheDigitsZeroToNineAreDigits) {
  for (const QString& t : {QStringLiteral("１２"), QStringLiteral("12,５0"), QStringLiteral("٣"),
                           QStringLiteral("1.٣00,00"), QStringLiteral("۵"), QStringLiteral("५0"),
                           QStringLiteral("²")})
    EXPECT_FALSE(Money::parse(t).has_value()) << t.toStdString();
  EXPECT_FALSE(Money::isAmount(QStringLiteral("１２")));
  EXPECT_EQ(Money::parseOrZero(QStringLiteral("１２")), Money());
}

// Every date box judges its date by this one rule: all eight digits typed,
// and a day that exists.
TEST(Dates, ABoxHoldsADateOnlyWhenItsEightTypedDigitsMakeOne) {
  const struct {
    const char* digits;
    QDate date;
  } cases[] = {
      {"16122023", QDate(2023, 12, 16)},
      {"01012000", QDate(2000, 1, 1)},
      {"29022024", QDate(2024, 2, 29)},
      {"1612202", QDate()},  // half typed: the missing digit is no day
      {"", QDate()},
      {"29022023", QDate()},
      {"31132023", QDate()},
      {"16/12/2023", QDate()},  // a box's typed characters hold no literals
  };
  for (const auto& c : cases) EXPECT_EQ(Dates::typed(c.digits), c.date) << c.digits;
}

TEST(Dates, TodayIsShownFromTheProgramsClock) {
  Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
  EXPECT_EQ(Dates::todayText(), "04/05/2026");
  Clock::setFixed(QDateTime());
}
