#pragma once
// What the driver and vehicle windows share: the moves of the focus that
// their leave handlers make once the leaving is over.
#include "shell/forms/RegisterForm.h"

#include <functional>

namespace DriverForms {

// Moves the focus to `target` once the current event is over, as a leave
// handler of the original toolkit did - unless something else (a command
// that clears the window, a message box) has moved it in the meantime.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the original toolkit never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace DriverForms
