#include "Layout.h"

namespace Layout {

QFont font(double points, bool bold) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

void installFontSubstitutes() {
  // Liberation Sans keeps the width of the Windows sans faces the layouts
  // were measured in.
  for (const char* face : {"MS Sans Serif", "Tahoma", "Arial", "Verdana", "Microsoft Sans Serif"})
    QFont::insertSubstitutions(QString::fromLatin1(face),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  // The help program's face, a geometric sans.
  QFont::insertSubstitutions(QStringLiteral("AvantGarde Bk BT"),
                             {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans"),
                              QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

}  // namespace Layout
