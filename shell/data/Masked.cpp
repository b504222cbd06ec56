#include "Masked.h"

namespace Masked {

QString key(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (c.isLetterOrNumber()) out += c.toUpper();
  return out;
}

QString keyOf(const QString& column) {
  return QStringLiteral("upper(replace(replace(replace(replace(%1, '.', ''), '/', ''), '-', ''), ' ', ''))").arg(column);
}

}  // namespace Masked
