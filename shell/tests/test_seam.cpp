/*
 * Checks what message boxes and failure reports tell the user. MsgBox goes through the seam in
 * force: most cases read back what the shared testSeam() recorded, so they clear it before acting,
 * while one installs a QtSeam and answers real boxes from a timer. The failure cases throw inside
 * Failures::attempt or attemptRefusable, or hand a result to Failures::printed, then compare the
 * returned flag, the recorded message and sometimes the pointer. The seam and the pointer outlive
 * a test, so a test that changes them sets them back at its end.
 */
#include "shell/forms/Failures.h"
#include "shell/seam/QtSeam.h"
#include "shell/testsupport/TestSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct TitleCase {
  QString given;
  QString shown;
};
// Run through both the recording seam and the desktop one, so the two must agree on the title. A
// null title stands for a window that names none.
const TitleCase kTitles[] = {{QString(), QStringLiteral("Caminova")},
                             {QStringLiteral("Ordem de Carregamento"), QStringLiteral("Ordem de Carregamento")}};

TEST(MessageTitle, ABoxBearsTheTitleItsWindowNamesOrTheProgramsOwn) {
  for (const TitleCase& c : kTitles) {
    testSeam().clear();
    MsgBox(QStringLiteral("Texto"), MsgButtons::YesNo, MsgIcon::Question, c.given);
    ASSERT_EQ(testSeam().messages.size(), 1u);
    EXPECT_EQ(testSeam().messages[0].title, c.shown);
    EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNo);
  }
  // Leaving the title argument out must come to the same as passing an empty one.
  testSeam().clear();
  MsgBox(QStringLiteral("Sem título"));
  EXPECT_EQ(testSeam().messages.at(0).title, "Caminova");
  testSeam().clear();
}

TEST(MessageTitle, TheDesktopsBoxShowsTheTitle) {
  // The seam is held by pointer and this one lives on the stack, so testSeam() has to be back in
  // force before the test returns. The loop uses EXPECT and not ASSERT for that reason: an ASSERT
  // would return early and skip the last line.
  QtSeam desktop;
  setSeam(&desktop);
  for (const TitleCase& c : kTitles) {
    QString seen;
    // MsgBox does not return until the box is answered, so the answer has to come from a timer
    // that runs in the box's own event loop. The timer and `seen` are captured by reference and
    // outlive the call.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A tick that comes before the box is up finds no modal widget and leaves the timer running
      // for the next try.
      if (!box) return;
      poll.stop();
      // Read before the click, since the click ends the box.
      seen = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    EXPECT_EQ(MsgBox(QStringLiteral("Texto"), MsgButtons::Ok, MsgIcon::None, c.given), Answer::Ok);
    EXPECT_EQ(seen, c.shown);
  }
  setSeam(&testSeam());
}

struct RefusalCase {
  int code;
  QString told;
};

TEST(FailureReport, ALockIsToldAsEveryFailedReadAndAnyOtherRefusalWithTheWindowsOwnText) {
  const QString unreadable = QStringLiteral("Não foi possível ler os dados (X.Mdb).");
  // Each error carries the text "refused", which is shown for InUse alone, on a second line. The
  // text given to otherwise() replaces the general one for FileMissing and Other, but not for
  // Locked or InUse.
  const RefusalCase cases[] = {{DbError::Locked, QStringLiteral("Operação não realizada.")},
                               // A file another program keeps: which, and what to do, is said.
                               {DbError::InUse, QStringLiteral("Operação não realizada.\nrefused")},
                               {DbError::FileMissing, unreadable},
                               {DbError::Other, unreadable}};
  for (const RefusalCase& c : cases) {
    testSeam().clear();
    const bool ran = Failures::attempt([&] { throw DbError(c.code, QStringLiteral("refused")); },
                                       Failures::report(MsgIcon::Exclamation).otherwise(unreadable));
    EXPECT_FALSE(ran) << c.code;
    // ASSERT, because the lines below index the first message and would read past an empty list.
    ASSERT_EQ(testSeam().messages.size(), 1u) << c.code;
    EXPECT_EQ(testSeam().messages[0].text, c.told) << c.code;
    EXPECT_EQ(testSeam().messages[0].icon, MsgIcon::Exclamation) << c.code;
  }
}

