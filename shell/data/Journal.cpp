#include "Journal.h"

#include "FileHeader.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

namespace Journal {

bool markedWal(sqlite3* db, const char* schema) {
  // The file format's write and read versions: 2 is WAL. A file too short
  // for a header (a new one) reads as zeros.
  unsigned char header[20] = {};
  if (!FileHeader::read(FileHeader::handle(db, schema), header, sizeof header)) return false;
  return header[18] == 2 || header[19] == 2;
}

namespace {

// Leaves WAL on an open connection; true when the file then keeps a
// rollback journal.
bool leaveWal(sqlite3* db) {
  // A read first: it opens the log the file names, which a connection does
  // only when it reads, so the switch below has a log to write back.
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  QString mode;
  auto take = [](void* out, int, char** values, char**) {
    *static_cast<QString*>(out) = QString::fromUtf8(values[0] ? values[0] : "");
    return 0;
  };
  // It needs the file to itself: refused while another connection holds it.
  if (sqlite3_exec(db, "PRAGMA main.journal_mode = DELETE", take, &mode, nullptr) != SQLITE_OK) return false;
  return mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool keepRollback(sqlite3*& db, const QString& path, int waitMs, int flags) {
  if (!db) return false;
  if (!markedWal(db)) return true;
  if (flags == 0) flags = sqlite3_db_readonly(db, "main") == 1 ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const QDeadlineTimer deadline(qMax(0, waitMs));
  for (;;) {
    if (!(flags & SQLITE_OPEN_READONLY) && leaveWal(db)) return true;
    sqlite3_close_v2(db);
    db = nullptr;
    if (flags & SQLITE_OPEN_READONLY || deadline.hasExpired()) return false;
    QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      db = nullptr;
      return false;
    }
    // Another operator may have put it back meanwhile.
    if (!markedWal(db)) return true;
  }
}

QString refusal(const QString& path) {
  return QStringLiteral("O arquivo %1 está aberto em outro programa, que o deixou no modo WAL: feche esse programa e "
                        "tente de novo.")
      .arg(QFileInfo(path).fileName());
}

}  // namespace Journal
