/*
 * Puts each focus move off through Form::later, so it runs after the event under way and is
 * dropped with the form. Fields are held in QPointers because one may be deleted while its move
 * waits. moveFocusLater raises a flag around its move, and handlers wrapped by onLeave stay silent
 * while it is up.
 */
#include "FocusMoves.h"

#include <QApplication>
#include <QPointer>

#include <vector>

namespace FocusMoves {

namespace {
bool moving = false;
}  // namespace

std::function<void()> onLeave(std::function<void()> handler) {
  return [handler] {
    if (!moving && handler) handler();
  };
}

void focusLater(Form* form, QWidget* target, Qt::FocusReason reason) {
  QPointer<QWidget> t(target);
  form->later([form, t, reason] {
    if (t) form->focusField(t, reason);
  });
}

void focusLater(Form* form, std::initializer_list<QWidget*> path) {
  std::vector<QPointer<QWidget>> fields(path.begin(), path.end());
  form->later([form, fields] {
    for (const QPointer<QWidget>& f : fields)
      if (f) form->focusField(f);
  });
}

void focusLaterWhileShown(Form* form, QWidget* target) {
  QPointer<QWidget> t(target);
  form->later([form, t] {
    if (t && form->isVisible()) form->focusField(t);
  });
}

void nextLater(Form* form, QWidget* from) {
  QPointer<QWidget> f(from);
  // Noted before the wait, because afterwards a null f could mean either that no field was given
  // or that the given one was deleted; only the first may still move.
  const bool anywhere = from == nullptr;
  form->later([form, f, anywhere] {
    if (anywhere || (f && f->hasFocus())) form->moveFocus(true);
  });
}

void moveFocusLater(Form* form, QWidget* target) {
  QPointer<QWidget> t(target);
  QPointer<QWidget> landed(QApplication::focusWidget());
  form->later([form, t, landed] {
    if (!t) return;
    if (QApplication::focusWidget() != landed.data()) return;
    moving = true;
    form->focusField(t);
    moving = false;
  });
}

}  // namespace FocusMoves
