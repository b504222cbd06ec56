#pragma once
// Another operator on the same program folder: this test binary started
// again as a process of its own, running one action registered by name.
// Locks between processes do not behave as locks within one (a POSIX lock
// belongs to the process, and the engine shares its locks between the
// connections of one process), so whatever several operators do at once is
// tested with one of these, never with a thread.
//
// The two sides talk by lines: what the action says with Operator::say the
// test reads with waitFor; what the test tells with tell the action hears
// with Operator::hear.
//
//   CN_OPERATOR_ACTION(addCashEntries) {        // runs in the other process
//     Operator::say(QStringLiteral("pronto"));
//     while (Operator::hear() != QLatin1String("fim")) CashData::add(...);
//     return 0;                                 // its exit code
//   }
//
//   TEST(...) {
//     ProgramFolder folder;
//     OtherOperator other("addCashEntries");     // on the current program folder
//     other.waitFor("pronto");
//     ...
//     other.tell("fim");
//     EXPECT_EQ(other.finish(), 0);
//   }
//
// The action runs in the test's own kind of application (core or widgets,
// with the scripted seam in a form test), on the program folder the test
// had when it started the operator, with the arguments given.
//
// Operators may be different system users of one group sharing the program
// folder (ProgramFolder::shareWith). A test running as root starts one as
// such a user; elsewhere it is skipped, as it cannot:
//
//   if (!SystemUser::canStartOthers()) GTEST_SKIP() << SystemUser::kNeedsRoot;
//   folder.shareWith(kUserA.gid);
//   OtherOperator a("backupStoppingAfterOneFile", {}, kUserA);
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// A system user an operator runs as: their user id, and the group of the
// program folder as their only group. Such an operator makes its files with
// the umask 002 of a user who shares what they make with the group.
struct SystemUser {
  unsigned uid;
  unsigned gid;
  // Whether this test may start operators as other users (it runs as root).
  static bool canStartOthers();
  // The reason a test of other users is skipped.
  static const char* const kNeedsRoot;
};
// Two operators of one group, neither of them root nor the test's own user.
inline constexpr SystemUser kUserA{47001, 47000};
inline constexpr SystemUser kUserB{47002, 47000};

class OtherOperator {
 public:
  // Starts `action` with `args` on the current program folder, as `as`
  // when given (see SystemUser); fails the test (and throws) when the
  // process does not start.
  explicit OtherOperator(const QString& action, const QStringList& args = {},
                         const std::optional<SystemUser>& as = std::nullopt);
  // Ends the process if it still runs.
  ~OtherOperator();
  OtherOperator(const OtherOperator&) = delete;
  OtherOperator& operator=(const OtherOperator&) = delete;

  // The next line the action says that starts with `prefix` (earlier lines
  // are passed over); empty, with a test failure, when none comes within
  // `ms` or the process ends first.
  QString waitFor(const QString& prefix, int ms = 60000);
  // Sends one line to the action.
  void tell(const QString& line);
  // Waits for the process to end; its exit code, -1 (with a test failure)
  // when it did not end within `ms` or crashed.
  int finish(int ms = 120000);
  // Every line the action said so far.
  QStringList said() const { return said_; }

 private:
  bool readLine(int ms);
  QProcess process_;
  QStringList said_;
  int read_ = 0;  // lines of said_ that waitFor has handed over or passed
};

// The side of the other process.
namespace Operator {
// The arguments the test gave.
const QStringList& args();
// Writes one line to the test.
void say(const QString& line);
// The next line the test tells; empty once the test side has closed.
QString hear();

using Action = int (*)();
// Registers an action by name (CN_OPERATOR_ACTION does it).
bool add(const char* name, Action action);
// When this process was started as another operator, runs its action and
// gives its exit code; otherwise nothing (the tests run). Each test main
// calls it once its application is set up.
std::optional<int> runIfAsked(int argc, char** argv);
}  // namespace Operator

#define CN_OPERATOR_ACTION(name)                                                   \
  static int cnOperatorAction_##name();                                            \
  [[maybe_unused]] static const bool cnOperatorAdded_##name =                      \
      Operator::add(#name, &cnOperatorAction_##name);                              \
  static int cnOperatorAction_##name()
