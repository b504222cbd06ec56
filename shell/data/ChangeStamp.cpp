#include "ChangeStamp.h"

#include "Database.h"

#include <QFile>
#include <QHash>

#include <sqlite3.h>
#include <sys/stat.h>

ReadLock::ReadLock(const Database& db) : db_(db) {
  db_.Execute(QStringLiteral("BEGIN"));
  try {
    // A deferred transaction takes its lock on the first read.
    db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (...) {
    try { db_.Rollback(); } catch (...) {}
    throw;
  }
}

ReadLock::~ReadLock() {
  try { db_.Rollback(); } catch (...) {}
}

ChangeStamp changeStamp(const Database& db) {
  ChangeStamp s;
  // Read through the engine's own handle of the file: a second descriptor
  // closed by this process would drop the engine's locks on it.
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    throw DbError(DbError::Other, QStringLiteral("arquivo sem cabeçalho: %1").arg(db.path()));
  unsigned char header[28] = {};
  if (f->pMethods->xRead(f, header, sizeof header, 0) == SQLITE_OK)
    s.counter = (quint32(header[24]) << 24) | (quint32(header[25]) << 16) | (quint32(header[26]) << 8) | header[27];
  sqlite3_int64 size = -1;
  if (f->pMethods->xFileSize(f, &size) == SQLITE_OK) s.size = size;
  struct stat st {};
  if (::stat(QFile::encodeName(db.path()).constData(), &st) == 0) {
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<quint64>(st.st_ino);
  }
  return s;
}

namespace KeptLists {

namespace {
struct Kept {
  ChangeStamp stamp;
  std::vector<QStringList> lists;
};
// Windows are opened on the one interface thread.
QHash<QString, Kept>& kept() {
  static QHash<QString, Kept> k;
  return k;
}
}  // namespace

std::vector<QStringList> columns(const QString& fileName, const QString& sql, const QStringList& names,
                                 const Params& params) {
  Database db = Database::OpenDatabase(fileName);
  QString key = db.path() + QLatin1Char('\n') + sql + QLatin1Char('\n') + names.join(QLatin1Char(','));
  for (const Param& p : params)
    key += QStringLiteral("\n%1:%2:%3:%4:%5")
               .arg(int(p.kind()))
               .arg(p.text())
               .arg(p.integer())
               .arg(p.real())
               .arg(p.date().toJulianDay());
  ReadLock lock(db);
  const ChangeStamp stamp = changeStamp(db);
  auto it = kept().find(key);
  if (it != kept().end() && it->stamp == stamp) return it->lists;
  RecordSet rs = db.OpenRecordset(sql, params);
  Kept k{stamp, {}};
  for (const QString& n : names) k.lists.push_back(rs.column(n));
  rs.Close();
  kept().insert(key, k);
  return k.lists;
}

void clear() { kept().clear(); }

}  // namespace KeptLists
