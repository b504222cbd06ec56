#include "SettledFixture.h"
#include "settled/SettledData.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace settledfixture;
using SettledData::Ledger;
using SettledData::Order;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

class SettledDataTest : public ::testing::Test {
 protected:
  ProgramFolder folder;
  void seed() {
    const Account payables[] = {
        {"000001", "Pagar", "10/03/2024", 9, "1.000,00", "F", "1.050,00", "15/03/2024"},
        {"000002", "Pagar", "01/03/2024", 10, "100,00", "F", "60,00", "02/03/2024", ">02-MANUTENÇÃO", "OFICINA"},
        {"000003", "Pagar", "31/03/2024", 100, "0,50", "F", nullptr, nullptr, ">01-COMBUSTÍVEL", "AUTO POSTO"},
        // Settled but without a value: it counts as 0.
        {"000004", "Pagar", "20/03/2024", 20, nullptr, "F", "5,00", "20/03/2024"},
        // Open, of the other kind, out of the period, without a due date: never listed.
        {"000005", "Pagar", "15/03/2024", 30, "7,00", "A"},
        {"000006", "Receber", "15/03/2024", 31, "8,00", "F", "8,00"},
        {"000007", "Pagar", "29/02/2024", 32, "9,00", "F", "9,00", "10/03/2024"},
        {"000008", "Pagar", "01/04/2024", 33, "9,00", "F", "9,00"},
        {"000009", "Pagar", nullptr, 34, "11,00", "F", "11,00"},
    };
    for (const Account& a : payables) add(LedgerData::kPayables, a);
  }
  QStringList codes(const SettledData::Listing& l) {
    QStringList out;
    for (const auto& r : l.rows) out << r.code;
    return out;
  }
};

// Only settled payables due in the period are listed, in each order, with
// the sums of what they are worth and of what was paid.
TEST_F(SettledDataTest, SettledOfAPeriodInEachOrderWithTotals) {
  seed();
  struct Case {
    Order order;
    QStringList codes;
  };
  const Case cases[] = {
      {Order::Due, {"000002", "000001", "000004", "000003"}},
      // Document numbers as numbers: 9, 10, 20, 100.
      {Order::Document, {"000001", "000002", "000004", "000003"}},
      // By amount, an empty value first; 1.000,00 after 100,00.
      {Order::Value, {"000004", "000003", "000002", "000001"}},
      {Order::Name, {"000003", "000002", "000001", "000004"}},
  };
  for (const Case& c : cases) {
    const auto l = SettledData::settled(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), c.order);
    EXPECT_EQ(codes(l), c.codes) << int(c.order);
    EXPECT_EQ(l.values.format(), "1.100,50");
    EXPECT_EQ(l.paid.format(), "1.115,00");
  }
  const auto l = SettledData::settled(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), Order::Due);
  const SettledData::Listed& first = l.rows[0];
  EXPECT_EQ(first.due, "01/03/2024");
  EXPECT_EQ(first.document, "10");
  EXPECT_EQ(first.value, "100,00");
  EXPECT_EQ(first.paid, "60,00");
  EXPECT_EQ(first.payDate, "02/03/2024");
  EXPECT_EQ(first.name, "OFICINA");
  EXPECT_EQ(l.rows[3].value, ",50");
  EXPECT_EQ(l.rows[3].paid, "");
  EXPECT_EQ(l.rows[2].value, "");
  // A start after the end lists nothing.
  EXPECT_TRUE(SettledData::settled(Ledger::Payables, d(2024, 3, 31), d(2024, 3, 1), Order::Due).rows.empty());
  // The receivables ledger holds none of these.
  EXPECT_TRUE(SettledData::settled(Ledger::Receivables, d(1900, 1, 1), d(2999, 12, 30), Order::Due).rows.empty());
}

