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

// The totals of rows as a list shows them: each amount as its grid shows
// it, added up word for word.
CashData::Totals listed(const std::vector<CashData::Stored>& rows) {
  CashData::Totals t;
  for (const CashData::Stored& s : rows) {
    const Money shown = Money::parse(CashData::gridAmount(s.value)).value_or(Money());
    if (s.operation == CashData::kCredit) t.credits += shown;
    if (s.operation == CashData::kDebit) t.debits += shown;
  }
  return t;
}

// A book holding amounts in each form the engine keeps, as an import or
// another tool may leave them beside the program's own.
const char* const kEveryForm =
    "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES "
    "('0000002', '2024-03-15', 'Crédito', 1.5), "
    "('0000003', '2024-03-15', 'Débito', '1.234,56'), "
    "('0000004', '2024-03-15', 'Crédito', '12,50'), "
    "('0000005', '2024-03-15', 'Débito', 100050), "
    "('0000006', '2024-03-15', 'Crédito', 'abc'), "
    "('0000007', '2024-03-15', 'Crédito', x'3132'), "
    "('0000008', '2024-03-15', 'Débito', '10,00499'), "
    "('0000009', '2024-03-15', 'Crédito', NULL)";

TEST_F(BookTotals, EveryTotalEqualsItsRowsWhateverFormTheirAmountsAreStoredIn) {
  add(CashData::kCredit, "100,00");
  exec(kEveryForm);
  const std::vector<CashData::Stored> rows = CashData::day(kToday);
  ASSERT_EQ(rows.size(), 9u);
  const std::string want = "114,00 / 1.254,57";  // 100 + 1,50 + 12,50; 1.234,56 + 10,01 + 10,00
  EXPECT_EQ(text(listed(rows)), want);
  EXPECT_EQ(text(CashData::dayTotals(kToday)), want);
  EXPECT_EQ(text(CashData::totalsBetween(kToday, kToday)), want);
  EXPECT_EQ(text(CashData::periodTotals(kToday, kToday)), want);
  EXPECT_EQ(text(listed(CashData::period(kToday, kToday))), want);
  EXPECT_EQ(text(CashData::bookTotals()), want);
  // The texts left the kept totals marked as not kept; added up again (the
  // repair) they are kept, texts counted, and so in a file that keeps none.
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT typeof(CR) || ' ' || typeof(DE) FROM CADA_TOTAIS"))
                .toString(),
            QStringLiteral("real real"));
  CashData::recountTotals(Database::OpenDatabase(CashData::kFile));
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT CR || ' ' || DE FROM CADA_TOTAIS"))
                .toString(),
            QStringLiteral("1140000 12545700"));
  EXPECT_EQ(text(CashData::bookTotals()), want);
  exec(kOld);
  EXPECT_EQ(text(CashData::bookTotals()), want);
}

// Reals of reais adding up to a whole number are kept as the count of
// ten-thousandths they make, never as the whole number itself (which the
// engine would store as 12, that is 0,0012).
TEST_F(BookTotals, RealsThatAddUpToAWholeNumberKeepTheirAmount) {
  exec("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2024-03-15', 'Crédito', 10.5), "
       "('0000002', '2024-03-15', 'Crédito', 1.5)");
  EXPECT_EQ(text(CashData::bookTotals()), "12,00 / 0,00");
  CashData::recountTotals(Database::OpenDatabase(CashData::kFile));
  EXPECT_EQ(text(CashData::bookTotals()), "12,00 / 0,00");
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT typeof(CR) || ' ' || CR FROM CADA_TOTAIS WHERE ID = 1"))
                .toString(),
            QStringLiteral("integer 120000"));
}

