/*
 * Drives the password gate, the prompt window and the password editor through their real widgets,
 * and judges them by the forms opened, the messages recorded and the values stored. A test stores
 * a value with setPassword, then either calls AbreModulo, which may bring up senhax, or shows
 * CADSENHA and types into it. The test seam keeps messages from one step to the next, so tests
 * clear it before a step whose messages they check. AbreModulo does not return while the prompt is
 * up, so whatever a test does to the prompt has to be queued with whenShown before the call.
 */
#include "ShellTesting.h"
#include "shell/AbreModulo.h"
#include "shell/CADSENHA.h"
#include "shell/senhax.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so stored passwords and recorded forms do not
// carry over. TearDown runs before the members are destroyed, so the windows are unloaded while
// the folder still exists.
class PasswordTest : public ::testing::Test {
 protected:
  void SetUp() override { testSeam().clear(); }
  void TearDown() override { Forms::unloadAll(); }
  ProgramFolder folder;
  // Records each form opened as its name and mode, for example "CONHE modal".
  OpenedForms opened;
};

// ------------------------------------------------------------------ gate

TEST_F(PasswordTest, GateOpensOnEmptyAsksOnPasswordAndOpensNothingOtherwise) {
  struct C {
    const char* name;
    Passwords::Value value;
    bool deleteRow;
    GateResult result;
    bool opens;
  };
  // Empty and null are different states here: an empty string means no password and opens the
  // module, while null gives Unset and opens nothing.
  const C cases[] = {
      {"empty", QString(""), false, GateResult::Opened, true},
      {"password", QString("ABC"), false, GateResult::Prompted, false},
      {"null", std::nullopt, false, GateResult::Unset, false},
      {"no row", QString(""), true, GateResult::NoRow, false},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the form opened by the first case would otherwise be counted
    // in the later ones.
    opened.forms.clear();
    setPassword("A4", c.value);
    // The row goes after setPassword has run, so the gate meets a table without rows and the value
    // in this case plays no part.
    if (c.deleteRow) folder.open("CDSE.Mdb").Execute("DELETE FROM CDSEN");
    bool promptShown = false;
    // Where no prompt comes up, find returns null and promptShown stays false. The callback holds
    // promptShown by reference, so it has to run before this pass of the loop ends.
    whenShown([&] {
      if (auto* p = Forms::find<senhax>()) {
        promptShown = p->isVisible() && p->column() == "A4";
        p->close();
      }
    });
    EXPECT_EQ(AbreModulo("A4", "CONHE"), c.result);
    settle();
    EXPECT_EQ(opened.forms, c.opens ? QStringList{"CONHE modal"} : QStringList{});
    EXPECT_EQ(promptShown, c.result == GateResult::Prompted);
    // The gate is silent even for Unset and NoRow; the caller learns of them only from the result.
    EXPECT_TRUE(testSeam().messages.empty());
  }
}

TEST_F(PasswordTest, GateReportsAMissingPasswordFile) {
  // Unlike a missing row, a missing file gives Failed and a message.
  folder.remove("CDSE.Mdb");
  EXPECT_EQ(AbreModulo("A4", "CONHE"), GateResult::Failed);
  EXPECT_TRUE(opened.forms.isEmpty());
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Não foi possível ler as senhas (CDSE.Mdb)."));
}

// ---------------------------------------------------------------- prompt

TEST_F(PasswordTest, PromptUpperCasesWhatIsTypedButTakesNoBlanksOrTheMainPassword) {
  setPassword("A4", QString("ABC"));
  struct C {
    const char* typed;
    bool opens;
  };
  // "aBc" becomes "ABC" and matches, but "abc " becomes "ABC " and does not, since blanks are not
  // trimmed. The last value unlocks the editor, yet it is no master key for a module.
  const C cases[] = {{"abc", true}, {"ABC", true}, {"aBc", true}, {"abc ", false}, {"", false}, {"536295", false}};
  for (const C& c : cases) {
    SCOPED_TRACE(c.typed);
    opened.forms.clear();
    testSeam().clear();
    bool closedAfterwards = false;
    whenShown([&] {
      senhax* p = Forms::find<senhax>();
      // A failed ASSERT leaves only this callback, not the test around it.
      ASSERT_TRUE(p);
      QTest::keyClicks(p->SENHA, c.typed);
      p->Command4->click();
      // A refusal empties the box and keeps the prompt up for another try.
      if (!c.opens) {
        EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Acesso não autorizado."));
        EXPECT_TRUE(p->SENHA->text().isEmpty());
      }
      EXPECT_EQ(p->isVisible(), !c.opens);
      // After a refusal only this close lets AbreModulo return.
      if (p->isVisible()) p->close();
    });
    AbreModulo("A4", "CONHE");
    closedAfterwards = Forms::find<senhax>() == nullptr;
    EXPECT_EQ(opened.forms, c.opens ? QStringList{"CONHE modal"} : QStringList{});
    EXPECT_TRUE(closedAfterwards);
    if (c.opens) {
      EXPECT_TRUE(testSeam().messages.empty());
    }
  }
}

