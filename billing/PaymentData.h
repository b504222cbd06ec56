#pragma once
// The payment methods of C11.Mdb (table A1), known by their name: A1 the
// name, a2 to a7 the instalment terms, every column text. Names compare as
// the data files compare text: case-blind, accents included.
#include "shell/data/Row.h"

#include <QStringList>

#include <optional>

namespace PaymentData {

// Every name in name order.
QStringList names();
// The method of that name (A1, a2 .. a7), if any.
std::optional<Row> find(const QString& name);
// Adds the method unless its name is stored already; true when added.
bool add(const Row& method);
// Deletes the method of that name; true when there was one.
bool remove(const QString& name);

}  // namespace PaymentData
