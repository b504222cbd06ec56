#pragma once
// What the driver and vehicle windows share: their row of captioned
// picture buttons under the menu bar, and the moves of the focus that leave
// handlers make.
#include "shell/forms/Form.h"
#include "shell/forms/Toolbar.h"

#include <functional>

class QMenuBar;

namespace DriverForms {

using Toolbar::Picture;

// A toolbar picture button with its caption under the picture.
ToolButton* toolButton(Form* form, QWidget* parent, int leftTw, int topTw, Picture p, const QString& caption,
                       std::function<void()> command);

// The five commands of the register windows, in the order of their
// toolbar buttons and menu entries: "Grava", "Novo", "Exclui",
// "Relatório", "Volta".
struct Commands {
  std::function<void()> save, fresh, remove, print, back;
};
// The menu bar and the row of picture buttons at the top left; the
// buttons land in `buttons` (save, new, delete, print, back). Returns the
// client area below the menu bar.
QWidget* commandBar(Form* form, const Commands& commands, ToolButton** const (&buttons)[5],
                    QMenuBar** menu);

// Moves the focus to `target` once the current event is over, as a leave
// handler of the original toolkit did - unless something else (a command
// that clears the window, a message box) has moved it in the meantime.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the original toolkit never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace DriverForms
