#pragma once
// Shared set-up of the customer window tests: a program folder, a fixed
// "today", the scripted seam, and helpers that move the focus as the
// keyboard does.
#include "shell/data/Clock.h"
#include "shell/forms/Form.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

class CustomerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    testSeam().clear();
  }
  void TearDown() override {
    Forms::unloadAll();
    testSeam().clear();
  }
  // Loads a form and shows it modeless, as the tests drive it.
  template <class T>
  T* show() {
    T* f = Forms::get<T>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    settle();
    return f;
  }
  static void settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
  static void enter(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void leave() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
  }
  // Types text as the keyboard would, accented letters included.
  static void type(QWidget* w, const QString& text) {
    enter(w);
    for (QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClicks(w, QString(ch));
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
      }
    }
  }
  static QStringList messages() { return testSeam().messageTexts(); }

  ProgramFolder folder;
};
