#include "accounts/Instalments.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList texts(const std::vector<Money>& v) {
  QStringList out;
  for (Money m : v) out << m.format();
  return out;
}

TEST(Instalments, SplitsAddUpToTheTotalWithTheLastTakingTheRest) {
  struct C { const char* total; int count; QStringList parts; };
  const C cases[] = {
      {"100,00", 3, {"33,33", "33,33", "33,34"}},
      {"100,00", 1, {"100,00"}},
      {"100,00", 0, {"100,00"}},
      {"10,00", 4, {"2,50", "2,50", "2,50", "2,50"}},
      {"0,05", 2, {"0,03", "0,02"}},          // half a cent rounds away from zero
      {"1.000,01", 2, {"500,01", "500,00"}},
      {"0,01", 3, {"0,00", "0,00", "0,01"}},
      {"1.234,56", 12, {"102,88", "102,88", "102,88", "102,88", "102,88", "102,88", "102,88", "102,88",
                        "102,88", "102,88", "102,88", "102,88"}},
  };
  for (const C& c : cases) {
    const Money total = Money::parseOrZero(c.total);
    const auto parts = Instalments::split(total, c.count);
    EXPECT_EQ(texts(parts), c.parts) << c.total << " / " << c.count;
    Money sum;
    for (Money m : parts) sum += m;
    EXPECT_EQ(sum, total) << c.total << " / " << c.count;
  }
}

TEST(Instalments, NextProposesTheShareThenWhatIsLeft) {
  const Money total = Money::parseOrZero("100,00");
  const Money share = Money::parseOrZero("33,33");
  EXPECT_EQ(Instalments::next(total, 3, {}), share);
  EXPECT_EQ(Instalments::next(total, 3, {share}), share);
  EXPECT_EQ(Instalments::next(total, 3, {share, share}), Money::parseOrZero("33,34"));
  // The operator typed other values: the last still closes the total.
  EXPECT_EQ(Instalments::next(total, 3, {Money::parseOrZero("50"), Money::parseOrZero("20")}),
            Money::parseOrZero("30"));
  EXPECT_EQ(Instalments::next(total, 2, {Money::parseOrZero("150")}), Money());
  EXPECT_FALSE(Instalments::next(total, 3, {share, share, share}).has_value());
  EXPECT_EQ(Instalments::next(total, 0, {}), total);
}

// A small total over many instalments: the shares rounded up would pass the
// total before the last (0,47 in 93 left -0,45 for it). No instalment is
// below zero, the split and the proposals accepted one by one add up to the
// total exactly, and the proposals are the split.
TEST(Instalments, SmallTotalsOverManyInstalmentsAreNeverNegative) {
  struct C { const char* total; int count; const char* share; const char* last; };
  const C cases[] = {
      {"0,47", 93, "0,00", "0,47"},  {"3,47", 93, "0,03", "0,71"}, {"100,00", 3, "33,33", "33,34"},
      {"0,01", 2, "0,01", "0,00"},   {"0", 5, "0,00", "0,00"},     {"0,11", 7, "0,01", "0,05"},
      {"0,98", 99, "0,01", "0,00"}, {"1,00", 99, "0,01", "0,02"},  {"0,05", 2, "0,03", "0,02"},
  };
  for (const C& c : cases) {
    const Money total = Money::parseOrZero(c.total);
    const auto parts = Instalments::split(total, c.count);
    ASSERT_EQ(static_cast<int>(parts.size()), c.count) << c.total;
    EXPECT_EQ(parts.front().format(), c.share) << c.total << " / " << c.count;
    EXPECT_EQ(parts.back().format(), c.last) << c.total << " / " << c.count;
    Money sum;
    for (Money m : parts) {
      EXPECT_GE(m, Money()) << c.total << " / " << c.count;
      sum += m;
    }
    EXPECT_EQ(sum, total) << c.total << " / " << c.count;

    std::vector<Money> accepted;
    while (const auto v = Instalments::next(total, c.count, accepted)) accepted.push_back(*v);
    EXPECT_EQ(accepted, parts) << c.total << " / " << c.count;
  }
  // Values typed over the proposals: the later ones never pass what is left.
  const Money total = Money::parseOrZero("1,00");
  EXPECT_EQ(Instalments::next(total, 4, {Money::parseOrZero("0,90")}), Money::parseOrZero("0,10"));
  EXPECT_EQ(Instalments::next(total, 4, {Money::parseOrZero("1,00")}), Money());
  EXPECT_EQ(Instalments::next(total, 4, {Money::parseOrZero("99999999999999"), Money::parseOrZero("99999999999999")}),
            Money());
}

TEST(Instalments, CountsReadWholeNumbers) {
  struct C { const char* text; int n; };
  for (const C& c : {C{"3", 3}, C{"03", 3}, C{"", 0}, C{"00", 0}, C{"2,5", 3}, C{"12", 12}, C{"x", 0}})
    EXPECT_EQ(Instalments::count(c.text), c.n) << c.text;
}

TEST(Instalments, RemovalLeavesTheOtherRowsInOrder) {
  using R = Instalments::Row;
  const R a{"10/02/2024", "10,00", "CAIXA"};
  const R b{"10/03/2024", "20,00", "CONTAS"};
  const R c{"10/04/2024", "30,00", "CAIXA"};
  const R none{"10/05/2024", "40,00", ""};
  struct C { std::vector<R> rows; int index; std::vector<R> left; };
  const C cases[] = {
      {{a, b, c}, 1, {a, c}},
      {{a, b, c}, 0, {b, c}},
      {{a, b, c}, 2, {a, b}},
      {{a}, 0, {}},
      {{a, b, c}, 5, {a, b, c}},
      // A row without a destination counts as empty and goes with the removal.
      {{a, none, c}, 2, {a}},
      {{a, none, c}, 0, {none, c}},
  };
  for (const C& c : cases) EXPECT_EQ(Instalments::remove(c.rows, c.index), c.left) << c.index;
}

}  // namespace
