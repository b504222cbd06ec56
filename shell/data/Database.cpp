// The connection: opening a data file, statements, transactions and what
// a file says of its tables. Its record sets are in RecordSet.cpp, the
// conversion of values in Values.cpp.
#include "Database.h"

#include "AppFolder.h"
#include "Collation.h"
#include "Connection.h"
#include "EngineMemory.h"
#include "FileCopy.h"
#include "Indexes.h"
#include "Journal.h"
#include "StoredAmount.h"
#include "Values.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

Param listParam(const QStringList& texts) {
  QJsonArray list;
  for (const QString& t : texts) list.append(t);
  return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

DbError::DbError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

namespace {
// While the program loads, before anything opens a file.
[[maybe_unused]] const bool engineMemory = EngineMemory::install();

Database::Watch& watch() {
  static Database::Watch w;
  return w;
}
bool watching = false;  // the watcher's own statements are not watched
}  // namespace

namespace Engine {

[[noreturn]] void fail(sqlite3* db, int rc, const QString& what) {
  const int primary = rc & 0xff;
  const QString msg = what + QStringLiteral(": ") +
                      QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw DbError(DbError::Locked, msg);
  if (primary == SQLITE_CONSTRAINT) throw DbError(DbError::Duplicate, msg);
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB) throw DbError(DbError::FileMissing, msg);
  // A sum past the engine's integers: a total no amount holds.
  if (primary == SQLITE_ERROR && db && qstrcmp(sqlite3_errmsg(db), "integer overflow") == 0) throw Money::Overflow();
  throw DbError(DbError::Other, msg);
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql, bool mayFail) {
  sqlite3_stmt* st = nullptr;
  const QByteArray u = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db, u.constData(), u.size(), &st, nullptr);
  if (rc != SQLITE_OK) {
    if (st) sqlite3_finalize(st);
    // A file another user holds has already had its whole wait: trying
    // another form of the statement would only wait as long again.
    const int primary = rc & 0xff;
    if (mayFail && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) return nullptr;
    fail(db, rc, sql);
  }
  return st;
}

sqlite3_stmt* prepare(Connection& c, const QString& sql, bool mayFail) {
  sqlite3_stmt* st = prepare(c.db, sql, mayFail);
  if (st && c.cacheUnsized) c.sizeCache();
  return st;
}

QString quoteIdent(const QString& name) {
  QString n = name;
  if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
  if (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))) n = n.mid(1, n.size() - 2);
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

void requireOpen(const std::shared_ptr<Connection>& c) {
  if (!c) throw DbError(DbError::Other, QStringLiteral("banco de dados não aberto"));
}

void tellWatch(const Database& db, const QString& sql, const Params& params) {
  if (!watch() || watching) return;
  watching = true;
  try {
    watch()(db, sql, params);
  } catch (...) {
    watching = false;
    throw;
  }
  watching = false;
}

}  // namespace Engine

using namespace Engine;


int Database::busyWait() {
  // Read once per program folder and settings change: every open passes here.
  static QString folder;
  static int generation = -1;
  static int ms = kBusyWaitDefault;
  if (generation != Settings::generation() || folder != AppFolder::path()) {
    folder = AppFolder::path();
    generation = Settings::generation();
    bool ok = false;
    const int v = Settings::value(QString::fromLatin1(kBusyWaitKey), kBusyWaitDefault).toInt(&ok);
    ms = ok && v >= 0 ? v : kBusyWaitDefault;
  }
  return ms;
}

Database Database::OpenDatabase(const QString& fileName) {
  const QString p = AppFolder::file(fileName);
  if (!QFileInfo::exists(p))
    throw DbError(DbError::FileMissing, QStringLiteral("arquivo não encontrado: %1").arg(fileName));
  Indexes::addMissingOnce(p);
  return openPath(p, false);
}

Database Database::openPath(const QString& path, bool create) {
  auto c = std::make_shared<Connection>();
  c->path = path;
  // One thread uses each connection: no per-call locking.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &c->db, flags, nullptr);
  if (rc != SQLITE_OK) fail(c->db, rc, path);
  c->busyWait = Database::busyWait();
  if (!Journal::keepRollback(c->db, path, c->busyWait, flags)) throw DbError(DbError::InUse, Journal::refusal(path));
  sqlite3_extended_result_codes(c->db, 0);
  c->sizeCache();
  sqlite3_busy_timeout(c->db, c->busyWait);
  Collation::install(c->db);
  StoredAmount::install(c->db);
  return Database(c);
}

QString Database::path() const { return c_ ? c_->path : QString(); }
sqlite3* Database::handle() const { return c_ ? c_->db : nullptr; }

