// The events filter every control gets from attachEvents: the colours,
// the selection on entry, KeyPress and KeyDown, pastes and drops on one
// line (typed through the box's rule, or read whole by it), and a
// LostFocus only on real moves.
#include "ControlEvents.h"

#include "AmountBox.h"
#include "Controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

// Shared behaviour of every control, as an event filter.
class EventsFilter : public QObject {
 public:
  EventsFilter(QWidget* w, ControlEvents* ev) : QObject(w), w_(w), ev_(ev) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj != w_) {
      // An editable combo's context menu and drops belong to its line.
      if (e->type() == QEvent::ContextMenu && obj == lineEdit())
        return contextMenu(static_cast<QContextMenuEvent*>(e));
      if (e->type() == QEvent::Drop && obj == lineEdit())
        return dropTyped(lineEdit(), static_cast<QDropEvent*>(e));
      return false;
    }
    switch (e->type()) {
      case QEvent::FocusIn: {
        // The field keeps its logical focus while a popup, menu or message
        // box is up; coming back to it is no new entry.
        if (hasFocus_) return false;
        // A move made while the window was not active (a field focused by
        // code under a message box) reaches the new field without a focus-out
        // of the old one: the old one is left here, as any move leaves it.
        QWidget* window = w_->window();
        const QPointer<EventsFilter> holder = holders().value(window);
        if (holder && holder != this) holder->leave();  // drops its entry
        holders().insert(window, this);
        hasFocus_ = true;
        if (ev_->colourOnFocus) setBackColor(w_, Colors::Entry);
        if (ev_->selectOnEntry) selectAllLater();
        else keepUnselectedLater();
        if (ev_->GotFocus) ev_->GotFocus();
        if (auto* cb = qobject_cast<ComboBox*>(w_); cb && cb->dropsOnEntry()) dropLater(cb);
        return false;
      }
      case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason)
          return false;
        // The list of a combo box takes the focus inside its popup with no
        // reason of its own: still no move away from the field.
        if (QApplication::activePopupWidget()) return false;
        leave();
        return false;
      }
      case QEvent::KeyPress: {
        // What this filter types itself (a changed character, a pasted or
        // dropped one) goes straight to the box: its handlers had the real
        // key already, and a window's function keys must not take it.
        if (replaying_) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ev_->KeyDown) {
          int k = ke->key();
          ev_->KeyDown(k, ke->modifiers());
          // Only a key the handler took is cancelled: a character without a
          // key code of its own (composed, or from an input method) arrives
          // with code 0 and is typed.
          if (k == 0 && ke->key() != 0) return true;
        }
        // A paste goes in on one line, as the box's rule takes it.
        if (ke->matches(QKeySequence::Paste) && lineEdit()) {
          pasted(QGuiApplication::clipboard()->text());
          return true;
        }
        if (!ev_->KeyPress) return false;
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
        const QString t = ke->text();
        int key = 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) key = 13;
        else if (ke->key() == Qt::Key_Backspace) key = 8;
        else if (ke->key() == Qt::Key_Escape) key = 27;
        else if (!isShortcut(ke)) key = t.at(0).unicode();
        if (key == 0) return false;  // arrows, Delete, function keys: no KeyPress
        const int before = key;
        ev_->KeyPress(key);
        if (key == 0) return true;
        if (key == before) return false;
        // The handler changed the character: type the new one instead.
        QKeyEvent changed(QEvent::KeyPress, key == 13 ? Qt::Key_Return : (key == 8 ? Qt::Key_Backspace : 0),
                          ke->modifiers() & ~Qt::ShiftModifier,
                          (key == 13 || key == 8) ? QString() : QString(QChar(key)));
        replaying_ = true;
        QApplication::sendEvent(w_, &changed);
        replaying_ = false;
        return true;
      }
      case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent*>(e));
      case QEvent::Drop:
        return dropTyped(w_, static_cast<QDropEvent*>(e));
      case QEvent::MouseButtonDblClick:
        if (ev_->DblClick && !qobject_cast<QTableWidget*>(w_)) ev_->DblClick();
        return false;
      default:
        return false;
    }
  }

  // The line a box types into: its own, or an editable combo's.
  QLineEdit* lineEdit() const {
    if (auto* cb = qobject_cast<QComboBox*>(w_)) return cb->lineEdit();
    return qobject_cast<QLineEdit*>(w_);
  }

  // The context menu's "Colar" pastes as the keys do.
  bool contextMenu(QContextMenuEvent* e) {
    QLineEdit* le = lineEdit();
    if (!le) return false;
    QMenu* menu = le->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu names its paste entry by the paste shortcut.
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* paste : menu->actions()) {
      if (paste->objectName() != QLatin1String("edit-paste") && !paste->text().endsWith(QLatin1Char('\t') + pasteKey))
        continue;
      paste->disconnect();
      QPointer<EventsFilter> self(this);
      connect(paste, &QAction::triggered, this, [self] {
        if (self) self->pasted(QGuiApplication::clipboard()->text());
      });
    }
    menu->popup(e->globalPos());
    return true;
  }

  // A text dropped on the box goes in where it lands, as a paste does; the
  // focus stays where it was, as with any drop. A drop of which nothing
  // goes in is refused: a move from another program then leaves the text
  // where it was.
  bool dropTyped(QWidget* receiver, QDropEvent* e) {
    QLineEdit* le = lineEdit();
    if (!le || le->isReadOnly() || !e->mimeData()->hasText()) return false;
    const QString text = e->mimeData()->text();
    const QPoint at = le->mapFrom(receiver, e->position().toPoint());
    bool typed = false;
    auto typing = [&] {
      int place = le->cursorPositionAt(at);
      // A masked box takes typing from its first blank place on.
      if (auto* m = qobject_cast<MaskEdBox*>(le)) place = qMin(place, m->firstFree());
      le->deselect();
      le->setCursorPosition(place);
      typed = pasted(text);
    };
    if (auto* amount = qobject_cast<AmountBox*>(le)) amount->typeAsEntered(typing);
    else typing();
    if (typed) e->acceptProposedAction();
    else e->ignore();
    // The box's own drop would take down the caret it showed where the text
    // hovered; left up, a box without the focus would seem to have it.
    QDragLeaveEvent over;
    QApplication::sendEvent(le, &over);
    return true;
  }

  // Puts a pasted text, on one line, over the selection: read whole by
  // the box's rule (PasteWhole), typed character by character through its
  // KeyPress handler, or as it stands in a box without one. True when the
  // box's text changed.
  bool pasted(const QString& raw) {
    QLineEdit* le = lineEdit();
    if (!le || le->isReadOnly()) return false;
    const QString text = oneLine(raw);
    const QString before = le->text();
    if (ev_->PasteWhole) {
      const int from = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
      const int to = le->hasSelectedText() ? from + int(le->selectedText().size()) : from;
      const std::optional<QString> put = ev_->PasteWhole(text, before.left(from), before.mid(to));
      // Cut to the box's length it would be another figure: refused whole.
      if (!put || before.size() - (to - from) + put->size() > le->maxLength()) return false;
      le->insert(*put);
      return le->text() != before;
    }
    if (!ev_->KeyPress) {
      le->insert(text);
      return le->text() != before;
    }
    if (le->hasSelectedText()) le->del();
    for (QChar c : text) {
      int key = c.unicode();
      ev_->KeyPress(key);
      if (key == 0 || key == 13 || key == 8) continue;
      QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
      replaying_ = true;
      QApplication::sendEvent(w_, &typed);
      replaying_ = false;
    }
    return le->text() != before;
  }

  // Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z and the like edit the box as in any text
  // box: they are no typed character, so the handler does not see them.
  static bool isShortcut(const QKeyEvent* ke) {
    const QString t = ke->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return true;
    const Qt::KeyboardModifiers m = ke->modifiers();
    return (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);  // Ctrl+Alt is AltGr
  }

 private:
  // The field held by each window's logical focus.
  static QHash<QWidget*, QPointer<EventsFilter>>& holders() {
    static QHash<QWidget*, QPointer<EventsFilter>> h;
    return h;
  }

  void leave() {
    if (!hasFocus_) return;
    hasFocus_ = false;
    auto it = holders().find(w_->window());
    if (it != holders().end() && it.value() == this) holders().erase(it);
    // A window that is closed or being destroyed is not left by the
    // operator: its fields' leave logic must not run (their form may be
    // half gone).
    if (!w_->window()->isVisible()) return;
    if (ev_->colourOnFocus) setBackColor(w_, Colors::Rest);
    if (ev_->Leaving) ev_->Leaving();
    if (ev_->LostFocus) {
      auto handler = ev_->LostFocus;  // the handler may replace itself
      handler();
    }
  }

  // A line box entered by Tab selects its whole text by itself; a field
  // that does not select on entry keeps the caret instead.
  void keepUnselectedLater() {
    QPointer<QLineEdit> le(qobject_cast<QLineEdit*>(w_));
    if (auto* cb = qobject_cast<QComboBox*>(w_)) le = cb->lineEdit();
    if (!le) return;
    QTimer::singleShot(0, le, [le] {
      if (le && le->hasFocus() && le->hasSelectedText() && le->selectedText() == le->text()) le->deselect();
    });
  }

  static void dropLater(ComboBox* cb) {
    QPointer<ComboBox> c(cb);
    QTimer::singleShot(0, cb, [c] {
      if (c && c->hasFocus() && !c->view()->isVisible()) c->showPopup();
    });
  }

  void selectAllLater() {
    QPointer<QWidget> w(w_);
    auto select = [w] {
      if (!w || !w->hasFocus()) return;
      if (auto* le = qobject_cast<QLineEdit*>(w.data())) le->selectAll();
      else if (auto* cb = qobject_cast<QComboBox*>(w.data())) {
        if (cb->lineEdit()) cb->lineEdit()->selectAll();
      } else if (auto* te = qobject_cast<QTextEdit*>(w.data())) te->selectAll();
    };
    select();
    QTimer::singleShot(0, w_, select);  // after a click has placed the caret
  }

  QWidget* w_;
  ControlEvents* ev_;
  bool replaying_ = false;
  bool hasFocus_ = false;
};

}  // namespace

QString oneLine(const QString& pasted) {
  QString out;
  out.reserve(pasted.size());
  bool gap = false;  // a run of breaks and tabs since the last character kept
  for (const QChar c : pasted) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r' || u == u'\u0085' || u == u'\u2028' ||
        u == u'\u2029') {
      gap = true;
      continue;
    }
    if (u < 32 || u == 127) continue;
    if (gap && !out.isEmpty()) out += QLatin1Char(' ');
    gap = false;
    out += c;
  }
  return out;
}

void attachEvents(QWidget* w, ControlEvents* ev) {
  auto* f = new EventsFilter(w, ev);
  w->installEventFilter(f);
  if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->installEventFilter(f);
}
