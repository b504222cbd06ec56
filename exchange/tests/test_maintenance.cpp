#include "cashbook/CashData.h"
#include "customers/CustomerData.h"
#include "exchange/ExchangeData.h"
#include "exchange/Maintenance.h"
#include "shell/data/AppFolder.h"
#include "shell/data/FileCopy.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate kDay(2024, 3, 5);

QByteArray bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList namesIn(const QString& dir, QDir::Filters filters = QDir::Files) {
  return QDir(dir).entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The files a backup takes: every one straight in the folder but hidden ones.
QStringList plainFilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

int rows(const QString& path, const char* table) {
  Database db = Database::openPath(path);
  return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
}

QString integrity(const QString& path) {
  return Database::openPath(path).scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

void addCustomers(const Database& db, int from, int count) {
  Transaction t(db);
  for (int i = from; i < from + count; ++i)
    db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A36) VALUES (?, ?, ?)"),
               {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1").arg(i),
                QString(400, QLatin1Char('x'))});
  t.commit();
}

// Names whose accented letters an outside tool orders after "Z", among
// plain ones on either side of them in the program's order.
const QStringList kNames = {
    QStringLiteral("ÉRICA TRANSPORTES"), QStringLiteral("ÁGUA LIMPA LTDA"), QStringLiteral("ÓTICA CENTRAL"),
    QStringLiteral("FÁBIO SOUZA"),       QStringLiteral("ZÉLIA COMÉRCIO"),  QStringLiteral("BRUNO"),
    QStringLiteral("DANIEL"),            QStringLiteral("EDUARDO"),         QStringLiteral("CONCEIÇÃO AÇOS"),
    QStringLiteral("érica souza"),       QStringLiteral("água branca"),     QStringLiteral("Zélia")};

// A connection as an outside SQLite tool has it: the engine's own text
// comparison, not the program's.
struct OutsideTool {
  explicit OutsideTool(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db); }
  ~OutsideTool() { sqlite3_close_v2(db); }
  void exec(const QString& sql) { ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << qPrintable(sql); }
  sqlite3* db = nullptr;
};

QString quoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

class Maintenance_ : public ::testing::Test {
 protected:
  ProgramFolder folder;
  QString backupDir() const { return QDir(folder.path()).filePath(QStringLiteral("Backup 05.03.2024")); }
};

TEST_F(Maintenance_, BackupCopiesThePlainFilesAndAnOpenDatabaseAsCommitted) {
  // What must stay out: an earlier backup, received files, a journal.
  QDir(folder.path()).mkpath(QStringLiteral("Backup 04.03.2024"));
  folder.write(QStringLiteral("Backup 04.03.2024/site.txt"), "ontem");
  QDir(folder.path()).mkpath(QStringLiteral("Recebidos"));
  folder.write(QStringLiteral("Recebidos/cadanet.MDB"), "x");
  folder.write(QStringLiteral("semdados.Mdb-journal"), "not ours to copy");

  // A window keeps the customers open in the middle of a write.
  Database open = folder.open(QStringLiteral("CADA.Mdb"));
  addCustomers(open, 1, 3);
  open.BeginTrans();
  open.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0099', 'AINDA NÃO GRAVADO')"));

  std::vector<int> seen;
  const Maintenance::BackupResult r = Maintenance::backup(kDay, [&](int n) { seen.push_back(n); });
  open.Rollback();

  ASSERT_TRUE(r.ok()) << r.failed.join('\n').toStdString();
  EXPECT_EQ(r.folder, backupDir());
  QStringList expected = plainFilesIn(folder.path());
  expected.removeAll(QStringLiteral("semdados.Mdb-journal"));
  EXPECT_EQ(namesIn(backupDir()), expected);
  EXPECT_TRUE(namesIn(backupDir(), QDir::Dirs).isEmpty());
  EXPECT_EQ(r.copied, expected.size());
  ASSERT_EQ(static_cast<int>(seen.size()), r.copied);
  EXPECT_EQ(seen.back(), r.copied);

  const QString copy = QDir(backupDir()).filePath(QStringLiteral("CADA.Mdb"));
  EXPECT_EQ(integrity(copy), "ok");
  EXPECT_EQ(rows(copy, "CADA"), 3);  // the committed state, not the open write
  EXPECT_EQ(bytes(QDir(backupDir()).filePath(QStringLiteral("site.txt"))), bytes(folder.file("site.txt")));
  EXPECT_EQ(bytes(QDir(folder.path()).filePath(QStringLiteral("Backup 04.03.2024/site.txt"))), "ontem");
  EXPECT_EQ(namesIn(folder.path(), QDir::Dirs),
            QStringList({"Backup 04.03.2024", "Backup 05.03.2024", "Recebidos"}));
}

TEST_F(Maintenance_, ASecondBackupOfTheDayReplacesTheFirstOnlyWhenItIsComplete) {
  folder.write(QStringLiteral("primeiro.txt"), "1");
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  folder.remove(QStringLiteral("primeiro.txt"));
  folder.write(QStringLiteral("segundo.txt"), "2");
  const auto second = Maintenance::backup(kDay);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(namesIn(backupDir()), plainFilesIn(folder.path()));
  EXPECT_FALSE(namesIn(backupDir()).contains("primeiro.txt"));

  // A third run that cannot copy a file held by another user: it fails,
  // names the file, and the second backup stays whole.
  folder.write(QStringLiteral("terceiro.txt"), "3");
  Database locked = folder.open(QStringLiteral("conhe.mdb"));
  locked.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
  locked.Execute(QStringLiteral("DELETE FROM conhe"));
  const auto third = Maintenance::backup(kDay);
  locked.Rollback();
  EXPECT_FALSE(third.ok());
  ASSERT_EQ(third.failed.size(), 1);
  EXPECT_TRUE(third.failed[0].startsWith("conhe.mdb: ")) << third.failed[0].toStdString();
  EXPECT_TRUE(namesIn(backupDir()).contains("segundo.txt"));
  EXPECT_FALSE(namesIn(backupDir()).contains("terceiro.txt"));
  EXPECT_EQ(namesIn(folder.path(), QDir::Dirs), QStringList({"Backup 05.03.2024"}));  // nothing half-made left
}

