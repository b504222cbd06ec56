/*
 * Paints the toolbar pictures in code and builds the buttons and menu bars that use them. A
 * picture goes from draw through pixmap and icon to pictureButton, and captionedButton starts from
 * that same button and adds the text. clientBelow places a menu bar and enlarges the form by its
 * height, while withMenuBar fills a bar with entries before handing it over. Controls belong on
 * the client widget these two return, whose origin lies just under the bar.
 */
#include "shell/forms/Toolbar.h"

#include "shell/forms/Form.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPolygonF>

namespace Toolbar {

namespace {

const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 170);
const QColor kPaper(250, 250, 245);
const QColor kGreen(0, 140, 0);

// The sheet is a rectangle with its top right corner cut off, and the two lines inside the cut
// draw the folded flap. The fold is 28 % of the width, about 5 units on the 18-unit sheets used
// here. It leaves its pen and brush set, so callers choose their own pen afterwards.
void page(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  QPolygonF sheet;
  const qreal fold = r.width() * 0.28;
  sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
        << r.bottomRight() << r.bottomLeft();
  p.drawPolygon(sheet);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// x is the left edge of the triangle whichever way it points, and cy its middle height; the
// caller's pen and brush apply. For Picture::First, x 12, cy 16, w 11 and h 16 give the tip at
// (12, 16) and the base from (23, 8) to (23, 24), one unit clear of the bar that ends at 11.
void triangle(QPainter& p, qreal x, qreal cy, qreal w, qreal h, bool left) {
  QPolygonF t;
  if (left) t << QPointF(x + w, cy - h / 2) << QPointF(x, cy) << QPointF(x + w, cy + h / 2);
  else t << QPointF(x, cy - h / 2) << QPointF(x + w, cy) << QPointF(x, cy + h / 2);
  p.drawPolygon(t);
}

void printer(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(170, 170, 170));
  p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(9, 19, 14, 10));
  p.setPen(QPen(kInk, 1));
  p.drawLine(QPointF(11, 23), QPointF(21, 23));
  p.drawLine(QPointF(11, 26), QPointF(21, 26));
}

// Drawn on a 32 by 32 grid, scaled to the size asked for.
void draw(QPainter& p, Picture kind, qreal s) {
  p.setRenderHint(QPainter::Antialiasing);
  // Scaling the painter lets every shape below keep its grid coordinates, and pen widths scale
  // with them. At 16 pixels u is 0.5, so the 24-unit body of the Save picture comes out 12 pixels
  // wide.
  const qreal u = s / 32.0;
  p.scale(u, u);
  switch (kind) {
    case Picture::Save:
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(8, 18, 16, 10));
      p.setBrush(kInk);
      p.drawRect(QRectF(18, 6, 3, 5));
      break;
    case Picture::New:
      page(p, QRectF(7, 3, 18, 26));
      p.setPen(QPen(kGreen, 3));
      p.drawLine(QPointF(22, 19), QPointF(22, 29));
      p.drawLine(QPointF(17, 24), QPointF(27, 24));
      break;
    case Picture::Search:
      p.setPen(QPen(kInk, 2.5));
      p.setBrush(QColor(210, 230, 250));
      p.drawEllipse(QPointF(13, 13), 8, 8);
      p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(19, 19), QPointF(27, 27));
      break;
    case Picture::Delete:
      page(p, QRectF(5, 3, 18, 26));
      p.setPen(QPen(QColor(200, 20, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(15, 15), QPointF(27, 27));
      p.drawLine(QPointF(27, 15), QPointF(15, 27));
      break;
    case Picture::Print:
      printer(p);
      break;
    case Picture::SelectPrinter:
      // The tick is painted after the printer because later shapes cover earlier ones.
      printer(p);
      p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(20, 8), QPointF(23, 11));
      p.drawLine(QPointF(23, 11), QPointF(29, 4));
      break;
    case Picture::Back:
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(QColor(160, 110, 60));
      p.drawRect(QRectF(14, 4, 14, 24));
      p.setPen(QPen(kBlue, 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 16), QPointF(18, 16));
      // The brush still holds the brown of the rectangle behind, so it is changed before the arrow
      // head is filled.
      p.setBrush(kBlue);
      p.setPen(QPen(kBlue, 1));
      triangle(p, 2, 16, 8, 12, true);
      break;
    case Picture::List:
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(kPaper);
      p.drawRect(QRectF(4, 4, 20, 24));
      p.setPen(QPen(kBlue, 2));
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(8, 10 + i * 5), QPointF(20, 10 + i * 5));
      p.setPen(QPen(kGreen, 3));
      p.drawLine(QPointF(25, 18), QPointF(25, 30));
      p.drawLine(QPointF(19, 24), QPointF(31, 24));
      break;
    case Picture::Sort: {
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      QPolygonF t;
      t << QPointF(7, 11) << QPointF(25, 11) << QPointF(16, 24);
      p.drawPolygon(t);
      break;
    }
    case Picture::First:
    case Picture::Previous:
    case Picture::Next:
    case Picture::Last: {
      // Triangles, with a bar at the far end for the first and last steps.
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      const bool left = kind == Picture::First || kind == Picture::Previous;
      if (kind == Picture::First) {
        p.drawRect(QRectF(8, 8, 3, 16));
        triangle(p, 12, 16, 11, 16, true);
      } else if (kind == Picture::Last) {
        triangle(p, 9, 16, 11, 16, false);
        p.drawRect(QRectF(21, 8, 3, 16));
      } else {
        triangle(p, 10, 16, 11, 16, left);
      }
      break;
    }
  }
}

