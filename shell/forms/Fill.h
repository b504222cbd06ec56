#pragma once
// Filling a form's fields from the record another register hands (a
// customer, a driver, a vehicle). The form pairs its own fields with the
// record's members and never names the other register's columns:
//
//   Fill::lookup([this] {
//     if (const auto c = CustomerData::byName(C6->Text()))
//       Fill::fields({{C7, c->streetWithNumber()}, {C8, c->city}, {C9, c->state}});
//   });
//
// Copy freight/CONHE.cpp's lookups for a new one.
#include "Failures.h"
#include "FieldTable.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace Fill {

// Writes each value into its field, in the order given, as the field table
// writes a field from code: none of the field's events run, so filling a
// name box starts no second lookup.
inline void fields(std::initializer_list<std::pair<QWidget*, QString>> values) {
  for (const auto& [field, text] : values) FieldTable::setTextOf(field, text);
}

// Runs a lookup into another register. A register that cannot be read
// fills nothing and, by default, says nothing: the operator types the
// values instead. A window that reports a lock passes Failures::lockedOnly().
template <class Fn>
bool lookup(Fn&& fn, const Failures::Policy& policy = Failures::silent()) {
  return Failures::attempt(std::forward<Fn>(fn), policy);
}

}  // namespace Fill
