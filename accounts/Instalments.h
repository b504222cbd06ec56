#pragma once
// Splitting a bill's total into instalments, and the instalment grid's row
// removal, with no widget in them.
#include "shell/data/Money.h"

#include <QString>

#include <optional>
#include <vector>

namespace Instalments {

// An equal share of the total, rounded to cents half away from zero; a
// count below one gives the whole total.
Money share(Money total, int count);

// The total in `count` instalments that add up to it exactly: equal shares,
// the last taking the remainder ("100,00" in three: 33,33 33,33 33,34).
std::vector<Money> split(Money total, int count);

// The value proposed for the next instalment when `added` are already
// entered: the share, or for the last of `count` what is left of the total
// (never below zero). Nothing once `count` instalments are entered.
std::optional<Money> next(Money total, int count, const std::vector<Money>& added);

// A whole number typed into a count box ("3", "03", "2,5" rounds to 3);
// empty or unreadable text is zero.
int count(const QString& text);

// One row of the instalment grid: due date, value and destination texts.
struct Row {
  QString due;
  QString value;
  QString destination;
  bool operator==(const Row& o) const {
    return due == o.due && value == o.value && destination == o.destination;
  }
};

// Removes the data row at `index` (0 = first data row): the row is emptied
// and travels down past every row without a destination, and the rows at
// the end without a destination are dropped. A row that was entered without
// a destination counts as empty, so it may go with it.
std::vector<Row> remove(std::vector<Row> rows, int index);

}  // namespace Instalments