// Totals past what an amount holds are an error the windows tell, whatever
// stored them and however the file keeps its totals; the book itself reads.
TEST_F(BookTotals, ATotalPastAnAmountIsAnErrorNeverAWrappedFigure) {
  for (int i = 1; i <= 12; ++i)
    exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('%1', '2024-03-15', 'Crédito', 999999999999999900)")
             .arg(i, 7, 10, QLatin1Char('0'))
             .toUtf8()
             .constData());
  EXPECT_THROW(CashData::bookTotals(), Money::Overflow);
  EXPECT_THROW(CashData::dayTotals(kToday), Money::Overflow);
  EXPECT_THROW(CashData::periodTotals(kToday, kToday), Money::Overflow);
  EXPECT_EQ(CashData::day(kToday).size(), 12u);
  CashData::recountTotals(Database::OpenDatabase(CashData::kFile));
  EXPECT_THROW(CashData::bookTotals(), Money::Overflow);
  exec(kOld);
  EXPECT_THROW(CashData::bookTotals(), Money::Overflow);
  // Back within an amount: the totals read again.
  exec("DELETE FROM CADA WHERE CODIGO <> '0000001'");
  EXPECT_EQ(text(CashData::bookTotals()), "99.999.999.999.999,99 / 0,00");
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

// Triggers of an older program, which added each amount as it stood.
const char* const kOlderTriggers =
    "DROP TRIGGER CADA_TOTAIS_insert; DROP TRIGGER CADA_TOTAIS_delete; DROP TRIGGER CADA_TOTAIS_update; "
    "CREATE TRIGGER CADA_TOTAIS_insert AFTER INSERT ON CADA WHEN NEW.A2 COLLATE BINARY IN ('Crédito', 'Débito') "
    "BEGIN UPDATE CADA_TOTAIS SET CR = CR + CASE WHEN NEW.A2 = 'Crédito' COLLATE BINARY THEN ifnull(NEW.A5, 0) ELSE 0 END, "
    "DE = DE + CASE WHEN NEW.A2 = 'Débito' COLLATE BINARY THEN ifnull(NEW.A5, 0) ELSE 0 END WHERE ID = 1; END; "
    "CREATE TRIGGER CADA_TOTAIS_delete AFTER DELETE ON CADA WHEN OLD.A2 COLLATE BINARY IN ('Crédito', 'Débito') "
    "BEGIN UPDATE CADA_TOTAIS SET CR = CR - CASE WHEN OLD.A2 = 'Crédito' COLLATE BINARY THEN ifnull(OLD.A5, 0) ELSE 0 END, "
    "DE = DE - CASE WHEN OLD.A2 = 'Débito' COLLATE BINARY THEN ifnull(OLD.A5, 0) ELSE 0 END WHERE ID = 1; END; "
    "CREATE TRIGGER CADA_TOTAIS_update AFTER UPDATE OF A2, A5 ON CADA BEGIN SELECT 1; END;";

TEST_F(OlderFolder, InstallRenewsOlderTriggersAndAddsTheTotalsUpAgain) {
  exec(kOlderTriggers);
  // Amounts with a fraction of a cent, as an older program stored them.
  for (const char* key : {"0000001", "0000002", "0000003"})
    exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('%1', '2024-03-15', 'Crédito', 100050)")
             .arg(QString::fromLatin1(key))
             .toUtf8()
             .constData());
  // The older triggers kept 30,015; the book lists 10,01 three times.
  EXPECT_EQ(text(CashData::bookTotals()), "30,03 / 0,00");
  const QString before = rows();
  EXPECT_TRUE(install().contains(QLatin1String("Caixa.Mdb")));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT CR || '/' || DE FROM CADA_TOTAIS WHERE ID = 1"))
                .toString(),
            QStringLiteral("300300/0"));
  // The delivered triggers keep them from now on.
  exec("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000004', '2024-03-15', 'Débito', 12.5)");
  EXPECT_EQ(text(CashData::bookTotals()), "30,03 / 12,50");
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT CR || '/' || DE FROM CADA_TOTAIS WHERE ID = 1"))
                .toString(),
            QStringLiteral("300300/125000"));
  EXPECT_FALSE(install().contains(QLatin1String("Caixa.Mdb")));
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
