/*
 * Paints the program's built-in pictures in code. builtIn maps a name to a painter for bands,
 * tabs, captions, buttons or the help mark, or to icon, which draws a white symbol on a round
 * disc. The symbol helpers fill with the brush the caller has set on the painter. Nothing is
 * cached: each call paints a new image. Drawing text needs a running QGuiApplication.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kSteel(100, 145, 184);
const QColor kGrey(195, 195, 195);

// The stripes have fixed heights that fill the image exactly: 134 + 10 + 7 = 151 for the top band
// and 7 + 10 + 22 = 39 for the bottom one, the heights builtIn passes. A new QImage is not
// initialized, so a taller one would show undefined pixels below the stripes.
QImage band(int w, int h, bool top) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  if (top) {
    p.fillRect(0, 0, w, 134, kSteel);
    p.fillRect(0, 134, w, 10, kGrey);
    p.fillRect(0, 144, w, 7, Qt::white);
  } else {
    p.fillRect(0, 0, w, 7, Qt::white);
    p.fillRect(0, 7, w, 10, kGrey);
    p.fillRect(0, 17, w, 22, kSteel);
  }
  return img;
}

QImage verticalTab(int w, int h, const QColor& c, const QString& text) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Starting 8 pixels left of the image puts the left rounded corners out of sight, so only the
  // right side looks rounded.
  path.addRoundedRect(QRectF(-8, 0, w + 8, h), 8, 8);
  p.fillPath(path, c);
  // The origin moves to the centre and the axes turn a quarter to the left, so the text runs
  // upwards. Its rectangle therefore has h as width and w as height, 135 by 36 for the messenger
  // tab.
  p.translate(w / 2.0, h / 2.0);
  p.rotate(-90);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(-h / 2.0, -w / 2.0, h, w), Qt::AlignCenter, text);
  return img;
}

QImage caption(int w, int h, const QString& text) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(20);
  p.setFont(f);
  p.setPen(QColor(127, 127, 127));
  p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
  return img;
}

QImage helpIcon() {
  QImage img(25, 24, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 110, 180));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(1, 0.5, 23, 23));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(17);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 25, 24), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

// The middle person is drawn last and larger: for a rectangle 100 wide, s is 42, and the side
// figures are 35.7 tall with their centres 26 to either side.
void drawPeople(QPainter& p, const QRectF& r) {
  auto person = [&](qreal cx, qreal top, qreal s) {
    p.drawEllipse(QPointF(cx, top + s * 0.22), s * 0.2, s * 0.2);
    QPainterPath body;
    body.moveTo(cx - s * 0.38, top + s);
    body.quadTo(cx - s * 0.38, top + s * 0.46, cx, top + s * 0.46);
    body.quadTo(cx + s * 0.38, top + s * 0.46, cx + s * 0.38, top + s);
    body.closeSubpath();
    p.drawPath(body);
  };
  const qreal s = r.width() * 0.42;
  person(r.center().x() - s * 0.62, r.top() + r.height() * 0.3, s * 0.85);
  person(r.center().x() + s * 0.62, r.top() + r.height() * 0.3, s * 0.85);
  person(r.center().x(), r.top() + r.height() * 0.22, s);
}

void drawPen(QPainter& p, const QRectF& r) {
  const QRectF sheet(r.left() + r.width() * 0.22, r.top() + r.height() * 0.18, r.width() * 0.46, r.height() * 0.62);
  p.drawRect(sheet);
  // Without the save and restore around it, this pen would also outline the shapes drawn next,
  // which rely on the caller's pen.
  QPen lines(QColor(100, 145, 184), r.width() * 0.035);
  p.save();
  p.setPen(lines);
  for (int i = 1; i <= 4; ++i) {
    const qreal y = sheet.top() + sheet.height() * i / 5.5;
    p.drawLine(QPointF(sheet.left() + sheet.width() * 0.15, y), QPointF(sheet.right() - sheet.width() * 0.15, y));
  }
  p.restore();
  p.save();
  // The writing pen is drawn around its own origin so that it can be tilted by 35 degrees. Its
  // shaft ends at -0.36 + 0.4 = 0.04 of the height, where the tip begins.
  p.translate(r.left() + r.width() * 0.7, r.top() + r.height() * 0.55);
  p.rotate(35);
  p.drawRect(QRectF(-r.width() * 0.04, -r.height() * 0.36, r.width() * 0.08, r.height() * 0.4));
  QPolygonF tip;
  tip << QPointF(-r.width() * 0.04, r.height() * 0.04) << QPointF(r.width() * 0.04, r.height() * 0.04)
      << QPointF(0, r.height() * 0.12);
  p.drawPolygon(tip);
  p.restore();
}

void drawBars(QPainter& p, const QRectF& r) {
  const qreal base = r.top() + r.height() * 0.75;
  const qreal w = r.width() * 0.12;
  const qreal heights[] = {0.22, 0.36, 0.3, 0.5};
  for (int i = 0; i < 4; ++i) {
    const qreal x = r.left() + r.width() * (0.2 + i * 0.16);
    p.drawRect(QRectF(x, base - r.height() * heights[i], w, r.height() * heights[i]));
  }
  p.drawRect(QRectF(r.left() + r.width() * 0.16, base, r.width() * 0.7, r.height() * 0.03));
}

// Walks the rim in teeth * 2 steps, even ones at full radius and odd ones at 0.78 of it. With 9
// teeth a step is 180 / 9 = 20 degrees, so teeth must be above zero. The hole is cut out of the
// path, which lets the background show through.
void drawGear(QPainter& p, QPointF c, qreal radius, int teeth) {
  QPainterPath g;
  for (int i = 0; i < teeth * 2; ++i) {
    const qreal a = i * M_PI / teeth;
    const qreal rr = (i % 2 == 0) ? radius : radius * 0.78;
    const qreal a2 = (i + 1) * M_PI / teeth;
    const QPointF p1(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    const QPointF p2(c.x() + rr * std::cos(a2), c.y() + rr * std::sin(a2));
    if (i == 0) g.moveTo(p1);
    else g.lineTo(p1);
    g.lineTo(p2);
  }
  g.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, radius * 0.32, radius * 0.32);
  p.drawPath(g.subtracted(hole));
}

// A picture button's drawing: a round arrow pointing back, or a check mark.
QImage buttonPicture(bool back) {
  const int n = 64;
  QImage img(n, n, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(back ? QColor(255, 138, 0) : QColor(70, 150, 70));
  p.drawEllipse(QRectF(2, 2, n - 4, n - 4));
  QPen pen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (back) {
    p.drawLine(QPointF(46, 32), QPointF(18, 32));
    p.drawLine(QPointF(30, 19), QPointF(17, 32));
    p.drawLine(QPointF(30, 45), QPointF(17, 32));
  } else {
    p.drawLine(QPointF(17, 33), QPointF(28, 44));
    p.drawLine(QPointF(28, 44), QPointF(47, 21));
  }
  return img;
}

}  // namespace

namespace Pictures {

QImage icon(const QString& kind, bool hover) {
  const int n = 130;
  QImage img(n, n, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = hover ? QColor(0, 110, 180) : QColor(70, 130, 180);
  p.setPen(Qt::NoPen);
  if (hover) {
    p.setBrush(QColor(255, 138, 0));
    // The orange disc starts at 2 and the blue one at 7, so a ring 5 pixels wide shows around the
    // blue.
    p.drawEllipse(QRectF(2, 2, n - 4, n - 4));
    p.setBrush(fill);
    p.drawEllipse(QRectF(7, 7, n - 14, n - 14));
  } else {
    p.setBrush(fill);
    p.drawEllipse(QRectF(4, 4, n - 8, n - 8));
  }
  p.setBrush(Qt::white);
  const QRectF inner(n * 0.18, n * 0.18, n * 0.64, n * 0.64);
  if (kind == QLatin1String("cada")) drawPeople(p, inner);
  else if (kind == QLatin1String("servi")) drawPen(p, inner);
  else if (kind == QLatin1String("fina")) drawBars(p, inner);
  else {
    // Every other kind ends here, unknown ones included. The two radii add up to 0.33 of the side
    // against about 0.30 between the centres, so the gears overlap slightly.
    drawGear(p, QPointF(n * 0.42, n * 0.56), n * 0.2, 9);
    drawGear(p, QPointF(n * 0.64, n * 0.36), n * 0.13, 7);
  }
  return img;
}

// Names must match exactly, case included; an unknown name gives a null image, which callers can
// test with isNull().
QImage builtIn(const QString& name) {
  if (name == QLatin1String("bandTop")) return band(1509, 151, true);
  if (name == QLatin1String("bandBottom")) return band(1509, 39, false);
  if (name == QLatin1String("tabMessenger")) return verticalTab(36, 135, QColor(0, 110, 180), QStringLiteral("MENSAGEIRO"));
  if (name == QLatin1String("tabChat")) return verticalTab(36, 133, QColor(255, 138, 0), QStringLiteral("CHAT"));
  if (name == QLatin1String("help")) return helpIcon();
  if (name == QLatin1String("volta")) return buttonPicture(true);
  if (name == QLatin1String("confirma")) return buttonPicture(false);
  if (name == QLatin1String("capF1")) return caption(160, 33, QStringLiteral("F1 Cadastros"));
  if (name == QLatin1String("capF2")) return caption(204, 32, QStringLiteral("F2 Documentação"));
  if (name == QLatin1String("capF3")) return caption(152, 32, QStringLiteral("F3 Financeiro"));
  if (name == QLatin1String("capF4")) return caption(169, 34, QStringLiteral("F4 Operacional"));
  // These come without the hover look. opera has no branch of its own in icon and gets the gears
  // there.
  for (const char* k : {"cada", "servi", "fina", "opera"})
    if (name == QLatin1String(k)) return icon(name, false);
  return QImage();
}

QStringList iconFiles() {
  return {QStringLiteral("cada1.jpg"), QStringLiteral("cada2.jpg"), QStringLiteral("servi1.jpg"),
          QStringLiteral("servi2.jpg"), QStringLiteral("fina1.jpg"),  QStringLiteral("fina2.jpg"),
          QStringLiteral("opera1.jpg"), QStringLiteral("opera2.jpg")};
}

}  // namespace Pictures
