#pragma once
// Record keys: text holding a zero-padded number of a table's width.
#include "Database.h"

#include <optional>

namespace Keys {
// The highest number a key stands for: eighteen digits. A longer key counts
// as text, so no key is formed past it.
constexpr qint64 kLastNumber = 999999999999999999;

// What next() throws when the table's highest number is kLastNumber: no
// next number fits, and any other would be taken or count as text. A
// DbError, so every caller that reports a failed read or write reports it;
// its message() says it in the program's words.
class NoKeyLeft : public DbError {
 public:
  NoKeyLeft();
};

// The highest numeric key plus one, padded to `width` ("0001" on an empty
// table); past the width the key simply grows a digit, up to kLastNumber
// (then NoKeyLeft). Keys that are not numbers are passed over. A table of
// an attached file is named "alias.table". The highest number is read off
// the key index (below).
QString next(const Database& db, const QString& table, const QString& column, int width);
// The key after `number`, padded to `width`, for a caller that numbers
// several rows from next() on; NoKeyLeft past kLastNumber.
QString after(qint64 number, int width);

// Key order, the one order every register is stepped through (first,
// previous, next, last): a key of digits only (eighteen at most) stands by
// its number, so "10000" follows "9999" and "10" follows "9", and equal
// numbers ("0005", "5") by their text; keys that are not numbers come
// before them all, by their text, the empty key first of them; a Null key
// comes first of all. The table's key index holds that order:
//   CREATE INDEX T_keyorder ON T (<the expression keyNumber("col")>, col);
// The expression of a key's number: Null for a key that is not a number.
QString keyNumber(const QString& column);
// The number a key of digits only stands for, nothing for any other key.
std::optional<qint64> numberOf(const QString& key);

enum class Step { First, Previous, Next, Last };
// The row (its columns `select`) that the step reaches, read down the key
// index: from `key` for Previous and Next (the key need not be stored; a
// caller that steps only from a stored key checks that first; a null text
// stands for the Null key, as a Row holds it), from the ends for First and
// Last. An empty set past either end.
RecordSet step(const Database& db, const QString& table, const QString& column, Step step,
               const QString& key = {}, const QString& select = QStringLiteral("*"));

// Pads a number to the width ("0000" format).
QString format(qint64 number, int width);
// How a key is matched to the stored ones: by the column's own comparison
// (case-blind), or character for character ("abc" is not "ABC"). Both find
// the rows by the column's index.
enum class Match { CaseBlind, Exact };
// True when a row with that key exists.
bool exists(const Database& db, const QString& table, const QString& column, const QString& key,
            Match match = Match::CaseBlind);
}  // namespace Keys