// A backup killed after moving the day's earlier backup aside and before
// moving the new one in: the earlier one is put back, never deleted, and a
// later backup replaces it only once it is complete itself.
TEST_F(Maintenance_, AnEarlierBackupSetAsideByACutOffRunIsPutBackNeverDeleted) {
  const QDir program(folder.path());
  const QString setAside = program.filePath(QStringLiteral(".Backup 05.03.2024.anterior"));
  ASSERT_TRUE(QDir().mkpath(setAside));
  {
    QFile f(QDir(setAside).filePath(QStringLiteral("site.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("da manhã");
  }
  // Beside a day's folder in place, a set-aside copy is the older one: left alone.
  const QString otherDay = program.filePath(QStringLiteral(".Backup 04.03.2024.anterior"));
  ASSERT_TRUE(QDir().mkpath(otherDay));
  ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("Backup 04.03.2024"))));

  // The next backup cannot finish (a file held by another user).
  Database locked = folder.open(QStringLiteral("conhe.mdb"));
  locked.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
  locked.Execute(QStringLiteral("DELETE FROM conhe"));
  const auto failed = Maintenance::backup(kDay);
  locked.Rollback();
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(bytes(QDir(backupDir()).filePath(QStringLiteral("site.txt"))), "da manhã");
  EXPECT_FALSE(QFileInfo::exists(setAside));
  EXPECT_TRUE(QFileInfo::exists(otherDay));

  // The program's start does the same.
  ASSERT_TRUE(QDir().rename(backupDir(), setAside));
  EXPECT_EQ(Maintenance::restoreSetAside(), QStringList({"Backup 05.03.2024"}));
  EXPECT_EQ(bytes(QDir(backupDir()).filePath(QStringLiteral("site.txt"))), "da manhã");
  EXPECT_TRUE(Maintenance::restoreSetAside().isEmpty());

  // A complete backup then replaces it as any earlier backup of the day.
  ASSERT_TRUE(QDir().rename(backupDir(), setAside));
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  EXPECT_EQ(bytes(QDir(backupDir()).filePath(QStringLiteral("site.txt"))), bytes(folder.file("site.txt")));
  EXPECT_FALSE(QFileInfo::exists(setAside));
}

// A super-journal left by a cut-off write across files belongs to no copy.
TEST_F(Maintenance_, BackupLeavesOutStaleSuperJournals) {
  folder.write(QStringLiteral("Contas.Mdb-mj1A2B3C4D9"), "journals");
  folder.write(QStringLiteral("recebe.mdb-MJ00ff12"), "journals");
  folder.write(QStringLiteral("notas-mj.txt"), "a file of the operator");
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  const QStringList copied = namesIn(backupDir());
  EXPECT_FALSE(copied.contains("Contas.Mdb-mj1A2B3C4D9"));
  EXPECT_FALSE(copied.contains("recebe.mdb-MJ00ff12"));
  EXPECT_TRUE(copied.contains("notas-mj.txt"));
}

TEST_F(Maintenance_, RepairCompactsInPlaceWhileAnotherWindowKeepsTheFileOpen) {
  Database keep = folder.open(QStringLiteral("CADA.Mdb"));
  addCustomers(keep, 1, 2000);
  keep.Execute(QStringLiteral("DELETE FROM CADA WHERE CAST(CODIGO AS INTEGER) > 10"));
  const QString path = folder.file("CADA.Mdb");
  const qint64 before = QFileInfo(path).size();

  EXPECT_EQ(Maintenance::repair(QStringLiteral("cada.mdb")), "");
  EXPECT_LT(QFileInfo(path).size(), before / 4);
  EXPECT_EQ(integrity(path), "ok");
  EXPECT_FALSE(QFileInfo::exists(folder.file(Maintenance::kScratch)));
  // The window that kept it open reads and writes the compacted file.
  EXPECT_EQ(keep.scalar(QStringLiteral("SELECT count(*) FROM CADA")).toInt(), 10);
  keep.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0011', 'NOVO')"));
  EXPECT_EQ(rows(path, "CADA"), 11);
}

// The customers stored among 400 plain names, by the program or by an
// outside tool, are all found by name after a repair.
TEST(Repair, AfterARepairEveryCustomerIsFoundByName) {
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "written by an outside tool" : "written by the program");
    ProgramFolder own;
    QStringList rows;
    for (int i = 0; i < 400; ++i) rows << QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'));
    rows << kNames;
    if (outside) {
      OutsideTool tool(own.file("CADA.Mdb"));
      tool.exec(QStringLiteral("BEGIN"));
      for (int i = 0; i < rows.size(); ++i)
        tool.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('%1', %2)")
                      .arg(i + 1, 4, 10, QLatin1Char('0'))
                      .arg(quoted(rows[i])));
      tool.exec(QStringLiteral("COMMIT"));
    } else {
      for (const QString& name : rows) {
        Row r;
        r.set(QStringLiteral("A1"), name);
        CustomerData::save(r);
      }
    }
    ASSERT_EQ(Maintenance::repair(QStringLiteral("CADA.Mdb")).toStdString(), "");
    EXPECT_EQ(integrity(own.file("CADA.Mdb")).toStdString(), "ok");
    QStringList missed;
    for (const QString& name : kNames) {
      const auto c = CustomerData::byName(name);
      if (!c || c->name != name) missed << name;
    }
    EXPECT_TRUE(missed.isEmpty()) << qPrintable(missed.join(QStringLiteral(", ")));
  }
}

