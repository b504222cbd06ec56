/*
 * Defers a focus move by a zero timer and holds a flag up while it runs, so handlers wrapped by
 * onLeave stay silent as the focus passes.
 */
#include "FormSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace DriverForms {

namespace {
bool moving = false;
}  // namespace

std::function<void()> onLeave(std::function<void()> handler) {
  return [handler] {
    if (!moving && handler) handler();
  };
}

void moveFocusLater(Form* form, QWidget* target) {
  QPointer<Form> f(form);
  QPointer<QWidget> t(target);
  QPointer<QWidget> landed(QApplication::focusWidget());
  QTimer::singleShot(0, form, [f, t, landed] {
    if (!f || !t) return;
    // The focus has gone elsewhere since the call, and that later move stands.
    if (QApplication::focusWidget() != landed.data()) return;
    moving = true;
    f->focusField(t);
    moving = false;
  });
}

}  // namespace DriverForms