// Read a few rows at a time, the listing holds the same rows in the same
// order as read whole, in every order: each read takes up after the last
// row, through ties, Null names and a day shared by several accounts.
TEST_F(SettledDataTest, PagesHoldTheWholeListingInItsOrderWithItsTotals) {
  seed();
  // Ties: two more on the first day, both without a name, two with the
  // same document as another; a value stored with decimals and one as text.
  add(LedgerData::kPayables, {"000010", "Pagar", "01/03/2024", 9, "3,00", "F", "3,00", "02/03/2024", ">01-A", nullptr});
  add(LedgerData::kPayables, {"000011", "Pagar", "01/03/2024", 10, "100,00", "F", "1,00", nullptr, ">01-A", nullptr});
  add(LedgerData::kPayables, {"000012", "Pagar", "10/03/2024", 9, nullptr, "F", "2,00"});
  add(LedgerData::kPayables, {"000013", "Pagar", "10/03/2024", 11, nullptr, "F", nullptr});
  Database::OpenDatabase(LedgerData::kPayables)
      .Execute("UPDATE CADA SET D5 = 7.25, VP = '1.000,50' WHERE CODIGO = '000012'");
  Database::OpenDatabase(LedgerData::kPayables).Execute("UPDATE CADA SET D5 = '2,75' WHERE CODIGO = '000013'");
  Database::OpenDatabase(LedgerData::kPayables).Execute("UPDATE CADA SET D9 = NULL WHERE CODIGO IN ('000010', '000011')");
  for (Order order : {Order::Due, Order::Document, Order::Value, Order::Type, Order::Name, Order::History}) {
    const auto whole = SettledData::settled(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), order);
    ASSERT_EQ(whole.rows.size(), 8u);
    for (int n : {1, 2, 3, 8, 200}) {
      SettledData::Pages pages(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), order);
      QStringList read;
      for (int reads = 0; !pages.atEnd() && reads < 20; ++reads)
        for (const auto& r : pages.fetch(n)) read << r.code + "|" + r.due + "|" + r.value + "|" + r.paid + "|" + r.name;
      QStringList expected;
      for (const auto& r : whole.rows) expected << r.code + "|" + r.due + "|" + r.value + "|" + r.paid + "|" + r.name;
      EXPECT_EQ(read.join('\n').toStdString(), expected.join('\n').toStdString()) << int(order) << " by " << n;
      EXPECT_TRUE(pages.fetch(n).empty());
    }
    const auto totals = SettledData::settledTotals(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31));
    EXPECT_EQ(totals.values.format(), whole.values.format());
    EXPECT_EQ(totals.paid.format(), whole.paid.format());
  }
  EXPECT_EQ(SettledData::settledTotals(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31)).values.format(), "1.213,50");
  // Nothing in the period: no page, and totals of nothing.
  SettledData::Pages none(Ledger::Receivables, d(1900, 1, 1), d(2999, 12, 30), Order::Due);
  EXPECT_TRUE(none.fetch(200).empty());
  EXPECT_TRUE(none.atEnd());
  EXPECT_EQ(SettledData::settledTotals(Ledger::Receivables, d(1900, 1, 1), d(2999, 12, 30)).paid.format(), "0,00");
  // A total past what an amount holds is a failure the windows tell, never
  // a wrapped figure.
  Database::OpenDatabase(LedgerData::kPayables)
      .Execute("UPDATE CADA SET D5 = ? WHERE CODIGO IN ('000001', '000002')", {Money::kMaxRaw - 99});
  EXPECT_THROW(SettledData::settledTotals(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31)), Money::Overflow);
  EXPECT_THROW(SettledData::settled(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), Order::Due), Money::Overflow);
}

TEST_F(SettledDataTest, OrderNamesAndGridAmounts) {
  EXPECT_EQ(SettledData::orderOf("Nº DOC"), Order::Document);
  EXPECT_EQ(SettledData::orderOf("HISTÓRICO"), Order::History);
  EXPECT_FALSE(SettledData::orderOf("vencimento"));
  EXPECT_EQ(SettledData::gridAmount(Money::parseOrZero("1234,5")), "1.234,50");
  EXPECT_EQ(SettledData::gridAmount(Money()), ",00");
  EXPECT_EQ(SettledData::gridAmount(Money::parseOrZero("-0,5")), "-,50");
}

