// The reads behind new keys, the relaunch, the spending limit, the totals
// by chart item, the settled search and the purge reach the ledgers and the
// cash book through their indexes: a collation or an expression that no
// longer matches an index quietly turns a keyed read into a walk of every
// row.
#include "accounts/EntryData.h"
#include "accounts/LedgerData.h"
#include "cashbook/CashData.h"
#include "fleet/FleetData.h"
#include "settled/SettledData.h"
#include "settlement/SettlementData.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/QueryPlans.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

namespace {

// The tables in which a walk counts as a failure, each written as file, slash, table. All three
// files name their table CADA, so the file part tells them apart.
const QStringList kBig = {LedgerData::kPayables + QStringLiteral("/CADA"),
                          LedgerData::kReceivables + QStringLiteral("/CADA"), CashData::kFile + QStringLiteral("/CADA")};

// One case of the plan test: run makes the data call whose statements are captured, and index must
// turn up in at least one of their plans.
struct Action {
  const char* name;
  std::function<void()> run;
  const char* index;             // the index the reads go through
  bool readsIndexWhole = false;  // every row of the period, from the index alone
};

// gtest finds this by the type of its argument and prints the case's name on a failure, instead of
// the bytes of the struct.
void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

class LedgerPlanTest : public ::testing::TestWithParam<Action> {
 protected:
  void SetUp() override {
    for (const QString& file : {LedgerData::kPayables, LedgerData::kReceivables}) {
      Database db = folder.open(file);
      // D3 lies in February 2024, so these rows fall inside the February period used below; the
      // case of the next page needs two of them there. The cash book gets no rows here.
      for (const char* k : {"000001", "000002", "10"})
        db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D8, BX) "
                                  "VALUES (?, 'Pagar', '2024-01-05', '2024-02-05', 1, 1000000, '>07-ITEM 7', 'A')"),
                   {k});
    }
  }
  ProgramFolder folder;
};