// A picture button whose caption under the picture is wider than the button
// gets a smaller font, down to 6.5 points, so the caption shows whole.
void fitCaption(QAbstractButton* button) {
  // The ampersand marks the shortcut letter and is not drawn, so counting it would make the
  // caption seem wider than it is. The text and the button's width must both be set before this
  // runs.
  QString text = button->text();
  text.remove(QLatin1Char('&'));
  const int room = button->width() - 6;  // the button's frame and margins
  QFont f = button->font();
  // A font whose size was set in pixels reports -1 points, which leaves nothing to step down from,
  // so it stays as it is.
  if (f.pointSizeF() <= 0) return;
  while (f.pointSizeF() > 6.5 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPointSizeF(f.pointSizeF() - 0.25);
  button->setFont(f);
}

}  // namespace

QPixmap pixmap(Picture kind, int size) {
  QPixmap pm(size, size);
  // A new pixmap's contents are undefined until filled; without this the area around the shapes
  // could show garbage instead of the button behind.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  draw(p, kind, size);
  return pm;
}

QIcon icon(Picture kind, int size) {
  // A given size yields one pixmap drawn for exactly that size. Otherwise the icon carries three,
  // each painted from the shapes rather than scaled from another, and QIcon picks among them for
  // the size it must show.
  if (size > 0) return QIcon(pixmap(kind, size));
  QIcon i;
  for (int s : {16, 24, 32}) i.addPixmap(pixmap(kind, s));
  return i;
}

ToolButton* pictureButton(Form* form, QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                          Picture picture, const QString& tip, int iconPx, std::function<void()> run) {
  auto* b = form->make<ToolButton>(parent, leftTw, topTw, widthTw, heightTw, tip);
  b->setIcon(icon(picture, iconPx));
  b->setIconSize(QSize(iconPx, iconPx));
  b->on.Click = std::move(run);
  // Enter is passed on as click() instead of calling run directly, so it takes the same path as
  // the mouse and does nothing on a disabled button. k is a reference: zeroing it before the click
  // means that whoever reads it afterwards no longer sees Enter.
  b->on.KeyDown = [b](int& k, Qt::KeyboardModifiers) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      k = 0;
      b->click();
    }
  };
  return b;
}

ToolButton* captionedButton(Form* form, QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                            Picture picture, const QString& caption, int iconPx, bool fitted,
                            std::function<void()> run) {
  ToolButton* b =
      pictureButton(form, parent, leftTw, topTw, widthTw, heightTw, picture, QString(), iconPx, std::move(run));
  // The text has to be in place before fitCaption, which measures it; the width it compares
  // against comes from the geometry given to pictureButton.
  b->setText(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  if (fitted) fitCaption(b);
  b->setAutoRaise(false);
  return b;
}

QWidget* clientBelow(Form* form, QMenuBar* bar, int barHeight) {
  // A native menu bar would be taken out of the window on platforms that have one, and the
  // geometry set below would then not apply.
  bar->setNativeMenuBar(false);
  // Without a given height the bar's size hint decides, so its entries should already have been
  // added.
  const int h = barHeight > 0 ? barHeight : bar->sizeHint().height();
  // The form's size is read before setFixedSize changes it, since the client area keeps the
  // original height. A form 600 pixels high with a 22-pixel bar becomes 622, its client starting
  // at y 22. Each call adds a bar's height again, so call it once per form.
  const int w = form->width(), clientHeight = form->height();
  bar->setGeometry(0, 0, w, h);
  auto* client = new QWidget(form);
  client->setGeometry(0, h, w, clientHeight);
  form->setFixedSize(w, clientHeight + h);
  return client;
}

QWidget* withMenuBar(Form* form, const std::vector<MenuEntry>& entries, QMenuBar** barOut) {
  auto* bar = new QMenuBar(form);
  for (const MenuEntry& e : entries) {
    QAction* a = bar->addAction(e.caption);
    // Copied so that the connection does not refer to the caller's list. The form is the context
    // object, so the connection ends when the form is destroyed.
    auto run = e.run;
    QObject::connect(a, &QAction::triggered, form, [run] { run(); });
  }
  if (barOut) *barOut = bar;
  return clientBelow(form, bar);
}

}  // namespace Toolbar
