#pragma once
// The driver file moto.mdb, table CADA, as the driver form uses it: lists,
// loads by code, CPF and name, stepping in code order, save and delete.
// No widgets here; the form hands rows of column texts in and out.
#include "Lookup.h"
#include "shell/data/Database.h"

#include <QStringList>

#include <optional>

namespace DriverData {

using Drivers::Row;

// The columns written from a field of the driver form, in its tab order
// (the key CODIGO and the unused columns excluded).
const QStringList& fieldColumns();

// Every name in name order, and the number of drivers.
QStringList names();
int count();

std::optional<Row> byCode(const QString& code);
std::optional<Row> byCpf(const QString& cpf);
std::optional<Row> byName(const QString& name);

// Stepping in code order (numeric, so a code past four digits stays last).
// Previous and next start from the code shown and give nothing at either
// end or when no driver has that code: the list never wraps.
std::optional<Row> first();
std::optional<Row> last();
std::optional<Row> previous(const QString& code);
std::optional<Row> next(const QString& code);

// The code a new driver is saved under: the highest code plus one, at
// least four digits ("0001" for an empty file).
QString nextCode();

// The stored forms: the name in upper case, and the two dates with their
// slashes when typed as eight bare digits.
QString storedName(const QString& typed);
QString storedDate(const QString& typed);

// Stores the driver: over the row of `code` when there is one, as a new row
// under `code` when it names no row any more, or under the next code when
// `code` is empty. The birth date A34 is written only when `withBirthDate`,
// so a blank one leaves an edited row's birth date as it was. Returns the
// code the driver is stored under. Throws DbError when the file refuses.
QString save(const QString& code, const Row& fields, bool withBirthDate);

// Deletes the row of `code`; false when there was none.
bool remove(const QString& code);

// The rows a report of one driver covers: the drivers of exactly that name
// (as typed: no trimming, no change of case), the name a bound value.
struct Selection {
  QString condition;
  Params params;
};
Selection namedDriver(const QString& name);

}  // namespace DriverData
