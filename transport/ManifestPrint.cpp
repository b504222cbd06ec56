#include "ManifestPrint.h"

#include "shell/procs/Text.h"

namespace ManifestPrint {

namespace {

// The characters 0x80..0x9F of Windows-1252, in order (0 where unused).
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One printed text: each character is one column, written as one byte.
class Sheet {
 public:
  // Writes the value so that it starts at column `col` (from 1): blanks up
  // to it, or, when the line already ran past it, a new line and blanks.
  void at(int col, const QString& value) {
    const int before = col - 1;
    if (line_.size() > before) {
      end();
      line_ = QString(before, QLatin1Char(' '));
    } else {
      line_ += QString(before - line_.size(), QLatin1Char(' '));
    }
    line_ += value;
  }
  void put(const QString& text) { line_ += text; }
  void end() {
    out_ += windows1252(line_);
    out_ += "\r\n";
    line_.clear();
  }
  void blankLines(int n) {
    for (int i = 0; i < n; ++i) {
      put(QStringLiteral(" "));
      end();
    }
  }
  QByteArray bytes() const { return out_; }

 private:
  QString line_;
  QByteArray out_;
};

}  // namespace

QByteArray windows1252(const QString& text) {
  QByteArray out;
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
    auto cell = [&](int i) { return TiraAcentos(cells.value(i)); };
    // The bill number is printed as it stands.
    s.put(QStringLiteral("\x1b\x0f  ") + cells.value(0));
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
