#pragma once
// What tells whether a data file changed since it was last read, by this
// program or by any other user's: the engine's change counter in the file's
// header (every commit moves it), with the file's identity, size and time
// (a file put back from a copy may carry an old counter).
#include <QtGlobal>

#include "Database.h"

struct ChangeStamp {
  quint32 counter = 0;
  qint64 size = -1;
  qint64 modified = 0;  // ns since the epoch
  quint64 inode = 0;
  bool operator==(const ChangeStamp& o) const {
    return counter == o.counter && size == o.size && modified == o.modified && inode == o.inode;
  }
  bool operator!=(const ChangeStamp& o) const { return !(*this == o); }
};

// The stamp of the open file; the caller holds a read transaction on it, so
// no commit moves it meanwhile (see ReadLock). Throws DbError.
ChangeStamp changeStamp(const Database& db);

// A read transaction for as long as it lives: what is read under it is one
// state of the file, the one its stamp names.
class ReadLock {
 public:
  explicit ReadLock(const Database& db);
  ~ReadLock();
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  const Database& db_;
};

#include <QString>
#include <QStringList>

#include <vector>

// Lists read from a data file of the program folder and kept while the file
// is unchanged, one per query: every window that shows a register's names
// shares one read of them, and the first look after anyone's commit reads
// them anew.
namespace KeptLists {
// The named text columns of the query's rows, in its order, a Null as "".
std::vector<QStringList> columns(const QString& fileName, const QString& sql, const QStringList& names,
                                 const Params& params = {});
// Forgets every kept list (a program folder closed).
void clear();
}  // namespace KeptLists
