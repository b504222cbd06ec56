#include "cashbook/CashData.h"
#include "customers/CustomerData.h"
#include "exchange/Maintenance.h"
#include "shell/data/AppFolder.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

const QDate kDay(2024, 3, 5);

QByteArray bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList namesIn(const QString& dir, QDir::Filters filters = QDir::Files) {
  return QDir(dir).entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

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
  QStringList expected = namesIn(folder.path());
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
  EXPECT_EQ(namesIn(backupDir()), namesIn(folder.path()));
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

}  // namespace
