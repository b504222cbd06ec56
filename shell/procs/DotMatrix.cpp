/*
 * Composes column-aligned text for a dot-matrix printer and sends the bytes to the configured
 * device. Sheet gathers characters in line_, and end() converts them to Windows-1252 and moves
 * them to out_. bytes() returns out_ alone, so the last line must be ended before its result goes
 * to print.
 */
#include "DotMatrix.h"

#include "shell/data/AppFolder.h"
#include "shell/seam/Seam.h"

#include <QList>

namespace DotMatrix {

namespace {
// The characters 0x80..0x9F of Windows-1252, in order (0 where unused).
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// The printer device or raw queue of the dot-matrix text.
const char* const kDeviceKey = "Romaneio/ImpressoraMatricial";
}  // namespace

bool print(const QByteArray& bytes) {
  const QString device = Settings::value(QString::fromLatin1(kDeviceKey)).toString().trimmed();
  return seam().rawPrint(device, bytes);
}

QByteArray windows1252(const QString& text) {
  QByteArray out;
  // Whole code points are used so that a character stored as a surrogate pair becomes one "?" and
  // takes one column, not two.
  const QList<uint> points = text.toUcs4();
  out.reserve(points.size());
  for (uint u : points) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += char(u);
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] && kHigh[i] == u) b = char(0x80 + i);
    out += b;
  }
  return out;
}

void Sheet::at(int col, const QString& value) {
  const int before = col - 1;
  // For column 11, a line of 10 characters gets no blanks, while one of 11 is ended and the value
  // starts after 10 blanks on the next.
  if (line_.size() > before) {
    end();
    line_ = QString(before, QLatin1Char(' '));
  } else {
    line_ += QString(before - line_.size(), QLatin1Char(' '));
  }
  line_ += value;
}

void Sheet::end() {
  out_ += windows1252(line_);
  out_ += "\r\n";
  line_.clear();
}

void Sheet::blankLines(int n) {
  for (int i = 0; i < n; ++i) {
    // The first blank joins any text still pending, so in mid-line one of the n lines is the
    // current one.
    put(QStringLiteral(" "));
    end();
  }
}

}  // namespace DotMatrix
