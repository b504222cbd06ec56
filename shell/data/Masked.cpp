#include "Masked.h"

#include <algorithm>
#include <iterator>

namespace Masked {

namespace {

// The characters a key drops, in the order the expression removes them.
constexpr char16_t kSeparators[] = {u' ',  u'.',  u'/',  u'-',  u'_',    u',',    u'(',    u')',    u';',   u':',
                                    u'\\', u'\'', u'"',  u'\t', u'\n',   u'\r',   u'\u00A0', u'\u2013', u'\u2014'};

bool isSeparator(char16_t c) { return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators); }

// A separator as the expression writes it: quoted when it is plain
// punctuation, else by its code point, so that the schema files stay ASCII
// and their statements split at every ";" (the build reads the indexes out
// of them).
QString sqlLiteral(char16_t c) {
  static const QString quoted = QStringLiteral(" ./-_,():");
  if (quoted.contains(QChar(c))) return QStringLiteral("'%1'").arg(QChar(c));
  return QStringLiteral("char(%1)").arg(int(c));
}

}  // namespace

QString key(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (isSeparator(u)) continue;
    // upper() in the engine changes a to z alone.
    out += u >= u'a' && u <= u'z' ? QChar(char16_t(u - (u'a' - u'A'))) : c;
  }
  return out;
}

QString keyOf(const QString& column) {
  QString e = column;
  for (const char16_t c : kSeparators) e = QStringLiteral("replace(%1, %2, '')").arg(e, sqlLiteral(c));
  return QStringLiteral("upper(%1)").arg(e);
}

}  // namespace Masked
