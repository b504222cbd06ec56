#pragma once
// The data files: one SQLite file per register, opened shared and writable
// from the program folder, with record sets in the shape the forms use
// (EOF, MoveNext, fields by name, Edit/AddNew/Update) and statements; a row
// is deleted by a statement.
//
// Column kinds come from the declared types in the schema files:
//   DATE  - stored as ISO text, read and written as "dd/mm/yyyy"
//   MONEY - stored as an integer count of ten-thousandths (see Money)
//   INTEGER, REAL - numbers; everything else is text.
// Every outside value reaches a query as a bound parameter ("?").
#include "Money.h"
#include "RecordSet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;

// A failure of the data engine, with the engine's error numbers where the
// forms tell one failure from another.
class DbError : public std::runtime_error {
 public:
  enum Code {
    Locked = 3186,      // file or record locked by another user
    InUse = 3045,       // a file another program keeps in a way the program cannot share (see Journal.h)
    FileMissing = 3024, // data file not found
    Conversion = 3421,  // a value that does not fit its column
    Duplicate = 3022,   // a key already taken
    NoCurrent = 3021,   // no current record
    NotUpdatable = 3027,
    Scratch = 3043,     // this run's own copies (a print's report feeds) could not be made: the message says where and why
    Other = 3000,
  };
  DbError(int code, const QString& message);
  int code() const { return code_; }
  // Held by another user or program: trying again later may do.
  bool isLocked() const { return code_ == Locked || code_ == InUse; }
  QString message() const { return message_; }

 private:
  int code_;
  QString message_;
};

// One bound value of a query.
class Param {
 public:
  enum Kind { Null, Text, Int, Real, Date, Amount, Blob, Utf8 };
  Param() = default;
  Param(std::nullptr_t) {}
  Param(const QString& s) : kind_(Text), text_(s) {}
  Param(const char* s) : kind_(Text), text_(QString::fromUtf8(s)) {}
  Param(int v) : kind_(Int), int_(v) {}
  Param(long v) : kind_(Int), int_(v) {}
  Param(long long v) : kind_(Int), int_(v) {}
  Param(double v) : kind_(Real), real_(v) {}
  Param(const QDate& d) : kind_(d.isValid() ? Date : Null), date_(d) {}
  Param(Money m) : kind_(Amount), int_(m.raw()) {}
  // A value that may be absent: absent is Null.
  template <class T>
  Param(const std::optional<T>& v) : Param(v ? Param(*v) : Param()) {}
  // Bytes bound as a blob, or as a text of exactly those bytes (a stored
  // text bound back as it is stored, even where they are no valid UTF-8).
  static Param blob(const QByteArray& b) { return Param(Blob, b); }
  static Param utf8(const QByteArray& b) { return Param(Utf8, b); }

  Kind kind() const { return kind_; }
  const QString& text() const { return text_; }
  qint64 integer() const { return int_; }
  double real() const { return real_; }
  const QDate& date() const { return date_; }
  const QByteArray& bytes() const { return bytes_; }

 private:
  Param(Kind k, const QByteArray& b) : kind_(k), bytes_(b) {}
  Kind kind_ = Null;
  QString text_;
  qint64 int_ = 0;
  double real_ = 0;
  QDate date_;
  QByteArray bytes_;
};
using Params = std::vector<Param>;

// Texts bound as one value, which a query reads as the rows of
// `json_each(?)` (column `value`, in their order by `key`).
Param listParam(const QStringList& texts);

enum class ColumnKind { Text, Date, Money, Integer, Real, Unknown };

struct Connection;

class Database {
 public:
  Database() = default;
  // Opens a data file of the program folder (name matched case-blind).
  static Database OpenDatabase(const QString& fileName);
  // Opens a file by full path; `create` only for the build-time generator.
  // A file an outside tool left in WAL is put back into its rollback
  // journal first, or refused (InUse) while another program keeps it open
  // so (see Journal.h).
  static Database openPath(const QString& path, bool create = false);
  explicit Database(std::shared_ptr<Connection> c) : c_(std::move(c)) {}

  bool isOpen() const { return c_ != nullptr; }
  QString path() const;
  sqlite3* handle() const;

  // A table name gives an editable set of the whole table; anything else
  // is a query and gives a read-only set (Edit and AddNew fail with
  // NotUpdatable).
  RecordSet OpenRecordset(const QString& source, const Params& params = {}) const;
  // An editable set over one table: the rows matching `where` (a condition
  // with "?" places for `params`; empty for every row), in `orderBy` order
  // (empty for the engine's order).
  RecordSet OpenTable(const QString& table, const QString& where = {}, const Params& params = {},
                      const QString& orderBy = {}) const;
  // Runs a statement; returns the number of rows it changed.
  int Execute(const QString& sql, const Params& params = {}) const;
  // The first column of the first row of a query, or a Null QVariant.
  QVariant scalar(const QString& sql, const Params& params = {}) const;
  void Close();

  void BeginTrans() const;
  void CommitTrans() const;
  void Rollback() const;
  bool inTransaction() const;
  // Attaches another data file of the program folder under an alias, so one
  // transaction can span several files. A file attached only to be read
  // takes no write lock when a transaction begins: while the transaction
  // writes the other files, its readers' locks last only as long as each
  // read, and other operators go on saving into it. A file left in WAL is
  // put back or refused as openPath does.
  enum class Access { ReadWrite, ReadOnly };
  void attach(const QString& fileName, const QString& alias, Access access = Access::ReadWrite) const;

  ColumnKind columnKind(const QString& table, const QString& column) const;
  QStringList columns(const QString& table) const;

  // How long a statement waits for another user's write to end before it
  // fails as locked, in milliseconds: the setting `kBusyWaitKey` of the
  // settings file, 5 s when it has none. Taken when a file is opened.
  static constexpr const char* kBusyWaitKey = "Dados/EsperaGravacao";
  static constexpr int kBusyWaitDefault = 5000;
  static int busyWait();

  // For tests of how the engine reads: called with each query and statement
  // run for a caller (record sets, Execute, scalar), with its bound values,
  // before it runs; never for what the watcher runs itself. Empty: none.
  using Watch = std::function<void(const Database& db, const QString& sql, const Params& params)>;
  static void watchStatements(Watch watch);

 private:
  // A set of the query `sql`; with a `table`, an editable set of that table
  // (`sql` then reads every column of it and nothing else).
  RecordSet openSet(const QString& table, const QString& sql, const Params& params) const;
  std::shared_ptr<Connection> c_;
  friend class RecordSet;
};

// Rolls back unless committed: all or nothing for writes that span rows or files.
//
// It begins IMMEDIATE, holding the write lock from the start, and with it a
// read of every attached file until the commit. A fill of a file no other
// operator writes (a report feed of this run's own, Feeds) that copies rows
// out of a register attached read-only (Database::Access::ReadOnly) begins
// Deferred instead: the register is then read only from the statement that
// reads it to the commit right after, and its writers are not held off for
// the whole fill.
class Transaction {
 public:
  enum class Begin { Immediate, Deferred };
  explicit Transaction(const Database& db, Begin begin = Begin::Immediate);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database db_;
  bool done_ = false;
};
