/*
 * Adds to a data file the delivered indexes its catalogue does not list. addMissingOnce() notes
 * the path in a set shared by all threads, opens a connection of its own and has Journal check the
 * file's mode before addMissing() compares names and runs the missing statements.
 */
#include "Indexes.h"

#include "Collation.h"
#include "Journal.h"

#include <QMutex>

#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace Indexes {

int addMissing(sqlite3* db, const QString& fileName) {
  const QString file = QFileInfo(fileName).fileName();
  std::vector<const Entry*> wanted;
  for (const Entry& e : delivered())
    if (file.compare(QLatin1String(e.file), Qt::CaseInsensitive) == 0) wanted.push_back(&e);
  if (wanted.empty()) return 0;
  QSet<QString> present;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return 0;
  }
  while (sqlite3_step(st) == SQLITE_ROW)
    present.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
  sqlite3_finalize(st);
  int added = 0;
  for (const Entry* e : wanted) {
    if (present.contains(QString::fromLatin1(e->name).toLower())) continue;
    // A statement that fails is left out of the count and the loop goes on, so one refused index
    // does not cost the file the others.
    if (sqlite3_exec(db, e->sql, nullptr, nullptr, nullptr) == SQLITE_OK) ++added;
  }
  return added;
}

void addMissingOnce(const QString& path) {
  static QMutex lock;
  static QSet<QString> seen;
  const QString key = QFileInfo(path).absoluteFilePath().toLower();
  {
    QMutexLocker hold(&lock);
    if (seen.contains(key)) return;
    // Noted before the work is done, so a second thread opening the same file goes on at once,
    // possibly before the indexes are there.
    seen.insert(key);
  }
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  if (opened && Journal::keepRollback(db, path, 0, SQLITE_OPEN_READWRITE)) {
    // Indexes over case-blind columns are built in the program's order.
    Collation::install(db);
    addMissing(db, path);
  } else if (opened) {
    // Held in WAL by another program: the opening that follows says so, and
    // a later one adds the indexes.
    QMutexLocker hold(&lock);
    seen.remove(key);
  }
  // keepRollback() may have closed the connection and left null here, which closing ignores; a
  // failed open still leaves a handle to free.
  sqlite3_close_v2(db);
}

}  // namespace Indexes
