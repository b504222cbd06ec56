#pragma once
// The loading-order register (ORDEM.MDB, table ORDEM, keyed by the
// four-digit number O1), what the order window reads of the customer
// register that no other window needs, the two order searches and the
// report feed of the collection-order list (bupe.Mdb). Each call opens the
// file it needs and closes it again; a file that cannot be read or written
// throws DbError.
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace OrderData {

// The 32 columns a save writes, as the schema spells them.
const QStringList& columns();

// The whole number a text of the number field names, four digits at least:
// "7" gives "0007", "12,3" gives "0012"; anything but digits before the
// comma is passed over, and a text without a digit there gives "".
QString numberOf(const QString& text);
// The city and the state of an owner's "city/state" text: the parts before
// and after the last "/", trimmed; without a "/" the whole text is the city.
std::pair<QString, QString> cityAndState(const QString& text);

int count();
// The highest stored number plus one, four digits ("0001" when none is
// stored; past 9999 the number grows a digit). Numbers that are not
// numbers (an order saved without one) are passed over.
QString nextNumber();

// The order of that number, compared as given. The date reads "dd/mm/yyyy".
std::optional<Row> load(const QString& number);
// Neighbours in number order; nothing past either end, and nothing from a
// number that is not stored.
std::optional<Row> first();
std::optional<Row> last();
std::optional<Row> previous(const QString& number);
std::optional<Row> next(const QString& number);

enum class SaveMode {
  Replace,  // the order on the window was read from the register: rewrite its row (or add it again)
  AddNew,   // a new order: add a row, refused when the number is taken
};
// Writes the order under its O1. With AddNew and a number already stored it
// throws DbError(Duplicate) and writes nothing.
void save(const Row& order, SaveMode mode);
// Deletes the order of that number; false when there was none.
bool remove(const QString& number);

// The names of the customers classified exactly "CLIENTE" (case counts), in
// name order.
QStringList clientNames();

// ---- Searches.

struct Listed {
  QString number;  // O1
  QString date;    // DATA or O26, "dd/mm/yyyy"
  QString customer;  // O5
  QString paid;    // O15, as stored
};
// The orders whose date DATA lies in the period (both days included), in
// date order. Orders whose date cannot be read as a day are left out.
std::vector<Listed> ofPeriod(const QDate& from, const QDate& to);
// The orders whose collection date O26 lies in the period (both days
// included), in number order; `date` holds O26. Orders without a readable
// collection date are left out.
std::vector<Listed> collectionsOfPeriod(const QDate& from, const QDate& to);

// Empties the report feed bupe and writes one row per line, b1 to b4 from
// the line's first four texts: all or nothing.
void fillCollectionFeed(const std::vector<QStringList>& lines);

}  // namespace OrderData
