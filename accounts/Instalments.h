#pragma once
// Splitting a bill's total into instalments, and the instalment grid's row
// removal, with no widget in them.
#include "shell/data/Money.h"

#include <QString>

#include <optional>
#include <vector>

namespace Instalments {

// An equal share of the total in cents, rounded half away from zero, but
// never so high that the shares before the last pass the total: then the
// share is cut down to the cent. A count below one gives the whole total.
Money share(Money total, int count);

// The total in `count` instalments that add up to it exactly: equal shares,
// the last taking the remainder ("100,00" in three: 33,33 33,33 33,34;
// "0,47" in 93: ninety-two of 0,00 and 0,47). None is below zero for a
// total of zero or more.
std::vector<Money> split(Money total, int count);

// The value proposed for the next instalment when `added` are already
// entered: the share, but never more than is left of the total, and for
// the last of `count` what is left (never below zero). Accepting every
// proposal adds up to the total. Nothing once `count` instalments are
// entered.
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
