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
