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

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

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
// The first value of the query's first row (a count), kept the same way.
QVariant value(const QString& fileName, const QString& sql);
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

  // A list in its own order may also be read around an entry, by the index
  // of that order, where counting positions down to it would read every
  // entry before it: whether this source can.
  virtual bool readsAround() const { return false; }
  // Up to `n` entries from the first one not before `entry` on, the first
  // `skip` of those passed over.
  virtual QStringList pageFrom(const QString&, int, int) const { return {}; }
  // Up to `n` entries just before the last `skip` of those not after `entry`,
  // in the list's order: fewer only when they reach the list's first entry.
  virtual QStringList pageBefore(const QString&, int, int) const { return {}; }
};

// One of the columns of `sql`, a query of text columns ending in its
// ORDER BY on one of them, read as KeptLists reads it whole. A page adds a
// LIMIT to the same query; the next page goes on from the last entry read,
// through `afterSql`, the same query from a lower bound on the order column
// ("... WHERE col >= ? ORDER BY col"): each page a keyed read in the very
// order of the whole list, however far down. With `prefixSql`, the shown
// column in the same order from a lower bound (for a list in the order of
// its own column), a beginning is found by the index instead of a walk.
// With `beforeSql` too, the same query down to an upper bound in the
// opposite order ("... WHERE col <= ? ORDER BY col DESC"), the list is read
// around an entry.
class PagedList : public ListSource {
 public:
  PagedList(QString fileName, QString sql, QString afterSql, QStringList columns, int orderedBy, int shown,
            QString prefixSql = QString(), QString beforeSql = QString());
  QStringList page(int from, int n) const override;
  QStringList all() const override;
  std::optional<QString> firstStartingWith(const QString& prefix) const override;
  bool ownOrder() const override { return !prefixSql_.isEmpty(); }
  ChangeStamp stamp() const override;
  bool readsAround() const override { return ownOrder() && !beforeSql_.isEmpty(); }
  QStringList pageFrom(const QString& entry, int skip, int n) const override;
  QStringList pageBefore(const QString& entry, int skip, int n) const override;

 private:
  // The shown column of the entries at the head of the list whose order
  // column is empty or Null, those that a bound on it cannot reach.
  QStringList emptyHead(const Database& db) const;
  // Where a page read ended: the last entry of the order column and how
  // many of those read are equal to it, in one state of the file.
  struct Cursor {
    ChangeStamp stamp;
    QString key;
    int equal = 0;
  };
  QString file_, sql_, afterSql_;
  QStringList columns_;
  int orderedBy_, shown_;
  QString prefixSql_, beforeSql_;
  mutable QHash<int, Cursor> cursors_;  // by the position a page ended at
};

// A list followed by entries of its own (a register's names, then the names
// of another file that the register lacks), read a page at a time as the
// list is: the entries come after the list's last one, in their order. The
// list's state is the whole's; the entries are as given.
class AppendedList : public ListSource {
 public:
  AppendedList(std::shared_ptr<const ListSource> list, QStringList tail);
  QStringList page(int from, int n) const override;
  QStringList all() const override { return list_->all() + tail_; }
  std::optional<QString> firstStartingWith(const QString& prefix) const override;
  // With no entries of its own it is the list itself, read around an entry
  // as the list is.
  bool ownOrder() const override { return tail_.isEmpty() && list_->ownOrder(); }
  ChangeStamp stamp() const override { return list_->stamp(); }
  bool readsAround() const override { return tail_.isEmpty() && list_->readsAround(); }
  QStringList pageFrom(const QString& entry, int skip, int n) const override {
    return tail_.isEmpty() ? list_->pageFrom(entry, skip, n) : QStringList();
  }
  QStringList pageBefore(const QString& entry, int skip, int n) const override {
    return tail_.isEmpty() ? list_->pageBefore(entry, skip, n) : QStringList();
  }

 private:
  // How many entries the list holds, as a short page showed it, in one
  // state of the file.
  struct Length {
    ChangeStamp stamp;
    int entries = 0;
  };
  std::shared_ptr<const ListSource> list_;
  QStringList tail_;
  mutable std::optional<Length> length_;
};
