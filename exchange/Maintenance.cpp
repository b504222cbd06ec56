#include "Maintenance.h"

#include "cashbook/CashData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Collation.h"
#include "shell/data/Database.h"
#include "shell/data/FileCopy.h"
#include "shell/data/FileHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <sqlite3.h>

namespace Maintenance {

namespace {

// A connection of our own, closed when it goes.
struct Conn {
  sqlite3* db = nullptr;
  Conn() = default;
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  ~Conn() {
    if (db) sqlite3_close_v2(db);
  }
  bool open(const QString& path) {
    db = FileCopy::openFile(path);
    return db != nullptr;
  }
  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  int code() const { return db ? (sqlite3_errcode(db) & 0xff) : SQLITE_CANTOPEN; }
  // The first column of the first row, as text.
  QString text(const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  }
};

bool busy(int rc) { return FileCopy::isBusy(rc); }

bool isJournal(const QString& name) {
  for (const char* s : {"-journal", "-wal", "-shm"})
    if (name.endsWith(QLatin1String(s), Qt::CaseInsensitive)) return true;
  // A super-journal ("Contas.Mdb-mj1A2B3C4D9"), left by a write across
  // attached files that was cut off; it only names the journals.
  static const QRegularExpression superJournal(QStringLiteral("-mj[0-9a-f]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
  return superJournal.match(name).hasMatch();
}

const QString kSetAside = QStringLiteral(".anterior");
const QString kBuilding = QStringLiteral(".parcial");
// Hidden: neither a backup nor the repair's list ever takes them.
const QString kBackupLock = QStringLiteral(".backup.trava");
const QString kRepairLock = QStringLiteral(".reparo.trava");

// One run at a time of an operation on the whole folder, among every
// operator of it: the engine's write lock on an empty file of the folder,
// waited for as a save waits. The engine's lock goes with the process, so
// a run cut off holds nothing up. The file stays: removed, it would leave a
// run that waits on it holding a file nobody else opens.
class RunLock {
 public:
  enum State {
    Held,
    Busy,      // another operator's run holds it
    ReadOnly,  // this user may not write the file: no lock can be taken
    Failed,
  };
  RunLock(const QString& name, int waitMs) {
    const QString file = QDir(AppFolder::path()).filePath(name);
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      return;
    // Made by one operator, taken by every other of the folder, whoever
    // they are; an older file of this user's is put right here.
    AppFolder::share(file);
    // A file this user may not write opens for reading without a word, and
    // on an empty file a transaction then "begins" holding no lock at all.
    if (sqlite3_db_readonly(db_, "main") != 0) {
      state_ = ReadOnly;
      return;
    }
    sqlite3_busy_timeout(db_, waitMs);
    // Its journal in memory: the file stays empty, with nothing beside it.
    sqlite3_exec(db_, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    state_ = rc == SQLITE_OK ? Held : busy(rc) ? Busy : Failed;
  }
  ~RunLock() {
    if (state_ == Held) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  State state() const { return state_; }

 private:
  sqlite3* db_ = nullptr;
  State state_ = Failed;
};

// Why a run does not start when this user may not write its lock file.
QString lockNotWritable(const QString& lock, const QString& run) {
  return QStringLiteral("este usuário não pode gravar no arquivo %1 da pasta do programa, que faz cada %2 esperar "
                        "pelo outro; peça a quem cuida da pasta que dê ao grupo dela permissão de gravar nesse "
                        "arquivo. Nada foi alterado.")
      .arg(lock, run);
}

QString repairLockNotWritable() { return lockNotWritable(kRepairLock, QStringLiteral("reparo")); }

// ------------------------------------------------------------ backup

// With the backup's lock held: each earlier backup a cut-off backup set
// aside with nothing in its place is put back.
QStringList restoreHeld(const QDir& program) {
  QStringList out;
  static const QRegularExpression setAside(QStringLiteral("^\\.(Backup \\d\\d\\.\\d\\d\\.\\d{4})\\.anterior$"));
  for (const QString& n : program.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
    const QRegularExpressionMatch m = setAside.match(n);
    if (!m.hasMatch()) continue;
    // With the day's folder in place the set-aside copy is the older one,
    // and the next backup of that day clears it away.
    if (QFileInfo::exists(program.filePath(m.captured(1)))) continue;
    if (QDir().rename(program.filePath(n), program.filePath(m.captured(1)))) out << m.captured(1);
  }
  return out;
}

// With the backup's lock held: the folders that cut-off backups were
// building are nobody's work any more.
void clearHalfBuilt(const QDir& program) {
  static const QRegularExpression building(QStringLiteral("^\\.Backup \\d\\d\\.\\d\\d\\.\\d{4}\\.parcial"));
  for (const QString& n : program.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    if (building.match(n).hasMatch()) QDir(program.filePath(n)).removeRecursively();
}

// A file that is no database, copied and put on the disk. An empty one may
// still be a data file an engine keeps open before its first page: it is
// made anew, never opened. An empty text, else why it failed.
QString copyPlain(const QFileInfo& from, const QString& to) {
  if (from.size() > 0) {
    if (!QFile::copy(from.filePath(), to)) return QStringLiteral("não pôde ser copiado");
  } else if (QFile empty(to); !empty.open(QIODevice::NewOnly)) {
    return QStringLiteral("não pôde ser copiado");
  }
  AppFolder::share(to);
  return FileCopy::syncFile(to) ? QString() : QStringLiteral("a cópia não pôde ser gravada");
}

// A folder and everything in it, as far as this user may remove them.
void removeFolder(const QString& path) {
  QDir(path).removeRecursively();
  QFile::remove(path);
}

// What keeps the copies in `dir` from standing as the backup: a copy
// missing, a data file not whole, a journal beside one.
QStringList defects(const QDir& dir, const QStringList& copied, const QStringList& dataFiles) {
  QStringList out;
  for (const QString& n : copied)
    if (!QFileInfo::exists(dir.filePath(n))) out << n + QStringLiteral(": a cópia não está na pasta do backup");
  for (const QString& n : dataFiles)
    if (!FileCopy::isWholeDataFile(dir.filePath(n))) out << n + QStringLiteral(": a cópia ficou incompleta");
  for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    if (isJournal(n)) out << n + QStringLiteral(": uma gravação inacabada ficou ao lado da cópia");
  return out;
}

// ------------------------------------------------------------ repair

QString quoted(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// A unique index over columns of a table: the columns, and whether each
// compares case-blind (the program's comparison, Collation).
struct UniqueIndex {
  QString table;
  QStringList columns;
  std::vector<bool> caseBlind;
};

std::vector<UniqueIndex> uniqueIndexes(sqlite3* db) {
  std::vector<UniqueIndex> out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT m.name, il.name FROM sqlite_master AS m, pragma_index_list(m.name) AS il "
                     "WHERE m.type = 'table' AND il.\"unique\" = 1",
                     -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    UniqueIndex ix;
    ix.table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const QByteArray index(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_stmt* cols = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno", -1, &cols,
                       nullptr);
    sqlite3_bind_text(cols, 1, index.constData(), index.size(), SQLITE_TRANSIENT);
    bool plain = true;
    while (cols && sqlite3_step(cols) == SQLITE_ROW) {
      // An index over an expression names no column.
      if (sqlite3_column_type(cols, 0) == SQLITE_NULL) plain = false;
      ix.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cols, 0)));
      ix.caseBlind.push_back(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cols, 1)))
              .compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0);
    }
    sqlite3_finalize(cols);
    // Only the program's case-blind comparison holds equal what the tool
    // held apart.
    const bool caseBlind = std::find(ix.caseBlind.begin(), ix.caseBlind.end(), true) != ix.caseBlind.end();
    if (plain && caseBlind) out.push_back(std::move(ix));
  }
  sqlite3_finalize(st);
  return out;
}

// Two rows that the program's comparison holds equal in the columns of an
// index that takes a value once. An outside tool compares text its own way
// and let both in; the compacted copy, built in the program's way, cannot
// hold both. The message that names them, or an empty text.
QString collision(const QString& path) {
  Conn db;
  if (!db.open(path)) return QString();
  for (const UniqueIndex& ix : uniqueIndexes(db.db)) {
    QStringList cols;
    for (const QString& c : ix.columns) cols << quoted(c);
    // Read from the table itself: the index is in the outside tool's order.
    const QByteArray sql = (QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                            quoted(ix.table) + QStringLiteral(" NOT INDEXED"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
    std::vector<QStringList> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList row;
      bool null = false;
      for (int i = 0; i < cols.size(); ++i) {
        // Null takes no place in a unique index.
        if (sqlite3_column_type(st, i) == SQLITE_NULL) null = true;
        row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      }
      if (!null) rows.push_back(row);
    }
    sqlite3_finalize(st);
    const auto compare = [&ix](const QStringList& a, const QStringList& b) {
      for (int i = 0; i < a.size(); ++i) {
        const int c = ix.caseBlind[static_cast<size_t>(i)] ? Collation::compare(a[i], b[i]) : a[i].compare(b[i]);
        if (c != 0) return c;
      }
      return 0;
    };
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable: of two equal values, the one written first is named first.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return compare(rows[a], rows[b]) < 0; });
    for (size_t i = 1; i < order.size(); ++i) {
      if (compare(rows[order[i - 1]], rows[order[i]]) != 0) continue;
      const bool one = ix.columns.size() == 1;
      return QStringLiteral("não pôde ser compactado: na tabela %1, %2 %3, os valores \"%4\" e \"%5\" são iguais "
                            "para o programa, e %6 cada valor uma vez só. Corrija um deles e repare de novo; o "
                            "arquivo ficou como estava.")
          .arg(ix.table, one ? QStringLiteral("coluna") : QStringLiteral("colunas"),
               ix.columns.join(QStringLiteral(", ")), rows[order[i - 1]].join(QStringLiteral(", ")),
               rows[order[i]].join(QStringLiteral(", ")),
               one ? QStringLiteral("a coluna aceita") : QStringLiteral("as colunas aceitam"));
    }
  }
  return QString();
}

