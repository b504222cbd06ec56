/*
 * Runs a second copy of the test binary as a child process and talks to it in lines over its
 * standard input and output. The parent passes a flag, an action name, the program folder and
 * extra arguments; the child's main recognises the flag, looks the action up and returns its
 * result as the exit code. Lines from the child are kept in one list, which waitFor reads through
 * once and finish completes. An action must be registered before main asks for it.
 */
#include "OtherOperator.h"

#include "shell/data/AppFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {
const char* const kFlag = "--cn-operator";

// Actions register from static initialisers in other source files, whose order is not fixed. A
// static inside a function is built on first use, so the map exists whichever comes first.
QMap<QString, Operator::Action>& actions() {
  static QMap<QString, Operator::Action> a;
  return a;
}
QStringList& givenArgs() {
  static QStringList a;
  return a;
}
}  // namespace

// ------------------------------------------------------------ the test's side

bool SystemUser::canStartOthers() { return ::geteuid() == 0; }

const char* const SystemUser::kNeedsRoot =
    "operators who are other system users are started only by a test that runs as root (as the CI does)";

OtherOperator::OtherOperator(const QString& action, const QStringList& args, const std::optional<SystemUser>& as) {
  // What goes wrong over there is seen in the test's own output.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (as) {
    if (!SystemUser::canStartOthers()) {
      ADD_FAILURE() << SystemUser::kNeedsRoot;
      throw std::runtime_error("other operator not started");
    }
    // Between the fork and the program: only calls that are safe there.
    process_.setChildProcessModifier([uid = uid_t(as->uid), gid = gid_t(as->gid)] {
      // The order matters: once setuid has given up root, the process may no longer change its
      // groups. On failure _exit leaves at once, without running the exit handlers copied from the
      // parent.
      if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
      ::umask(002);
    });
  }
  // runIfAsked reads these by position: the flag at 1, the action at 2, the folder at 3, and the
  // action's own arguments from 4.
  process_.start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(kFlag), action, AppFolder::path()} + args);
  if (!process_.waitForStarted(30000)) {
    ADD_FAILURE() << "the other operator (" << action.toStdString() << ") did not start";
    throw std::runtime_error("other operator not started");
  }
}

OtherOperator::~OtherOperator() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

bool OtherOperator::readLine(int ms) {
  const QDeadlineTimer deadline(ms);
  // A complete line already buffered is returned even when no time is left or the process has
  // ended. Waits last at most a second, so both conditions are checked again regularly.
  while (!process_.canReadLine()) {
    if (process_.state() == QProcess::NotRunning) return false;
    if (deadline.hasExpired()) return false;
    process_.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(1000))));
  }
  said_ << QString::fromUtf8(process_.readLine()).trimmed();
  return true;
}

QString OtherOperator::waitFor(const QString& prefix, int ms) {
  const QDeadlineTimer deadline(ms);
  for (;;) {
    while (read_ < said_.size()) {
      // The position only moves forward. After "a", "b", "c", waiting for "b" leaves it at 2, so a
      // later wait for "a" does not find the first line again.
      const QString line = said_.at(read_++);
      if (line.startsWith(prefix)) return line;
    }
    if (!readLine(int(qMax<qint64>(0, deadline.remainingTime())))) break;
  }
  ADD_FAILURE() << "the other operator did not say \"" << prefix.toStdString() << "\"; it said: "
                << said_.join(QStringLiteral(" | ")).toStdString();
  return QString();
}

void OtherOperator::tell(const QString& line) {
  process_.write((line + QLatin1Char('\n')).toUtf8());
  process_.waitForBytesWritten(10000);
}

int OtherOperator::finish(int ms) {
  // Closing the channel ends the action's input, so hear returns an empty string from then on and
  // tell can no longer reach it.
  process_.closeWriteChannel();
  const QDeadlineTimer deadline(ms);
  while (process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    // Lines said at the end are kept.
    if (process_.waitForReadyRead(100))
      while (process_.canReadLine()) said_ << QString::fromUtf8(process_.readLine()).trimmed();
  }
  if (process_.state() != QProcess::NotRunning) {
    ADD_FAILURE() << "the other operator did not end";
    return -1;
  }
  while (process_.canReadLine()) said_ << QString::fromUtf8(process_.readLine()).trimmed();
  if (process_.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "the other operator crashed";
    return -1;
  }
  return process_.exitCode();
}

// ------------------------------------------------------------ the other side

namespace Operator {

const QStringList& args() { return givenArgs(); }

void say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  // Output to a pipe is buffered in blocks, so without the flush the test could wait for a line
  // still held here.
  std::fflush(stdout);
}

QString hear() {
  std::string line;
  // A blank line also comes back empty, so an action cannot tell it from the end of input by
  // isEmpty.
  if (!std::getline(std::cin, line)) return QString();
  return QString::fromStdString(line).trimmed();
}

bool add(const char* name, Action action) {
  // A second action with the same name replaces the first. The constant result lets a static
  // variable's initialiser make the call.
  actions().insert(QString::fromLatin1(name), action);
  return true;
}

std::optional<int> runIfAsked(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != kFlag) return std::nullopt;
  const QString name = QString::fromLocal8Bit(argv[2]);
  // An unknown name yields a null function pointer, reported as exit code 2. A std::exception
  // thrown by the action gives 3.
  const Action action = actions().value(name);
  if (!action) {
    std::cerr << "no operator action named " << argv[2] << "\n";
    return 2;
  }
  AppFolder::setPath(QString::fromLocal8Bit(argv[3]));
  for (int i = 4; i < argc; ++i) givenArgs() << QString::fromLocal8Bit(argv[i]);
  try {
    return action();
  } catch (const std::exception& e) {
    std::cerr << "operator action " << argv[2] << " failed: " << e.what() << "\n";
    return 3;
  }
}

}  // namespace Operator