TEST_F(PasswordTest, PromptStaysBeneathTheModuleUntilItClosesAndEnterReachesTheButton) {
  setPassword("A2", QString("MOTOR"));
  OpenedForms inner;  // replaces the fixture's recorder for this test
  bool promptBeneath = false;
  Pointer pointerWhileOpening = Pointer::Normal;
  // The opener runs at the moment the module would appear, so it is the place to sample the prompt
  // and the pointer; both have changed once AbreModulo returns.
  setFormOpener([&](const QString& f, bool modal) {
    inner.forms << f + (modal ? " modal" : " modeless");
    senhax* p = Forms::find<senhax>();
    promptBeneath = p && p->isVisible();
    pointerWhileOpening = testSeam().pointer();
  });
  whenShown([&] {
    senhax* p = Forms::find<senhax>();
    ASSERT_TRUE(p);
    // Qt gives keyboard focus only within the active window, and the focusWidget check below
    // depends on it.
    p->activateWindow();
    p->SENHA->setFocus();
    QTest::keyClicks(p->SENHA, "motor");
    QTest::keyClick(p->SENHA, Qt::Key_Return);
    // The first Return only moves the focus to the button, and the second presses it. The QPointer
    // turns null if that press destroys the prompt, so the line after it can still test p.
    whenShown([p = QPointer<senhax>(p)] {
      EXPECT_EQ(QApplication::focusWidget(), p->Command4);
      QTest::keyClick(p->Command4, Qt::Key_Return);
      if (p && p->isVisible()) p->close();  // a mismatch must not leave the test waiting
    });
  });
  AbreModulo("A2", "Motorista");
  EXPECT_EQ(inner.forms, QStringList{"Motorista modal"});
  EXPECT_TRUE(promptBeneath);
  // The driver register is opened under the hourglass, which it ends itself.
  EXPECT_EQ(pointerWhileOpening, Pointer::Hourglass);
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
  EXPECT_EQ(Forms::find<senhax>(), nullptr);
}

TEST_F(PasswordTest, PromptOffersNoBoxForTheColumnItChecks) {
  auto* p = Forms::get<senhax>();
  p->setColumn("A4");
  // findChildren searches all descendants, so a box for the column would be counted wherever it
  // sat in the window.
  const auto boxes = p->findChildren<QLineEdit*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front(), p->SENHA);
}

// ---------------------------------------------------------------- editor

class EditorTest : public PasswordTest {
 protected:
  // Shows the editor, still locked, with the focus in the main password box. The wait matters
  // because focus events reach only an active window. It is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  CADSENHA* open() {
    CADSENHA* f = static_cast<CADSENHA*>(Forms::show("CADSENHA"));
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    f->A1->setFocus();
    settle();
    return f;
  }
  // Types a main password and has it checked by Return. Entering the box can empty it, so the
  // events are settled before the keys are sent.
  static void typeMain(CADSENHA* f, const QString& text) {
    f->A1->setFocus();
    settle();
    QTest::keyClicks(f->A1, text);
    QTest::keyClick(f->A1, Qt::Key_Return);
    settle();
  }
};

TEST_F(EditorTest, StaysLockedUntilTheMainPasswordIsGiven) {
  setPassword("A4", QString("FRETE"));
  const auto before = Passwords::read().values;
  CADSENHA* f = open();
  // Confirm with the main password typed but not checked writes nothing.
  QTest::keyClicks(f->A1, "536295");
  f->SSCommand6->click();
  // This text begins with a blank, unlike the prompt's, and the comparison is exact.
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral(" Acesso não autorizado."));
  EXPECT_EQ(Passwords::read().values, before);
  EXPECT_TRUE(f->box("A4")->text().isEmpty());

  testSeam().clear();
  typeMain(f, "999");
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Senha não cadastrada."));
  EXPECT_TRUE(f->A1->text().isEmpty());
  EXPECT_FALSE(f->unlocked());

  testSeam().clear();
  typeMain(f, "536295");
  EXPECT_TRUE(f->unlocked());
  EXPECT_TRUE(testSeam().messages.empty());
  // A guarded module shows a placeholder, never its stored value.
  EXPECT_TRUE(f->isPlaceholder("A4"));
  EXPECT_EQ(f->box("A4")->text(), CADSENHA::kPlaceholder);
  // A3 has an empty password, so its box stays empty: the placeholder tells the user which modules
  // are guarded.
  EXPECT_FALSE(f->isPlaceholder("A3"));
  EXPECT_TRUE(f->box("A3")->text().isEmpty());
  // Entering the main password box again empties it: confirm then does nothing.
  f->A1->setFocus();
  settle();
  EXPECT_TRUE(f->A1->text().isEmpty());
  testSeam().clear();
  f->SSCommand6->click();
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(Passwords::read().values, before);
}

