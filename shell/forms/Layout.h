#pragma once
// Positions and sizes of the forms are given in twips: 1,440 to the inch,
// 15 to a pixel at 96 dots per inch.
#include <QFont>
#include <QWidget>

namespace Layout {
constexpr int px(int twips) { return (twips + 7) / 15; }
// Pixels at 96 dpi in twips, for windows laid out in pixels.
constexpr int tw(int pixels) { return pixels * 15; }
inline void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(px(left), px(top), px(width), px(height));
}
// The forms' sans font ("MS Sans Serif" 8.25, "Tahoma" in the main window),
// mapped to an installed family with similar metrics.
QFont font(double points = 8.25, bool bold = false);
void installFontSubstitutes();
}  // namespace Layout
