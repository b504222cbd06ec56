#pragma once
// Moves of the focus that a field's leave handler makes once the leaving is
// over, and leave handlers that stay quiet while such a move passes by.
#include "shell/forms/Form.h"

#include <functional>

namespace FocusMoves {

// Moves the focus to `target` once the current event is over, so the field
// being left finishes its own leaving first - unless something else (a
// command that clears the window, a message box) has moved it meanwhile.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the operator never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace FocusMoves
