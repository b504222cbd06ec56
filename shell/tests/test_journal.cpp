// Data files left in WAL by an outside SQLite tool: every opening puts the
// file back into its rollback journal, keeping what the tool wrote, or
// refuses it while another program keeps it open in WAL.
#include "accounts/EntryData.h"
#include "customers/CustomerData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/FileCopy.h"
#include "shell/data/Indexes.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QFile>
#include <QProcess>

#include <functional>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

const char* const kToolsCustomer = "INSERT INTO CADA (CODIGO, A1) VALUES ('0901', 'CLIENTE DA FERRAMENTA')";

sqlite3* tool(const QString& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  return db;
}

void run(sqlite3* db, const char* sql) { EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

QString text(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  QString out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return out;
}

// An outside tool switches the file to WAL, writes a row and goes without
// writing its log back into the file (as one cut off would).
void leaveInWal(const QString& path, const char* insert) {
  sqlite3* db = tool(path);
  ASSERT_EQ(text(db, "PRAGMA journal_mode = WAL"), "wal");
  run(db, insert);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
  ASSERT_TRUE(QFile::exists(path + "-wal"));
}

// The file's journal as a plain connection finds it once it has read it.
QString journalOf(const QString& path) {
  sqlite3* db = tool(path);
  text(db, "SELECT count(*) FROM sqlite_master");
  const QString mode = text(db, "PRAGMA journal_mode");
  sqlite3_close_v2(db);
  return mode;
}

QString scalar(const QString& path, const char* sql) {
  sqlite3* db = tool(path);
  const QString v = text(db, sql);
  sqlite3_close_v2(db);
  return v;
}

struct Opening {
  const char* name;
  const char* file;
  // Opens the file; `key` is the row the tool wrote.
  std::function<void(const ProgramFolder&, const QString& key)> open;
};

TEST(Journal, EveryOpeningPutsAFileLeftInWalBackAndKeepsWhatTheToolWrote) {
  ProgramFolder folder;
  const Opening openings[] = {
      // First: it runs once per file in a process, before the first opening.
      {"the indexes added on the first opening", "CADA.Mdb",
       [](const ProgramFolder& f, const QString&) { Indexes::addMissingOnce(f.file("CADA.Mdb")); }},
      {"a data file opened", "CADA.Mdb",
       [](const ProgramFolder&, const QString&) { Database::OpenDatabase("CADA.Mdb").scalar("SELECT 1"); }},
      {"a whole copy of the file (backup, repair, wipe)", "CADA.Mdb",
       [](const ProgramFolder& f, const QString& key) {
         EXPECT_EQ(FileCopy::copyDataFile(f.file("CADA.Mdb"), f.path() + "/copia.Mdb"), QString());
         EXPECT_EQ(Database::OpenDatabase("copia.Mdb").scalar("SELECT A1 FROM CADA WHERE CODIGO = ?", {key}).toString(),
                   "DA FERRAMENTA");
       }},
      {"a posting across attached files (a receivable received into the cash book)", "Caixa.Mdb",
       [](const ProgramFolder& f, const QString& key) {
         EntryData::Account a;
         a.emission = a.due = QDate(2024, 3, 1);
         a.value = Money::fromUnits(25);
         a.history = QStringLiteral("recebido");
         a.settled = true;
         const EntryData::Included done = EntryData::include(EntryData::Ledger::Receivables, a, QDate(2024, 3, 1));
         EXPECT_EQ(scalar(f.file("recebe.Mdb"), "SELECT count(*) FROM CADA"), "1");
         // Numbered after the tool's entry, which the posting found in the book.
         EXPECT_EQ(done.cashKey.toInt(), key.toInt() + 1);
         EXPECT_EQ(Database::OpenDatabase("Caixa.Mdb").scalar("SELECT A6 FROM CADA WHERE CODIGO = ?", {done.cashKey}).toString(),
                   "recebido");
       }},
      {"a file attached to be read", "CADA.Mdb",
       [](const ProgramFolder&, const QString& key) {
         Database db = Database::OpenDatabase("Caixa.Mdb");
         db.attach("CADA.Mdb", "cli", Database::Access::ReadOnly);
         EXPECT_EQ(db.scalar("SELECT A1 FROM cli.CADA WHERE CODIGO = ?", {key}).toString(), "DA FERRAMENTA");
       }},
      {"an install over the folder", "CADA.Mdb",
       [](const ProgramFolder& f, const QString&) {
         EXPECT_EQ(QProcess::execute(QStringLiteral(CN_MKDATA), {QStringLiteral("--add-indexes"), f.path()}), 0);
       }},
  };
  int n = 900;
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.name);
    const QString path = folder.file(QString::fromLatin1(o.file));
    const QString key = QString::number(++n).rightJustified(path.endsWith("Caixa.Mdb") ? 7 : 4, '0');
    const QString row = path.endsWith("Caixa.Mdb")
                            ? QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5, A6) "
                                             "VALUES ('%1', '2024-03-01', 'Crédito', 100000, 'DA FERRAMENTA')")
                            : QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('%1', 'DA FERRAMENTA')");
    leaveInWal(path, row.arg(key).toUtf8().constData());
    o.open(folder, key);
    EXPECT_EQ(journalOf(path), "delete");
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM CADA WHERE CODIGO = '%1'").arg(key).toUtf8().constData()),
              "1");
  }
}

