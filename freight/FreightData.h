#pragma once
// The freight-bill register (conhe.mdb) and what the freight-bill form reads
// of the other registers: customers, the company record and the two option
// lists of the cargo. Each call opens the file it needs and closes it again;
// a file that cannot be read or written throws DbError.
#include "shell/data/ChangeStamp.h"
#include "shell/data/Database.h"
#include "shell/data/OptionLists.h"

#include "shell/data/Row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace FreightData {

// One stored row, every column as text by name, case-blind (a Null column
// reads as empty).
using Row = ::Row;

// ---- Freight bills: table conhe, keyed by the six-digit number C3.

// The columns a bill stores, as the schema spells them. A and B are derived
// from the freight terms C16 when the bill is written.
const QStringList& billColumns();

int billCount();
// The highest stored number plus one, six digits ("000001" when none is
// stored); numbers that are not numbers are passed over.
QString nextNumber();
bool billExists(const QString& number);

// The bill of that number, compared as typed (no zeros added). Dates read
// as "dd/mm/yyyy", amounts as their plain text ("1275", "2,5").
std::optional<Row> loadBill(const QString& number);
// Neighbours in number order; nothing past either end, and nothing from a
// number that is not stored.
std::optional<Row> firstBill();
std::optional<Row> lastBill();
std::optional<Row> previousBill(const QString& number);
std::optional<Row> nextBill(const QString& number);

enum class SaveMode {
  Replace,  // the bill on the form was read from the register: rewrite its row (or add it again)
  AddNew,   // a new bill: add a row, refused when the number is taken
};
// Writes the bill under its C3. With AddNew and a number already stored it
// throws DbError(Duplicate) and writes nothing.
void saveBill(const Row& bill, SaveMode mode);
// Deletes the bill of that number; false when there was none.
bool deleteBill(const QString& number);

// ---- Customers (CADA.Mdb, table CADA).

// The names for the lists; a customer itself comes from the customer
// register's own record (CustomerData::byName).
QStringList customerNames();
// The same names read a page at a time, for the combos (see ListSource).
std::shared_ptr<const ListSource> customerSource();

// ---- Option lists of the cargo: cc1.mdb (natures), cc2.mdb (packing
// kinds). An entry is stored in upper case; removing one takes every row
// equal to it.
OptionLists::List natures();
OptionLists::List packings();

}  // namespace FreightData
