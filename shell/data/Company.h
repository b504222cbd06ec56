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

// What a window that shows the record tells when its file cannot be read
// (a lock is told as every other refused read).
inline QString unreadableText() { return QStringLiteral("Não foi possível ler os dados da empresa (C15.Mdb)."); }

// Writes into the record the columns of `now` whose value differs from
// `before` (what the window loaded); with no row in the table, adds one with
// every column of `now`. One transaction; throws DbError.
void store(const Row& now, const Row& before);

}  // namespace Company