// Every delivered data file: text an outside tool wrote into each text
// column of each table leaves the file's indexes out of the program's order
// (the check finds entries it cannot reach); the repair puts them right.
TEST_F(Maintenance_, ARepairPutsRightTheIndexesOfEveryFileAnOutsideToolWroteInto) {
  QStringList unsettled;
  for (const QString& name : Maintenance::dataFiles()) {
    const QString path = folder.file(name);
    QStringList tables;
    {
      Database db = Database::openPath(path);
      RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                     "AND name NOT LIKE 'sqlite%' AND name <> 'CADA_TOTAIS'"));
      for (; !rs.isEOF(); rs.MoveNext()) tables << rs[0].text();
    }
    {
      OutsideTool tool(path);
      for (const QString& table : tables) {
        QStringList textColumns;
        {
          Database db = Database::openPath(path);
          RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
          for (; !rs.isEOF(); rs.MoveNext())
            if (rs[1].text().isEmpty() || rs[1].text().contains(QLatin1String("TEXT"), Qt::CaseInsensitive))
              textColumns << QLatin1Char('"') + rs[0].text() + QLatin1Char('"');
        }
        if (textColumns.isEmpty()) continue;
        for (const QString& text : kNames) {
          QStringList values;
          for (int i = 0; i < textColumns.size(); ++i) values << quoted(text);
          // A row the table's own rules refuse is simply not there.
          sqlite3_exec(tool.db,
                       QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(table, textColumns.join(QLatin1Char(',')), values.join(QLatin1Char(',')))
                           .toUtf8()
                           .constData(),
                       nullptr, nullptr, nullptr);
        }
      }
    }
    if (integrity(path) != QLatin1String("ok")) unsettled << name;
    EXPECT_EQ(Maintenance::repair(name).toStdString(), "") << qPrintable(name);
    EXPECT_EQ(integrity(path).toStdString(), "ok") << qPrintable(name);
  }
  // The files with indexes over names were out of order before.
  for (const char* name : {"CADA.Mdb", "FORNEX.MDB", "conhe.mdb", "moto.mdb"})
    EXPECT_TRUE(unsettled.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name;
}

// The cash book's kept totals are the sums of its entries after a repair,
// whatever a tool left in them.
TEST_F(Maintenance_, ARepairAddsUpTheCashBooksKeptTotalsFromItsEntries) {
  {
    OutsideTool tool(folder.file("Caixa.Mdb"));
    tool.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2024-03-01', 'Crédito', 1500000), "
                             "('0000002', '2024-03-01', 'Débito', 250000), ('0000003', '2024-03-02', 'Crédito', 5000)"));
    tool.exec(QStringLiteral("UPDATE CADA_TOTAIS SET CR = 7, DE = 'x'"));
  }
  ASSERT_EQ(Maintenance::repair(QStringLiteral("Caixa.Mdb")), "");
  const CashData::Totals t = CashData::bookTotals();
  EXPECT_EQ(t.credits, Money::fromCents(15050));
  EXPECT_EQ(t.debits, Money::fromUnits(25));
  EXPECT_EQ(Database::openPath(folder.file("Caixa.Mdb"))
                .scalar(QStringLiteral("SELECT CR || '/' || DE FROM CADA_TOTAIS WHERE ID = 1"))
                .toString(),
            "1505000/250000");
}

TEST_F(Maintenance_, ADamagedFileIsReportedAndLeftAsItWas) {
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 500);
  QFile::copy(folder.file("CADA.Mdb"), QDir(folder.path()).filePath(QStringLiteral("dano.Mdb")));
  const QString path = folder.file("dano.Mdb");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 * 3);
    f.write(QByteArray(4096 * 4, '\x5a'));
  }
  const QByteArray damaged = bytes(path);
  const QString why = Maintenance::repair(QStringLiteral("dano.Mdb"));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(bytes(path), damaged);
  EXPECT_FALSE(QFileInfo::exists(folder.file(Maintenance::kScratch)));
  // The sound file beside it is repaired as usual.
  EXPECT_EQ(Maintenance::repair(QStringLiteral("CADA.Mdb")), "");
  EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 500);
}

TEST_F(Maintenance_, RepairRefusesWhatIsNoDataFileOfTheFolderAndAFileBeingWritten) {
  const QByteArray site = bytes(folder.file("site.txt"));
  for (const char* name : {"../CADA.Mdb", "/etc/passwd", "site.txt", "nada.Mdb", "TMPZ.Mdb"})
    EXPECT_FALSE(Maintenance::repair(QString::fromUtf8(name)).isEmpty()) << name;
  EXPECT_EQ(bytes(folder.file("site.txt")), site);

  // Another user in the middle of a write: skipped, the write goes on.
  Database writer = folder.open(QStringLiteral("CADA.Mdb"));
  writer.BeginTrans();
  writer.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'EM GRAVAÇÃO')"));
  EXPECT_FALSE(Maintenance::repair(QStringLiteral("CADA.Mdb")).isEmpty());
  writer.CommitTrans();
  EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 1);
  EXPECT_FALSE(QFileInfo::exists(folder.file(Maintenance::kScratch)));
}

TEST_F(Maintenance_, TheFileListHoldsTheDataFilesAndAStaleScratchFileIsCleared) {
  folder.write(QStringLiteral("TMPZ.Mdb"), "left by a repair that stopped");
  folder.write(QStringLiteral("natu.mdb"), "");
  const QStringList files = Maintenance::dataFiles();
  EXPECT_TRUE(files.contains("CADA.Mdb"));
  EXPECT_TRUE(files.contains("conhe.mdb"));
  EXPECT_TRUE(files.contains("natu.mdb"));
  EXPECT_FALSE(files.contains("TMPZ.Mdb"));
  EXPECT_FALSE(files.contains("site.txt"));
  EXPECT_EQ(Maintenance::repair(QStringLiteral("C15.Mdb")), "");
  EXPECT_FALSE(QFileInfo::exists(folder.file("TMPZ.Mdb")));
}

