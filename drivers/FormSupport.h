#pragma once
// What the driver and vehicle windows share: the menu bar over the client
// area, the toolbar pictures and navigation glyphs, the moves of the focus
// that leave handlers make, and the failure message of a data operation.
#include "shell/forms/Form.h"

#include <QIcon>

#include <functional>
#include <vector>

class QMenuBar;

namespace DriverForms {

struct MenuEntry {
  QString caption;
  std::function<void()> run;
};

// Gives the form a menu bar of plain entries (no shortcuts) and returns
// the client area below it, `widthTw` by `heightTw`, where the controls
// are laid out in twips.
QWidget* withMenuBar(Form* form, int widthTw, int heightTw, const std::vector<MenuEntry>& entries,
                     QMenuBar** bar = nullptr);

enum class Picture { Save, New, Delete, Print, Back, First, Previous, Next, Last, Search };
QIcon picture(Picture p);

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
QWidget* commandBar(Form* form, int widthTw, int heightTw, const Commands& commands, ToolButton** const (&buttons)[5],
                    QMenuBar** menu);

// Moves the focus to `target` once the current event is over, as a leave
// handler of the original toolkit did - unless something else (a command
// that clears the window, a message box) has moved it in the meantime.
void moveFocusLater(Form* form, QWidget* target);

// A leave handler that does not run while such a move passes through its
// field: the original toolkit never entered that field at all.
std::function<void()> onLeave(std::function<void()> handler);

}  // namespace DriverForms
