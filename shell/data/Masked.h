#pragma once
// Masked values (CNPJ, CPF, plate) looked up from a form: compared by their
// letters and digits, case-blind, so "ABC-1234", "abc1234" and "ABC1234"
// find the same vehicle. The typed side is brought to that form in C++; a
// stored column by an SQL expression of built-in functions only, the one
// the delivered indexes on masked columns hold. Such an index serves a
// query only when the query names the expression exactly as the index does:
// take it from here, never write it by hand.
#include <QString>

namespace Masked {

// Letters and digits only, upper case: "abc-1234" -> "ABC1234",
// "123.456.789-09" -> "12345678909".
QString key(const QString& text);

// The same of a stored column, in SQL: the separators masks write (".",
// "/", "-" and blanks) dropped and the letters upper-cased, as
//   upper(replace(replace(replace(replace(COLUMN, '.', ''), '/', ''), '-', ''), ' ', ''))
// The registers keep these values as their masks write them, so the
// expression holds what key() gives for the same value.
QString keyOf(const QString& column);

}  // namespace Masked