// A backup is on the disk before the day's earlier one goes: every file
// copied, then the list of them in the backup's folder, then the program
// folder once that folder has taken the day's name; only then is the
// earlier backup removed.
TEST_F(Maintenance_, ABackupIsOnTheDiskBeforeTheEarlierOneOfTheDayGoes) {
  folder.write(QStringLiteral("marca.txt"), "manhã");
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  folder.write(QStringLiteral("marca.txt"), "tarde");
  const QString mark = QDir(backupDir()).filePath(QStringLiteral("marca.txt"));
  const QString setAside =
      QDir(folder.path()).filePath(QStringLiteral(".Backup 05.03.2024.anterior/marca.txt"));
  struct Synced {
    QString path;
    bool earlierThere;  // the morning's backup, in place or set aside
    bool newInPlace;    // the new backup under the day's name
  };
  std::vector<Synced> synced;
  FileCopy::watchSyncs([&](const QString& path) {
    synced.push_back({path, bytes(mark) == "manhã" || QFileInfo::exists(setAside), bytes(mark) == "tarde"});
  });
  const Maintenance::BackupResult r = Maintenance::backup(kDay);
  FileCopy::watchSyncs(nullptr);
  ASSERT_TRUE(r.ok()) << qPrintable(r.failed.join('\n'));
  EXPECT_EQ(bytes(mark), "tarde");
  EXPECT_FALSE(QFileInfo::exists(setAside));

  QStringList files;
  int folderSynced = -1, programSynced = -1, filesBeforeFolder = -1;
  for (int i = 0; i < static_cast<int>(synced.size()); ++i) {
    const Synced& s = synced[static_cast<size_t>(i)];
    SCOPED_TRACE(qPrintable(s.path));
    EXPECT_TRUE(s.earlierThere);
    const QFileInfo fi(s.path);
    if (fi.fileName().startsWith(QLatin1String(".Backup 05.03.2024.parcial"))) {
      folderSynced = i;
      filesBeforeFolder = files.size();
    } else if (fi.dir().dirName().startsWith(QLatin1String(".Backup 05.03.2024.parcial"))) {
      files << fi.fileName();
    } else if (QDir(s.path) == QDir(folder.path())) {
      programSynced = i;
      EXPECT_TRUE(s.newInPlace);
    }
  }
  files.sort();
  EXPECT_EQ(files, namesIn(backupDir()));
  EXPECT_EQ(filesBeforeFolder, files.size());  // the folder after every copy in it
  EXPECT_GE(folderSynced, 0);
  EXPECT_GT(programSynced, folderSynced);
}

// Whatever takes the scratch file's name meanwhile (another repair's own,
// were a lock ever to fail), a repair writes back only the copy it made:
// the file stays as it was, and the other's scratch file is left to it.
TEST_F(Maintenance_, ARepairWritesBackOnlyTheScratchFileItMadeItself) {
  using Step = Maintenance::RepairStep;
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 30);
  const QString scratch = QDir(folder.path()).filePath(Maintenance::kScratch);
  for (const Step at : {Step::Compacted, Step::Checked, Step::WritingBack}) {
    SCOPED_TRACE(static_cast<int>(at));
    const QByteArray before = bytes(folder.file("CADA.Mdb"));
    const QString why = Maintenance::repair(QStringLiteral("CADA.Mdb"), [&](Step s) {
      if (s != at) return;
      // As a second repair would: the scratch file cleared away as left
      // over, and the address list compacted under its name.
      QFile::remove(scratch);
      Database::openPath(folder.file("IL.Mdb")).Execute(QStringLiteral("VACUUM INTO ?"), {scratch});
    });
    EXPECT_EQ(why, QString::fromUtf8("o arquivo temporário do reparo (TMPZ.Mdb) foi trocado por outro durante o "
                                     "reparo; o arquivo ficou como estava."));
    EXPECT_TRUE(bytes(folder.file("CADA.Mdb")) == before);
    EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 30);
    EXPECT_TRUE(QFileInfo::exists(scratch));
    QFile::remove(scratch);
  }
}

// ------------------------------------------------------------ several operators

// The day's backup holds every plain file of the program folder under its
// name, each data file sound, and nothing else (no journal, no hidden file).
void expectCompleteBackup(const QString& dir) {
  QStringList expected;
  for (const QString& n : plainFilesIn(AppFolder::path()))
    if (!n.endsWith(QLatin1String("-journal"))) expected << n;
  EXPECT_EQ(namesIn(dir), expected);
  for (const QString& n : expected)
    if (n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && QFileInfo(AppFolder::file(n)).size() > 0) {
      EXPECT_EQ(integrity(QDir(dir).filePath(n)), "ok") << qPrintable(n);
    }
}

// Hidden folders of the program folder: what a backup builds or sets aside.
QStringList hiddenFolders() {
  QStringList out;
  for (const QString& n : namesIn(AppFolder::path(), QDir::Dirs))
    if (n.startsWith(QLatin1Char('.'))) out << n;
  return out;
}

// What another operator's backup says: "feito" (with the earlier backup it
// left set aside, if any) or why it failed.
QString backupSaid(const Maintenance::BackupResult& r) {
  if (!r.ok()) return QStringLiteral("falhou: ") + r.refused + r.failed.join(QStringLiteral(" | "));
  return r.setAside.isEmpty() ? QStringLiteral("feito") : QStringLiteral("feito, deixado: ") + r.setAside;
}

// Another operator's backup of the day, stopped after its first file until
// told to go on ("segue") or cut off there ("morre": its process ends).
CN_OPERATOR_ACTION(backupStoppingAfterOneFile) {
  bool first = true;
  const Maintenance::BackupResult r = Maintenance::backup(kDay, [&](int) {
    if (!first) return;
    first = false;
    Operator::say(QStringLiteral("copiando"));
    if (Operator::hear() == QLatin1String("morre")) std::_Exit(0);
  });
  Operator::say(backupSaid(r));
  return 0;
}