// Why the compacted copy of the file at `path` could not be made, from the
// engine's code.
QString compactionFailed(const QString& path, int rc) {
  rc &= 0xff;
  if (busy(rc)) return QStringLiteral("está em uso por outro usuário; ficou como estava.");
  if (rc == SQLITE_FULL) return QStringLiteral("não pôde ser compactado: não há espaço no disco; ficou como estava.");
  const QString collide = collision(path);
  if (!collide.isEmpty()) return collide;
  if (rc == SQLITE_IOERR)
    return QStringLiteral("não pôde ser compactado (erro de leitura ou gravação no disco); ficou como estava.");
  return QStringLiteral("não pôde ser compactado (o arquivo pode estar danificado); ficou como estava.");
}

// The repair's scratch file as this repair made it: created here, empty
// (the compaction writes into an empty file in place), and held open until
// the repair ends, so its number on the disk cannot pass to another file in
// the meantime. Only this file is ever written back, and only this file is
// removed at the end. The descriptor is closed once the engine has let the
// file go (closing it drops the process's locks on the file).
class Scratch {
 public:
  explicit Scratch(const QString& path) : path_(path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error_ = errno;
    if (fd_ >= 0 && ::fstat(fd_, &made_) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) AppFolder::share(path);
  }
  ~Scratch() {
    if (fd_ < 0) return;
    if (isOurs()) QFile::remove(path_);
    ::close(fd_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const QString& path() const { return path_; }
  // Why it could not be made, or an empty text.
  QString whyNotMade() const {
    if (fd_ >= 0) return QString();
    if (error_ == EEXIST)
      return QStringLiteral("o arquivo temporário do reparo (%1), deixado por um reparo interrompido, não pôde "
                            "ser apagado; ficou como estava.")
          .arg(kScratch);
    if (error_ == ENOSPC || error_ == EDQUOT)
      return QStringLiteral("não pôde ser compactado: não há espaço no disco; ficou como estava.");
    return QStringLiteral("a pasta do programa não aceita arquivos novos; ficou como estava.");
  }
  // Whether the file under its name is still the one made here.
  bool isOurs() const {
    struct stat now;
    return fd_ >= 0 && ::stat(QFile::encodeName(path_).constData(), &now) == 0 && now.st_dev == made_.st_dev &&
           now.st_ino == made_.st_ino;
  }
  // Whether `db` has that very file open.
  bool isOpenOn(sqlite3* db) const {
    int moved = 1;
    return isOurs() && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved;
  }

 private:
  QString path_;
  int fd_ = -1;
  int error_ = 0;
  struct stat made_ = {};
};

QString scratchReplaced() {
  return QStringLiteral("o arquivo temporário do reparo (%1) foi trocado por outro durante o reparo; o arquivo "
                        "ficou como estava.")
      .arg(kScratch);
}

// The repair of the data file at `path` through `own`, one repair at a time.
QString repairFile(const QString& path, const Scratch& own, const std::function<void(RepairStep)>& steps) {
  const QString& scratch = own.path();
  const auto step = [&steps](RepairStep s) {
    if (steps) steps(s);
  };
  std::optional<quint32> counter;
  {
    // A write lock held from before the compaction until the check: other
    // operators read on, but nobody commits into the file, so the checked
    // copy is the file's content and stays so until this lets go.
    Conn hold;
    if (!hold.open(path)) return QStringLiteral("não pôde ser aberto.");
    if (!hold.exec("BEGIN IMMEDIATE")) {
      const int rc = hold.code();
      if (busy(rc)) return QStringLiteral("está em uso por outro usuário.");
      if (rc == SQLITE_READONLY) return QStringLiteral("não pode ser gravado; ficou como estava.");
      return QStringLiteral("não pôde ser aberto.");
    }
    counter = FileHeader::changeCounter(hold.db);
    if (!counter) return QStringLiteral("não pôde ser aberto.");
    {
      // The compaction builds every index of the copy anew, entry by entry
      // in the program's order of text: an index that an outside tool wrote
      // in another order comes out right. It reads beside the write lock.
      Conn from;
      if (!from.open(path)) return QStringLiteral("não pôde ser aberto.");
      sqlite3_stmt* st = nullptr;
      const QByteArray to = scratch.toUtf8();
      int rc = sqlite3_prepare_v2(from.db, "VACUUM INTO ?", -1, &st, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 1, to.constData(), to.size(), SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = sqlite3_step(st);
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) return compactionFailed(path, from.code());
    }
    step(RepairStep::Compacted);
    if (!own.isOurs()) return scratchReplaced();
    try {
      // Kept totals follow the rows, whoever wrote them.
      Database copy = Database::openPath(scratch);
      try {
        CashData::recountTotals(copy);
      } catch (const DbError&) {
        return compactionFailed(path, sqlite3_errcode(copy.handle()));
      }
    } catch (const DbError&) {
      return compactionFailed(path, SQLITE_CANTOPEN);
    }
    {
      // Checked in that same order, so an entry out of place is found. Two
      // values the program holds equal where a value goes once show here:
      // the engine copies the entries of such an index as it finds them.
      Conn check;
      if (!check.open(scratch) || check.text("PRAGMA integrity_check") != QLatin1String("ok")) {
        const QString collide = collision(path);
        return !collide.isEmpty() ? collide
                                  : QStringLiteral("a cópia compactada não passou na verificação; o arquivo "
                                                   "ficou como estava.");
      }
    }
    step(RepairStep::Checked);
    // Wrote nothing; within one process the engine shares its locks, so the
    // write-back can take the file only once this lets go.
    hold.exec("ROLLBACK");
  }
  step(RepairStep::WritingBack);
  // Written back into the same file, so another window or operator that
  // keeps it open goes on with the compacted file, not with a file that has
  // left the folder. A commit made since the hold let go leaves it as it was.
  Conn from, into;
  if (!from.open(scratch) || !into.open(path)) return QStringLiteral("não pôde ser aberto.");
  // Whatever came over the folder meanwhile, what goes back is this
  // repair's own copy, checked above.
  if (!own.isOpenOn(from.db)) return scratchReplaced();
  const int rc = FileCopy::writeBack(into.db, from.db, *counter);
  if (rc == SQLITE_DONE) return QString();
  if (rc == FileCopy::kChanged) return QStringLiteral("foi alterado durante o reparo; ficou como estava.");
  if (busy(rc)) return QStringLiteral("está em uso por outro usuário; ficou como estava.");
  if ((rc & 0xff) == SQLITE_FULL)
    return QStringLiteral("não pôde ser regravado: não há espaço no disco; ficou como estava.");
  return QStringLiteral("não pôde ser regravado.");
}

}  // namespace

// ------------------------------------------------------------ backup

QString backupFolderName(const QDate& day) {
  return QStringLiteral("Backup ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList restoreSetAside() {
  // A backup under way sets the day's folder aside itself, for a moment:
  // that is its work, and it puts back its own.
  const RunLock lock(kBackupLock, 0);
  if (lock.state() != RunLock::Held) return {};
  return restoreHeld(QDir(AppFolder::path()));
}

BackupResult backup(const QDate& day, const std::function<void(int)>& progress) {
  BackupResult out;
  const QDir program(AppFolder::path());
  const QString name = backupFolderName(day);
  out.folder = program.filePath(name);
  const RunLock lock(kBackupLock, Database::busyWait());
  if (lock.state() == RunLock::Busy) {
    out.refused = QStringLiteral("outro usuário está fazendo um backup agora. Tente de novo quando ele terminar; "
                                 "nada foi alterado.");
    return out;
  }
  if (lock.state() == RunLock::ReadOnly) {
    out.refused = lockNotWritable(kBackupLock, QStringLiteral("backup"));
    return out;
  }
  if (lock.state() != RunLock::Held) {
    out.refused = QStringLiteral("a pasta do programa não aceita arquivos novos; nada foi alterado.");
    return out;
  }
  // No other backup runs now: what a cut-off one left behind is put back
  // (the day's earlier backup, set aside) or cleared (a folder half built),
  // so this run replaces the earlier backup like any other.
  restoreHeld(program);
  clearHalfBuilt(program);
  // Built under a hidden name of its own: never copied, never taken for a
  // backup, never another run's.
  const QString work =
      AppFolder::newFolder(program.filePath(QLatin1Char('.') + name + kBuilding + QStringLiteral("-XXXXXX")));
  const QString old = program.filePath(QLatin1Char('.') + name + kSetAside);
  if (work.isEmpty()) {
    out.failed << QStringLiteral("%1: a pasta não pôde ser criada").arg(name);
    return out;
  }
  const QDir target(work);
  QStringList copied, dataCopies;
  // Plain files only, straight in the program folder: earlier backups, the
  // received files and the mail outbox are folders and stay out. A journal
  // belongs to the open file it sits beside, whose copy is already whole:
  // copied, it would be played over that copy when the copy is opened. The
  // repair's scratch file is no data of the folder.
  for (const QFileInfo& fi : program.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    if (isJournal(fi.fileName()) || fi.fileName().compare(kScratch, Qt::CaseInsensitive) == 0) continue;
    // A file removed since the folder was listed is no longer the folder's.
    if (!QFileInfo::exists(fi.filePath())) continue;
    const QString to = target.filePath(fi.fileName());
    QString why;
    if (FileCopy::isDataFile(fi.filePath())) {
      why = FileCopy::copyDataFile(fi.filePath(), to);
      if (why.isEmpty()) dataCopies << fi.fileName();
    } else {
      why = copyPlain(fi, to);
    }
    if (!why.isEmpty()) {
      out.failed << fi.fileName() + QStringLiteral(": ") + why;
      continue;
    }
    copied << fi.fileName();
    ++out.copied;
    if (progress) progress(out.copied);
  }
  if (out.failed.isEmpty()) out.failed = defects(target, copied, dataCopies);
  if (!out.failed.isEmpty()) {
    QDir(work).removeRecursively();
    return out;
  }
  // Every copy is on the disk; so is the list of them, before it takes the
  // day's name.
  if (!FileCopy::syncFolder(work)) {
    QDir(work).removeRecursively();
    out.failed << QStringLiteral("%1: a pasta não pôde ser gravada no disco").arg(name);
    return out;
  }
  // Only now does the day's earlier backup give way. One a cut-off backup
  // set aside is older still.
  removeFolder(old);
  const bool hadOld = QFileInfo::exists(out.folder);
  if (hadOld && QFileInfo::exists(old)) {
    QDir(work).removeRecursively();
    out.failed << QStringLiteral("%1: o backup anterior de hoje não pôde ser substituído: a pasta %2, em que "
                                 "outro backup o pôs de lado, não pôde ser apagada por este usuário; apague-a, ou "
                                 "peça a quem fez aquele backup que a apague.")
                      .arg(name, QFileInfo(old).fileName());
    return out;
  }
  if (hadOld && !QDir().rename(out.folder, old)) {
    QDir(work).removeRecursively();
    out.failed << QStringLiteral("%1: o backup anterior de hoje não pôde ser substituído").arg(name);
    return out;
  }
  if (!QDir().rename(work, out.folder)) {
    if (hadOld) QDir().rename(old, out.folder);
    QDir(work).removeRecursively();
    out.failed << QStringLiteral("%1: a pasta não pôde ser criada").arg(name);
    return out;
  }
  // The new backup stands on the disk under the day's name before the
  // earlier one goes: a power cut leaves one of them whole.
  const bool onDisk = FileCopy::syncFolder(program.path());
  if (hadOld) {
    if (onDisk) removeFolder(old);
    if (QFileInfo::exists(old)) out.setAside = old;
  }
  return out;
}

// ------------------------------------------------------------ repair

bool stopsEveryRepair(const QString& why) { return why == kOtherRepair || why == repairLockNotWritable(); }

QStringList dataFiles() {
  QStringList out;
  const QDir program(AppFolder::path());
  for (const QString& n : program.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (n.compare(kScratch, Qt::CaseInsensitive) != 0) out << n;
  return out;
}

QString repair(const QString& name, const std::function<void(RepairStep)>& steps) {
  const QFileInfo fi(AppFolder::file(name));
  const QString folder = QFileInfo(AppFolder::path()).canonicalFilePath();
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || !fi.isFile() ||
      fi.isSymLink() || QFileInfo(fi.canonicalPath()).canonicalFilePath() != folder)
    return QStringLiteral("não é um arquivo da pasta do programa.");
  if (name.compare(kScratch, Qt::CaseInsensitive) == 0) return QStringLiteral("é o arquivo temporário do reparo.");
  if (!FileCopy::isDataFile(fi.filePath())) return QStringLiteral("não é um banco de dados.");
  const RunLock lock(kRepairLock, Database::busyWait());
  if (lock.state() == RunLock::Busy) return kOtherRepair;
  if (lock.state() == RunLock::ReadOnly) return repairLockNotWritable();
  if (lock.state() != RunLock::Held) return QStringLiteral("a pasta do programa não aceita arquivos novos.");
  // No other repair runs now: a scratch file is one an interrupted repair
  // left, and only in the way.
  QFile::remove(AppFolder::file(kScratch));
  const Scratch own(QDir(folder).filePath(kScratch));
  if (!own.whyNotMade().isEmpty()) return own.whyNotMade();
  return repairFile(fi.canonicalFilePath(), own, steps);
}

}  // namespace Maintenance
