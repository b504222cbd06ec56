#include "ChangeStamp.h"

#include "Collation.h"
#include "Database.h"
#include "FileHeader.h"

#include <QFile>
#include <QHash>

#include <algorithm>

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
  sqlite3_file* f = FileHeader::handle(db.handle());
  if (!f) throw DbError(DbError::Other, QStringLiteral("arquivo sem cabeçalho: %1").arg(db.path()));
  unsigned char header[28] = {};
  if (FileHeader::read(f, header, sizeof header)) s.counter = FileHeader::word(header + 24);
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

namespace {
struct KeptValue {
  ChangeStamp stamp;
  QVariant value;
};
QHash<QString, KeptValue>& keptValues() {
  static QHash<QString, KeptValue> k;
  return k;
}
}  // namespace

QVariant value(const QString& fileName, const QString& sql) {
  Database db = Database::OpenDatabase(fileName);
  const QString key = db.path() + QLatin1Char('\n') + sql;
  ReadLock lock(db);
  const ChangeStamp stamp = changeStamp(db);
  auto it = keptValues().find(key);
  if (it != keptValues().end() && it->stamp == stamp) return it->value;
  const QVariant v = db.scalar(sql);
  keptValues().insert(key, {stamp, v});
  return v;
}

void clear() {
  kept().clear();
  keptValues().clear();
}

}  // namespace KeptLists

PagedList::PagedList(QString fileName, QString sql, QString afterSql, QStringList columns, int orderedBy, int shown,
                     QString prefixSql, QString beforeSql)
    : file_(std::move(fileName)),
      sql_(std::move(sql)),
      afterSql_(std::move(afterSql)),
      columns_(std::move(columns)),
      orderedBy_(orderedBy),
      shown_(shown),
      prefixSql_(std::move(prefixSql)),
      beforeSql_(std::move(beforeSql)) {}

QStringList PagedList::page(int from, int n) const {
  Database db = Database::OpenDatabase(file_);
  ReadLock lock(db);
  const ChangeStamp stamp = changeStamp(db);
  const auto c = cursors_.constFind(from);
  // Entries equal to the last one read may go on into the next page: those
  // already read are passed over (a few, where names repeat). Without a
  // cursor, or past empty names (which come first), the position is counted.
  const bool keyed = from > 0 && c != cursors_.constEnd() && c->stamp == stamp && !c->key.isEmpty();
  RecordSet rs = from == 0 ? db.OpenRecordset(sql_ + QStringLiteral(" LIMIT ?"), {n})
                 : keyed   ? db.OpenRecordset(afterSql_ + QStringLiteral(" LIMIT ? OFFSET ?"), {c->key, n, c->equal})
                           : db.OpenRecordset(sql_ + QStringLiteral(" LIMIT ? OFFSET ?"), {n, from});
  const QStringList order = rs.column(columns_.at(orderedBy_));
  const QStringList shown = shown_ == orderedBy_ ? order : rs.column(columns_.at(shown_));
  rs.Close();
  if (!order.isEmpty()) {
    Cursor next{stamp, order.last(), 0};
    int i = static_cast<int>(order.size());
    while (i > 0 && Collation::compare(order.at(i - 1), next.key) == 0) --i, ++next.equal;
    // A page all of one name goes on from the count before it; counted by
    // position, that count is unknown and the next page is counted too.
    const bool known = i > 0 || from == 0 || (keyed && Collation::compare(c->key, next.key) == 0);
    if (i == 0 && from > 0 && known) next.equal += c->equal;
    if (cursors_.size() > 64) cursors_.clear();
    if (known) cursors_.insert(from + static_cast<int>(order.size()), next);
  }
  return shown;
}

QStringList PagedList::emptyHead(const Database& db) const {
  const QString order = columns_.at(orderedBy_), shown = columns_.at(shown_);
  for (int n = 16;; n *= 4) {
    RecordSet rs = db.OpenRecordset(sql_ + QStringLiteral(" LIMIT ?"), {n});
    const QStringList keys = rs.column(order);
    const QStringList entries = shown_ == orderedBy_ ? keys : rs.column(shown);
    rs.Close();
    int e = 0;
    while (e < keys.size() && keys.at(e).isEmpty()) ++e;
    if (e < keys.size() || keys.size() < n) return entries.mid(0, e);
  }
}