// The program's lists of names are kept while the file is unchanged: with
// the file back in its rollback journal every later commit, the tool's too,
// shows in the file, and the lists are read anew.
TEST(Journal, TheNameListsSeeACustomerTheToolAddsAfterLeavingTheFileInWal) {
  ProgramFolder folder;
  const QString path = folder.file("CADA.Mdb");
  {
    sqlite3* db = tool(path);
    ASSERT_EQ(text(db, "PRAGMA journal_mode = WAL"), "wal");
    sqlite3_close_v2(db);
  }
  const int before = CustomerData::count();
  EXPECT_FALSE(CustomerData::nameLists().names.contains("CLIENTE DA FERRAMENTA"));
  sqlite3* db = tool(path);  // the tool again, left open
  run(db, kToolsCustomer);
  EXPECT_EQ(CustomerData::count(), before + 1);
  EXPECT_TRUE(CustomerData::nameLists().names.contains("CLIENTE DA FERRAMENTA"));
  sqlite3_close_v2(db);
}

// Another program holding the file open in WAL, with a row of its own.
CN_OPERATOR_ACTION(keepCustomersOpenInWal) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(AppFolder::file("CADA.Mdb")).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (text(db, "PRAGMA journal_mode = WAL") != "wal") return 1;
  if (sqlite3_exec(db, kToolsCustomer, nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  Operator::say("holding");
  Operator::hear();
  sqlite3_close_v2(db);
  return 0;
}

TEST(Journal, AFileAnotherProgramKeepsOpenInWalIsRefusedUntilItIsClosed) {
  ProgramFolder folder;
  OtherOperator other("keepCustomersOpenInWal");
  other.waitFor("holding");
  try {
    Database::OpenDatabase("CADA.Mdb");
    ADD_FAILURE() << "opened a file another program keeps in WAL";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::InUse);
    EXPECT_TRUE(e.isLocked());
    EXPECT_EQ(e.message(),
              "O arquivo CADA.Mdb está aberto em outro programa, que o deixou no modo WAL: feche esse programa e tente "
              "de novo.");
  }
  try {
    Database::OpenDatabase("Caixa.Mdb").attach("CADA.Mdb", "cli", Database::Access::ReadOnly);
    ADD_FAILURE() << "attached a file another program keeps in WAL";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::InUse);
  }
  other.tell("close");
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(Database::OpenDatabase("CADA.Mdb").scalar("SELECT A1 FROM CADA WHERE CODIGO = '0901'").toString(),
            "CLIENTE DA FERRAMENTA");
  EXPECT_EQ(journalOf(folder.file("CADA.Mdb")), "delete");
}

}  // namespace
