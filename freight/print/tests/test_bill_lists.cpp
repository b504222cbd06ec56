#include "freight/print/BillLists.h"

#include <gtest/gtest.h>

namespace {

TEST(BillLists, TheTotalRunsOnTheCentsEachLineShows) {
  // Two bills of 0,005 show 0,01 each: the total shows 0,02, as the
  // lines add up on screen, where summing first would give 0,01.
  Money total;
  for (int i = 0; i < 2; ++i) total = BillLists::withAmount(total, Money::fromRaw(50));
  EXPECT_EQ(total.format(), "0,02");
  // A bill without an amount adds nothing.
  EXPECT_EQ(BillLists::withAmount(total, std::nullopt).format(), "0,02");
}

}  // namespace
