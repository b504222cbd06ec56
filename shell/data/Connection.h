#pragma once
// Inside the data layer: an open data file and the statements run on it,
// shared by the connection (Database.cpp), its record sets (RecordSet.cpp)
// and the conversion of values (Values.cpp). The rest of the tree includes
// Database.h.
#include "Database.h"

#include <QHash>
#include <QString>

#include <memory>

#include <sqlite3.h>

struct Connection {
  sqlite3* db = nullptr;
  QString path;
  QHash<QString, QHash<QString, ColumnKind>> kinds;  // table -> column -> kind (folded names)
  int busyWait = 0;          // ms a statement waits for another user's write
  bool cacheUnsized = true;  // the page cache still has the engine's own size
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
  // Room for a whole register in the page cache: a list read in name order
  // visits the rows out of file order and would read each page many times.
  // Setting it reads the file's schema, which a file another user holds
  // refuses: then it never waits (the operator waits once, for the statement
  // asked for) and is set after a later statement.
  void sizeCache() {
    if (busyWait) sqlite3_busy_timeout(db, 0);
    cacheUnsized = sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr) != SQLITE_OK;
    if (busyWait) sqlite3_busy_timeout(db, busyWait);
  }
};

namespace Engine {

// The engine's failure `rc` as a DbError carrying the engine's message.
[[noreturn]] void fail(sqlite3* db, int rc, const QString& what);

// A prepared statement. With `mayFail`, a statement the engine refuses for
// any reason but a lock gives nullptr, so another form of it can be tried.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql, bool mayFail = false);
// A statement of the connection; once one could read the schema the page
// cache takes its size.
sqlite3_stmt* prepare(Connection& c, const QString& sql, bool mayFail = false);

// A table's or column's name quoted for a statement; brackets or quotes
// already around it are taken off first.
QString quoteIdent(const QString& name);

// Fails unless the connection is open.
void requireOpen(const std::shared_ptr<Connection>& c);

// Tells the watcher (Database::watchStatements) of a statement run for a
// caller, before it runs.
void tellWatch(const Database& db, const QString& sql, const Params& params);

}  // namespace Engine
