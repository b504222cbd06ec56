/*
 * Paints the form's small command pictures from lines, rectangles and paths, with no image files.
 * The drawing is laid out on a 24 by 24 grid that the painter scales to the requested size. A
 * common pen is set first, and each kind then changes pen and brush as its shapes need, so the
 * order of calls within a case matters.
 */
#include "Icons.h"

#include <QPainter>
#include <QPainterPath>

namespace FreightIcons {

namespace {

// Fills with the painter's current brush, so the caller sets it first; the pen plays no part. x
// and y are the top left of the bounding box: 6, 5, 10, 14 pointing right gives corners (6,5),
// (16,12) and (6,19).
void triangle(QPainter& p, double x, double y, double w, double h, bool right) {
  QPainterPath path;
  if (right) {
    path.moveTo(x, y);
    path.lineTo(x + w, y + h / 2);
    path.lineTo(x, y + h);
  } else {
    path.moveTo(x + w, y);
    path.lineTo(x, y + h / 2);
    path.lineTo(x + w, y + h);
  }
  path.closeSubpath();
  p.fillPath(path, p.brush());
}

}  // namespace

QPixmap pixmap(Kind kind, int size) {
  QPixmap pm(size, size);
  // A new QPixmap starts with undefined content, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Dividing by 24.0 keeps the fraction: size 36 gives 1.5, where whole-number division would give
  // 1. Pen widths are scaled along with the shapes.
  const double s = size / 24.0;
  p.scale(s, s);
  const QColor ink(40, 60, 110);
  p.setPen(QPen(ink, 1.4));
  switch (kind) {
    case Save:
      p.setBrush(QColor(70, 110, 190));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 4, 10, 6));
      p.setBrush(QColor(200, 210, 230));
      p.drawRect(QRectF(6, 14, 12, 6));
      break;
    case New: {
      QPainterPath sheet;
      sheet.moveTo(5, 2);
      sheet.lineTo(15, 2);
      sheet.lineTo(20, 7);
      sheet.lineTo(20, 22);
      sheet.lineTo(5, 22);
      sheet.closeSubpath();
      p.setBrush(Qt::white);
      p.drawPath(sheet);
      p.drawLine(QPointF(15, 2), QPointF(15, 7));
      p.drawLine(QPointF(15, 7), QPointF(20, 7));
      // Changed only after the sheet and its folded corner are drawn, which keep the common ink.
      p.setPen(QPen(QColor(30, 140, 60), 2.2));
      p.drawLine(QPointF(12.5, 11), QPointF(12.5, 19));
      p.drawLine(QPointF(8.5, 15), QPointF(16.5, 15));
      break;
    }
    case Print:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 2, 10, 7));
      p.setBrush(QColor(150, 155, 165));
      p.drawRoundedRect(QRectF(2, 8, 20, 10), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 14, 12, 8));
      p.drawLine(QPointF(8, 17), QPointF(16, 17));
      p.drawLine(QPointF(8, 19.5), QPointF(14, 19.5));
      break;
    case Delete:
      p.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 5), QPointF(19, 19));
      p.drawLine(QPointF(19, 5), QPointF(5, 19));
      break;
    case Back:
      p.setBrush(QColor(190, 150, 90));
      p.drawRect(QRectF(11, 2, 10, 20));
      p.setPen(QPen(QColor(30, 120, 50), 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3, 12), QPointF(14, 12));
      p.drawLine(QPointF(3, 12), QPointF(7, 8));
      p.drawLine(QPointF(3, 12), QPointF(7, 16));
      break;
    case First:
    case Previous:
    case Next:
    case Last: {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      const bool right = kind == Next || kind == Last;
      // The two directions mirror each other about x = 12: pointing right spans 6 to 16, pointing
      // left 8 to 18. The end bars follow suit, at 17.5 to 20 and 4 to 6.5, leaving a gap of 1.5
      // either way.
      triangle(p, right ? 6 : 8, 5, 10, 14, right);
      if (kind == First) p.drawRect(QRectF(4, 5, 2.5, 14));
      if (kind == Last) p.drawRect(QRectF(17.5, 5, 2.5, 14));
      break;
    }
    case ListEdit:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 3, 18, 18));
      p.setPen(QPen(QColor(30, 140, 60), 2));
      p.drawLine(QPointF(7, 9), QPointF(13, 9));
      p.drawLine(QPointF(10, 6), QPointF(10, 12));
      p.setPen(QPen(QColor(200, 30, 30), 2));
      p.drawLine(QPointF(11, 16), QPointF(17, 16));
      break;
    case Sort:
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      {
        QPainterPath path;
        path.moveTo(5, 8);
        path.lineTo(19, 8);
        path.lineTo(12, 18);
        path.closeSubpath();
        p.fillPath(path, ink);
      }
      break;
  }
  return pm;
}

QIcon icon(Kind kind, int size) { return QIcon(pixmap(kind, size)); }

}  // namespace FreightIcons
