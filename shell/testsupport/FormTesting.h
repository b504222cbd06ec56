#pragma once
// Driving forms in tests as an operator would: show a form and wait for the
// keyboard, let queued events run, move the focus, type, press, click.
#include "shell/data/Clock.h"
#include "shell/forms/Form.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QPoint>
#include <QString>

class QMenuBar;
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace formtest {

// Lets the events a key or click queued (focus moves, posted calls) run.
void settle();

// Shows an already loaded form modeless and waits until it takes the
// keyboard; false when it never did.
bool present(QWidget* form);

// Loads a form, shows it as the tests drive it, expects it active.
template <class T>
T* show() {
  T* f = Forms::get<T>();
  EXPECT_TRUE(present(f));
  return f;
}

// Types text key by key; letters outside ASCII arrive as a key with text,
// as a keyboard layout sends them.
void keys(QWidget* w, const QString& text);

// Arrives in a field as the Tab key does.
void tabInto(QWidget* w);

// The texts of one column of a list grid, below its heading row.
QStringList column(const FlexGrid* g, int col = 0);

// Each row of a list grid below its heading row, its cells joined by '|'.
QStringList rows(const FlexGrid* g);

// Double-clicks a cell of a grid as the operator does, scrolled into view
// first.
void doubleClick(FlexGrid* g, int row, int col = 0);

// Arrives in a field as a click does (its page shown), its whole text selected.
void focus(QWidget* w);

// Arrives by Tab and types.
void type(QWidget* w, const QString& text);

// Arrives as a click does and types over the whole text; an empty text
// clears the field.
void retype(QWidget* w, const QString& text);

// Leaves the focused field with a key (Tab by default).
void leave(Qt::Key key = Qt::Key_Tab, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Presses one key on a widget (Enter by default).
void press(QWidget* w, Qt::Key key = Qt::Key_Return);

// A left click on a widget.
void click(QWidget* w);

// A text dragged over a box and let go at a point of it (its centre by
// default), as the desktop delivers it from another program, which offers
// to copy or move it; true when the box took it.
bool drop(QWidget* box, const QString& text, std::optional<QPoint> at = std::nullopt);

// Pastes by "Colar" of the box's context menu.
void pasteFromMenu(QWidget* box);

// Runs the menu entry of that caption (of a sub-menu too), as a click on it
// does; a caption the bar lacks fails the test.
void menu(QMenuBar* bar, const QString& caption);

// The texts of the message boxes shown so far.
QStringList messages();

// The controls of the form, as its page shows them now, that lie off its
// screen's available area even once scrolled into view (their object
// names, or their class), with "the window" when the window itself does
// not lie inside that area: empty when every control can be reached.
QStringList outOfReach(Form* form);

}  // namespace formtest

// A form test over a fresh program folder and an empty scripted seam; the
// forms are unloaded and "today" released after each test.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { testSeam().clear(); }
  void TearDown() override {
    Forms::unloadAll();
    testSeam().clear();
    Clock::setFixed(QDateTime());
  }

  ProgramFolder folder;
};
