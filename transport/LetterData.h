#pragma once
// The freight letters (CARTA.Mdb, table CARTA): contracts with hired
// carriers, keyed by a six-digit code, stepped through in code order; the
// company header they are stamped with; and the balance the letter shows
// (freight less advance). Each call opens the file it needs and closes it
// again; a file that cannot be read or written throws DbError.
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace LetterData {

using Row = ::Row;

// The columns of a letter in the table's order: CODIGO, A1..A28, F2, X1..X4.
const QStringList& columns();

int count();
// The highest numeric code plus one, six digits ("000001" on an empty
// table); past 999999 the code grows a digit.
QString nextCode();
// "7" -> "000007", "1234567" stays; a text that is not a number stays as typed.
QString formatCode(const QString& typed);

// The letter of that code, or nothing.
std::optional<Row> load(const QString& code);
// The ends and neighbours in code order (the codes' text order). Previous
// and next move only from a stored code and never wrap round.
std::optional<Row> first();
std::optional<Row> last();
std::optional<Row> previous(const QString& code);
std::optional<Row> next(const QString& code);

enum class SaveMode {
  Replace,  // the letter on the form was read from the file: rewrite its row
  AddNew,   // a new letter: refused when its code is taken
};
// Writes every column of the letter under its CODIGO; a column the row
// lacks is written as empty text. AddNew with a stored code throws
// DbError(Duplicate) and writes nothing.
void save(const Row& letter, SaveMode mode);
// Deletes the letter of that code; false when there was none.
bool remove(const QString& code);

// The four header lines X1..X4 from the company record: the name; phone,
// two blanks, fax; street, two blanks, district; city, two blanks, state.
// Four empty lines when the record has no row.
QStringList companyHeader();

// Freight less advance as plain text ("-500", "1500,25", "0"); nothing when
// either cannot be read as an amount (an empty text included).
std::optional<QString> balance(const QString& freight, const QString& advance);

}  // namespace LetterData