TEST_F(Maintenance_, TwoBackupsAtOnceNeverMixAndTheSecondIsToldOneIsUnderWay) {
  const QDir program(folder.path());
  folder.write(QStringLiteral("marca.txt"), "manhã");
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  const QString mark = QDir(backupDir()).filePath(QStringLiteral("marca.txt"));
  folder.write(QStringLiteral("marca.txt"), "tarde");
  {
    OtherOperator other("backupStoppingAfterOneFile");
    other.waitFor("copiando");
    const Maintenance::BackupResult second = Maintenance::backup(kDay);
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.failed.isEmpty()) << qPrintable(second.failed.join('\n'));
    EXPECT_EQ(second.refused, QString::fromUtf8("outro usuário está fazendo um backup agora. Tente de novo quando "
                                                "ele terminar; nada foi alterado."));
    // The morning's backup stands until the other one is complete.
    EXPECT_EQ(bytes(mark), "manhã");
    // An earlier backup set aside while the other backup runs is that
    // backup's own, between its two renames: never put back from outside.
    const QString setAside = program.filePath(QStringLiteral(".Backup 05.03.2024.anterior"));
    ASSERT_TRUE(QDir().rename(backupDir(), setAside));
    EXPECT_TRUE(Maintenance::restoreSetAside().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(setAside));
    ASSERT_TRUE(QDir().rename(setAside, backupDir()));

    other.tell("segue");
    EXPECT_EQ(other.waitFor(""), "feito");
    EXPECT_EQ(other.finish(), 0);
  }
  expectCompleteBackup(backupDir());
  EXPECT_EQ(bytes(mark), "tarde");
  EXPECT_TRUE(hiddenFolders().isEmpty()) << qPrintable(hiddenFolders().join(' '));

  // A backup cut off half-way holds nothing up, and what it built never
  // takes the day's name.
  folder.write(QStringLiteral("marca.txt"), "noite");
  {
    OtherOperator other("backupStoppingAfterOneFile");
    other.waitFor("copiando");
    other.tell("morre");
    EXPECT_EQ(other.finish(), 0);
  }
  EXPECT_EQ(bytes(mark), "tarde");
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  EXPECT_EQ(bytes(mark), "noite");
  expectCompleteBackup(backupDir());
  EXPECT_TRUE(hiddenFolders().isEmpty()) << qPrintable(hiddenFolders().join(' '));
}

// A connection of another operator's, as the program opens one, waiting for
// a lock as long as the delivered setting says.
struct OperatorFile {
  explicit OperatorFile(const QString& name) : db(FileCopy::openFile(AppFolder::file(name))) {
    sqlite3_busy_timeout(db, Database::kBusyWaitDefault);
  }
  ~OperatorFile() { sqlite3_close_v2(db); }
  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) & 0xff; }
  // One customer row under `code`.
  int addCustomer(const QString& code, const char* name) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO CADA (CODIGO, A1) VALUES (?, ?)", -1, &st, nullptr);
    const QByteArray c = code.toUtf8();
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(st, 1, c.constData(), c.size(), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, name, -1, SQLITE_STATIC);
      rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db) & 0xff;
    }
    sqlite3_finalize(st);
    return rc;
  }
  sqlite3* db;
};