QStringList PagedList::pageFrom(const QString& entry, int skip, int n) const {
  // Empty entries come first, and a bound leaves out those that are Null.
  if (entry.isEmpty()) return page(skip, n);
  Database db = Database::OpenDatabase(file_);
  RecordSet rs = db.OpenRecordset(afterSql_ + QStringLiteral(" LIMIT ? OFFSET ?"), {entry, n, skip});
  return rs.column(columns_.at(shown_));
}

QStringList PagedList::pageBefore(const QString& entry, int skip, int n) const {
  Database db = Database::OpenDatabase(file_);
  ReadLock lock(db);
  QStringList got;
  int heldEmpty = 0;
  if (!entry.isEmpty()) {
    RecordSet rs = db.OpenRecordset(beforeSql_ + QStringLiteral(" LIMIT ? OFFSET ?"), {entry, n, skip});
    const QStringList keys = rs.column(columns_.at(orderedBy_));
    const QStringList shown = shown_ == orderedBy_ ? keys : rs.column(columns_.at(shown_));
    rs.Close();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) got += *it;
    if (got.size() == n) return got;
    // Down to the head: what is left above is the empty entries not read.
    while (heldEmpty < keys.size() && keys.at(keys.size() - 1 - heldEmpty).isEmpty()) ++heldEmpty;
  } else {
    heldEmpty = skip;
  }
  const QStringList head = emptyHead(db);
  const int left = std::max(0, static_cast<int>(head.size()) - heldEmpty);
  const int take = std::min(left, n - static_cast<int>(got.size()));
  return head.mid(left - take, take) + got;
}

QStringList PagedList::all() const { return KeptLists::columns(file_, sql_, columns_).at(static_cast<size_t>(shown_)); }

std::optional<QString> PagedList::firstStartingWith(const QString& prefix) const {
  if (prefixSql_.isEmpty()) {
    for (const QString& e : all())
      if (e.startsWith(prefix, Qt::CaseInsensitive)) return e;
    return std::nullopt;
  }
  if (prefix.isEmpty()) {
    const QStringList first = page(0, 1);
    if (first.isEmpty()) return std::nullopt;
    return first.first();
  }
  // Every entry that starts with the prefix, case-blind, is at or after it
  // in the engine's order, among those equal to it on the first level (the
  // accent-blind run that holds them all together): the first is near.
  Database db = Database::OpenDatabase(file_);
  const QString name = columns_.at(shown_);
  int n = 16;
  for (int from = 0;; from += n, n *= 4) {
    RecordSet rs = db.OpenRecordset(prefixSql_ + QStringLiteral(" LIMIT ? OFFSET ?"), {prefix, n, from});
    const QStringList entries = rs.column(name);
    rs.Close();
    for (const QString& e : entries) {
      if (e.startsWith(prefix, Qt::CaseInsensitive)) return e;
      if (Collation::comparePrimary(e.left(prefix.size()), prefix) != 0) return std::nullopt;
    }
    if (entries.size() < n) return std::nullopt;
  }
}

ChangeStamp PagedList::stamp() const {
  Database db = Database::OpenDatabase(file_);
  ReadLock lock(db);
  return changeStamp(db);
}

AppendedList::AppendedList(std::shared_ptr<const ListSource> list, QStringList tail)
    : list_(std::move(list)), tail_(std::move(tail)) {}

QStringList AppendedList::page(int from, int n) const {
  QStringList out = list_->page(from, n);
  if (out.size() >= n) return out;
  const ChangeStamp now = list_->stamp();
  // The list ended inside this page, or before it: where it ended says
  // which of the entries follow. A page read from its start on shows it;
  // only a page wholly past its end has to count it.
  if (!out.isEmpty() || from == 0) length_ = Length{now, from + static_cast<int>(out.size())};
  else if (!length_ || length_->stamp != now) length_ = Length{now, static_cast<int>(list_->all().size())};
  const int at = from + static_cast<int>(out.size()) - length_->entries;
  return out + tail_.mid(std::max(0, at), n - static_cast<int>(out.size()));
}

std::optional<QString> AppendedList::firstStartingWith(const QString& prefix) const {
  if (const auto e = list_->firstStartingWith(prefix)) return e;
  for (const QString& e : tail_)
    if (e.startsWith(prefix, Qt::CaseInsensitive)) return e;
  return std::nullopt;
}
