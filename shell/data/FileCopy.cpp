#include "FileCopy.h"

#include "AppFolder.h"
#include "Collation.h"
#include "Database.h"
#include "FileHeader.h"
#include "Journal.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

namespace FileCopy {

namespace {

std::function<void(const QString&)>& syncWatch() {
  static std::function<void(const QString&)> w;
  return w;
}

void synced(const QString& path) {
  if (syncWatch()) syncWatch()(path);
}

bool syncPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  if (ok) synced(path);
  return ok;
}

// The first `n` bytes of the data file at `path` (zeros past its end) and
// its size, through a connection opened read-only for it alone.
bool readStart(const QString& path, unsigned char* out, int n, sqlite3_int64* size) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_file* f = ok ? FileHeader::handle(db) : nullptr;
  ok = FileHeader::read(f, out, n) && (!size || f->pMethods->xFileSize(f, size) == SQLITE_OK);
  sqlite3_close_v2(db);
  return ok;
}

// Copies every page of `from` into `to` in one step (see copyDataFile);
// with `counter`, only while the change counter of `to` still reads it
// (else kChanged). SQLITE_DONE when complete, else the engine's code.
int copyPages(sqlite3* to, sqlite3* from, std::optional<quint32> counter = std::nullopt) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) return sqlite3_errcode(to);
  int rc = SQLITE_OK;
  if (counter) {
    // A step of no page takes the file's write lock and copies nothing;
    // under that lock nobody commits, so the counter read then stays the
    // file's.
    rc = sqlite3_backup_step(b, 0);
    if (rc == SQLITE_OK) {
      const std::optional<quint32> now = FileHeader::changeCounter(to);
      if (now != counter) rc = now ? kChanged : SQLITE_IOERR;
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_backup_step(b, -1);
  // Before its last page, finishing rolls the file back untouched.
  const int finished = sqlite3_backup_finish(b);
  return rc == SQLITE_DONE && finished != SQLITE_OK ? finished : rc;
}

// How a whole-file copy waits for another operator's commit: a try every
// millisecond, for as long as a save waits. The engine's own wait sleeps
// longer and longer between its tries (a tenth of a second at last), and an
// operator who commits every few milliseconds can take every one of them, so
// a copy would fail however long it waited.
int tryEveryMillisecond(void* waitMs, int tries) {
  if (tries >= static_cast<int>(reinterpret_cast<intptr_t>(waitMs))) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

bool isHeader(const unsigned char* b) { return QByteArray(reinterpret_cast<const char*>(b), 16) == QByteArray("SQLite format 3\0", 16); }

}  // namespace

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
  const int wait = Database::busyWait();
  if (!create && !Journal::keepRollback(db, path, wait)) return nullptr;
  sqlite3_busy_handler(db, tryEveryMillisecond, reinterpret_cast<void*>(static_cast<intptr_t>(wait)));
  // Whatever this connection builds or checks (the repair compacts and
  // checks through it) follows the program's order of text.
  Collation::install(db);
  return db;
}

bool isBusy(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

int writeBack(sqlite3* to, sqlite3* from, quint32 counter) { return copyPages(to, from, counter); }

bool isDataFile(const QString& path) {
  unsigned char header[16] = {};
  return readStart(path, header, sizeof header, nullptr) && isHeader(header);
}

bool isWholeDataFile(const QString& path) {
  unsigned char h[100] = {};
  sqlite3_int64 size = 0;
  if (!readStart(path, h, sizeof h, &size) || !isHeader(h)) return false;
  const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : (qint64(h[16]) << 8 | h[17]);
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
  // The page count of the header holds when it was written with the
  // counter it stands beside.
  const quint32 pages = FileHeader::word(h + 28);
  if (pages > 0 && FileHeader::word(h + 92) == FileHeader::word(h + 24)) return size == qint64(pages) * pageSize;
  return size > 0 && size % pageSize == 0;
}

QString copyDataFile(const QString& source, const QString& target) {
  // Another copy's file (a second wipe within the minute, say) is never
  // written over.
  if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
    return QStringLiteral("o arquivo da cópia já existe");
  sqlite3* from = openFile(source, false);
  if (!from) return QStringLiteral("não pôde ser aberto");
  sqlite3* to = openFile(target, true);
  if (!to) {
    sqlite3_close_v2(from);
    return QStringLiteral("a cópia não pôde ser criada");
  }
  AppFolder::share(target);
  // The copy goes to the disk once the source is let go, so the others'
  // commits wait only for the copy itself; nobody relies on it before then.
  sqlite3_exec(to, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  int rc = copyPages(to, from);
  sqlite3_close_v2(from);
  if (rc == SQLITE_DONE) {
    sqlite3_file* f = FileHeader::handle(to);
    if (!f || f->pMethods->xSync(f, SQLITE_SYNC_NORMAL) != SQLITE_OK) rc = SQLITE_IOERR;
  }
  const int closed = sqlite3_close_v2(to);
  if (rc == SQLITE_DONE && closed == SQLITE_OK) {
    synced(target);
    return QString();
  }
  QFile::remove(target);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("está em uso por outro usuário");
    case SQLITE_FULL:
      return QStringLiteral("a cópia não pôde ser gravada (não há espaço no disco)");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("não pôde ser lido (o arquivo pode estar danificado)");
    case SQLITE_DONE:
    case SQLITE_IOERR:
      return QStringLiteral("a cópia não pôde ser gravada");
    default:
      return QStringLiteral("não pôde ser lido");
  }
}

bool syncFile(const QString& path) { return syncPath(path, O_RDONLY); }

bool syncFolder(const QString& path) { return syncPath(path, O_RDONLY | O_DIRECTORY); }

void watchSyncs(std::function<void(const QString&)> watch) { syncWatch() = std::move(watch); }

}  // namespace FileCopy