// Another operator saving customers, two in each commit, every few
// milliseconds, until the file "parar.txt" appears (or 10 s have passed).
CN_OPERATOR_ACTION(saveCustomersUntilStopped) {
  OperatorFile f(QStringLiteral("CADA.Mdb"));
  QElapsedTimer running;
  running.start();
  for (int n = 0; !QFileInfo::exists(AppFolder::file(QStringLiteral("parar.txt")));) {
    if (running.elapsed() > 10000) {
      Operator::say(QStringLiteral("parou: tempo"));
      return 0;
    }
    int rc = f.exec("BEGIN IMMEDIATE");
    for (int k = 0; k < 2 && rc == SQLITE_OK; ++k)
      rc = f.addCustomer(QStringLiteral("9%1").arg(2 * n + k, 6, 10, QLatin1Char('0')), "OUTRO OPERADOR");
    if (rc == SQLITE_OK) rc = f.exec("COMMIT");
    if (rc != SQLITE_OK) {
      Operator::say(QStringLiteral("falhou: %1").arg(rc));
      return 1;
    }
    if (++n == 1) Operator::say(QStringLiteral("gravando"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Operator::say(QStringLiteral("parou: pedido"));
  return 0;
}

// The copy is taken whole however often another operator commits, and is
// one state of the file: every commit in it whole, or not at all.
TEST_F(Maintenance_, ABackupCompletesWhileAnotherOperatorCommitsEveryFewMilliseconds) {
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 10000);  // some 5 MB
  // The wait an operator has, as delivered: the copy's read gets its turn
  // between the other's commits within it, however busy the machine. The
  // test folder's short wait is for the tests that hold a file on purpose.
  Settings::setValue(QString::fromLatin1(Database::kBusyWaitKey), Database::kBusyWaitDefault);
  OtherOperator other("saveCustomersUntilStopped");
  other.waitFor("gravando");
  const Maintenance::BackupResult r = Maintenance::backup(kDay);
  folder.write(QStringLiteral("parar.txt"), "");
  EXPECT_EQ(other.waitFor("parou"), "parou: pedido");
  EXPECT_EQ(other.finish(), 0);
  ASSERT_TRUE(r.ok()) << qPrintable(r.failed.join('\n') + r.refused);
  const QString copy = QDir(backupDir()).filePath(QStringLiteral("CADA.Mdb"));
  EXPECT_EQ(integrity(copy), "ok");
  const int theirs = Database::openPath(copy)
                         .scalar(QStringLiteral("SELECT count(*) FROM CADA WHERE A1 = 'OUTRO OPERADOR'"))
                         .toInt();
  EXPECT_GT(theirs, 0);
  EXPECT_EQ(theirs % 2, 0);
  EXPECT_EQ(rows(copy, "CADA") - theirs, 10000);
}

// Another operator's save of one customer (code given): told "tenta", it
// tries without waiting and says whether the file let it; told "grava", it
// waits for the file as a save does. It says "gravou", "ocupado" or "falhou".
CN_OPERATOR_ACTION(saveCustomerWhenTold) {
  OperatorFile f(QStringLiteral("CADA.Mdb"));
  Operator::say(QStringLiteral("pronto"));
  for (QString line; !(line = Operator::hear()).isEmpty();) {
    sqlite3_busy_timeout(f.db, line == QLatin1String("grava") ? Database::kBusyWaitDefault : 0);
    int rc = f.exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = f.addCustomer(Operator::args().value(0), "GRAVADO POR OUTRO");
    if (rc == SQLITE_OK) rc = f.exec("COMMIT");
    if (rc != SQLITE_OK) f.exec("ROLLBACK");
    Operator::say(rc == SQLITE_OK ? QStringLiteral("gravou")
                  : FileCopy::isBusy(rc) ? QStringLiteral("ocupado")
                                         : QStringLiteral("falhou: %1").arg(rc));
  }
  return 0;
}

// A window of this program in the middle of a write keeps the file against
// every other operator while a backup copies it.
TEST_F(Maintenance_, ABackupLeavesTheLocksOfTheProgramsOwnWindowsInPlace) {
  Database open = folder.open(QStringLiteral("CADA.Mdb"));
  open.BeginTrans();
  open.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0099', 'AINDA NÃO GRAVADO')"));
  ASSERT_TRUE(Maintenance::backup(kDay).ok());
  OtherOperator other("saveCustomerWhenTold", {QStringLiteral("0098")});
  other.waitFor("pronto");
  other.tell("tenta");
  EXPECT_EQ(other.waitFor(""), "ocupado");
  other.tell("");
  EXPECT_EQ(other.finish(), 0);
  open.CommitTrans();
  EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 1);
}

// From the compaction until the write-back, nobody commits into the file;
// a commit that slips in before the write-back takes the file stops it.
// Whatever the moment, the other operator's row is there afterwards.
TEST_F(Maintenance_, ARepairAmongOtherOperatorsKeepsEveryRowTheyCommit) {
  using Step = Maintenance::RepairStep;
  struct Case {
    Step at;
    const char* name;
  };
  const Case cases[] = {{Step::Compacted, "compactado"}, {Step::Checked, "verificado"},
                        {Step::WritingBack, "antes de regravar"}};
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 20);
  int code = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString theirs = QString::number(++code).rightJustified(4, QLatin1Char('0'));
    OtherOperator other("saveCustomerWhenTold", {theirs});
    other.waitFor("pronto");
    QString tried, saved;
    const QString why = Maintenance::repair(QStringLiteral("CADA.Mdb"), [&](Step s) {
      if (s != c.at) return;
      if (s == Step::WritingBack) {
        other.tell("grava");
        saved = other.waitFor("");
        return;
      }
      other.tell("tenta");
      tried = other.waitFor("");
      other.tell("grava");  // waits for the repair to let go
    });
    if (saved.isEmpty()) saved = other.waitFor("");
    other.tell("");
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(saved, "gravou");
    if (c.at == Step::WritingBack) {
      EXPECT_EQ(why, "foi alterado durante o reparo; ficou como estava.");
    } else {
      EXPECT_EQ(tried, "ocupado");
      EXPECT_TRUE(why.isEmpty() || why == "foi alterado durante o reparo; ficou como estava.") << qPrintable(why);
    }
    EXPECT_EQ(integrity(folder.file("CADA.Mdb")), "ok");
    EXPECT_EQ(Database::openPath(folder.file("CADA.Mdb"))
                  .scalar(QStringLiteral("SELECT A1 FROM CADA WHERE CODIGO = ?"), {theirs})
                  .toString(),
              "GRAVADO POR OUTRO");
    EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 20 + (code - 500));
  }
}

// Another operator's repair of the file given, stopped once its copy is
// compacted until told to go on.
CN_OPERATOR_ACTION(repairStoppingWhenCompacted) {
  const QString why = Maintenance::repair(Operator::args().value(0), [](Maintenance::RepairStep s) {
    if (s != Maintenance::RepairStep::Compacted) return;
    Operator::say(QStringLiteral("compactado"));
    Operator::hear();
  });
  Operator::say(why.isEmpty() ? QStringLiteral("reparado") : QStringLiteral("não reparado: ") + why);
  return 0;
}

TEST_F(Maintenance_, TwoRepairsAtOnceNeverMixTheirFilesAndTheSecondIsTold) {
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 50);
  folder.open(QStringLiteral("FORNEX.MDB")).Execute(QStringLiteral("INSERT INTO CLI (a1, a2) VALUES ('000001', 'FORNECEDOR')"));
  const QString suppliers = folder.file("FORNEX.MDB");
  {
    OtherOperator other("repairStoppingWhenCompacted", {QStringLiteral("CADA.Mdb")});
    other.waitFor("compactado");
    const QByteArray before = bytes(suppliers);
    EXPECT_EQ(Maintenance::repair(QStringLiteral("FORNEX.MDB")), Maintenance::kOtherRepair);
    EXPECT_EQ(bytes(suppliers), before);
    EXPECT_TRUE(QFileInfo::exists(folder.file(Maintenance::kScratch)));  // the other's, left alone
    other.tell("segue");
    EXPECT_EQ(other.waitFor(""), "reparado");
    EXPECT_EQ(other.finish(), 0);
  }
  EXPECT_EQ(integrity(folder.file("CADA.Mdb")), "ok");
  EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 50);
  EXPECT_EQ(Maintenance::repair(QStringLiteral("FORNEX.MDB")), "");
  EXPECT_EQ(rows(suppliers, "CLI"), 1);
}

