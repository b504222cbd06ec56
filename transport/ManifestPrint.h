#pragma once
// The manifest as plain text for a dot-matrix printer ("MODELO 02"): the
// header values and one line per item at fixed columns, accents stripped,
// each line ended by CR LF, one byte per character in Windows-1252 (a
// character outside it prints as "?"). Item lines start with ESC SI
// (condensed printing).
#include "shell/data/Row.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace ManifestPrint {

// `header` holds the fields by name: A2 the date's eight digits as typed,
// A3, A4, A6, A7 and A20..A36 as shown; `items` the nine cells of each
// item line in grid order.
QByteArray dotMatrix(const Row& header, const std::vector<QStringList>& items);

}  // namespace ManifestPrint
