#pragma once
// Masked values (CNPJ, CPF, plate) looked up from a form: compared by their
// key, so "ABC-1234", "abc1234", "ABC_1234" and "ABC1234" find the same
// vehicle. The key is one rule, character by character: the separators
// below are dropped, a to z upper-cased, every other character kept as it
// is. The typed side forms it in C++ (key); a stored column by an SQL
// expression of the engine's own functions (keyOf), the one the delivered
// indexes on masked columns hold, so any SQLite tool keeps those indexes.
// An index serves a query only when the query names the expression exactly
// as the index does: take it from here, never write it by hand.
//
// The separators are the mask's own ("." "/" "-" and blanks) and what
// older data, an import or another tool writes between the characters:
// "_" "," "(" ")" ";" ":" "\" "'" '"', tab, line breaks, the no-break
// space, the en and em dashes. The list is short on purpose: each is one
// nested replace() in the expression, and an engine's parser takes only so
// many nested calls (about 26 in a 2022 SQLite) in the schema it reads
// when it opens the file. Letters beyond a-z (ç, Ç) keep their case on
// both sides, as the engine's upper() leaves them.
#include <QString>

namespace Masked {

// The key of a typed text: "abc-1234" -> "ABC1234", "123.456.789-09" ->
// "12345678909".
QString key(const QString& text);

// The same of a stored column, in SQL:
//   upper(replace(replace(... replace(COLUMN, ' ', '') ..., char(8212), '')))
QString keyOf(const QString& column);

}  // namespace Masked
