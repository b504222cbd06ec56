#pragma once
// Moves of the focus that a field's leave handler makes once the leaving is
// over, and leave handlers that stay quiet while such a move passes by.
#include "shell/forms/Form.h"

#include <functional>
#include <initializer_list>

namespace FocusMoves {

// Puts the focus on `target` once the current event is over, unless the
// form is gone by then: the field a window starts in once it is shown, the
// field a key or a message sends the operator to after the event that
// caused it. The move is the form's own (Form::focusField), with `reason`.
void focusLater(Form* form, QWidget* target, Qt::FocusReason reason = Qt::OtherFocusReason);
// The same through each field in turn, in one move: each one is entered and
// left as the focus passes (its leave logic runs), the last one keeps it.
void focusLater(Form* form, std::initializer_list<QWidget*> path);
// The same, only while the form still shows: a window the click that left
// the field may have closed meanwhile.
void focusLaterWhileShown(Form* form, QWidget* target);
// Moves the focus on to the next field of the tab order once the current
// event is over, as a Tab there would; `from`, when given, must still hold
// the focus by then (a field that passes the focus straight on).
void nextLater(Form* form, QWidget* from = nullptr);

// Moves the focus to `target` once the current event is over, so the field
// being left finishes its own leaving first - unless something else (a
// command that clears the window, a message box) has moved it meanwhile.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the operator never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace FocusMoves