void Database::Close() { c_.reset(); }

void Database::watchStatements(Watch w) { watch() = std::move(w); }

int Database::Execute(const QString& sql, const Params& params) const {
  requireOpen(c_);
  if (params.empty() && sql.count(QLatin1Char(';')) > 1) {
    char* err = nullptr;
    const int rc = sqlite3_exec(c_->db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) fail(c_->db, rc, sql);
    if (c_->cacheUnsized) c_->sizeCache();
    return sqlite3_changes(c_->db);
  }
  tellWatch(*this, sql, params);
  sqlite3_stmt* st = prepare(*c_, sql);
  try {
    bindParams(c_->db, st, params);
  } catch (...) {
    sqlite3_finalize(st);
    throw;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) fail(c_->db, rc, sql);
  c_->kinds.clear();  // a statement may have changed a table
  return sqlite3_changes(c_->db);
}

QVariant Database::scalar(const QString& sql, const Params& params) const {
  requireOpen(c_);
  tellWatch(*this, sql, params);
  sqlite3_stmt* st = prepare(*c_, sql);
  QVariant out;
  try {
    bindParams(c_->db, st, params);
  } catch (...) {
    sqlite3_finalize(st);
    throw;
  }
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) out = readColumn(st, 0);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(c_->db, rc, sql);
  return out;
}

void Database::BeginTrans() const { Execute(QStringLiteral("BEGIN IMMEDIATE")); }
void Database::CommitTrans() const { Execute(QStringLiteral("COMMIT")); }
void Database::Rollback() const {
  if (inTransaction()) Execute(QStringLiteral("ROLLBACK"));
}
bool Database::inTransaction() const { return c_ && sqlite3_get_autocommit(c_->db) == 0; }

void Database::attach(const QString& fileName, const QString& alias, Access access) const {
  requireOpen(c_);
  const QString p = AppFolder::file(fileName);
  if (!QFileInfo::exists(p))
    throw DbError(DbError::FileMissing, QStringLiteral("arquivo não encontrado: %1").arg(fileName));
  // The connection takes file names as URIs (see openPath): a plain path is
  // still a plain path, and a read-only file is named by its URI.
  const QString name = access == Access::ReadOnly
                           ? QUrl::fromLocalFile(p).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro")
                           : p;
  const QString attachSql = QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdent(alias);
  Execute(attachSql, {name});
  if (!Journal::markedWal(c_->db, alias.toUtf8().constData())) return;
  // Put back on a connection of its own, which may write (an attachment to
  // be read may not) and may be closed and opened again meanwhile: opening
  // one puts the file back, or gives none.
  Execute(QStringLiteral("DETACH DATABASE ") + quoteIdent(alias));
  sqlite3* own = FileCopy::openFile(p);
  sqlite3_close_v2(own);
  if (!own) throw DbError(DbError::InUse, Journal::refusal(p));
  Execute(attachSql, {name});
}

QStringList Database::columns(const QString& table) const {
  requireOpen(c_);
  QStringList out;
  sqlite3_stmt* st = prepare(*c_, QStringLiteral("SELECT * FROM ") + quoteIdent(table) + QStringLiteral(" LIMIT 0"));
  for (int i = 0; i < sqlite3_column_count(st); ++i) out << QString::fromUtf8(sqlite3_column_name(st, i));
  sqlite3_finalize(st);
  return out;
}

ColumnKind Database::columnKind(const QString& table, const QString& column) const {
  requireOpen(c_);
  const QString t = table.toLower();
  auto it = c_->kinds.find(t);
  if (it == c_->kinds.end()) {
    QHash<QString, ColumnKind> cols;
    sqlite3_stmt* st = prepare(*c_, QStringLiteral("SELECT * FROM ") + quoteIdent(table) + QStringLiteral(" LIMIT 0"));
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      cols.insert(QString::fromUtf8(sqlite3_column_name(st, i)).toLower(), kindOf(sqlite3_column_decltype(st, i)));
    sqlite3_finalize(st);
    it = c_->kinds.insert(t, cols);
  }
  return it->value(column.toLower(), ColumnKind::Unknown);
}

Transaction::Transaction(const Database& db, Begin begin) : db_(db) {
  if (begin == Begin::Deferred) db_.Execute(QStringLiteral("BEGIN"));
  else db_.BeginTrans();
}
Transaction::~Transaction() {
  if (!done_) {
    // Runs while the failure that ended the work is on its way up, which a
    // second throw would turn into a crash; nothing was committed either way.
    try { db_.Rollback(); } catch (...) {}
  }
}
void Transaction::commit() {
  db_.CommitTrans();
  done_ = true;
}