// The purge takes exactly the rows of its state and kind due in the period
// and says how many went; a locked ledger loses nothing.
TEST_F(SettledDataTest, PurgeCountsAndAFailedPurgeChangesNothing) {
  struct Case {
    int choice;
    QDate from, to;
    int gone;
  };
  const Case cases[] = {
      {0, d(2024, 3, 1), d(2024, 3, 31), 4},   // settled: the four listed above
      {1, d(2024, 3, 1), d(2024, 3, 31), 1},   // open: 000005
      {0, d(2024, 3, 10), d(2024, 3, 10), 1},  // one day, both bounds included
      {0, d(2024, 3, 31), d(2024, 3, 1), 0},   // start after the end
      {0, d(1900, 1, 1), d(2999, 12, 30), 6},  // every dated settled payable
  };
  const auto choices = SettledData::purgeChoices(Ledger::Payables);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].text, "CONTAS PAGAS");
  EXPECT_EQ(choices[1].text, "CONTAS A PAGAR");
  for (const Case& c : cases) {
    Database::OpenDatabase(LedgerData::kPayables).Execute("DELETE FROM CADA");
    seed();
    EXPECT_EQ(SettledData::purge(Ledger::Payables, choices[c.choice], c.from, c.to), c.gone);
    EXPECT_EQ(Database::OpenDatabase(LedgerData::kPayables).scalar("SELECT count(*) FROM CADA").toInt(), 9 - c.gone);
  }
  // A ledger held by another user: nothing goes.
  Database::OpenDatabase(LedgerData::kPayables).Execute("DELETE FROM CADA");
  seed();
  Database locker = Database::OpenDatabase(LedgerData::kPayables);
  locker.Execute("BEGIN IMMEDIATE");
  EXPECT_THROW(SettledData::purge(Ledger::Payables, choices[0], d(1900, 1, 1), d(2999, 12, 30)), DbError);
  locker.Rollback();
  EXPECT_EQ(Database::OpenDatabase(LedgerData::kPayables).scalar("SELECT count(*) FROM CADA").toInt(), 9);
}

