#include "FileCopy.h"

#include "Collation.h"
#include "Journal.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace FileCopy {

sqlite3* openFile(const QString& path, bool create) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK && !create) {
    // A file the operator may read but not write is still copied.
    sqlite3_close_v2(db);
    db = nullptr;
    rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  }
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  if (!create && !Journal::keepRollback(db, path, 100)) return nullptr;
  sqlite3_busy_timeout(db, 100);
  // Whatever this connection builds or checks (the repair compacts and
  // checks through it) follows the program's order of text.
  Collation::install(db);
  return db;
}

bool isBusy(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

int copyPages(sqlite3* to, sqlite3* from) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) return sqlite3_errcode(to);
  int rc;
  int waits = 0;
  // Steps of a few megabytes: the source is locked only while a step runs.
  while ((rc = sqlite3_backup_step(b, 1024)) == SQLITE_OK || (isBusy(rc) && waits++ < 5)) {
    if (isBusy(rc)) QThread::msleep(20);
  }
  sqlite3_backup_finish(b);
  return rc;
}

QString copyDataFile(const QString& source, const QString& target) {
  QFile::remove(target);
  sqlite3* from = openFile(source, false);
  if (!from) return QStringLiteral("não pôde ser aberto");
  sqlite3* to = openFile(target, true);
  if (!to) {
    sqlite3_close_v2(from);
    return QStringLiteral("a cópia não pôde ser criada");
  }
  const int rc = copyPages(to, from);
  // The engine opens a new file only at its first write: a folder that
  // takes no file shows here, on the copy's side.
  const bool written = sqlite3_errcode(to) == SQLITE_OK || rc == SQLITE_DONE;
  sqlite3_close_v2(from);
  const int closed = sqlite3_close_v2(to);
  if (rc == SQLITE_DONE && closed == SQLITE_OK) return QString();
  QFile::remove(target);
  if (isBusy(rc)) return QStringLiteral("está em uso por outro usuário");
  if (!written || rc == SQLITE_DONE) return QStringLiteral("a cópia não pôde ser gravada");
  return QStringLiteral("não pôde ser lido");
}

}  // namespace FileCopy
