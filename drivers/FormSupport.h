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

// Moves the focus to `target` once the current event is over, as a leave
// handler of the original toolkit did - unless something else (a command
// that clears the window, a message box) has moved it in the meantime.
void moveFocusLater(Form* form, QWidget* target);

// True while such a move runs: the field it passes through was only
// touched on the way, as the original toolkit never entered it, so its
// leave logic does not run.
bool movingFocus();

}  // namespace DriverForms