// One code under two names and an item listed twice: each code and each
// item counted once, and the grand total is the sum of the groups.
TEST_F(SettledDataTest, TotalsByChartItemCountEachCodeAndItemOnce) {
  Database chart = Database::OpenDatabase("DES.Mdb");
  for (auto [code, group, item] : {std::tuple{"01", "VEÍCULOS", "COMBUSTÍVEL"}, std::tuple{"02", "OFICINA", "MANUTENÇÃO"},
                                   std::tuple{"01", "FROTA", "PNEUS"}, std::tuple{"01", "VEÍCULOS", "combustível"}})
    chart.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES (?, ?, ?, 0)",
                  {QString::fromUtf8(code), QString::fromUtf8(group), QString::fromUtf8(item)});
  const Account accounts[] = {
      {"000001", "Pagar", "10/03/2024", 1, "100,00", "A", nullptr, nullptr, ">01-COMBUSTÍVEL"},
      {"000002", "Pagar", "11/03/2024", 2, "50,00", "F", "50,00", nullptr, ">01-PNEUS"},
      // An item no longer in the chart counts in its group only.
      {"000003", "Pagar", "12/03/2024", 3, "25,00", "A", nullptr, nullptr, ">01-LAVAGEM"},
      {"000004", "Receber", "13/03/2024", 4, "10,00", "A", nullptr, nullptr, ">02-MANUTENÇÃO"},
      // Out of the period by due date, inside it by emission date.
      {"000005", "Pagar", "10/05/2024", 5, "7,00", "A", nullptr, nullptr, ">02-MANUTENÇÃO", "X", nullptr,
       "15/03/2024"},
      // No item, an item of no group: nowhere.
      {"000006", "Pagar", "10/03/2024", 6, "1.000,00", "A", nullptr, nullptr, ""},
      {"000007", "Pagar", "10/03/2024", 7, "1.000,00", "A", nullptr, nullptr, ">09-OUTROS"},
  };
  for (const Account& a : accounts) add(LedgerData::kPayables, a);

  auto lines = [](const SettledData::PlanTotals& t) {
    QStringList out;
    for (const auto& l : t.lines) out << l.text + "=" + l.total.format();
    return out;
  };
  const auto due = SettledData::planTotals(Ledger::Payables, false, d(2024, 3, 1), d(2024, 3, 31));
  EXPECT_EQ(lines(due), QStringList({">>VEÍCULOS=175,00", ">01-COMBUSTÍVEL=100,00", ">01-PNEUS=50,00",
                                     ">>OFICINA=10,00", ">02-MANUTENÇÃO=10,00"}));
  EXPECT_EQ(due.total.format(), "185,00");
  const auto emission = SettledData::planTotals(Ledger::Payables, true, d(2024, 3, 1), d(2024, 3, 31));
  EXPECT_EQ(lines(emission), QStringList({">>VEÍCULOS=0,00", ">01-COMBUSTÍVEL=0,00", ">01-PNEUS=0,00",
                                          ">>OFICINA=7,00", ">02-MANUTENÇÃO=7,00"}));
  EXPECT_EQ(emission.total.format(), "7,00");
  // Over years the same accounts count the same way (read in item order);
  // the account due in May joins its group.
  const auto years = SettledData::planTotals(Ledger::Payables, false, d(2016, 1, 1), d(2025, 12, 31));
  EXPECT_EQ(lines(years), QStringList({">>VEÍCULOS=175,00", ">01-COMBUSTÍVEL=100,00", ">01-PNEUS=50,00",
                                       ">>OFICINA=17,00", ">02-MANUTENÇÃO=17,00"}));
  EXPECT_EQ(years.total.format(), "192,00");
  // The feed holds the list as shown.
  SettledData::fillPlanFeed(Ledger::Payables, "01/03/2024", "31/03/2024", due);
  Database feed = Feeds::read(SettledData::kPlanFeed);
  EXPECT_EQ(feed.scalar("SELECT count(*) FROM pla").toInt(), 5);
  EXPECT_EQ(feed.scalar("SELECT group_concat(NOME || ':' || VALOR, '|') FROM pla").toString(),
            ">>VEÍCULOS:175,00|>01-COMBUSTÍVEL:100,00|>01-PNEUS:50,00|>>OFICINA:10,00|>02-MANUTENÇÃO:10,00");
  EXPECT_EQ(feed.scalar("SELECT DISTINCT plano || ' ' || di || ' ' || df FROM pla").toString(),
            "CONTAS A PAGAR 01/03/2024 31/03/2024");
}

TEST_F(SettledDataTest, TotalsByMainGroupOfOneTypeEachItemOnce) {
  Database members = Database::OpenDatabase(SettledData::kMembers);
  members.Execute("INSERT INTO A1 (A1, A2) VALUES ('DESPESAS COM VEÍCULOS', '>01-COMBUSTÍVEL')");
  seed();
  EXPECT_EQ(SettledData::mainGroups(), QStringList({"DESPESAS COM VEÍCULOS", "RECEITAS DE FRETES"}));
  auto items = [](const SettledData::GroupTotals& t) {
    QStringList out;
    for (const auto& i : t.items) out << i.item + "=" + i.total.format();
    return out + QStringList{t.total.format()};
  };
  const QString group = "DESPESAS COM VEÍCULOS";
  EXPECT_EQ(items(SettledData::groupTotals(Ledger::Payables, group, "PAGAS", d(2024, 3, 1), d(2024, 3, 31))),
            QStringList({">01-COMBUSTÍVEL=1.000,50", ">02-MANUTENÇÃO=100,00", "1.100,50"}));
  EXPECT_EQ(items(SettledData::groupTotals(Ledger::Payables, group, "A PAGAR", d(2024, 3, 1), d(2024, 3, 31))),
            QStringList({">01-COMBUSTÍVEL=7,00", ">02-MANUTENÇÃO=0,00", "7,00"}));
  // A type of the other ledger lists nothing.
  EXPECT_TRUE(SettledData::groupTotals(Ledger::Payables, group, "RECEBIDAS", d(2024, 3, 1), d(2024, 3, 31)).items.empty());
}

