/*
 * Tests the settlement data functions against real data files: rows are inserted directly with
 * SQL, one function is called, and the ledger and cash-book tables are read back as text. The
 * expected rows are strings of column values joined by "|", in the order of the two column lists
 * below. Listings, interest, settlement with its relaunch and cash entry, refusals, rollback,
 * correction and deletion are covered. Because both files are compared after a settlement, a write
 * to just one of them shows up.
 */
#include "settlement/SettlementData.h"
#include "shell/testsupport/TableRows.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using SettlementData::Ledger;
using SettlementData::Refusal;

namespace {

// Ten days after the due date that account() uses and two days after the payment date of
// payment(), so a mix-up between the dates would show in the expected rows.
const QDate kToday(2024, 6, 10);

using testdata::rows;

// The order of these names is the order of the fields in the expected strings. A column added here
// changes every ledger string below.
const QStringList kLedgerCols = {"CODIGO", "D1", "D4", "D5", "D9", "BX", "PG", "VP", "DVP", "G1", "G2", "G3"};
const QStringList kCashCols = {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"};

// Writes the row without going through the functions under test. The payment columns are not
// named, so they stay null and read back as <null>. The value must be a readable amount, as its
// parse result is used unchecked.
void add(const QString& file, const QString& key, const QString& kind, const QDate& due, const Param& doc,
         const QString& value, const QString& bx = "A", const QString& name = "ALFA") {
  Database::OpenDatabase(file).Execute(
      "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX) "
      "VALUES (?, ?, '2024-05-01', ?, ?, ?, 'FRETE', 'BOLETO', '>01-FRETES', ?, ?)",
      {key, kind, due, doc, *Money::parse(value), name, bx});
}

// Matches a row that add() writes with document 77, so after a settlement the differences from the
// inserted row come from the payment.
SettlementData::Account account(const QString& key, const QString& kind, const QString& value) {
  SettlementData::Account a;
  a.key = key;
  a.kind = kind;
  a.emission = QDate(2024, 5, 1);
  a.due = QDate(2024, 5, 31);
  a.document = 77;
  a.value = *Money::parse(value);
  a.history = "FRETE";
  a.type = "BOLETO";
  a.plan = ">01-FRETES";
  a.counterpart = "ALFA";
  return a;
}

// The interest fits 1000 at 0,5 for 10 days. It stays 50,00 whatever `paid` is, which shows that
// settle stores these texts as given.
SettlementData::Payment payment(const QString& paid) {
  SettlementData::Payment p;
  p.date = QDate(2024, 6, 8);
  p.paid = *Money::parse(paid);
  p.document = "CHQ 12";
  p.daysLate = "10";
  p.rate = "0,5";
  p.interest = "50,00";
  return p;
}

TEST(SettlementInterest, IsRoundedToCentsAndNeverNegative) {
  struct Case {
    const char* value;
    qint64 days;
    const char* rate;
    const char* interest;
  };
  // The first row is 1000 x 0,5% x 10 = 50,00. The last is 99,99 x 1,5% x 3 = 4,49955, rounded to
  // 4,50. One cent at 0,01% rounds down to zero, and days before the due date count as none.
  const Case cases[] = {
      {"1000", 10, "0,5", "50,00"},  {"150", 7, "0,33", "3,47"},  // 3,465 rounds half away from zero
      {"1000", -5, "1", "0,00"},     {"1000", 0, "1", "0,00"},   {"1000", 10, "0", "0,00"},
      {"0,01", 1, "0,01", "0,00"},   {"99,99", 3, "1,5", "4,50"},
  };
  for (const Case& c : cases) {
    const std::optional<Money> i = SettlementData::interest(*Money::parse(c.value), c.days, *Money::parse(c.rate));
    ASSERT_TRUE(i) << c.value;
    EXPECT_EQ(i->format(), c.interest) << c.value << " " << c.days << " " << c.rate;
    // Compares the amount itself as well, since a fraction below a cent need not show in the
    // formatted text.
    EXPECT_EQ(*i, i->roundedToCents());
  }
  // Past what an amount holds: nothing, never a wrapped figure.
  EXPECT_FALSE(SettlementData::interest(*Money::parse("99999999999999"), 1000000, *Money::parse("99999")));
  // Due on the 15th and seen on the 10th: five days ahead, hence negative.
  EXPECT_EQ(SettlementData::daysLate(QDate(2024, 6, 15), kToday), -5);
}

// The folder lives as long as one test, so each test starts from its own data files.
class SettlementDataTest : public ::testing::Test {
 protected:
  ProgramFolder folder;
};

TEST_F(SettlementDataTest, TheRangeListsOpenAccountsOfItsKindInTheChosenOrder) {
  // Accounts 000001 and 000002 fall due on the first and last day of the range, which shows that
  // both ends are included.
  add("recebe.Mdb", "000001", "Receber", QDate(2024, 6, 1), 10, "0,5");
  add("recebe.Mdb", "000002", "Receber", QDate(2024, 6, 30), 9, "1234,5", "A", "BETA");
  add("recebe.Mdb", "000003", "Receber", QDate(2024, 6, 15), 100, "999", "F");   // settled
  add("recebe.Mdb", "000004", "Pagar", QDate(2024, 6, 15), 20, "5");            // other kind
  add("recebe.Mdb", "000005", "Receber", QDate(2024, 7, 1), 20, "5");           // after the range
  add("recebe.Mdb", "000006", "Receber", QDate(2024, 6, 10), 20, "1000");
  // Reduces a listing to its keys, so that one comparison checks both which rows came and in what
  // order.
  auto keys = [](const SettlementData::Listing& l) {
    QStringList k;
    for (const auto& r : l.rows) k << r.key;
    return k;
  };
  const QDate from(2024, 6, 1), to(2024, 6, 30);
  SettlementData::Listing l = SettlementData::range(Ledger::Receivables, from, to);
  EXPECT_EQ(keys(l), QStringList({"000001", "000006", "000002"}));
  // 0,50 + 1.000,00 + 1.234,50; the three excluded rows add nothing.
  EXPECT_EQ(l.total.format(), "2.235,00");
  EXPECT_EQ(l.rows[0].value, ",50");
  EXPECT_EQ(l.rows[2].value, "1.234,50");
  EXPECT_EQ(l.rows[0].due, "01/06/2024");
  // Document numbers in numeric order: 9 before 10 before 20.
  l = SettlementData::range(Ledger::Receivables, from, to, SettlementData::Order::Document);
  EXPECT_EQ(keys(l), QStringList({"000002", "000001", "000006"}));
  l = SettlementData::range(Ledger::Receivables, from, to, SettlementData::Order::Value);
  EXPECT_EQ(keys(l), QStringList({"000001", "000006", "000002"}));
  // The name filter and the order entries are both compared with regard to case: "beta" finds no
  // row and "nº doc" names no order.
  EXPECT_EQ(keys(SettlementData::named(Ledger::Receivables, from, to, "BETA")), QStringList({"000002"}));
  EXPECT_TRUE(SettlementData::named(Ledger::Receivables, from, to, "beta").rows.empty());
  EXPECT_EQ(SettlementData::orderOf("Nº DOC"), SettlementData::Order::Document);
  EXPECT_FALSE(SettlementData::orderOf("nº doc"));
}

TEST_F(SettlementDataTest, TheDocumentListingBindsANumber) {
  // The two matches differ in kind and lie ten years apart, as this listing filters by neither.
  // Document 90 guards against a match on the leading digit, and the fourth row against settled
  // accounts.
  add("Contas.Mdb", "000001", "Pagar", QDate(2020, 1, 1), 9, "1");
  add("Contas.Mdb", "000002", "Receber", QDate(2030, 1, 1), 9, "2");
  add("Contas.Mdb", "000003", "Pagar", QDate(2024, 1, 1), 90, "3");
  add("Contas.Mdb", "000004", "Pagar", QDate(2024, 1, 1), 9, "4", "F");
  const SettlementData::Listing l = SettlementData::byDocument(Ledger::Payables, "9");
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(l.rows[0].key, "000001");
  EXPECT_EQ(l.rows[1].key, "000002");
  // A text must be a number as a whole; "9a" lists nothing instead of falling back to 9.
  for (const char* typed : {"9a", "'9'", "9 OR 1=1", "x"})
    EXPECT_TRUE(SettlementData::byDocument(Ledger::Payables, typed).rows.empty()) << typed;
}

TEST_F(SettlementDataTest, ASettlementWritesTheLedgerRowAndOneCashEntry) {
  struct Case {
    Ledger ledger;
    const char* file;
    const char* kind;
    const char* paid;
    QStringList ledgerRows;
    QStringList cash;
  };
  // In each case the cash entry carries the amount paid, not the value of 1000, and is dated
  // kToday, while the ledger row keeps the payment date of 08/06.
  const Case cases[] = {
      {Ledger::Payables, "Contas.Mdb", "Pagar", "1050",
       {"000001|Pagar|77|1000|ALFA|F|08/06/2024|1050|CHQ 12|10|0,5|50,00"},
       {"0000001|10/06/2024|Débito|77|BOLETO|1050|FRETE (*) |>01-FRETES|<null>"}},
      // A payable paid short: no relaunch.
      {Ledger::Payables, "Contas.Mdb", "Pagar", "60",
       {"000001|Pagar|77|1000|ALFA|F|08/06/2024|60|CHQ 12|10|0,5|50,00"},
       {"0000001|10/06/2024|Débito|77|BOLETO|60|FRETE (*) |>01-FRETES|<null>"}},
      // A receivable received short: its rest reopens under the next number.
      {Ledger::Receivables, "recebe.Mdb", "Receber", "600",
       {"000001|Receber|77|1000|ALFA|F|08/06/2024|600|CHQ 12|10|0,5|50,00",
        "000002|Receber|77|400|ALFA|A|<null>|<null>|<null>|<null>|<null>|<null>"},
       {"0000001|10/06/2024|Crédito|77|BOLETO|600|FRETE (*) |>01-FRETES|<null>"}},
      // An operation of neither side settles without cash.
      {Ledger::Receivables, "recebe.Mdb", "receber", "600",
       {"000001|receber|77|1000|ALFA|F|08/06/2024|600|CHQ 12|10|0,5|50,00"},
       {}},
  };
  for (const Case& c : cases) {
    // New files for each case, as every one expects account 000001 and cash entry 0000001.
    ProgramFolder f;
    add(c.file, "000001", c.kind, QDate(2024, 5, 31), 77, "1000");
    const SettlementData::Settled s =
        SettlementData::settle(c.ledger, account("000001", c.kind, "1000"), payment(c.paid), kToday);
    EXPECT_EQ(rows(c.file, kLedgerCols), c.ledgerRows) << c.kind << c.paid;
    EXPECT_EQ(rows("Caixa.Mdb", kCashCols), c.cash) << c.kind << c.paid;
    // A second ledger row is expected exactly when a relaunch took place, so the returned key is
    // checked against the number of rows.
    EXPECT_EQ(s.relaunchKey, c.ledgerRows.size() > 1 ? "000002" : "");
  }
}

TEST_F(SettlementDataTest, TheNewNumbersFollowTheHighest) {
  // The highest key is inserted first and 000002 is free: the new number is the highest plus one,
  // neither a filled gap nor the successor of the last row inserted.
  add("recebe.Mdb", "000457", "Receber", QDate(2024, 5, 31), 77, "100");
  add("recebe.Mdb", "000001", "Receber", QDate(2024, 5, 31), 77, "100");
  Database::OpenDatabase("Caixa.Mdb").Execute("INSERT INTO CADA (CODIGO, A2, A5) VALUES ('0000123', 'Crédito', 1)");
  // 60 received of 100 forces the relaunch, so one call draws a new number in both files: six
  // digits in the ledger, seven in the cash book.
  const SettlementData::Settled s = SettlementData::settle(Ledger::Receivables, account("000001", "Receber", "100"),
                                                           payment("60"), kToday);
  EXPECT_EQ(s.relaunchKey, "000458");
  EXPECT_EQ(s.cashKey, "0000124");
}

TEST_F(SettlementDataTest, ASettledAccountIsRefusedAndNothingIsWritten) {
  add("Contas.Mdb", "000001", "Pagar", QDate(2024, 5, 31), 77, "1000");
  SettlementData::settle(Ledger::Payables, account("000001", "Pagar", "1000"), payment("1000"), kToday);
  // Taken after the valid settlement, so the later comparisons show whether a refused command
  // wrote anything.
  const QStringList ledger = rows("Contas.Mdb", kLedgerCols);
  const QStringList cash = rows("Caixa.Mdb", kCashCols);
  // Gives the reason of a refusal, or -1 when nothing was thrown. Any other exception passes
  // through and fails the test.
  auto reason = [](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const Refusal& r) {
      return static_cast<int>(r.reason);
    }
    return -1;
  };
  // The value of 5 differs from the stored 1000, so a write that slipped through would change the
  // row.
  const SettlementData::Account a = account("000001", "Pagar", "5");
  EXPECT_EQ(reason([&] { SettlementData::settle(Ledger::Payables, a, payment("5"), kToday); }), Refusal::Settled);
  EXPECT_EQ(reason([&] { SettlementData::correct(Ledger::Payables, a); }), Refusal::Settled);
  EXPECT_EQ(reason([&] { SettlementData::remove(Ledger::Payables, "000001"); }), Refusal::Settled);
  EXPECT_EQ(rows("Contas.Mdb", kLedgerCols), ledger);
  EXPECT_EQ(rows("Caixa.Mdb", kCashCols), cash);
  const SettlementData::Account none = account("000009", "Pagar", "5");
  EXPECT_EQ(reason([&] { SettlementData::settle(Ledger::Payables, none, payment("5"), kToday); }), Refusal::NotFound);
  EXPECT_EQ(reason([&] { SettlementData::correct(Ledger::Payables, none); }), Refusal::NotFound);
  EXPECT_EQ(reason([&] { SettlementData::remove(Ledger::Payables, "000009"); }), Refusal::NotFound);
  EXPECT_EQ(rows("Caixa.Mdb", kCashCols), cash);
}

TEST_F(SettlementDataTest, AFailedCashWriteRollsTheLedgerBack) {
  add("recebe.Mdb", "000001", "Receber", QDate(2024, 5, 31), 77, "100");
  // The trigger makes every insert into the cash book fail. The receivable is paid short on
  // purpose: its settled row and the relaunched rest must both be undone, leaving the ledger as it
  // was.
  Database::OpenDatabase("Caixa.Mdb")
      .Execute("CREATE TRIGGER refuse BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const QStringList before = rows("recebe.Mdb", kLedgerCols);
  EXPECT_THROW(SettlementData::settle(Ledger::Receivables, account("000001", "Receber", "100"), payment("60"), kToday),
               DbError);
  EXPECT_EQ(rows("recebe.Mdb", kLedgerCols), before);
  EXPECT_TRUE(rows("Caixa.Mdb", kCashCols).isEmpty());
}

TEST_F(SettlementDataTest, CorrectionAndDeletionActOnTheOpenAccount) {
  add("Contas.Mdb", "000001", "Pagar", QDate(2024, 5, 31), 77, "1000");
  // Value and document number both change, while the expected row keeps state A and empty payment
  // columns: a correction touches neither.
  SettlementData::Account a = account("000001", "Pagar", "1200");
  a.document = 78;
  SettlementData::correct(Ledger::Payables, a);
  EXPECT_EQ(rows("Contas.Mdb", kLedgerCols),
            QStringList({"000001|Pagar|78|1200|ALFA|A|<null>|<null>|<null>|<null>|<null>|<null>"}));
  SettlementData::remove(Ledger::Payables, "000001");
  EXPECT_TRUE(rows("Contas.Mdb", kLedgerCols).isEmpty());
  // Neither the correction nor the deletion books anything in the cash book.
  EXPECT_TRUE(rows("Caixa.Mdb", kCashCols).isEmpty());
}

TEST_F(SettlementDataTest, OneCustomersAccountsComeFromThePayablesLedger) {
  // Two of the five rows qualify. The others are settled, spelled in lower case, or held in the
  // receivables file, where key 000001 occurs again.
  add("Contas.Mdb", "000001", "Pagar", QDate(2024, 6, 5), 1, "0,5", "A", "JOSÉ");
  add("Contas.Mdb", "000002", "Receber", QDate(2024, 6, 2), 2, "10", "A", "JOSÉ");
  add("Contas.Mdb", "000003", "Pagar", QDate(2024, 6, 3), 3, "10", "F", "JOSÉ");
  add("Contas.Mdb", "000004", "Pagar", QDate(2024, 6, 3), 4, "10", "A", "josé");
  add("recebe.Mdb", "000001", "Receber", QDate(2024, 6, 3), 5, "10", "A", "JOSÉ");
  const SettlementData::CustomerListing l =
      SettlementData::customerAccounts("JOSÉ", QDate(2024, 6, 1), QDate(2024, 6, 30));
  ASSERT_EQ(l.rows.size(), 2u);
  // Ordered by due date: 2 June comes before 5 June although its key is higher.
  EXPECT_EQ(l.rows[0].key, "000002");
  EXPECT_EQ(l.rows[1].key, "000001");
  // The totals are split by the kind of each row, not by ledger, as both rows come from the
  // payables file.
  EXPECT_EQ(l.payables.format(), "0,50");
  EXPECT_EQ(l.receivables.format(), "10,00");
}

}  // namespace