// Two checks work together. The first asks that the named index appears somewhere among the plans;
// the second asks that no statement walks a big table. The first alone would pass an action whose
// one read uses the index while another goes through every row.
TEST_P(LedgerPlanTest, ReadsByItsIndexNeverWalksALedger) {
  const Action& a = GetParam();
  const auto statements = QueryPlans::capture(a.run);
  // With nothing captured there would be no walks to find, so the case stops here with a plain
  // reason.
  ASSERT_FALSE(statements.empty()) << "the action ran no statement";
  QStringList plans;
  for (const auto& s : statements) plans << s.sql + QStringLiteral(": ") + s.plan.join(QStringLiteral("; "));
  EXPECT_TRUE(plans.join(QLatin1Char('\n')).contains(QLatin1String(a.index))) << qPrintable(plans.join(QLatin1Char('\n')));
  // With an empty list even a read of a whole index counts as a walk; only the cases marked
  // readsIndexWhole have their own index let through.
  const QStringList walks = QueryPlans::walks(statements, kBig, a.readsIndexWhole ? QStringList{a.index} : QStringList{});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

// The cash book numbers its entries through CashData and both ledgers through LedgerData, so the
// file decides which is called. The file is opened in here, inside the captured action.
QString nextKeyOf(const QString& file) {
  Database db = Database::OpenDatabase(file);
  return file == CashData::kFile ? CashData::nextKey(db) : LedgerData::nextKey(db);
}

using SettledData::Ledger;
// One month and ten whole years: the totals by item are expected to go through CADA_D3 for the
// short period and through all of CADA_D8_D3 for the long one.
const QDate kMarch(2024, 3, 1), kEndOfMarch(2024, 3, 31), kFirstYear(2016, 1, 1), kLastDay(2025, 12, 31);
// 2024 is a leap year, so the month ends on the 29th.
const QDate kFebruary(2024, 2, 1), kEndOfFebruary(2024, 2, 29);

const Action kActions[] = {
    {"PayablesNewKey", [] { nextKeyOf(LedgerData::kPayables); }, "CADA_keyorder"},
    {"ReceivablesNewKey", [] { nextKeyOf(LedgerData::kReceivables); }, "CADA_keyorder"},
    {"CashBookNewKey", [] { nextKeyOf(CashData::kFile); }, "CADA_keyorder"},
    {"CashBookBalance", [] { CashData::bookTotals(); }, "CADA_TOTAIS"},
    // A trip line taken out: was it booked in the cash book?
    {"FleetLineBookedInCash",
     [] {
       // The fixture stores no such entry; the case looks at how the lookup reaches the cash book,
       // not at its answer.
       FleetData::bookedInCash(FleetData::Side::Expense, QStringLiteral("000002"),
                               {QDate(2024, 1, 10), QStringLiteral("DIESEL"), QStringLiteral(">05-COMBUSTÍVEL"),
                                Money::fromUnits(10)});
     },
     "CADA_A2"},
    {"PayablesRelaunch", [] { EntryData::relaunch(EntryData::Ledger::Payables); }, "CADA_keyorder"},
    {"ReceivablesRelaunch", [] { EntryData::relaunch(EntryData::Ledger::Receivables); }, "CADA_keyorder"},
    {"SpendingLimitOfAnItem", [] { EntryData::limitOf(QStringLiteral(">07-ITEM 7")); }, "CADA_D8_BX"},
    {"PayablesTotalsByItemOfAMonth", [] { SettledData::planTotals(Ledger::Payables, false, kMarch, kEndOfMarch); },
     "CADA_D3"},
    {"ReceivablesTotalsByItemOfAMonth",
     [] { SettledData::planTotals(Ledger::Receivables, false, kMarch, kEndOfMarch); }, "CADA_D3"},
    {"PayablesTotalsByItemOfTenYears", [] { SettledData::planTotals(Ledger::Payables, false, kFirstYear, kLastDay); },
     "CADA_D8_D3", true},
    {"ReceivablesTotalsByItemOfTenYears",
     [] { SettledData::planTotals(Ledger::Receivables, false, kFirstYear, kLastDay); }, "CADA_D8_D3", true},
    {"SettledSearchFirstPage",
     [] { SettledData::Pages(Ledger::Payables, kFebruary, kEndOfFebruary, SettledData::Order::Due).fetch(200); },
     "CADA_D3"},
    {"SettledSearchNextPage",
     [] {
       // Settles two of the three rows so that the search has something to page through. This runs
       // inside the captured action as well, and picks its rows by CODIGO, the key.
       Database::OpenDatabase(LedgerData::kReceivables)
           .Execute(QStringLiteral("UPDATE CADA SET BX = 'F', D1 = 'Receber' WHERE CODIGO IN ('000001', '000002')"));
       SettledData::Pages p(Ledger::Receivables, kFebruary, kEndOfFebruary, SettledData::Order::Due);
       // Pages of one row: the first call takes one of the two settled rows, and the second has to
       // go on from there. Both rows have the same D3, so the next page starts between two equal
       // dates.
       p.fetch(1);
       p.fetch(1);
     },
     "CADA_D3"},
    {"SettledSearchTotals", [] { SettledData::settledTotals(Ledger::Payables, kFebruary, kEndOfFebruary); },
     "CADA_D3"},
    // An account found by the number typed in another window, and the open
    // accounts of a document's number.
    {"PayablesAccountByNumber", [] { EntryData::load(EntryData::Ledger::Payables, QStringLiteral("000002")); },
     "sqlite_autoindex_CADA_1"},
    {"ReceivablesAccountByNumber", [] { EntryData::load(EntryData::Ledger::Receivables, QStringLiteral("000002")); },
     "sqlite_autoindex_CADA_1"},
    {"SettlementAccountByNumber",
     [] { SettlementData::account(SettlementData::Ledger::Receivables, QStringLiteral("000002")); },
     "sqlite_autoindex_CADA_1"},
    {"OpenAccountsOfADocument", [] { SettlementData::byDocument(SettlementData::Ledger::Payables, QStringLiteral("1")); },
     "CADA_D4"},
    {"SettledPurgeOfAMonth",
     [] {
       // This really purges, but gtest builds a new fixture for each case, so the other cases keep
       // their rows. Taking entry 1 needs purgeChoices to return at least two.
       SettledData::purge(Ledger::Payables, SettledData::purgeChoices(Ledger::Payables)[1], kFebruary, kEndOfFebruary);
     },
     "CADA_D3"},
};

// gtest takes only letters, digits and underscores in these names and wants each one once, so a
// new entry in kActions needs a name that keeps to that.
INSTANTIATE_TEST_SUITE_P(Actions, LedgerPlanTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

// A whole index read is let through only for the index named, only from the
// index alone, and only when nothing is sorted apart.
TEST(QueryPlans, LetsThroughAWholeReadOfTheNamedCoveringIndexAlone) {
  ProgramFolder folder;
  // Runs one query on the payables and returns the walks found in it; whole lists the indexes that
  // may be read from end to end.
  auto walksOf = [](const QString& sql, const QStringList& whole) {
    return QueryPlans::walks(
        [&] {
          Database db = Database::OpenDatabase(LedgerData::kPayables);
          db.OpenRecordset(sql);
        },
        kBig, whole);
  };
  // The plus sign before D3 keeps SQLite from using an index for that condition, so the rows are
  // read in the order of D8. COLLATE BINARY asks for the order that CADA_D8_D3 is kept in, so the
  // groups come out without a sort.
  const QString grouped = QStringLiteral("SELECT D8, sum(D5) FROM CADA WHERE +D3 > '' GROUP BY D8 COLLATE BINARY");
  EXPECT_TRUE(walksOf(grouped, {QStringLiteral("CADA_D8_D3")}).isEmpty());
  // The same query and plan, but with no index let through: the whole read is now reported.
  EXPECT_EQ(walksOf(grouped, {}).size(), 1);
  // The name must match in full: letting CADA_D8 through does not cover CADA_D8_D3, although one
  // begins with the other.
  EXPECT_EQ(walksOf(grouped, {QStringLiteral("CADA_D8")}).size(), 1);
  // The same index in another collation's order: the grouping sorts.
  EXPECT_EQ(walksOf(QStringLiteral("SELECT D8, sum(D5) FROM CADA INDEXED BY CADA_D8_D3 GROUP BY D8"),
                    {QStringLiteral("CADA_D8_D3")})
                .size(),
            1);
  // Not from the index alone: every row is fetched.
  EXPECT_EQ(walksOf(QStringLiteral("SELECT D8, sum(D6 IS NULL) FROM CADA INDEXED BY CADA_D8_D3 WHERE +D3 > '' "
                                   "GROUP BY D8 COLLATE BINARY"),
                    {QStringLiteral("CADA_D8_D3")})
                .size(),
            1);
}

// Every other register whose new keys are the highest number plus one reads
// that number down an index of its own, never through every row.
struct Keyed {
  const char* file;
  const char* table;
  const char* column;
  const char* index = nullptr;  // when not TABLE_keyorder
};

void PrintTo(const Keyed& k, std::ostream* os) { *os << k.file << "/" << k.table; }

// No rows are added: the plan of the read is checked, not the key it returns.
class NewKeyPlanTest : public ::testing::TestWithParam<Keyed> {
 protected:
  ProgramFolder folder;
};

TEST_P(NewKeyPlanTest, TheHighestNumberIsReadDownItsIndex) {
  const Keyed& k = GetParam();
  const QString file = QString::fromLatin1(k.file), table = QString::fromLatin1(k.table);
  const auto statements = QueryPlans::capture([&] {
    // Opened inside the capture, so the opening and the new key together may run only the single
    // statement expected below.
    Database db = Database::OpenDatabase(file);
    Keys::next(db, table, QString::fromLatin1(k.column), 6);
  });
  // Stops the test before statements[0] is read from an empty list, and fails if finding a key
  // ever takes a second query.
  ASSERT_EQ(statements.size(), 1u);
  const QString plan = statements[0].plan.join(QStringLiteral("; "));
  // The table telefone gives telefone_keyorder. The search in the plan minds the case, so the
  // index must be spelled with the table's own letters.
  const QString index = k.index ? QString::fromLatin1(k.index) : table + QStringLiteral("_keyorder");
  EXPECT_TRUE(plan.contains(index)) << qPrintable(plan);
  // No index is let through here, so reading the whole of the right index would fail too: the
  // highest number has to be found without going through every entry.
  EXPECT_TRUE(QueryPlans::walks(statements, {file + QLatin1Char('/') + table}).isEmpty()) << qPrintable(plan);
}

// Each entry gives the file, the table and the key's column. Table names can repeat, as CADA does
// in CADA.Mdb and moto.mdb, so the file is needed to tell the cases apart.
const Keyed kKeyed[] = {
    {"CADA.Mdb", "CADA", "CODIGO"},     {"moto.mdb", "CADA", "CODIGO"},   {"Ban.Mdb", "BAN", "Codigo"},
    {"AGENDA.Mdb", "AGENDA", "CODIGO"}, {"TELEFONE.mdb", "telefone", "ID"}, {"DP.Mdb", "DP", "CODIGO"},
    {"ser.Mdb", "ser", "CD"},           {"RECI.Mdb", "RECI", "CODIGO"},   {"ROMA.MDB", "ROMA", "A1"},
    {"ORDEM.MDB", "ORDEM", "O1"},       {"CARTA.Mdb", "CARTA", "CODIGO"}, {"FORNEX.MDB", "CLI", "a1"},
    {"movi.MDB", "movi", "cd"},         {"manu2.Mdb", "manu", "codigo"},  {"FROTA.mdb", "FROTA", "CODIGO"},
};

INSTANTIATE_TEST_SUITE_P(Registers, NewKeyPlanTest, ::testing::ValuesIn(kKeyed),
                         [](const ::testing::TestParamInfo<Keyed>& info) {
                           // File and table together keep the names distinct; the dot, which gtest
                           // does not accept, becomes an underscore, so CADA.Mdb with CADA gives
                           // CADA_Mdb_CADA.
                           std::string n = std::string(info.param.file) + "_" + info.param.table;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