// A ledger holding amounts in each form an import or another tool may
// leave (a real of reais, texts such as "1.234,56" and "12,50", a count
// with a fraction of a cent): the settled list, its totals, the totals by
// chart item and by main group all add up the very cents the list shows.
TEST_F(SettledDataTest, EveryTotalEqualsTheRowsAsListedWhateverFormTheirAmountsAreStoredIn) {
  Database::OpenDatabase("DES.Mdb").Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('01', 'VEÍCULOS', 'COMBUSTÍVEL', 0)");
  Database::OpenDatabase(SettledData::kMembers)
      .Execute("INSERT INTO A1 (A1, A2) VALUES ('DESPESAS COM VEÍCULOS', '>01-COMBUSTÍVEL')");
  const char* const keys[] = {"000001", "000002", "000003", "000004", "000005"};
  for (int i = 1; i <= 5; ++i) add(LedgerData::kPayables, {keys[i - 1], "Pagar", "10/03/2024", i, "1,00", "F", "1,00"});
  Database db = Database::OpenDatabase(LedgerData::kPayables);
  db.Execute("UPDATE CADA SET D5 = 100050, VP = 100050 WHERE D4 = 1");  // 10,005: 10,01 as listed
  db.Execute("UPDATE CADA SET D5 = 1.5, VP = 1.5 WHERE D4 = 2");
  db.Execute("UPDATE CADA SET D5 = '1.234,56', VP = '1.234,56' WHERE D4 = 3");
  db.Execute("UPDATE CADA SET D5 = '12,50', VP = '12,50' WHERE D4 = 4");
  db.Execute("UPDATE CADA SET D5 = '10,00499', VP = 'abc' WHERE D4 = 5");
  const auto l = SettledData::settled(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31), Order::Document);
  QStringList shown;
  Money values, paid;
  for (const auto& r : l.rows) {
    shown << r.value + "/" + r.paid;
    values += Money::parse(r.value).value_or(Money());
    paid += Money::parse(r.paid).value_or(Money());
  }
  EXPECT_EQ(shown, QStringList({"10,01/10,01", "1,50/1,50", "1.234,56/1.234,56", "12,50/12,50", "10,00/,00"}));
  EXPECT_EQ(values.format(), "1.268,57");
  EXPECT_EQ(paid.format(), "1.258,57");
  EXPECT_EQ(l.values.format(), "1.268,57");
  EXPECT_EQ(l.paid.format(), "1.258,57");
  const auto totals = SettledData::settledTotals(Ledger::Payables, d(2024, 3, 1), d(2024, 3, 31));
  EXPECT_EQ(totals.values.format() + " " + totals.paid.format(), "1.268,57 1.258,57");
  EXPECT_EQ(SettledData::planTotals(Ledger::Payables, false, d(2024, 3, 1), d(2024, 3, 31)).total.format(), "1.268,57");
  EXPECT_EQ(SettledData::planTotals(Ledger::Payables, false, d(2016, 1, 1), d(2025, 12, 31)).total.format(), "1.268,57");
  EXPECT_EQ(SettledData::groupTotals(Ledger::Payables, "DESPESAS COM VEÍCULOS", "PAGAS", d(2024, 3, 1), d(2024, 3, 31))
                .total.format(),
            "1.268,57");
}

}  // namespace
