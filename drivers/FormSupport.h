#pragma once
// What the driver and vehicle windows share: the moves of the focus that
// their leave handlers make once the leaving is over.
#include "shell/forms/RegisterForm.h"

#include <functional>

namespace DriverForms {

// Moves the focus to `target` once the current event is over, so the leave
// handler that asks for the move has finished first - unless something else
// (a command that clears the window, a message box) has moved it meanwhile.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the focus only crosses it on the way to the target, so the field
// was never entered.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace DriverForms
