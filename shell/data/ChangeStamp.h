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

#include <memory>
#include <optional>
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

// A list too long to read whole each time a window shows it (a register's
// names): read a page at a time in the list's order, and searched by the
// start of an entry through the index of that order. Every read sees the
// file as it is then, whoever changed it.
class ListSource {
 public:
  virtual ~ListSource() = default;
  // Up to `n` entries from position `from` on, a Null as "".
  virtual QStringList page(int from, int n) const = 0;
  // The whole list, as a window that holds it whole would show it.
  virtual QStringList all() const = 0;
  // The first entry in the list's order that starts with `prefix`, case-blind
  // as the forms compare a typed beginning; none when no entry does.
  virtual std::optional<QString> firstStartingWith(const QString& prefix) const = 0;
  // Whether the list is in the order of its own entries (as the engine
  // compares them), so a position can be found from an entry.
  virtual bool ownOrder() const = 0;
  // What tells whether the file changed since (see ChangeStamp).
  virtual ChangeStamp stamp() const = 0;
};

// One of the columns of `sql`, a query of text columns ending in its
// ORDER BY, read as KeptLists reads it whole: a page adds LIMIT and OFFSET
// to the same query, so every page is in the very order of the whole list.
// With `prefixSql`, the same column in the same order from a lower bound
// ("SELECT col FROM t WHERE col >= ? ORDER BY col", for a list in the order
// of its own column), a beginning is found by the index instead of a walk.
class PagedList : public ListSource {
 public:
  PagedList(QString fileName, QString sql, QStringList columns, int shown, QString prefixSql = QString());
  QStringList page(int from, int n) const override;
  QStringList all() const override;
  std::optional<QString> firstStartingWith(const QString& prefix) const override;
  bool ownOrder() const override { return !prefixSql_.isEmpty(); }
  ChangeStamp stamp() const override;

 private:
  QString file_, sql_;
  QStringList columns_;
  int shown_;
  QString prefixSql_;
};
