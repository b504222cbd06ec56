#pragma once
// Driving the driver and vehicle windows in tests as an operator would.
#include "shell/forms/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace formtest {

inline void settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// Shows a form as the program does and waits until it takes the keyboard.
template <class T>
T* open() {
  T* f = Forms::get<T>();
  f->show();
  f->activateWindow();
  (void)QTest::qWaitForWindowActive(f);
  settle();
  return f;
}

// Types text key by key; letters outside ASCII arrive as a key with text,
// as a keyboard layout sends them.
inline void keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
}

// Puts the focus on a field (its page shown), selects it and types.
inline void type(Form* f, QWidget* w, const QString& text) {
  f->focusField(w);
  settle();
  QWidget* target = w;
  if (auto* cb = qobject_cast<QComboBox*>(w)) target = cb->lineEdit() ? static_cast<QWidget*>(cb) : w;
  if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
  if (auto* cb = qobject_cast<QComboBox*>(w))
    if (cb->lineEdit()) cb->lineEdit()->selectAll();
  keys(target, text);
}

// Leaves the focused field with a key (Tab by default).
inline void leave(Qt::Key key = Qt::Key_Tab, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* w = QApplication::focusWidget();
  if (w) QTest::keyClick(w, key, mods);
  settle();
}

}  // namespace formtest
