/*
 * Runs work() in step with a second process that saves into the same file. The watcher stops
 * before each statement, tells the other side to save and waits for its answer, so a save never
 * overlaps another and the answers stand in statement order.
 */
#include "SavesMeanwhile.h"

#include "OtherOperator.h"
#include "shell/data/Database.h"

#include <gtest/gtest.h>

namespace {
const QString kAnswer = QStringLiteral("save: ");
}

// The other side: one save each time it is told, until the test has done.
CN_OPERATOR_ACTION(saveWhenTold) {
  const QString file = Operator::args().value(0), insert = Operator::args().value(1);
  Operator::say(QStringLiteral("ready"));
  // Any word other than "save" ends the loop and the process.
  while (Operator::hear() == QLatin1String("save")) {
    try {
      Database db = Database::OpenDatabase(file);
      Transaction t(db);
      db.Execute(insert);
      t.commit();
      Operator::say(kAnswer + QStringLiteral("saved"));
    } catch (const DbError& e) {
      Operator::say(kAnswer + QStringLiteral("failed: ") + e.message());
    }
  }
  return 0;
}

QStringList savesDuring(const QString& file, const QString& insert, const std::function<void()>& work) {
  OtherOperator other(QStringLiteral("saveWhenTold"), {file, insert});
  other.waitFor(QStringLiteral("ready"));
  QStringList answers;
  Database::watchStatements([&](const Database&, const QString& sql, const Params&) {
    if (sql.trimmed().startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive)) return;
    other.tell(QStringLiteral("save"));
    // The prefix is cut off, leaving "saved" or "failed: " with the reason.
    answers << other.waitFor(kAnswer).mid(kAnswer.size());
  });
  try {
    work();
  } catch (...) {
    // The watcher refers to `other` and `answers`, so it comes off before they are destroyed.
    Database::watchStatements(nullptr);
    throw;
  }
  Database::watchStatements(nullptr);
  EXPECT_EQ(other.finish(), 0);
  return answers;
}
