#pragma once
// Windows on a screen smaller than they were laid out for (a laptop at 125
// or 150 % scale): every window fits inside its screen's available area
// (the screen less its panels), so each of its controls can be reached.
// A window that fits keeps its size and the place its form gives it. One
// larger than the area keeps its controls where they are laid out, in a
// scrolled area as large as the screen's area allows, and lies inside it.
// Form does it for every form when it is first shown; the main window
// when it starts.
//
//   const ScreenFit::Fitted f = ScreenFit::clientSize(design, frame, area.size(), bar);
//   if (!f.fits) { ... contents into ScreenFit::scroller(window) ...; window->resize(f.client); }
#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace ScreenFit {

// The client size of a window whose contents take `content`, framed by
// `frame`, inside an area of `available`: `content` where it fits;
// otherwise, in each direction it does not fit, what the area leaves, and
// in the other its contents and the scroll bar (`bar` pixels) that the
// scrolled direction adds, as far as the area allows.
struct Fitted {
  QSize client;
  bool fits = true;
};
Fitted clientSize(const QSize& content, const QMargins& frame, const QSize& available, int bar);

// A window's outer rectangle moved inside `available` the least way; one as
// large as the area starts at its top left.
QRect inside(const QRect& frame, const QRect& available);

// The available area of the screen the window shows on.
QRect areaOf(const QWidget* window);
// The frame a window is drawn in: its own once the window system has
// framed it, otherwise that of another window of the program already
// framed, or none.
QMargins frameOf(const QWidget* window);
// The width of a scroll bar in the window's style.
int barOf(const QWidget* window);

// A scrolled area in `parent` for contents laid out at a fixed size, with
// no frame and no place in the tab order, that scrolls the field that takes
// the focus into view.
QScrollArea* scroller(QWidget* parent);
// Scrolls the area so the whole of a control inside it is in view; one
// larger than the view shows its top left.
void bringIntoView(QScrollArea* area, const QWidget* control);

}  // namespace ScreenFit