// A new record whose key is stored already: told with the window's own
// text, or left to the window to answer (the next free key); any other
// refusal is still reported as the policy says.
TEST(FailureReport, AKeyTakenIsToldWithTheWindowsOwnTextOrLeftToTheWindow) {
  const QString takenText = QStringLiteral("Este recibo já foi incluido, [Verifique].");
  const QString failed = QStringLiteral("Operação não realizada.");
  struct Case {
    int code;
    bool leftToWindow;  // keyTaken(&flag) rather than keyTaken(text)
    QString told;       // empty: nothing told
    bool flagged;
  };
  const Case cases[] = {
      {DbError::Duplicate, false, takenText, false},
      {DbError::Locked, false, failed, false},
      {DbError::Other, false, failed, false},
      {DbError::Duplicate, true, QString(), true},
      {DbError::Locked, true, failed, false},
      {DbError::Other, true, failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.leftToWindow ? " left to the window" : " told"));
    testSeam().clear();
    // Starts false for each case, so a true can only come from attempt. The policy may hold this
    // variable's address, so it must not be used beyond the turn of the loop that made it.
    bool taken = false;
    const Failures::Policy policy = c.leftToWindow ? Failures::report(MsgIcon::Exclamation).keyTaken(&taken)
                                                   : Failures::report(MsgIcon::Exclamation).keyTaken(takenText);
    EXPECT_FALSE(Failures::attempt([&] { throw DbError(c.code, QStringLiteral("refused")); }, policy));
    EXPECT_EQ(taken, c.flagged);
    if (c.told.isEmpty()) {
      EXPECT_TRUE(testSeam().messages.empty());
      continue;
    }
    ASSERT_EQ(testSeam().messages.size(), 1u);
    EXPECT_EQ(testSeam().messages[0].text, c.told);
    EXPECT_EQ(testSeam().messages[0].icon, MsgIcon::Exclamation);
  }
  // A run that ends well tells nothing and flags nothing.
  testSeam().clear();
  bool taken = false;
  // The policy is given the flag and still leaves it alone, as nothing was thrown.
  EXPECT_TRUE(Failures::attempt([] {}, Failures::report().keyTaken(&taken)));
  EXPECT_FALSE(taken);
  EXPECT_TRUE(testSeam().messages.empty());
}

// A print that did not run is told one way everywhere: the printer's text,
// under the window's title when it has one, with the pointer back to normal.
TEST(FailureReport, APrintThatDidNotRunIsToldWithThePrintersText) {
  const QString told = QStringLiteral("Operação não realizada. Verifique a impressora.");
  const struct {
    bool ran;
    // The title of the last row is not compared: a print that ran leaves the loop before that
    // check.
    Failures::Policy policy;
    QString title;
  } cases[] = {{false, Failures::printing(), QStringLiteral("Caminova")},
               {false, Failures::printing().titled(QStringLiteral("Ordem de Carregamento")),
                QStringLiteral("Ordem de Carregamento")},
               {true, Failures::printing(), QString()}};
  for (const auto& c : cases) {
    testSeam().clear();
    // Set to the hourglass first, so that finding it normal afterwards proves the report put it
    // back.
    SetPointer(Pointer::Hourglass);
    EXPECT_EQ(Failures::printed(c.ran, c.policy), c.ran);
    if (c.ran) {
      EXPECT_TRUE(testSeam().messages.empty());
      continue;
    }
    EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    ASSERT_EQ(testSeam().messages.size(), 1u);
    EXPECT_EQ(testSeam().messages[0].text, told);
    EXPECT_EQ(testSeam().messages[0].title, c.title);
  }
  // A report feed that cannot be filled says the same.
  testSeam().clear();
  // The same printing policy given to attempt: the text of the error, "refused", gives way to the
  // printer's text.
  EXPECT_FALSE(
      Failures::attempt([] { throw DbError(DbError::Other, QStringLiteral("refused")); }, Failures::printing()));
  ASSERT_EQ(testSeam().messages.size(), 1u);
  EXPECT_EQ(testSeam().messages[0].text, told);
  // The successful case left the hourglass on, and later tests share the pointer.
  SetPointer(Pointer::Normal);
}

// A data function's refusal of its own rules reaches the window's words;
// the engine's failures are still told as the policy says.
TEST(FailureReport, ARefusalOfTheRegistersRulesIsToldInTheWindowsWords) {
  // Unrelated to DbError, so attemptRefusable has to be told the type and given a handler for it.
  struct Refusal {
    QString message;
  };
  const QString refusedText = QStringLiteral("O número do documento não é um número.");
  const struct {
    int thrown;  // 0: the refusal, -1: nothing, else a DbError code
    bool ran;
    QString told;
  } cases[] = {{0, false, refusedText},
               {DbError::Locked, false, QStringLiteral("Operação não realizada.")},
               {-1, true, QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thrown);
    testSeam().clear();
    SetPointer(Pointer::Hourglass);
    // No policy is passed, so a Locked error falls to the default one and gets the general text.
    // The handler only opens the box and sets no pointer itself, yet the pointer must be normal
    // after a refusal too.
    const bool ran = Failures::attemptRefusable<Refusal>(
        [&] {
          if (c.thrown == 0) throw Refusal{refusedText};
          if (c.thrown > 0) throw DbError(c.thrown, QStringLiteral("refused"));
        },
        [](const Refusal& r) { MsgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation); });
    EXPECT_EQ(ran, c.ran);
    if (c.told.isEmpty()) {
      EXPECT_TRUE(testSeam().messages.empty());
      continue;
    }
    EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    ASSERT_EQ(testSeam().messages.size(), 1u);
    EXPECT_EQ(testSeam().messages[0].text, c.told);
  }
  SetPointer(Pointer::Normal);
}

}  // namespace