// Two values an outside tool wrote that the program's comparison holds equal,
// in a column that takes a value once: the repair says where they are.
TEST_F(Maintenance_, ARepairNamesTheValuesThatCollideInAColumnThatTakesAValueOnce) {
  const QString path = folder.file("FORNEX.MDB");
  {
    OutsideTool tool(path);
    tool.exec(QStringLiteral("INSERT INTO CLI (a1, a2) VALUES ('MARIA', 'A'), ('JOSÉ', 'B'), ('ANA', 'C'), "
                             "('josé', 'D'), ('PEDRO', 'E')"));
  }
  const QByteArray before = bytes(path);
  EXPECT_EQ(Maintenance::repair(QStringLiteral("FORNEX.MDB")),
            QString::fromUtf8("não pôde ser compactado: na tabela CLI, coluna a1, os valores \"JOSÉ\" e \"josé\" são "
                              "iguais para o programa, e a coluna aceita cada valor uma vez só. Corrija um deles e "
                              "repare de novo; o arquivo ficou como estava."));
  EXPECT_EQ(bytes(path), before);
  EXPECT_FALSE(QFileInfo::exists(folder.file(Maintenance::kScratch)));
}

// ------------------------------------------------------------ several system users

// The program folder shared by operators who are different system users
// of one group, as the README says; each operator runs as one of them.
class SharedFolder : public Maintenance_ {
 protected:
  void SetUp() override {
    if (!SystemUser::canStartOthers()) GTEST_SKIP() << SystemUser::kNeedsRoot;
    folder.shareWith(kUserA.gid);
  }
};

// Every file and folder under `dir`, hidden ones too.
QStringList everythingIn(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  return out;
}

// How `path` falls short of what the folder's other operators need (of
// the group, readable and writable by it, a folder also entered and
// setgid); empty when it does not.
QString notShared(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return path + QStringLiteral(": não existe");
  const mode_t want = S_ISDIR(st.st_mode) ? 02775 : 0664;
  if (st.st_gid == kUserA.gid && (st.st_mode & want) == want) return QString();
  return QStringLiteral("%1: grupo %2, modo %3").arg(path).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
}

// Another operator's backup of the day.
CN_OPERATOR_ACTION(backupNow) {
  Operator::say(backupSaid(Maintenance::backup(kDay)));
  return 0;
}

// Another operator's repair of the file given.
CN_OPERATOR_ACTION(repairNow) {
  const QString why = Maintenance::repair(Operator::args().value(0));
  Operator::say(why.isEmpty() ? QStringLiteral("reparado") : QStringLiteral("não reparado: ") + why);
  return 0;
}

// Another operator opening the day's backup: its customers and site.txt.
CN_OPERATOR_ACTION(readBackup) {
  const QDir day(QDir(AppFolder::path()).filePath(Maintenance::backupFolderName(kDay)));
  QFile site(day.filePath(QStringLiteral("site.txt")));
  try {
    const int customers = rows(day.filePath(QStringLiteral("CADA.Mdb")), "CADA");
    Operator::say(QStringLiteral("lidos %1 %2").arg(customers).arg(site.open(QIODevice::ReadOnly) ? QStringLiteral("site") : QStringLiteral("-")));
  } catch (const DbError& e) {
    Operator::say(QStringLiteral("falhou: ") + e.message());
  }
  return 0;
}

// Another operator making one of each thing the program makes in the
// folder: a backup, a repair (telling how its scratch file is shared), the
// copies of a send, a receive of them, the cash book's wipe.
CN_OPERATOR_ACTION(makeOneOfEach) {
  Operator::say(QStringLiteral("backup ") + backupSaid(Maintenance::backup(kDay)));
  const QString why = Maintenance::repair(QStringLiteral("CADA.Mdb"), [](Maintenance::RepairStep s) {
    if (s == Maintenance::RepairStep::Compacted)
      Operator::say(QStringLiteral("temporário ") + notShared(AppFolder::file(Maintenance::kScratch)));
  });
  Operator::say(QStringLiteral("reparo ") + why);
  const ExchangeData::Prepared sent = ExchangeData::prepare(ExchangeData::Send::BranchToHead);
  const ExchangeData::Staged got =
      ExchangeData::stage({QDir(sent.folder).filePath(ExchangeData::fileName(ExchangeData::Kind::Customers))});
  Operator::say(QStringLiteral("troca %1 %2").arg(sent.why).arg(got.files.join(QLatin1Char(' '))));
  CashData::wipe();
  Operator::say(QStringLiteral("feito"));
  return 0;
}

TEST_F(SharedFolder, WhatAnOperatorMakesInTheFolderIsOfItsGroupAndWritableByIt) {
  const QStringList before = everythingIn(folder.path());
  {
    OtherOperator a("makeOneOfEach", {}, kUserA);
    EXPECT_EQ(a.waitFor("backup"), "backup feito");
    EXPECT_EQ(a.waitFor("temporário"), "temporário");
    EXPECT_EQ(a.waitFor("reparo"), "reparo");
    EXPECT_EQ(a.waitFor("troca"), "troca  cadanet.MDB");
    EXPECT_EQ(a.waitFor("feito"), "feito");
    EXPECT_EQ(a.finish(), 0);
  }
  QStringList made, wrong;
  for (const QString& p : everythingIn(folder.path())) {
    if (before.contains(p)) continue;
    made << QDir(folder.path()).relativeFilePath(p);
    const QString why = notShared(p);
    if (!why.isEmpty()) wrong << why;
  }
  for (const char* one : {".backup.trava", ".reparo.trava", "Backup 05.03.2024", "Backup 05.03.2024/CADA.Mdb",
                          "Backup 05.03.2024/site.txt", "Enviados", "Recebidos"})
    EXPECT_TRUE(made.contains(QString::fromLatin1(one))) << one;
  for (const char* in : {"Enviados/", "Recebidos/"})
    EXPECT_TRUE(made.filter(QRegularExpression(QStringLiteral("^%1[^/]+/cadanet.MDB$").arg(in))).size() == 1) << in;
  EXPECT_EQ(made.filter(QStringLiteral(" antes de zerar ")).size(), 1);
  EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join('\n'));
}

