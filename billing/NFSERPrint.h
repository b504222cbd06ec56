#pragma once
// The service invoice as plain text for a dot-matrix printer, onto the
// pre-printed invoice stationery: 55 lines, each opened by ESC SI
// (condensed print) and two blanks, the fields at fixed column stops,
// each line ended by CR LF, one byte per character in Windows-1252.
#include "shell/data/Row.h"

#include <QByteArray>

namespace NFSERPrint {

// `invoice` holds the fields as the invoice shows them, n1 to n30.
QByteArray dotMatrix(const Row& invoice);

}  // namespace NFSERPrint
