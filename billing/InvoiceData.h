#pragma once
// The service invoices of ser.Mdb (table ser), one row per invoice under a
// number of four digits ("0001"). An invoice is handed as a Row of CD,
// n1 to n30 and c31, every one the text the invoice shows; `data` is the
// date of the last save, written by every save and read by nobody.
// Numbers are ordered as numbers (a fifth digit past 9999 comes last).
#include "shell/data/Row.h"

#include <QStringList>

#include <optional>

namespace InvoiceData {

// CD, n1 .. n30, c31.
const QStringList& columns();

// The highest number plus one, four digits; "0001" when none is stored.
QString nextNumber();
int count();
// A typed number as the invoices are keyed: digits padded to four ("12"
// gives "0012"); any other text as it stands.
QString padded(const QString& number);

std::optional<Row> load(const QString& number);
std::optional<Row> first();
std::optional<Row> last();
// The invoice before / after the stored one of that number; none at either
// end, and none when that number is not stored.
std::optional<Row> previous(const QString& number);
std::optional<Row> next(const QString& number);

// Stores the invoice. `stored` is the number of the stored invoice the form
// shows ("" for a new one): when the row's CD is that number, the invoice
// is rewritten in place (added again if it has gone). Otherwise it is a new
// invoice: added under its CD when that number is free, else under the next
// free number, never over another invoice. Returns the number stored under.
QString save(const Row& invoice, const QString& stored);
// Deletes the invoice; false when none has that number.
bool remove(const QString& number);

}  // namespace InvoiceData
