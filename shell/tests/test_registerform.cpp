/*
 * Checks how a register window steps to a record and deletes the shown one, by handing it
 * callbacks that succeed, find nothing or throw a DbError. A failed step is silent, while a failed
 * delete is reported after the question. The outcome is read from what the callbacks recorded and
 * from the messages and pointer kept by the test seam, which is therefore cleared before each
 * case.
 */
#include "shell/data/Database.h"
#include "shell/forms/RegisterForm.h"
#include "shell/testsupport/TestSeam.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A register window with nothing but its steps and its delete.
class Sheet : public RegisterForm {
 public:
  // The using lines below let the tests call both steps directly, whatever their access in the
  // base class.
  Sheet() : RegisterForm("Sheet", "Sheet", 6000, 3000) {}
  using RegisterForm::navigate;
  using RegisterForm::removeShown;
};

enum class Outcome { Found, None, Locked, Refused };

// Plays a database read: Locked and Refused throw, None returns no row, and Found returns a row
// with code 0007.
std::optional<Row> fetchOf(Outcome o) {
  if (o == Outcome::Locked) throw DbError(DbError::Locked, QStringLiteral("locked"));
  if (o == Outcome::Refused) throw DbError(DbError::Other, QStringLiteral("refused"));
  if (o == Outcome::None) return std::nullopt;
  Row r;
  r.set(QStringLiteral("CODIGO"), QStringLiteral("0007"));
  return r;
}

class RegisterFormTest : public ::testing::Test {
 protected:
  void SetUp() override { testSeam().clear(); }
  void TearDown() override { testSeam().clear(); }
  Sheet f;
};

TEST_F(RegisterFormTest, AStepShowsTheRecordReachedAndOtherwiseChangesNothingAndSaysNothing) {
  const struct {
    Outcome fetch;
    bool shown;
  } cases[] = {{Outcome::Found, true}, {Outcome::None, false}, {Outcome::Locked, false}, {Outcome::Refused, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.fetch));
    testSeam().clear();
    // Starting from the hourglass makes it visible that a throwing fetch puts the pointer back to
    // normal.
    SetPointer(Pointer::Hourglass);
    QStringList shown;
    f.navigate([&] { return fetchOf(c.fetch); }, [&](const Row& r) { shown << r["CODIGO"]; });
    // Comparing the whole list also notices a record shown twice.
    EXPECT_EQ(shown, c.shown ? QStringList{"0007"} : QStringList{});
    EXPECT_TRUE(testSeam().messages.empty());
    if (!c.shown && c.fetch != Outcome::None) {
      EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    }
  }
}

TEST_F(RegisterFormTest, ADeleteAsksFirstAndSaysWhenNoRowWentWithTheWindowsIcon) {
  const QString question = QStringLiteral("Deseja realmente apagar este cadastro?");
  const QString failed = QStringLiteral("Operação não realizada.");
  // NoRow is a removal that ran but returned false; the last two throw. All three must end in the
  // same message.
  enum class Removal { Went, NoRow, Locked, Refused };
  const struct {
    Answer answer;
    Removal removal;
    bool ran, removed;
    QString after;  // the message after the question; empty: none
  } cases[] = {
      {Answer::No, Removal::Went, false, false, QString()},
      {Answer::Yes, Removal::Went, true, true, QString()},
      {Answer::Yes, Removal::NoRow, true, false, failed},
      {Answer::Yes, Removal::Locked, true, false, failed},
      {Answer::Yes, Removal::Refused, true, false, failed},
  };
  // Both icons are tried to show that the failure message uses the one passed in.
  for (MsgIcon icon : {MsgIcon::None, MsgIcon::Exclamation}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("answer %1, removal %2, icon %3")
                       .arg(int(c.answer))
                       .arg(int(c.removal))
                       .arg(int(icon))
                       .toStdString());
      testSeam().clear();
      // Queues the reply to the question, as no user is there to give it.
      testSeam().answers = {c.answer};
      bool ran = false;
      const bool removed = f.removeShown(
          question,
          [&] {
            ran = true;
            if (c.removal == Removal::Locked) throw DbError(DbError::Locked, QStringLiteral("locked"));
            if (c.removal == Removal::Refused) throw DbError(DbError::Other, QStringLiteral("refused"));
            return c.removal == Removal::Went;
          },
          icon);
      EXPECT_EQ(ran, c.ran);
      EXPECT_EQ(removed, c.removed);
      const auto& shown = testSeam().messages;
      // Must be an ASSERT, since the checks below index into the list.
      ASSERT_EQ(shown.size(), c.after.isEmpty() ? 1u : 2u);
      EXPECT_EQ(shown[0].text, question);
      EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
      if (!c.after.isEmpty()) {
        EXPECT_EQ(shown[1].text, c.after);
        EXPECT_EQ(shown[1].icon, icon);
      }
      EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    }
  }
}

}  // namespace
