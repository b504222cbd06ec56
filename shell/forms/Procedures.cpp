/*
 * Filters keys for input fields and helps place windows and colour grids. The key procedures
 * receive the code by reference and set it to 0 to swallow it, so a handler can call one after
 * another: a key already swallowed is ignored or stays 0. The Tab move and the centring of a
 * hidden form are put off until the event they depend on.
 */
#include "Procedures.h"
#include "Controls.h"
#include "ScreenFit.h"

#include "shell/data/ChangeStamp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

void TeclaEnter(QWidget* form, int& key) {
  if (key != 13) return;
  key = 0;
  // Like a Tab posted to the window: the move happens after this event.
  QPointer<QWidget> f(form);
  // The form is the timer's context, so a form destroyed meanwhile drops the call. The focus is
  // looked up only when it runs, and the form itself gets the Tab if the focus has gone elsewhere.
  QTimer::singleShot(0, form, [f] {
    if (!f) return;
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = (focus && f->isAncestorOf(focus)) ? focus : f.data();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &tab);
  });
}

namespace {
void centreNow(QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect scr = s->geometry();
  const QRect frame = w->frameGeometry();
  const QRect centred(QPoint(scr.x() + (scr.width() - frame.width()) / 2, scr.y() + (scr.height() - frame.height()) / 2),
                      frame.size());
  // Never off the screen's available area (a panel, a window as large as
  // the screen): such a window is moved inside it.
  w->move(ScreenFit::inside(centred, s->availableGeometry()).topLeft());
}

// Centres a form the first time it is shown, then detaches itself. The form is its parent, so one
// that is never shown still frees it.
class CentreOnShow : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      auto* w = static_cast<QWidget*>(o);
      centreNow(w);
      o->removeEventFilter(this);
      // Deferred, since the filter is still running inside its own call.
      deleteLater();
    }
    return false;
  }
};
}  // namespace

void Centraliza(QWidget* form) {
  if (form->isVisible()) centreNow(form);
  else form->installEventFilter(new CentreOnShow(form));
}

int MascaraValor(const QString& text, int& key) {
  if (key >= '0' && key <= '9') return key;
  if (key == 44 || key == 46) {
    key = 44;
    // With "12,5" in the field a second comma or full stop is swallowed.
    if (text.contains(QLatin1Char(','))) key = 0;
    return key;
  }
  if (key == 8) return key;
  key = 0;
  return 0;
}

void AutoCompleta(ComboBox* combo, int& key) {
  if (key == 0 || !combo->isEditable()) return;
  QLineEdit* le = combo->lineEdit();
  // Only the text before the selection or cursor counts as typed. If "maria" shows with "ria"
  // selected, typing "r" gives the prefix "mar", and "ia" is left selected for the next key to
  // replace.
  const int upto = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
  const QString prefix = combo->currentText().left(upto) + QChar(key);
  if (const ListSource* source = combo->source()) {
    // A register's list: the first entry with that beginning, by its index.
    std::optional<QString> hit;
    try {
      hit = source->firstStartingWith(prefix);
    } catch (const DbError&) {
      return;  // the file cannot be read now: the key is typed as it is
    }
    if (!hit) return;
    const bool b = combo->blockSignals(true);
    combo->setCurrentIndex(-1);
    combo->setEditText(*hit);
    combo->blockSignals(b);
    le->setSelection(prefix.size(), hit->size() - prefix.size());
    key = 0;
    // Signals were blocked while the text was set, so the handler is called by hand, once, with
    // text and selection in place.
    if (combo->on.Change) combo->on.Change();
    return;
  }
  const QStringList items = combo->list();
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].startsWith(prefix, Qt::CaseInsensitive)) {
      const bool b = combo->blockSignals(true);
      combo->setCurrentIndex(i);
      combo->setEditText(items[i]);
      combo->blockSignals(b);
      le->setSelection(prefix.size(), items[i].size() - prefix.size());
      key = 0;
      if (combo->on.Change) combo->on.Change();
      return;
    }
  }
}

void ZebraGrid(FlexGrid* grid, const QColor& color) {
  // Makes the first data row keep the grid's own colour whatever the number of fixed rows: with
  // one, rows 1 and 3 keep it and row 2 takes the other.
  const int parity = grid->FixedRows() % 2;
  grid->setRedraw(false);
  for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
      grid->setRow(r);
      grid->setCol(c);
      grid->setCellBackColor(r % 2 == parity ? grid->BackColor() : color);
    }
  }
  grid->setRedraw(true);
}