TEST_F(EditorTest, ConfirmReplacesEditedPasswordsAndKeepsTheRest) {
  setPassword("A4", QString("FRETE"));
  setPassword("A5", QString("ORDEM"));
  setPassword("A20", QString("NOTA"));
  setPassword("A32", std::nullopt);
  // Holds the values as stored, so the comparisons below also notice a password that was merely
  // written again in another form.
  const auto before = Passwords::read();
  CADSENHA* f = open();
  typeMain(f, "536295");
  ASSERT_TRUE(f->unlocked());

  // A4 kept as it is, A5 emptied, A3 given a password in small letters.
  f->box("A5")->setFocus();
  settle();
  // A single Backspace is enough to clear the placeholder.
  QTest::keyClick(f->box("A5"), Qt::Key_Backspace);
  EXPECT_TRUE(f->box("A5")->text().isEmpty());
  f->box("A3")->setFocus();
  settle();
  QTest::keyClicks(f->box("A3"), "cliente");
  testSeam().clear();
  f->SSCommand6->click();
  EXPECT_EQ(testSeam().messageTexts(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});

  const auto after = Passwords::read();
  // An untouched placeholder must not be saved as if it were the new password.
  EXPECT_EQ(after.value("A4"), before.value("A4"));
  EXPECT_EQ(after.value("A5"), QString(""));
  ASSERT_TRUE(after.value("A3"));
  // The box held "cliente", so it was upper-cased on the way to the file.
  EXPECT_TRUE(Passwords::matches(*after.value("A3"), "CLIENTE"));
  EXPECT_NE(*after.value("A3"), QString("CLIENTE"));  // never in clear
  EXPECT_EQ(after.value("A20"), before.value("A20"));
  // Null must not become empty on saving: the gate refuses the first and opens on the second.
  EXPECT_EQ(after.value("A32"), std::nullopt);
  EXPECT_TRUE(Passwords::matches(*after.value("A1"), "536295"));
  // The boxes keep what was typed.
  EXPECT_EQ(f->box("A3")->text(), "cliente");
}

TEST_F(EditorTest, NewMainPasswordIsComparedUpperCased) {
  CADSENHA* f = open();
  typeMain(f, "536295");
  ASSERT_TRUE(f->unlocked());
  f->A1->setFocus();
  settle();
  // With the editor already unlocked and no Return pressed, this text is a new main password and
  // not an attempt to unlock.
  QTest::keyClicks(f->A1, "Segredo");
  f->SSCommand6->click();
  ASSERT_EQ(testSeam().lastMessage(), QStringLiteral("Operação confirmada com sucesso."));
  // Closing brings the lock back, so each later open has to give the password again.
  f->close();
  settle();

  for (const char* typed : {"segredo", "SEGREDO"}) {
    SCOPED_TRACE(typed);
    CADSENHA* g = open();
    typeMain(g, typed);
    EXPECT_TRUE(g->unlocked());
    g->close();
    settle();
  }
  CADSENHA* h = open();
  testSeam().clear();
  typeMain(h, "536295");
  EXPECT_FALSE(h->unlocked());
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Senha não cadastrada."));
}

TEST_F(EditorTest, FailedWriteIsReportedAndNeverCalledASuccess) {
  CADSENHA* f = open();
  typeMain(f, "536295");
  ASSERT_TRUE(f->unlocked());
  f->box("A3")->setFocus();
  settle();
  QTest::keyClicks(f->box("A3"), "x");
  Database other = folder.open("CDSE.Mdb");
  // A second connection holds the lock, so the editor's write fails. It is taken only after
  // unlocking, which has to read the same file.
  other.Execute("BEGIN EXCLUSIVE");
  testSeam().clear();
  f->SSCommand6->click();
  other.Execute("ROLLBACK");
  // The whole list is compared, so a success message next to the failure would be noticed too.
  EXPECT_EQ(testSeam().messageTexts(), QStringList{QStringLiteral("Operação não realizada.")});
  EXPECT_EQ(storedPassword("A3"), QString(""));
}

TEST_F(EditorTest, RowWithoutAMainPasswordCannotBeUnlocked) {
  // Tries an empty and then a null A1; a default Param binds null.
  for (const Passwords::Value& main : {Passwords::Value(QString("")), Passwords::Value()}) {
    folder.open("CDSE.Mdb").Execute("UPDATE CDSEN SET A1 = ?", {main ? Param(QStringLiteral("")) : Param()});
    CADSENHA* f = open();
    typeMain(f, "536295");
    EXPECT_FALSE(f->unlocked());
    f->close();
    settle();
  }
}

}  // namespace
