#include "Maintenance.h"

#include "cashbook/CashData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"
#include "shell/data/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace Maintenance {

namespace {

// A connection of our own, closed when it goes.
struct Conn {
  sqlite3* db = nullptr;
  ~Conn() {
    if (db) sqlite3_close_v2(db);
  }
  bool open(const QString& path, bool create = false) {
    db = FileCopy::openFile(path, create);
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

// The file change counter in the header, raised by every write committed.
QByteArray changeCounter(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(24)) return QByteArray();
  return f.read(4);
}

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

}  // namespace

bool isDataFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString copyDataFile(const QString& source, const QString& target) { return FileCopy::copyDataFile(source, target); }

// ------------------------------------------------------------ backup

QString backupFolderName(const QDate& day) {
  return QStringLiteral("Backup ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList restoreSetAside() {
  QStringList out;
  const QDir program(AppFolder::path());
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

BackupResult backup(const QDate& day, const std::function<void(int)>& progress) {
  BackupResult out;
  const QDir program(AppFolder::path());
  // A backup cut off between its two renames left the day's earlier backup
  // set aside with nothing in its place: that copy is put back first, so
  // this run replaces it like any earlier backup of the day.
  restoreSetAside();
  const QString name = backupFolderName(day);
  out.folder = program.filePath(name);
  // Built under a hidden name: never copied, never taken for a backup.
  const QString work = program.filePath(QLatin1Char('.') + name + QStringLiteral(".parcial"));
  const QString old = program.filePath(QLatin1Char('.') + name + kSetAside);
  QDir(work).removeRecursively();
  if (!QDir().mkpath(work)) {
    out.failed << QStringLiteral("%1: a pasta não pôde ser criada").arg(name);
    return out;
  }
  const QDir target(work);
  // Plain files only, straight in the program folder: earlier backups, the
  // received files and the mail outbox are folders and stay out. A journal
  // belongs to the open file it sits beside, whose copy is already whole:
  // copied, it would be played over that copy when the copy is opened.
  for (const QFileInfo& fi : program.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    if (isJournal(fi.fileName())) continue;
    const QString to = target.filePath(fi.fileName());
    QString why;
    if (isDataFile(fi.filePath())) {
      why = copyDataFile(fi.filePath(), to);
    } else if (!QFile::copy(fi.filePath(), to)) {
      why = QStringLiteral("não pôde ser copiado");
    }
    if (!why.isEmpty()) {
      out.failed << fi.fileName() + QStringLiteral(": ") + why;
      continue;
    }
    ++out.copied;
    if (progress) progress(out.copied);
  }
  if (!out.failed.isEmpty()) {
    QDir(work).removeRecursively();
    return out;
  }
  // Only now does the day's earlier backup give way.
  QDir(old).removeRecursively();
  QFile::remove(old);
  const bool hadOld = QFileInfo::exists(out.folder);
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
  if (hadOld) {
    QDir(old).removeRecursively();
    QFile::remove(old);
  }
  return out;
}

// ------------------------------------------------------------ repair

QStringList dataFiles() {
  QStringList out;
  const QDir program(AppFolder::path());
  for (const QString& n : program.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (n.compare(kScratch, Qt::CaseInsensitive) != 0) out << n;
  return out;
}

QString repair(const QString& name) {
  const QFileInfo fi(AppFolder::file(name));
  const QString folder = QFileInfo(AppFolder::path()).canonicalFilePath();
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || !fi.isFile() ||
      fi.isSymLink() || QFileInfo(fi.canonicalPath()).canonicalFilePath() != folder)
    return QStringLiteral("não é um arquivo da pasta do programa.");
  if (name.compare(kScratch, Qt::CaseInsensitive) == 0) return QStringLiteral("é o arquivo temporário do reparo.");
  if (!isDataFile(fi.filePath())) return QStringLiteral("não é um banco de dados.");
  const QString path = fi.canonicalFilePath();
  const QString scratch = QDir(folder).filePath(kScratch);
  // A scratch file left by an interrupted repair would only be in the way.
  QFile::remove(AppFolder::file(kScratch));

  QString why;
  {
    // A read lock held from the compaction to the check: nobody commits a
    // change into the file meanwhile, so the checked copy is its content.
    Conn hold;
    if (!hold.open(path) || !hold.exec("BEGIN") || hold.text("SELECT count(*) FROM sqlite_master").isNull())
      return busy(hold.code()) ? QStringLiteral("está em uso por outro usuário.")
                               : QStringLiteral("não pôde ser aberto.");
    const QByteArray before = changeCounter(path);
    {
      // The compaction builds every index of the copy anew, entry by entry
      // in the program's order of text: an index that an outside tool wrote
      // in another order comes out right.
      Conn from;
      sqlite3_stmt* st = nullptr;
      const QByteArray to = scratch.toUtf8();
      bool done = from.open(path) && sqlite3_prepare_v2(from.db, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(st, 1, to.constData(), to.size(), SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(st) == SQLITE_DONE;
      sqlite3_finalize(st);
      if (!done) why = QStringLiteral("não pôde ser compactado (o arquivo pode estar danificado); ficou como estava.");
    }
    if (why.isEmpty()) {
      try {
        // Kept totals follow the rows, whoever wrote them.
        CashData::recountTotals(Database::openPath(scratch));
      } catch (const DbError&) {
        why = QStringLiteral("não pôde ser compactado (o arquivo pode estar danificado); ficou como estava.");
      }
    }
    if (why.isEmpty()) {
      // Checked in that same order, so an entry out of place is found.
      Conn check;
      if (!check.open(scratch) || check.text("PRAGMA integrity_check") != QLatin1String("ok"))
        why = QStringLiteral("a cópia compactada não passou na verificação; o arquivo ficou como estava.");
    }
    hold.exec("COMMIT");
    if (why.isEmpty() && changeCounter(path) != before)
      why = QStringLiteral("foi alterado durante o reparo; ficou como estava.");
  }
  if (why.isEmpty()) {
    // Written back into the same file, so another window or operator that
    // keeps it open goes on with the compacted file, not with a file that
    // has left the folder.
    Conn from, into;
    if (!from.open(scratch) || !into.open(path)) {
      why = QStringLiteral("não pôde ser aberto.");
    } else {
      const int rc = FileCopy::copyPages(into.db, from.db);
      if (rc != SQLITE_DONE)
        why = busy(rc) ? QStringLiteral("está em uso por outro usuário; ficou como estava.")
                       : QStringLiteral("não pôde ser regravado.");
    }
  }
  QFile::remove(scratch);
  return why;
}

}  // namespace Maintenance
