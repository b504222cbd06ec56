#pragma once
// The contracts of CONTRA.Mdb as their search lists them: one line per
// stored entry, in due-date order, with the number of lines and the sum of
// their values. Nothing in the program writes the file.
#include "shell/data/Money.h"

#include <QString>

#include <vector>

namespace ContractData {

struct Line {
  QString due, contract, day, value, customer;  // as shown; value "1.234,50", "" when unset
};
struct Listing {
  std::vector<Line> lines;
  Money total;  // the values of every line listed, an unset one counting zero
};

enum class Filter { All, Customer, Serial };
// Every entry (All), or those whose customer C1 (Customer) or serial
// number C9 (Serial) equals `value` exactly, case and blanks included.
// Entries that agree in every column shown are still separate lines.
Listing list(Filter filter = Filter::All, const QString& value = QString());

}  // namespace ContractData
