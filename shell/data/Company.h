#pragma once
// The company record: the carrier's own name, address, telephones and tax
// number, kept in C15.Mdb and printed on the documents. Every reader takes
// the same row: the first in order of NOME (ties in the order stored), the
// row the main window shows and the company-data window edits.
#include "Database.h"
#include "Row.h"

#include <QString>

namespace Company {

// The record; an empty Row when the table has none. Throws DbError when the
// file cannot be read.
Row record();

// The record for a window that shows it: as record(), but a file that cannot
// be read gives an empty Row and, in `failure`, what the operator is told.
Row record(QString* failure);

// Writes into the record the columns of `now` whose value differs from
// `before` (what the window loaded); with no row in the table, adds one with
// every column of `now`. One transaction; throws DbError.
void store(const Row& now, const Row& before);

}  // namespace Company