// Held by one operator, the backup's lock and the repair's lock hold off
// every other of the folder's group; the repair of another file is no
// exception, and both files come out as they should.
TEST_F(SharedFolder, TheBackupAndRepairLocksHoldForEveryUserOfTheFolder) {
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 50);
  const QByteArray addresses = bytes(folder.file("IL.Mdb"));
  {
    OtherOperator a("backupStoppingAfterOneFile", {}, kUserA);
    a.waitFor("copiando");
    OtherOperator b("backupNow", {}, kUserB);
    EXPECT_EQ(b.waitFor(""), QString::fromUtf8("falhou: outro usuário está fazendo um backup agora. Tente de novo "
                                               "quando ele terminar; nada foi alterado."));
    EXPECT_EQ(b.finish(), 0);
    a.tell("segue");
    EXPECT_EQ(a.waitFor(""), "feito");
    EXPECT_EQ(a.finish(), 0);
  }
  expectCompleteBackup(backupDir());
  {
    OtherOperator a("repairStoppingWhenCompacted", {QStringLiteral("CADA.Mdb")}, kUserA);
    a.waitFor("compactado");
    OtherOperator b("repairNow", {QStringLiteral("IL.Mdb")}, kUserB);
    EXPECT_EQ(b.waitFor(""), QString::fromUtf8("não reparado: ") + Maintenance::kOtherRepair);
    EXPECT_EQ(b.finish(), 0);
    a.tell("segue");
    EXPECT_EQ(a.waitFor(""), "reparado");
    EXPECT_EQ(a.finish(), 0);
  }
  EXPECT_EQ(integrity(folder.file("CADA.Mdb")), "ok");
  EXPECT_EQ(rows(folder.file("CADA.Mdb"), "CADA"), 50);
  EXPECT_TRUE(bytes(folder.file("IL.Mdb")) == addresses);
  EXPECT_FALSE(QFileInfo::exists(folder.file(Maintenance::kScratch)));
}

// A lock file an older program made for its own user alone (0644): another
// user is told and nothing changes; the owner's next run shares the file,
// and then the other's run goes ahead.
TEST_F(SharedFolder, ALockFileThisUserMayNotWriteIsNeverHeld) {
  struct Case {
    const char* lock;
    const char* action;
    QStringList args;
    QString refused, done;
  };
  const Case cases[] = {
      {".backup.trava", "backupNow", {},
       QString::fromUtf8("falhou: este usuário não pode gravar no arquivo .backup.trava da pasta do programa, que faz "
                         "cada backup esperar pelo outro; peça a quem cuida da pasta que dê ao grupo dela permissão "
                         "de gravar nesse arquivo. Nada foi alterado."),
       QStringLiteral("feito")},
      {".reparo.trava", "repairNow", {QStringLiteral("CADA.Mdb")},
       QString::fromUtf8("não reparado: este usuário não pode gravar no arquivo .reparo.trava da pasta do programa, "
                         "que faz cada reparo esperar pelo outro; peça a quem cuida da pasta que dê ao grupo dela "
                         "permissão de gravar nesse arquivo. Nada foi alterado."),
       QStringLiteral("reparado")},
  };
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    const QByteArray lock = QFile::encodeName(QDir(folder.path()).filePath(QString::fromLatin1(c.lock)));
    folder.write(QString::fromLatin1(c.lock), "");
    ASSERT_EQ(::chown(lock.constData(), kUserA.uid, kUserA.gid), 0);
    ASSERT_EQ(::chmod(lock.constData(), 0644), 0);
    const QByteArray customers = bytes(folder.file("CADA.Mdb"));
    const QStringList everything = everythingIn(folder.path());
    {
      OtherOperator b(QString::fromLatin1(c.action), c.args, kUserB);
      EXPECT_EQ(b.waitFor(""), c.refused);
      EXPECT_EQ(b.finish(), 0);
    }
    EXPECT_TRUE(bytes(folder.file("CADA.Mdb")) == customers);
    EXPECT_EQ(everythingIn(folder.path()), everything);
    for (const SystemUser& u : {kUserA, kUserB}) {
      OtherOperator o(QString::fromLatin1(c.action), c.args, u);
      EXPECT_EQ(o.waitFor(""), c.done) << u.uid;
      EXPECT_EQ(o.finish(), 0);
    }
    const QString shared = notShared(QString::fromLocal8Bit(lock));
    EXPECT_TRUE(shared.isEmpty()) << qPrintable(shared);
  }
}

// Whoever made the day's backup, another operator of the folder opens it
// and replaces it with their own, leaving nothing of it behind.
TEST_F(SharedFolder, ABackupOfOneUserIsReadAndReplacedByAnother) {
  addCustomers(folder.open(QStringLiteral("CADA.Mdb")), 1, 20);
  for (const auto& [maker, reader] : {std::pair{kUserA, kUserB}, std::pair{kUserB, kUserA}}) {
    SCOPED_TRACE(maker.uid);
    {
      OtherOperator m("backupNow", {}, maker);
      EXPECT_EQ(m.waitFor(""), "feito");
      EXPECT_EQ(m.finish(), 0);
    }
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(backupDir()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, maker.uid);
    EXPECT_TRUE(hiddenFolders().isEmpty()) << qPrintable(hiddenFolders().join(' '));
    OtherOperator r("readBackup", {}, reader);
    EXPECT_EQ(r.waitFor(""), "lidos 20 site");
    EXPECT_EQ(r.finish(), 0);
  }
}

}  // namespace
