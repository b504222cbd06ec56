/*
 * Drives widgets by sending them synthetic input and then letting the event queue run, so a test
 * sees the state after the handlers have finished. Arriving in a field, typing and leaving are
 * separate steps that the larger helpers combine. Grid contents come back as plain string lists,
 * and one check scrolls through a form's controls to find those that cannot be brought into sight.
 * The helpers need a running QApplication, and key input expects a window that has become active.
 */
#include "shell/testsupport/FormTesting.h"

#include "shell/forms/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QTimer>

namespace formtest {

QStringList column(const FlexGrid* g, int col) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
  return out;
}

QStringList rows(const FlexGrid* g) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
    out << cells.join('|');
  }
  return out;
}

void doubleClick(FlexGrid* g, int row, int col) {
  const QModelIndex cell = g->model()->index(row, col);
  // visualRect is relative to the viewport, so a cell scrolled out of sight would put the click
  // outside it.
  g->scrollTo(cell);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(cell).center());
  settle();
}

void settle() {
  // Handling one event can post another, so a single pass may not be enough. The fixed count also
  // keeps a handler that reposts itself from holding the test forever.
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

bool present(QWidget* form) {
  form->show();
  form->activateWindow();
  const bool active = QTest::qWaitForWindowActive(form);
  settle();
  return active;
}

void keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      // The character overload of keyClick takes one byte, so other letters go out as key code 0
      // carrying their text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
}

void tabInto(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  settle();
}

void focus(QWidget* w) {
  w->setFocus(Qt::MouseFocusReason);
  if (auto* form = qobject_cast<Form*>(w->window())) form->focusField(w);
  settle();
  // Selecting comes after the queued focus handlers have run, so they cannot undo the selection. A
  // combo box without a line edit has nothing to select.
  if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
  if (auto* cb = qobject_cast<QComboBox*>(w))
    if (cb->lineEdit()) cb->lineEdit()->selectAll();
}

void type(QWidget* w, const QString& text) {
  tabInto(w);
  keys(w, text);
}

void retype(QWidget* w, const QString& text) {
  focus(w);
  // The text is still selected from focus, so the first letter replaces it. An empty text would
  // send no key at all, hence the Backspace that deletes the selection.
  if (!text.isEmpty()) keys(w, text);
  else QTest::keyClick(w, Qt::Key_Backspace);
}

void leave(Qt::Key key, Qt::KeyboardModifiers mods) {
  if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, key, mods);
  settle();
}

void press(QWidget* w, Qt::Key key) {
  QTest::keyClick(w, key);
  settle();
}

void click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  settle();
}

bool drop(QWidget* box, const QString& text, std::optional<QPoint> at) {
  const QPoint point = at.value_or(box->rect().center());
  // The data can live on the stack because sendEvent returns only after the box has handled each
  // event.
  QMimeData mime;
  mime.setText(text);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(point, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  QDragMoveEvent move(point, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &move);
  QDropEvent dropped(QPointF(point), offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &dropped);
  settle();
  return dropped.isAccepted();
}

void pasteFromMenu(QWidget* box) {
  // The timer is set before the menu opens, because a menu run with exec blocks inside sendEvent.
  // The timer then fires in the menu's own event loop.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    // Entries are matched by the shortcut after the tab, such as "Ctrl+V", so the language of the
    // caption does not matter.
    for (QAction* a : menu->actions())
      if (a->text().endsWith(QLatin1Char('\t') + pasteKey)) a->trigger();
    // Triggering an action from code does not close the menu, and a blocking menu would keep
    // sendEvent from returning.
    menu->close();
  });
  const QPoint at(5, 5);
  QContextMenuEvent context(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &context);
  settle();
  // The offscreen platform gives the window back no activation when the
  // menu closes, as a desktop does.
  box->window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
  settle();
}

QStringList messages() { return testSeam().messageTexts(); }

void menu(QMenuBar* bar, const QString& caption) {
  for (QAction* a : bar->actions()) {
    // The caption must match exactly, including any mnemonic "&". The first match ends the search,
    // which goes one sub-menu deep.
    if (a->text() == caption) return a->trigger(), settle();
    if (a->menu())
      for (QAction* s : a->menu()->actions())
        if (s->text() == caption) return s->trigger(), settle();
  }
  ADD_FAILURE() << "no menu entry " << caption.toStdString();
}

QStringList outOfReach(Form* form) {
  QStringList out;
  const QRect area = ScreenFit::areaOf(form);
  if (!area.contains(form->frameGeometry())) out << QStringLiteral("the window");
  QScrollArea* scroller = form->scroller();
  for (QWidget* w : form->contents()->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(form) || w->size().isEmpty()) continue;
    // Scrolling moves the control, so its position is measured only afterwards.
    if (scroller) ScreenFit::bringIntoView(scroller, w);
    // What of the window shows: its scrolled view, or all of it.
    QWidget* view = scroller ? scroller->viewport() : static_cast<QWidget*>(form);
    const QRect shown = QRect(view->mapToGlobal(QPoint(0, 0)), view->size()) & area;
    const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
    // Each way, the whole control in sight, or the beginning of one larger
    // than the view.
    auto seen = [](int from, int length, int viewFrom, int viewLength) {
      // With a view from 0 to 600, a control 40 long at 580 ends at 620 and fails. One 800 long at
      // 100 passes, since it cannot fit and its beginning is visible.
      return from >= viewFrom && (length > viewLength ? from < viewFrom + viewLength
                                                      : from + length <= viewFrom + viewLength);
    };
    if (!seen(at.x(), at.width(), shown.x(), shown.width()) || !seen(at.y(), at.height(), shown.y(), shown.height()))
      out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  }
  return out;
}

}  // namespace formtest
