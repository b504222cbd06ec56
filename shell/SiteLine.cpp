#include "SiteLine.h"

#include <QFile>
#include <QStringDecoder>

namespace SiteLine {

namespace {
// Enough for the longest title line many times over, in any encoding.
constexpr qint64 kMaxBytes = 4096;
}  // namespace

QString cleaned(const QByteArray& line) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(line);
  if (utf8.hasError()) text = QString::fromLatin1(line);
  QString out;
  int kept = 0;
  for (char32_t c : text.toUcs4()) {
    if (kept == kMaxChars) break;
    // Controls, format marks, private and unassigned code points print
    // nothing a reader could use in a title.
    if (!QChar::isPrint(c)) continue;
    out += QString::fromUcs4(&c, 1);
    ++kept;
  }
  return out;
}

std::optional<QString> read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray head = file.read(kMaxBytes);
  file.close();
  if (head.isEmpty()) return path;
  const qsizetype end = head.indexOf('\n');
  if (end >= 0) head.truncate(end);
  // A line cut at the byte limit may end inside a character.
  else if (head.size() == kMaxBytes)
    while (!head.isEmpty() && (uchar(head.back()) & 0xC0) == 0x80) head.chop(1);
  return cleaned(head);
}

}  // namespace SiteLine
