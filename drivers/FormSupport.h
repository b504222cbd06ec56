#pragma once
// What the driver and vehicle windows share: the layout of their row of
// captioned picture buttons, and the moves of the focus that their leave
// handlers make once the leaving is over.
#include "shell/forms/RegisterForm.h"

#include <functional>

namespace DriverForms {

// Five buttons from the top left, 720 x 660 twips, the caption under a
// 22-pixel picture; a click gives them the focus, Tab passes them by.
inline RegisterForm::BarLayout captionedBar() {
  RegisterForm::BarLayout b;
  b.leftTw = 120;
  b.topTw = 60;
  b.widthTw = 720;
  b.heightTw = 660;
  b.stepTw = 750;
  b.iconPx = 22;
  b.captioned = true;
  b.autoRaise = false;
  b.focus = Qt::ClickFocus;
  return b;
}

// Moves the focus to `target` once the current event is over, as a leave
// handler of the original toolkit did - unless something else (a command
// that clears the window, a message box) has moved it in the meantime.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the original toolkit never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace DriverForms
