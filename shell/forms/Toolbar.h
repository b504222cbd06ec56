#pragma once
// What the register windows' tops share: one set of toolbar pictures,
// drawn rather than shipped, and a menu bar of plain entries over the
// client area where the controls are laid out.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>
#include <vector>

class Form;
class QMenuBar;
class QWidget;
class ToolButton;

namespace Toolbar {

enum class Picture {
  Save, New, Search, Delete, Print,
  SelectPrinter,  // a printer with a check mark: printer set-up
  Back,
  List,  // a list with a plus: edit the options of a list
  Sort,  // a downward triangle: re-sort by this column
  First, Previous, Next, Last,
};

QPixmap pixmap(Picture p, int size);
// The picture at 16, 24 and 32 pixels, or at exactly `size` pixels.
QIcon icon(Picture p, int size = 0);

// A picture button of the form, placed in twips on `parent` (null: the form
// itself), its picture drawn at `iconPx` pixels, `tip` its tool tip. It
// takes the focus when clicked (so the field being left runs its logic
// first); a click, or Enter on it, runs `run`.
ToolButton* pictureButton(Form* form, QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                          Picture picture, const QString& tip, int iconPx, std::function<void()> run = {});
// The same button raised, with `caption` under the picture and no tool
// tip; `fitted`: the caption's font made smaller, down to 6.5 points, for
// it to show whole where the form's font may not leave it room.
ToolButton* captionedButton(Form* form, QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                            Picture picture, const QString& caption, int iconPx, bool fitted,
                            std::function<void()> run = {});

// Puts `bar` at the top of the form and a client area of the form's size
// below it; the form grows by the bar's height (or `barHeight` pixels).
// Returns the client area.
QWidget* clientBelow(Form* form, QMenuBar* bar, int barHeight = 0);

struct MenuEntry {
  QString caption;
  std::function<void()> run;
};
// A menu bar of plain entries (no shortcuts) over the client area; returns
// the client area.
QWidget* withMenuBar(Form* form, const std::vector<MenuEntry>& entries, QMenuBar** bar = nullptr);

}  // namespace Toolbar
