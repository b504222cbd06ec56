/*
 * Lays a manifest out on a Sheet from top to bottom: five header lines set apart by blank ones,
 * one line per item, then three bare line ends. Within a line the columns rise from left to right.
 */
#include "ManifestPrint.h"

#include "shell/procs/DotMatrix.h"
#include "shell/procs/Text.h"

namespace ManifestPrint {

using DotMatrix::Sheet;

QByteArray dotMatrix(const Row& header, const std::vector<QStringList>& items) {
  auto h = [&](const char* column) { return TiraAcentos(header[QString::fromLatin1(column)]); };
  Sheet s;
  s.blankLines(5);
  s.put(QStringLiteral(" "));
  s.at(95, h("A20"));
  s.at(138, h("A21"));
  s.end();
  s.put(QStringLiteral(" "));
  s.at(95, h("A2"));
  s.at(138, h("A22"));
  s.end();
  s.blankLines(3);
  s.put(QStringLiteral("  ") + h("A3"));
  s.at(48, h("A4"));
  s.at(73, h("A6"));
  s.at(105, h("A23"));
  s.at(130, h("A7"));
  s.at(135, h("A24"));
  s.end();
  s.blankLines(1);
  s.put(QStringLiteral("  ") + h("A25"));
  s.at(38, h("A26"));
  s.at(98, h("A27"));
  s.at(110, h("A28"));
  s.at(120, h("A36"));
  s.end();
  s.blankLines(2);
  s.put(QStringLiteral("  ") + h("A30"));
  s.at(35, h("A29"));
  s.at(68, h("A31"));
  s.at(105, h("A32"));
  s.at(110, h("A33"));
  s.at(120, h("A34"));
  s.at(130, h("A35"));
  s.end();
  s.blankLines(2);
  for (const QStringList& cells : items) {
    // value() gives an empty text for a missing cell, so a short item line still prints.
    auto cell = [&](int i) { return TiraAcentos(cells.value(i)); };
    // The bill number is printed as it stands.
    s.put(QStringLiteral("\x1b\x0f  ") + cells.value(0));
    // Cells 2 and 3 are cut to ten characters; cell 1 comes last, at column 130, so print order
    // differs from grid order.
    s.at(15, cell(2).left(10));
    s.at(45, cell(3).left(10));
    s.at(110, cell(5));
    s.at(115, cell(6));
    s.at(120, cell(8));
    s.at(130, cell(1));
    s.end();
  }
  for (int i = 0; i < 3; ++i) s.end();
  return s.bytes();
}

}  // namespace ManifestPrint
