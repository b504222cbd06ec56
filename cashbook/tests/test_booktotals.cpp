// The book's balance as the file keeps it: every writer, of this program or
// another, through the file itself or attached to another, moves the kept
// totals in its own transaction; a file laid out before them is summed, and
// an install over an older folder adds them with the sums of its rows.
#include "cashbook/CashData.h"
#include "shell/data/AppFolder.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

namespace {

const QDate kToday(2024, 3, 15);

CashData::Entry entry(const QString& op, const char* value) {
  CashData::Entry e;
  e.date = kToday;
  e.operation = op;
  e.value = *Money::parse(QString::fromUtf8(value));
  e.history = QStringLiteral("h");
  return e;
}

void add(const QString& op, const char* value) { CashData::add(entry(op, value)); }

// The totals as the book adds up, word for word.
CashData::Totals summed() {
  Database db = Database::OpenDatabase(CashData::kFile);
  const QString sql = QStringLiteral("SELECT coalesce(sum(A5), 0) FROM CADA WHERE A2 = ? COLLATE BINARY");
  CashData::Totals t;
  t.credits = db.OpenRecordset(sql, {CashData::kCredit})[0].money();
  t.debits = db.OpenRecordset(sql, {CashData::kDebit})[0].money();
  return t;
}

void exec(const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(AppFolder::file(CashData::kFile).toUtf8().constData(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

bool hasTotals() {
  return Database::OpenDatabase(CashData::kFile)
             .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'CADA_TOTAIS'"))
             .toInt() > 0;
}

// The cash book as an install from before the kept totals left it.
const char* const kOld =
    "DROP TRIGGER CADA_TOTAIS_insert; DROP TRIGGER CADA_TOTAIS_delete; DROP TRIGGER CADA_TOTAIS_update; "
    "DROP TABLE CADA_TOTAIS;";

std::string text(const CashData::Totals& t) {
  return (t.credits.format() + QStringLiteral(" / ") + t.debits.format()).toStdString();
}

class BookTotals : public ::testing::Test {
 protected:
  ProgramFolder folder;
};

TEST_F(BookTotals, EveryWriteMovesThemWordForWord) {
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* totals;  // credits / debits
  };
  const Step steps[] = {
      {"a credit", [] { add(CashData::kCredit, "100,00"); }, "100,00 / 0,00"},
      {"a debit", [] { add(CashData::kDebit, "30,25"); }, "100,00 / 30,25"},
      {"words that are not the words",
       [] {
         for (const char* w : {"crédito", "CRÉDITO", "Credito", "Débito ", "débito", ""})
           add(QString::fromUtf8(w), "7,00");  // 0000003 .. 0000008
       },
       "100,00 / 30,25"},
      {"an entry without an amount", [] { exec("INSERT INTO CADA (CODIGO, A2) VALUES ('0000009', 'Crédito')"); },
       "100,00 / 30,25"},
      {"an amount corrected", [] { EXPECT_EQ(CashData::correct("0000002", "A5", "45,50"), ""); }, "100,00 / 45,50"},
      {"an operation corrected", [] { EXPECT_EQ(CashData::correct("0000001", "A2", "Débito"), ""); },
       "0,00 / 145,50"},
      {"another word made the word", [] { exec("UPDATE CADA SET A2 = 'Crédito' WHERE CODIGO = '0000003'"); },
       "7,00 / 145,50"},
      {"the word made another", [] { exec("UPDATE CADA SET A2 = 'DÉBITO' WHERE CODIGO = '0000002'"); },
       "7,00 / 100,00"},
      {"both at once", [] { exec("UPDATE CADA SET A2 = 'Débito', A5 = 20000 WHERE CODIGO = '0000003'"); },
       "0,00 / 102,00"},
      {"another column", [] { exec("UPDATE CADA SET A6 = 'x', A1 = '2024-01-01'"); }, "0,00 / 102,00"},
      {"an entry deleted", [] { EXPECT_TRUE(CashData::remove("0000001")); }, "0,00 / 2,00"},
      {"the settlement's entry, through the cash book attached to another file",
       [] {
         Database db = Database::OpenDatabase(QStringLiteral("Contas.Mdb"));
         db.attach(CashData::kFile, QStringLiteral("cx"));
         Transaction t(db);
         CashData::add(db, entry(CashData::kCredit, "12,34"), QStringLiteral("cx"));
         t.commit();
       },
       "12,34 / 2,00"},
      {"the same, rolled back",
       [] {
         Database db = Database::OpenDatabase(QStringLiteral("Contas.Mdb"));
         db.attach(CashData::kFile, QStringLiteral("cx"));
         Transaction t(db);
         CashData::add(db, entry(CashData::kDebit, "99,00"), QStringLiteral("cx"));
       },
       "12,34 / 2,00"},
      {"the wipe", [] { CashData::wipe(); }, "0,00 / 0,00"},
      {"a credit after the wipe", [] { add(CashData::kCredit, "0,01"); }, "0,01 / 0,00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    EXPECT_EQ(text(CashData::bookTotals()), s.totals);
    EXPECT_EQ(text(CashData::bookTotals()), text(summed()));
  }
  // The contents of the kept row itself: the file's, whoever reads it.
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT CR || '/' || DE FROM CADA_TOTAIS WHERE ID = 1"))
                .toString(),
            QStringLiteral("100/0"));
}

TEST_F(BookTotals, AFileFromBeforeIsSummedAndGetsNoTable) {
  exec(kOld);
  add(CashData::kCredit, "100,00");
  add(CashData::kDebit, "0,01");
  add(QStringLiteral("crédito"), "5,00");
  EXPECT_EQ(text(CashData::bookTotals()), "100,00 / 0,01");
  add(CashData::kDebit, "1,00");
  EXPECT_EQ(text(CashData::bookTotals()), "100,00 / 1,01");
  CashData::wipe();
  EXPECT_EQ(text(CashData::bookTotals()), "0,00 / 0,00");
  EXPECT_FALSE(hasTotals());
}

TEST_F(BookTotals, AnAmountBeyondTenThousandthsIsSummedAsBefore) {
  add(CashData::kCredit, "100,00");
  exec("INSERT INTO CADA (CODIGO, A2, A5) VALUES ('0000002', 'Crédito', 2.5)");
  EXPECT_EQ(text(CashData::bookTotals()), text(summed()));
  exec("DELETE FROM CADA WHERE CODIGO = '0000002'");
  EXPECT_EQ(text(CashData::bookTotals()), text(summed()));
}

// The install over an older program folder (what `cmake --install` runs).
class OlderFolder : public BookTotals {
 protected:
  QString install() {
    QProcess p;
    p.start(QStringLiteral(CN_MKDATA), {QStringLiteral("--add-indexes"), folder.path()});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  }
  QString rows() {
    return Database::OpenDatabase(CashData::kFile)
        .scalar(QStringLiteral("SELECT group_concat(CODIGO || A2 || ifnull(A5, '-'), ',') FROM CADA"))
        .toString();
  }
};

TEST_F(OlderFolder, InstallAddsTheTotalsWithTheSumsOfTheBook) {
  exec(kOld);
  add(CashData::kCredit, "1.500,00");
  add(CashData::kDebit, "250,75");
  add(QStringLiteral("Credito"), "9,00");
  exec("INSERT INTO CADA (CODIGO, A2) VALUES ('0000004', 'Débito')");
  const QString before = rows();
  EXPECT_TRUE(install().contains(QLatin1String("Caixa.Mdb")));
  ASSERT_TRUE(hasTotals());
  EXPECT_EQ(text(CashData::bookTotals()), "1.500,00 / 250,75");
  EXPECT_EQ(rows(), before);
  // The triggers came with the table.
  add(CashData::kDebit, "0,25");
  EXPECT_TRUE(CashData::remove("0000001"));
  EXPECT_EQ(text(CashData::bookTotals()), "0,00 / 251,00");
  // Installed again: nothing more to add, nothing counted twice.
  EXPECT_FALSE(install().contains(QLatin1String("Caixa.Mdb")));
  EXPECT_EQ(text(CashData::bookTotals()), "0,00 / 251,00");
  EXPECT_EQ(text(CashData::bookTotals()), text(summed()));
}

TEST_F(OlderFolder, AFileThatCannotTakeThemStaysAsItWas) {
  // A book of another shape: the starting sums cannot be read, so the
  // table made before them is not left behind either.
  exec(kOld);
  exec("DROP TABLE CADA; CREATE TABLE CADA (CODIGO TEXT, A2 TEXT); INSERT INTO CADA VALUES ('0000001', 'Crédito')");
  install();
  EXPECT_FALSE(hasTotals());
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"))
                .toInt(),
            0);
}

}  // namespace
