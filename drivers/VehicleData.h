#pragma once
// The vehicle file veiculo.Mdb, table veiculo, as the vehicle form uses
// it. A vehicle is known only by its plate; plates compare normalised
// (letters and digits, case-blind), as every lookup of a plate does.
#include "Lookup.h"

#include <vector>

namespace VehicleData {

using Drivers::Row;

// The columns x1 to x7, written from the fields X1 to X7.
const QStringList& columns();

// Every vehicle in plate order (x1, x2, x3 are enough for the grid).
std::vector<Row> all();

std::optional<Row> byPlate(const QString& plate);

// A plate the mask "???-####" holds in full: three letters and four
// digits (case, hyphen and blanks do not count). Only such a plate is a
// key a save can replace by: a half-typed one would match other plates.
bool isCompletePlate(const QString& plate);

// Replaces the row of the plate in x1 by these values: the old row is
// removed and the new one added in one transaction, so a failure leaves
// the stored vehicle as it was. Throws DbError when the file refuses.
// Writes nothing and returns false when the plate is not complete.
bool save(const Row& fields);

// Deletes the vehicle of that plate; false when there was none.
bool remove(const QString& plate);

}  // namespace VehicleData
