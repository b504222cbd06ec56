/*
 * Exercises the cash book and the chart of accounts directly, without windows, against real
 * database files in a program folder that belongs to one test. Entries go in through a small
 * helper or as raw SQL, the data functions then total, correct, wipe or export them, and the
 * result is read back from the file or the print feed. Steps within a test build on one another,
 * because keys, balances and the names of wipe copies depend on what ran before. The fixed clock
 * is shared state outside the folder, so the tests that set it also take it back.
 */
#include "cashbook/CashData.h"
#include "cashbook/ChartData.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

using CashData::Entry;
using ChartData::Side;

namespace {

// An ordinary constant, not the program's clock: the two agree only in tests that also call
// Clock::setFixed.
const QDate kToday(2024, 3, 15);

// Writes one entry through CashData::add, which assigns the key. The value must be text that
// Money::parse accepts, such as "1234,56", because the result is dereferenced unchecked.
void add(const QDate& d, const QString& op, const char* value, const QString& plan = QString()) {
  Entry e;
  e.date = d;
  e.operation = op;
  e.value = *Money::parse(QString::fromUtf8(value));
  e.history = QStringLiteral("h");
  e.plan = plan;
  CashData::add(e);
}

// Opens the file by name on each call, so it sees what is stored there, wipe copies included. Both
// names go into the path and the SQL as given, so pass only plain literals.
int count(const QString& file, const QString& table) {
  return Database::OpenDatabase(file).scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// googletest builds a new fixture for each test, so each gets its own folder and the first entry
// added is 0000001. The literal keys below rely on that.
class CashBook : public ::testing::Test {
 protected:
  ProgramFolder folder;
};

TEST_F(CashBook, DayFiguresCountOnlyTheDayAndTheExactWords) {
  add(kToday.addDays(-1), CashData::kCredit, "500,00");       // yesterday: the book only
  add(kToday, CashData::kDebit, "1234,56");
  add(kToday, CashData::kCredit, "1000,00");
  // The upper-case word sets the exact match of the day and book totals apart from the looser
  // match of the search.
  add(kToday, QStringLiteral("DÉBITO"), "99,00");             // listed, counted by the day in nothing
  add(kToday.addDays(1), CashData::kDebit, "0,50");

  const CashData::Totals day = CashData::dayTotals(kToday);
  EXPECT_EQ(day.debits.format(), "1.234,56");
  EXPECT_EQ(day.credits.format(), "1.000,00");
  EXPECT_EQ(day.balance().format(), "-234,56");
  EXPECT_EQ(CashData::day(kToday).size(), 3u);
  // The next day starts from nothing; the book carries everything.
  EXPECT_TRUE(CashData::dayTotals(kToday.addDays(2)).balance().isZero());
  // 500,00 + 1.000,00 - 1.234,56 - 0,50 = 264,94; the 99,00 under DÉBITO is missing here as well.
  EXPECT_EQ(CashData::bookTotals().balance().format(), "264,94");
  // Up to today from a first day: tomorrow's debit is left out.
  EXPECT_EQ(CashData::totalsBetween(QDate(1980, 1, 1), kToday).balance().plain(), "265,44");
  // The search matches the word's beginning in any case.
  const CashData::Totals search = CashData::periodTotals(kToday, kToday);
  // 1.234,56 + 99,00: the search does take the upper-case DÉBITO, unlike dayTotals for the same
  // day.
  EXPECT_EQ(search.debits.format(), "1.333,56");
}

TEST_F(CashBook, BookBalanceFollowsEveryWriterOfTheFile) {
  add(kToday, CashData::kCredit, "100,00");
  add(kToday, CashData::kDebit, "30,00");
  EXPECT_EQ(CashData::bookTotals().balance().format(), "70,00");
  EXPECT_EQ(CashData::bookTotals().balance().format(), "70,00");  // read again, nothing changed
  // Another program's connection, changing an amount in place (the file keeps
  // its size), then adding and deleting entries.
  sqlite3* other = nullptr;
  // A raw SQLite connection bypasses CashData, so a balance remembered from the reads above would
  // be stale unless the change is noticed from the file itself.
  ASSERT_EQ(sqlite3_open(AppFolder::file(CashData::kFile).toUtf8().constData(), &other), SQLITE_OK);
  struct Step {
    const char* sql;
    const char* balance;
  };
  // The steps add up, so their order matters. A5 counts ten-thousandths: 500000 makes the debit
  // 50,00, leaving 100 - 50 = 50; the new credit of 1,00 gives 51; deleting the 100,00 gives -49;
  // turning the 1,00 into a debit takes off 2,00, giving -51.
  const Step steps[] = {
      {"UPDATE CADA SET A5 = 500000 WHERE CODIGO = '0000002'", "50,00"},
      {"INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000003', '2024-03-15', 'Crédito', 10000)", "51,00"},
      {"DELETE FROM CADA WHERE CODIGO = '0000001'", "-49,00"},
      {"UPDATE CADA SET A2 = 'Débito' WHERE CODIGO = '0000003'", "-51,00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sql);
    ASSERT_EQ(sqlite3_exec(other, s.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(CashData::bookTotals().balance().format(), s.balance);
  }
  sqlite3_close(other);
  // And this program's own writes.
  add(kToday, CashData::kCredit, "1,00");
  EXPECT_EQ(CashData::bookTotals().balance().format(), "-50,00");
  // This removes the debit of 1,00 that the other connection inserted. The entry just added took
  // 0000004, one above the highest key then in the file.
  EXPECT_TRUE(CashData::remove("0000003"));
  EXPECT_EQ(CashData::bookTotals().balance().format(), "-49,00");
}

TEST_F(CashBook, KeysFollowTheHighestAndDeletesFreeOnlyTheTop) {
  for (int i = 0; i < 3; ++i) add(kToday, CashData::kCredit, "1,00");
  Database db = Database::OpenDatabase(CashData::kFile);
  EXPECT_EQ(CashData::nextKey(db), "0000004");
  EXPECT_TRUE(CashData::remove("0000003"));
  EXPECT_FALSE(CashData::remove("0000003"));
  // The next key is the highest one left plus one, so deleting the top entry makes its number
  // available again.
  EXPECT_EQ(CashData::nextKey(db), "0000003");
}

TEST_F(CashBook, CorrectionsAreCheckedLikeANewEntry) {
  add(kToday, CashData::kCredit, "10,00");
  struct Case {
    const char* column;
    const char* text;
    bool stored;
  };
  // All cases hit the same entry in turn, and the accepted ones together form the record checked
  // below. An empty answer from correct means stored; otherwise it is the reason for refusal. The
  // word without its accent and the key column are both refused.
  const Case cases[] = {
      {"A1", "31/02/2024", false}, {"A1", "01/03/2024", true},  {"A2", "Credito", false},
      {"A2", "Débito", true},      {"A5", ",", false},          {"A5", "abc", false},
      {"A5", "1.500,25", true},    {"A6", "novo histórico", true}, {"CODIGO", "0000009", false},
  };
  for (const Case& c : cases) {
    const QString why = CashData::correct("0000001", c.column, QString::fromUtf8(c.text));
    EXPECT_EQ(why.isEmpty(), c.stored) << c.column << " " << c.text << ": " << why.toStdString();
  }
  // The period starts in January because the accepted correction moved the entry from 15 March
  // back to 1 March.
  const CashData::Stored s = CashData::period(QDate(2024, 1, 1), kToday).at(0);
  EXPECT_EQ(s.date, QDate(2024, 3, 1));
  EXPECT_EQ(s.operation, CashData::kDebit);
  EXPECT_EQ(s.value.format(), "1.500,25");
  EXPECT_EQ(CashData::correct("0000077", "A6", "x"), "O lançamento não existe mais no caixa.");
}

TEST_F(CashBook, WipesEmptyTheirFiles) {
  add(kToday, CashData::kCredit, "10,00");
  for (const char* f : {"Contas.Mdb", "recebe.Mdb"})
    Database::OpenDatabase(f).Execute("INSERT INTO CADA (CODIGO, D1) VALUES ('000001', 'Pagar')");
  CashData::wipeLedgers();
  EXPECT_EQ(count("Contas.Mdb", "CADA"), 0);
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 0);
  // The ledger wipe covers Contas and recebe only; the cash book keeps its entry until its own
  // wipe.
  EXPECT_EQ(count(CashData::kFile, "CADA"), 1);
  CashData::wipe();
  EXPECT_EQ(count(CashData::kFile, "CADA"), 0);
  // The delivered bank file is emptied, every account's entries.
  Database bank = Database::OpenDatabase("Ban.Mdb");
  bank.Execute("INSERT INTO BAN (Codigo, E1, D2, D5) VALUES ('0000001', 'MOVIMENTO', 'Débito', 10000)");
  bank.Execute("INSERT INTO BAN (Codigo, E1, D2, D5) VALUES ('0000002', 'COBRANCA', 'Crédito', 20000)");
  // The variable lives until the end of the test, so without this call the connection would still
  // be open while the file is wiped and then removed.
  bank.Close();
  CashData::wipeBank();
  EXPECT_EQ(count("Ban.Mdb", "BAN"), 0);
  // No bank file in the folder: the wipe says so instead of doing nothing.
  folder.remove("Ban.Mdb");
  EXPECT_THROW(CashData::wipeBank(), DbError);
}

TEST_F(CashBook, PeriodFeedTakesWhatTheOptionAdmits) {
  add(kToday, CashData::kDebit, "50,00", ">01-LUZ");
  add(kToday, CashData::kCredit, "150,50", ">02-FRETES");
  add(kToday.addDays(10), CashData::kCredit, "7,00");
  using O = CashData::PeriodOption;
  struct Case {
    O option;
    QString plan;
    QStringList letters;
  };
  // L carries D or C for the first three options, but the plan text itself for ByPlan. The 7,00
  // dated ten days later must appear in none of them, since the period is the single day.
  const Case cases[] = {{O::Complete, {}, {"D", "C"}},
                        {O::DebitsOnly, {}, {"D"}},
                        {O::CreditsOnly, {}, {"C"}},
                        {O::ByPlan, ">02-FRETES", {">02-FRETES"}}};
  // Comparing the whole column also shows that a fill replaces the previous one: after Complete
  // wrote two rows, DebitsOnly must leave just one.
  for (const Case& c : cases) {
    CashData::fillPeriodPrint(kToday, kToday, c.option, c.plan, "15/03/2024", "15/03/2024", "100,5");
    Database feed = Feeds::read(CashData::kPeriodPrintFeed);
    EXPECT_EQ(feed.OpenRecordset("SELECT L FROM Rela2 ORDER BY rowid").column("L"), c.letters);
  }
  // A period that ends before it starts copies nothing.
  CashData::fillPeriodPrint(kToday, kToday.addDays(-1), O::Complete, {}, "", "", "0");
  // The ByPlan run left one row in the feed, so zero here means the feed is emptied even when
  // nothing is copied.
  EXPECT_EQ(Feeds::read(CashData::kPeriodPrintFeed).scalar("SELECT count(*) FROM Rela2").toInt(), 0);
}

// Each wipe leaves beside its file a whole copy of it as it was, readable
// with its rows; a second wipe within the minute keeps the first's copy.
TEST_F(CashBook, WipesKeepADatedCopyOfWhatTheyEmpty) {
  // Copy names carry the date and the minute, so the exact names expected below need a clock that
  // stands still.
  Clock::setFixed(QDateTime(kToday, QTime(10, 30)));
  add(kToday, CashData::kCredit, "10,00");
  add(kToday, CashData::kDebit, "4,00");
  for (const char* f : {"Contas.Mdb", "recebe.Mdb"})
    Database::OpenDatabase(f).Execute("INSERT INTO CADA (CODIGO, D1) VALUES ('000001', 'Pagar')");
  Database::OpenDatabase("Ban.Mdb").Execute(
      "INSERT INTO BAN (Codigo, E1, D2, D5) VALUES ('0000001', 'MOVIMENTO', 'Débito', 10000)");

  EXPECT_EQ(CashData::wipe(), "Caixa antes de zerar 15.03.2024 10.30.Mdb");
  EXPECT_EQ(CashData::wipeLedgers(),
            QStringList({"Contas antes de zerar 15.03.2024 10.30.Mdb", "recebe antes de zerar 15.03.2024 10.30.Mdb"}));
  EXPECT_EQ(CashData::wipeBank(), "Ban antes de zerar 15.03.2024 10.30.Mdb");
  EXPECT_EQ(count(CashData::kFile, "CADA"), 0);
  EXPECT_EQ(count("Ban.Mdb", "BAN"), 0);
  EXPECT_EQ(count("Caixa antes de zerar 15.03.2024 10.30.Mdb", "CADA"), 2);
  EXPECT_EQ(count("Contas antes de zerar 15.03.2024 10.30.Mdb", "CADA"), 1);
  EXPECT_EQ(count("recebe antes de zerar 15.03.2024 10.30.Mdb", "CADA"), 1);
  EXPECT_EQ(count("Ban antes de zerar 15.03.2024 10.30.Mdb", "BAN"), 1);

  // The same minute gives the same name, so a number is appended. This copy has no rows because
  // the book was already empty, while the first still holds the two entries.
  EXPECT_EQ(CashData::wipe(), "Caixa antes de zerar 15.03.2024 10.30 (2).Mdb");
  EXPECT_EQ(count("Caixa antes de zerar 15.03.2024 10.30.Mdb", "CADA"), 2);
  EXPECT_EQ(count("Caixa antes de zerar 15.03.2024 10.30 (2).Mdb", "CADA"), 0);
  // The fixed time is not part of the fixture, so leaving it set would carry it into later tests.
  Clock::setFixed(QDateTime());
}

// A copy that cannot be written (here its journal's place is taken by a
// folder) stops the wipe before anything is deleted.
TEST_F(CashBook, AWipeWhoseCopyFailsDeletesNothing) {
  Clock::setFixed(QDateTime(kToday, QTime(10, 30)));
  add(kToday, CashData::kCredit, "10,00");
  for (const char* f : {"Contas.Mdb", "recebe.Mdb"})
    Database::OpenDatabase(f).Execute("INSERT INTO CADA (CODIGO, D1) VALUES ('000001', 'Pagar')");
  // SQLite puts a rollback journal beside its database under the same name plus "-journal". Contas
  // is left unblocked on purpose of the case below, where one ledger can be copied and the other
  // cannot.
  for (const char* blocked : {"Caixa", "recebe"})
    ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromLatin1(blocked) + " antes de zerar 15.03.2024 10.30.Mdb-journal"));

  // Written out instead of EXPECT_THROW because the reason carried by the exception is checked
  // too; it must name the file whose copy failed.
  try {
    CashData::wipe();
    ADD_FAILURE() << "wiped without its copy";
  } catch (const CashData::CopyRefused& e) {
    EXPECT_TRUE(e.why.contains("Caixa.Mdb")) << e.why.toStdString();
  }
  EXPECT_EQ(count(CashData::kFile, "CADA"), 1);
  // The ledgers go both or neither: the second file's copy failing keeps both.
  EXPECT_THROW(CashData::wipeLedgers(), CashData::CopyRefused);
  EXPECT_EQ(count("Contas.Mdb", "CADA"), 1);
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 1);
  // Nothing blocked the Contas copy, so its absence shows that a refused wipe leaves no copy
  // behind for the ledger that could have been copied.
  EXPECT_FALSE(QFileInfo::exists(folder.file("Contas antes de zerar 15.03.2024 10.30.Mdb")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Caixa antes de zerar 15.03.2024 10.30.Mdb")));
  Clock::setFixed(QDateTime());
}

// The print feeds leave the amount column of the other side empty.
TEST_F(CashBook, PrintFeedsLeaveTheOtherSidesAmountNull) {
  add(kToday, CashData::kDebit, "50,00");
  add(kToday, CashData::kCredit, "150,50");
  // typeof tells a missing amount from a stored zero: a 0 in the unused column would read
  // "integer" and fail. Both feeds have these columns, so one query serves for the two.
  const QString sides = "SELECT L || ':' || typeof(DE) || ':' || typeof(CR) AS S FROM Rela2 ORDER BY rowid";
  const QStringList expected = {"D:integer:null", "C:null:integer"};
  CashData::fillDayPrint(kToday, "100,50", "EMPRESA");
  EXPECT_EQ(Feeds::read(CashData::kDayPrintFeed).OpenRecordset(sides).column("S"), expected);
  CashData::fillPeriodPrint(kToday, kToday, CashData::PeriodOption::Complete, {}, "", "", "100,50");
  EXPECT_EQ(Feeds::read(CashData::kPeriodPrintFeed).OpenRecordset(sides).column("S"), expected);
}

TEST(ChartCodes, TypedCodesArePaddedAndOnlyTwoDigitsCount) {
  // Only a single digit gains a leading zero; other text comes back unchanged, so padding does not
  // validate. The check below in turn refuses a bare "5", so a typed code has to be padded before
  // it is checked.
  const std::pair<const char*, const char*> pads[] = {{"5", "05"}, {"07", "07"}, {"ab", "ab"}, {"", ""}};
  for (auto [typed, padded] : pads) EXPECT_EQ(ChartData::padCode(typed), padded) << typed;
  const std::pair<const char*, bool> codes[] = {{"01", true}, {"99", true}, {"00", false}, {"5", false},
                                                {"100", false}, {"ab", false}, {"", false}};
  for (auto [code, ok] : codes) EXPECT_EQ(ChartData::isGroupCode(code), ok) << code;
  EXPECT_EQ(ChartData::itemText("05", "COMBUSTÍVEL"), ">05-COMBUSTÍVEL");
}

TEST_F(CashBook, GroupsAreReplacedByCodeAndRefusedWithoutOne) {
  EXPECT_EQ(ChartData::nextCode(Side::Revenue), "01");
  ChartData::saveGroup(Side::Revenue, "09", "FRETES");
  ChartData::saveGroup(Side::Revenue, "09", "FRETES E CARGAS");
  EXPECT_EQ(ChartData::groups(Side::Revenue).size(), 1u);
  EXPECT_EQ(ChartData::groupName(Side::Revenue, "09"), "FRETES E CARGAS");
  // One above the highest code, not the first gap: 01 to 08 are free here, yet 10 is proposed.
  EXPECT_EQ(ChartData::nextCode(Side::Revenue), "10");
  EXPECT_THROW(ChartData::saveGroup(Side::Revenue, "ab", "X"), DbError);
  EXPECT_THROW(ChartData::saveGroup(Side::Revenue, "", "X"), DbError);
  EXPECT_EQ(ChartData::groups(Side::Revenue).size(), 1u);
  ChartData::saveGroup(Side::Revenue, "99", "ÚLTIMO");
  // With 99 taken there is no higher two-digit code, so the answer is empty although lower ones
  // are free.
  EXPECT_EQ(ChartData::nextCode(Side::Revenue), std::nullopt);
}

TEST_F(CashBook, SubGroupsDeleteWithinTheirGroupAndListUnderHeadings) {
  // The same item name goes into two groups, and group 01 is entered around group 02, so the
  // checks below show both the separation and the regrouping.
  ChartData::addSubGroup(Side::Expense, {"01", "VEÍCULOS", "PEÇAS", Money::fromUnits(1500)});
  ChartData::addSubGroup(Side::Expense, {"02", "ESCRITÓRIO", "PEÇAS", Money()});
  ChartData::addSubGroup(Side::Expense, {"01", "VEÍCULOS", "PNEUS", Money()});
  EXPECT_EQ(ChartData::itemsOf(Side::Expense, "01"), QStringList({">01-PEÇAS", ">01-PNEUS"}));
  std::vector<ChartData::ChartLine> lines = ChartData::chart(Side::Expense);
  QStringList shown;
  for (const auto& l : lines) shown << l.text + "|" + l.limit;
  // Each group gets one heading with an empty limit, followed by its items. An item without a
  // limit shows 0,00, which keeps it distinct from a heading.
  EXPECT_EQ(shown, QStringList({">>VEÍCULOS|", ">01-PEÇAS|1.500,00", ">01-PNEUS|0,00", ">>ESCRITÓRIO|", ">02-PEÇAS|0,00"}));
  lines = ChartData::chart(Side::Expense, true);
  EXPECT_EQ(lines.front().text, ">>ESCRITÓRIO");
  // The code inside the item text confines the deletion: one row goes, and the PEÇAS of group 02
  // stays.
  EXPECT_EQ(ChartData::removeItem(Side::Expense, ">01-PEÇAS"), 1);
  EXPECT_EQ(ChartData::itemsOf(Side::Expense, "02"), QStringList({">02-PEÇAS"}));
  // The cash list has items without headings and ends with a counter-sales entry that was never
  // added to the chart here.
  EXPECT_EQ(ChartData::cashItems(), QStringList({">01-PNEUS", ">02-PEÇAS", "Vendas-Balcão."}));
}

}  // namespace
