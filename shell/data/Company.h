#pragma once
// The company record: the carrier's own name, address, telephones and tax
// number, kept in C15.Mdb and printed on the documents. Every reader takes
// the same row: the first in order of NOME (ties in the order stored), the
// row the main window shows and the company-data window edits.
#include "Database.h"
#include "Row.h"

#include <QString>

#include <optional>

namespace Company {

// The record; an empty Row when the table has none. Throws DbError when the
// file cannot be read. The company-data window edits it column by column;
// every other reader takes the Record below.
Row record();

// The record as the documents and the other windows read it, each member
// from its own column, as stored.
struct Record {
  QString name;        // trade or corporate name
  QString phone;
  QString fax;
  QString street;      // the street address
  QString complement;  // never shown by the company-data window
  QString district;
  QString city;
  QString state;
  QString email;
  QString cep;         // the eight digits alone
  QString cnpj;        // "########/####-##"
};
// The Record of a row of C15; a column the row lacks reads as empty text.
Record recordOf(const Row& r);
// The Record of record(); none when the table has no row. Throws DbError
// when the file cannot be read.
std::optional<Record> details();

// What a window that shows the record tells when its file cannot be read
// (a lock is told as every other refused read).
inline QString unreadableText() { return QStringLiteral("Não foi possível ler os dados da empresa (C15.Mdb)."); }

// Writes into the record the columns of `now` whose value differs from
// `before` (what the window loaded); with no row in the table, adds one with
// every column of `now`. One transaction; throws DbError.
void store(const Row& now, const Row& before);

}  // namespace Company
