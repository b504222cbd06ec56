#include "ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ScreenFit {

Fitted clientSize(const QSize& content, const QMargins& frame, const QSize& available, int bar) {
  const int room = std::max(1, available.width() - frame.left() - frame.right());
  const int height = std::max(1, available.height() - frame.top() - frame.bottom());
  bool across = content.width() > room, down = content.height() > height;
  // A scroll bar takes its width from the other direction.
  if (across && !down) down = content.height() + bar > height;
  if (down && !across) across = content.width() + bar > room;
  Fitted f;
  f.fits = !across && !down;
  if (f.fits) {
    f.client = content;
    return f;
  }
  f.client = QSize(across ? room : content.width() + bar, down ? height : content.height() + bar);
  return f;
}

QRect inside(const QRect& frame, const QRect& available) {
  QRect r = frame;
  if (r.right() > available.right()) r.moveRight(available.right());
  if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
  if (r.left() < available.left()) r.moveLeft(available.left());
  if (r.top() < available.top()) r.moveTop(available.top());
  return r;
}

QRect areaOf(const QWidget* window) {
  const QScreen* s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget* window) {
  auto framed = [](const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || !w->windowHandle()) return QMargins();
    return w->windowHandle()->frameMargins();
  };
  if (const QMargins own = framed(window); !own.isNull()) return own;
  // Not shown yet: the windows of one program are framed alike.
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (const QMargins m = framed(w); !m.isNull()) return m;
  return QMargins();
}

int barOf(const QWidget* window) { return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window); }

namespace {
class Scroller : public QScrollArea {
 public:
  explicit Scroller(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Enter, Tab and clicks move the focus anywhere in the contents.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (!now || !widget() || !widget()->isAncestorOf(now)) return;
      // A box kept out of sight on purpose (the main window's) moves nothing.
      if (!widget()->rect().intersects(QRect(now->mapTo(widget(), QPoint(0, 0)), now->size()))) return;
      bringIntoView(this, now);
    });
  }
};
}  // namespace

void bringIntoView(QScrollArea* area, const QWidget* control) {
  const QWidget* contents = area->widget();
  if (!contents || !contents->isAncestorOf(control)) return;
  const QRect r(control->mapTo(contents, QPoint(0, 0)), control->size());
  // Each way: a little room around it where the view has it; one about as
  // large as the view centred, one larger from its beginning.
  auto scroll = [](QScrollBar* bar, int from, int length, int view) {
    constexpr int kMargin = 8;
    int at = bar->value();
    if (length > view - 2 * kMargin) at = from - std::max(0, (view - length) / 2);
    else if (from - kMargin < at) at = from - kMargin;
    else if (from + length + kMargin > at + view) at = from + length + kMargin - view;
    bar->setValue(at);
  };
  scroll(area->horizontalScrollBar(), r.x(), r.width(), area->viewport()->width());
  scroll(area->verticalScrollBar(), r.y(), r.height(), area->viewport()->height());
}

QScrollArea* scroller(QWidget* parent) { return new Scroller(parent); }

}  // namespace ScreenFit
