/*
 * Exercises the account functions without any window: inclusion, spending limits, relaunch,
 * loading by number, name searches and the full ledger record. Each test creates its own
 * ProgramFolder, seeds the database files in it with SQL, calls EntryData or LedgerData, and
 * checks the returned values or reads the rows back. The folder has to exist before a database is
 * opened, and the day of an inclusion is passed in as an argument, so no clock needs fixing.
 */
#include "accounts/EntryData.h"
#include "accounts/LedgerData.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/TableRows.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using EntryData::Ledger;

namespace {

// Expected rows list their fields in this order. G1 to G3 are included to show that an inclusion
// leaves them unset.
const QStringList kLedgerCols = {"CODIGO", "D1", "D2", "D3",  "D4", "D5", "D6", "D7", "D8", "D9",
                                 "D10",    "NOME", "GRUPO", "BX", "PG", "VP", "DVP", "G1", "G2", "G3"};
const QStringList kCashCols = {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"};

using testdata::rows;

// Emission, due date and the inclusion day of 10 June used by the tests all differ, so a date
// written to the wrong column shows. No telephone or group is given, and those come out as empty
// texts in the row.
EntryData::Account account(bool settled) {
  EntryData::Account a;
  a.emission = QDate(2024, 5, 2);
  a.due = QDate(2024, 5, 20);
  a.document = 4711;
  a.value = Money::fromCents(15000);
  a.history = QStringLiteral("ALUGUEL");
  a.type = QStringLiteral("BOLETO");
  a.plan = QStringLiteral(">03-ALUGUEL");
  a.counterpart = QStringLiteral("ALFA LTDA");
  a.settled = settled;
  return a;
}

// Inserts a payable directly, with the item and the BX state chosen by the caller, since these two
// decide whether it counts in an open total. The amount is read with parseOrZero, so a mistyped
// figure would be stored as zero without failing.
void payable(const Database& db, const QString& key, const QString& item, const QString& value, const QString& bx) {
  db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D3, D5, D8, BX) VALUES (?, 'Pagar', '2024-01-10', ?, ?, ?)"),
             {key, Money::parseOrZero(value), item, bx});
}

TEST(LedgerInclusion, OpenAndSettledRowsOfBothLedgersCarryTheirColumns) {
  struct Case {
    Ledger ledger;
    bool settled;
    QString row;
    QStringList cash;
  };
  // The four bars at the end enclose three empty columns: D10, NOME and GRUPO.
  const QString common = "ALUGUEL|BOLETO|>03-ALUGUEL|ALFA LTDA||||";
  const Case cases[] = {
      {Ledger::Payables, false, "000001|Pagar|02/05/2024|20/05/2024|4711|150|" + common + "A|<null>|<null>|<null>|<null>|<null>|<null>", {}},
      {Ledger::Payables, true, "000001|Pagar|02/05/2024|20/05/2024|4711|150|" + common + "F|20/05/2024|150|<null>|<null>|<null>|<null>", {}},
      {Ledger::Receivables, false, "000001|Receber|02/05/2024|20/05/2024|4711|150|" + common + "A|<null>|<null>|<null>|<null>|<null>|<null>", {}},
      {Ledger::Receivables, true, "000001|Receber|02/05/2024|20/05/2024|4711|150|" + common + "F|20/05/2024|150|<null>|<null>|<null>|<null>",
       {"0000001|10/06/2024|Crédito|4711|BOLETO|150|ALUGUEL|>03-ALUGUEL|<null>"}},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so the numbering starts at 000001 every time.
    ProgramFolder folder;
    const auto done = EntryData::include(c.ledger, account(c.settled), QDate(2024, 6, 10));
    EXPECT_EQ(done.key, "000001");
    EXPECT_EQ(rows(EntryData::fileOf(c.ledger), kLedgerCols), QStringList{c.row});
    EXPECT_EQ(rows("Caixa.Mdb", kCashCols), c.cash) << int(c.ledger) << c.settled;
    // The cash key is returned only when a cash row was written, and it has seven digits where the
    // ledger key has six.
    EXPECT_EQ(done.cashKey, c.cash.isEmpty() ? QString() : QStringLiteral("0000001"));
  }
}

// The account with number 9 is inserted after 123, so a count taken from the last row would give
// 000010 instead of 000124.
TEST(LedgerInclusion, NumbersFollowTheHighestAndNoDocumentStaysUnset) {
  ProgramFolder folder;
  Database db = folder.open("Contas.Mdb");
  payable(db, "000123", ">01-X", "1", "A");
  payable(db, "000009", ">01-X", "1", "A");
  EntryData::Account a = account(false);
  // An account without document must be stored as NULL; a zero would read later as a document
  // number.
  a.document.reset();
  EXPECT_EQ(EntryData::include(Ledger::Payables, a, QDate(2024, 6, 10)).key, "000124");
  EXPECT_TRUE(db.scalar("SELECT D4 IS NULL FROM CADA WHERE CODIGO = '000124'").toBool());
}

// Tries two failures of the second file: the cash book is absent, or another connection holds it.
// Either way the error must reach the caller and the receivable must not stay in its ledger.
TEST(LedgerInclusion, ACashRowThatCannotBeWrittenTakesTheReceivableBack) {
  for (bool lock : {false, true}) {
    ProgramFolder folder;
    // Declared outside the branch so that the connection, and with it the lock, lasts through the
    // inclusion.
    Database holder;
    if (lock) {
      holder = folder.open("Caixa.Mdb");
      holder.BeginTrans();
      // A write inside the open transaction is what holds the file; it is rolled back once the
      // checks are done.
      holder.Execute("INSERT INTO CADA (CODIGO) VALUES ('9999999')");
    } else {
      folder.remove("Caixa.Mdb");
    }
    EXPECT_THROW(EntryData::include(Ledger::Receivables, account(true), QDate(2024, 6, 10)), DbError);
    EXPECT_TRUE(rows("recebe.Mdb", {"CODIGO"}).isEmpty()) << lock;
    if (lock) holder.Rollback();
  }
}

TEST(SpendingLimit, TheItemsLimitAgainstItsOpenPayables) {
  ProgramFolder folder;
  Database des = folder.open("DES.Mdb");
  // Two sub-groups share the name ALUGUEL with limits of 1.000,00 and 50,00, which makes it
  // visible which of them supplies the limit.
  des.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('03', 'FIXAS', 'ALUGUEL', ?)", {Money::fromUnits(1000)});
  des.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('05', 'OUTRAS', 'ALUGUEL', ?)", {Money::fromUnits(50)});
  des.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('04', 'OUTRAS', 'LIVRE', 0)");
  Database db = folder.open("Contas.Mdb");
  payable(db, "000001", ">03-ALUGUEL", "250,00", "A");
  payable(db, "000002", ">03-ALUGUEL", "350,00", "A");
  payable(db, "000003", ">03-ALUGUEL", "900,00", "F");   // paid: not counted
  payable(db, "000004", ">03-aluguel", "900,00", "A");   // another text: not counted
  payable(db, "000005", ">05-ALUGUEL", "10,00", "A");

  const EntryData::Limit l = EntryData::limitOf(">03-ALUGUEL");
  // Both are optional and are dereferenced below, so the test has to stop here if either is
  // missing.
  ASSERT_TRUE(l.limit && l.open);
  EXPECT_EQ(l.limit->format(), "1.000,00");
  EXPECT_EQ(l.open->format(), "600,00");
  struct Case { const char* value; bool refused; };
  // On top of the 600,00 open, these values give 999,99, 1.000,00 and 1.000,01, and only the last
  // is beyond the limit.
  for (const Case& c : {Case{"399,99", false}, Case{"400,00", false}, Case{"400,01", true}})
    EXPECT_EQ(l.exceededBy(Money::parseOrZero(c.value)), c.refused) << c.value;
  // The first sub-group of the name gives the limit of every item of that name.
  EXPECT_EQ(EntryData::limitOf(">05-ALUGUEL").limit->format(), "1.000,00");
  // Unlike the limit, the open total goes by the whole item text, so the 600,00 under >03-ALUGUEL
  // are not part of it.
  EXPECT_EQ(EntryData::limitOf(">05-ALUGUEL").open->format(), "10,00");
  // A zero limit, and an item no sub-group has, limit nothing.
  const EntryData::Limit free = EntryData::limitOf(">04-LIVRE");
  EXPECT_EQ(free.limit->format(), "0,00");
  // With a limit of zero no open total is given, so a caller must test it before reading it.
  EXPECT_FALSE(free.open);
  EXPECT_FALSE(free.exceededBy(Money::fromUnits(1000000)));
  const EntryData::Limit none = EntryData::limitOf("DIGITADO");
  EXPECT_FALSE(none.limit);
  EXPECT_FALSE(none.exceededBy(Money::fromUnits(1000000)));
  // A total past what an amount holds is past the limit.
  EXPECT_TRUE(l.exceededBy(Money::fromRaw(Money::kMaxRaw)));
}

// The account with the highest number is the one copied, even when it is settled, as 000010 is
// here. Only its due date is changed, the other columns come as stored.
TEST(Relaunch, TheHighestAccountThirtyDaysOnAndTheNextNumber) {
  struct Case { const char* due; const char* shown; };
  // Thirty days are counted, not a calendar month: 31 January gives 1 March in the leap year 2024,
  // 15 January gives 14 February, and 20 December passes into the next year.
  for (const Case& c : {Case{"2024-01-31", "01/03/2024"}, Case{"2024-01-15", "14/02/2024"},
                        Case{"2024-12-20", "19/01/2025"}}) {
    ProgramFolder folder;
    Database db = folder.open("recebe.Mdb");
    db.Execute("INSERT INTO CADA (CODIGO, D1, D3, D5, D6, GRUPO, BX) VALUES ('000002', 'Receber', '2023-01-01', 5, 'A', 'G', 'A')");
    db.Execute("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D9, GRUPO, BX, PG) "
               "VALUES ('000010', 'Receber', '2024-01-02', ?, 77, ?, 'FRETE', 'BETA', 'GR', 'F', '2024-01-20')",
               {QString::fromLatin1(c.due), Money::fromCents(123456)});
    const EntryData::Relaunch r = EntryData::relaunch(Ledger::Receivables);
    ASSERT_TRUE(r.last);
    EXPECT_EQ((*r.last)["D3"], c.shown);
    EXPECT_EQ((*r.last)["D2"], "02/01/2024");
    EXPECT_EQ((*r.last)["D4"], "77");
    EXPECT_EQ((*r.last)["D5"], "1.234,56");
    EXPECT_EQ((*r.last)["D9"], "BETA");
    EXPECT_EQ((*r.last)["GRUPO"], "GR");
    EXPECT_EQ(r.next, "000011");
    EXPECT_EQ(rows("recebe.Mdb", {"CODIGO"}).size(), 2);  // nothing written
  }
  // An empty ledger gives no account to copy, but still the first number.
  ProgramFolder empty;
  const EntryData::Relaunch r = EntryData::relaunch(Ledger::Payables);
  EXPECT_FALSE(r.last);
  EXPECT_EQ(r.next, "000001");
}

TEST(AccountNumbers, ATypedNumberIsPaddedAndLoadsItsAccount) {
  struct Case { const char* typed; const char* padded; };
  // Only a shorter number is filled up with zeros to six digits. Text, an empty box and a number
  // of seven digits come back unchanged.
  for (const Case& c : {Case{"12", "000012"}, Case{"000012", "000012"}, Case{"ABC", "ABC"}, Case{"", ""},
                        Case{"1234567", "1234567"}})
    EXPECT_EQ(EntryData::padNumber(c.typed), c.padded) << c.typed;
  ProgramFolder folder;
  folder.open("Contas.Mdb").Execute(
      "INSERT INTO CADA (CODIGO, D1, D2, D3, D5, D6, D8) VALUES ('000012', 'Pagar', '2024-03-01', '2024-04-01', ?, 'H', 'I')",
      {Money::fromCents(150050)});
  const auto r = EntryData::load(Ledger::Payables, "000012");
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)["D3"], "01/04/2024");
  EXPECT_EQ((*r)["D5"], "1.500,50");
  // The document was never set, and a loaded row shows that as an empty text.
  EXPECT_EQ((*r)["D4"], "");
  // The two ledgers number their accounts separately, so the same key means nothing in the other
  // one.
  EXPECT_FALSE(EntryData::load(Ledger::Receivables, "000012"));
}

TEST(CustomerNames, FoundByAnyPartOfTheNameInNameOrder) {
  ProgramFolder folder;
  Database db = folder.open("CADA.Mdb");
  int n = 0;
  for (const char* name : {"JOSÉ D'ÁVILA", "MARIA JOSEFA", "ANTÔNIO", "ZÉ josé"})
    db.Execute("INSERT INTO CADA (CODIGO, A1, A4) VALUES (?, ?, ?)",
               {QString::number(++n), QString::fromUtf8(name), QString("9%1").arg(n)});
  // A customer without name. It is left out of the search for an empty text, which finds four
  // names out of five rows.
  db.Execute("INSERT INTO CADA (CODIGO) VALUES ('9')");
  // Spaces around the text are dropped and letter case is ignored, É included, but accents count:
  // josé does not find JOSEFA and jose does not find JOSÉ.
  EXPECT_EQ(EntryData::customersNamed("  josé "), QStringList({"JOSÉ D'ÁVILA", "ZÉ josé"}));
  EXPECT_EQ(EntryData::customersNamed("jose"), QStringList({"MARIA JOSEFA"}));
  EXPECT_EQ(EntryData::customersNamed("").size(), 4);
  const auto c = EntryData::customerByName("JOSÉ D'ÁVILA");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->phone, "91");
  // An empty name finds nobody, although the register holds a row without a name.
  EXPECT_FALSE(EntryData::customerByName(""));
}

// The report of one customer or supplier offers the customers, then the
// suppliers, each in name order; the lists are kept between openings, so
// each change of either register must show at the next look.
TEST(CustomerNames, CustomersThenSuppliersFollowEachChangeAndLeaveOutAMissingRegister) {
  ProgramFolder folder;
  Database customers = folder.open("CADA.Mdb");
  Database suppliers = folder.open("FORNEX.MDB");
  // The supplier register comes with rows of its own, which would mix with the names expected
  // here.
  suppliers.Execute("DELETE FROM CLI");
  // In order of character codes ZECA would come before ana; the expected list shows that letter
  // case plays no part in the sorting.
  customers.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0002', 'ZECA'), ('0001', 'ana')");
  suppliers.Execute("INSERT INTO CLI (a1, a2) VALUES ('1', 'POSTO BETA'), ('2', 'AUTO PEÇAS')");
  EXPECT_EQ(EntryData::customersThenSuppliers(), QStringList({"ana", "ZECA", "AUTO PEÇAS", "POSTO BETA"}));
  EXPECT_EQ(EntryData::suppliers(), QStringList({"AUTO PEÇAS", "POSTO BETA"}));

  customers.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0003', 'BIA')");
  // Renames a supplier without changing the number of rows, so a kept list that looked only at the
  // row count would miss it.
  suppliers.Execute("UPDATE CLI SET a2 = 'ABASTECE' WHERE a1 = '1'");
  EXPECT_EQ(EntryData::customersThenSuppliers(), QStringList({"ana", "BIA", "ZECA", "ABASTECE", "AUTO PEÇAS"}));
  EXPECT_EQ(EntryData::suppliers(), QStringList({"ABASTECE", "AUTO PEÇAS"}));

  // The connection is closed before its file is removed. After that the missing register simply
  // adds no names, and the other one is still listed.
  suppliers.Close();
  folder.remove("FORNEX.MDB");
  EXPECT_EQ(EntryData::customersThenSuppliers(), QStringList({"ana", "BIA", "ZECA"}));
  customers.Close();
  folder.remove("CADA.Mdb");
  EXPECT_TRUE(EntryData::customersThenSuppliers().isEmpty());
}

// Keys may have been stored with any padding or as plain text, so the highest is found by number.
// Relaunch and nextKey have to agree on the number that follows.
TEST(AccountNumbers, RelaunchAfterTheHighestNumberWhateverItsPadding) {
  ProgramFolder folder;
  Database db = Database::OpenDatabase(LedgerData::kPayables);
  struct Case {
    QStringList keys;
    QString next;
    QString lastDocument;  // of the row relaunched
  };
  // In the second last case 12A is not read as 12, so 4 stays the highest and 000005 follows. An
  // empty ledger gives no document and starts at 000001.
  const Case cases[] = {
      {{}, "000001", ""},
      {{"000001", "000002"}, "000003", "2"},
      {{"000009", "10"}, "000011", "10"},          // unpadded highest
      {{"000004", "12A", "ABC"}, "000005", "4"},  // text that is not a number is passed over
      {{"000003", "0000000000000000000099"}, "000004", "3"},  // too long to count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.join(',').toStdString());
    db.Execute(QStringLiteral("DELETE FROM CADA"));
    for (const QString& k : c.keys)
      db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D3, D4, BX) VALUES (?, 'Pagar', '2024-01-10', ?, 'A')"),
                 {k, k.toLongLong()});
    const EntryData::Relaunch r = EntryData::relaunch(EntryData::Ledger::Payables);
    EXPECT_EQ(r.next, c.next);
    EXPECT_EQ(r.last ? (*r.last)[QStringLiteral("D4")] : QString(), c.lastDocument);
    EXPECT_EQ(LedgerData::nextKey(db), c.next);
  }
  // After the last number a key holds there is none to relaunch under.
  db.Execute(QStringLiteral("DELETE FROM CADA"));
  db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D3, BX) VALUES ('999999999999999999', 'Pagar', '2024-01-10', 'A')"));
  // Eighteen nines use up the digits of a key. Both functions must throw rather than return a
  // longer number or start again from the beginning.
  EXPECT_THROW(EntryData::relaunch(EntryData::Ledger::Payables), Keys::NoKeyLeft);
  EXPECT_THROW(LedgerData::nextKey(db), Keys::NoKeyLeft);
}

// Each column the other subsystems read lands in its own member: a column
// swapped or renamed in the ledger shows here, not as an empty box of the
// settlement or the settled view.
TEST(LedgerRecord, EveryMemberComesFromItsOwnColumn) {
  ProgramFolder folder;
  Database db = folder.open(LedgerData::kReceivables);
  // Values that could be confused are all different, such as 150,25 due against 155,50 paid and
  // three separate dates. DVP is read as the payment document, and G1, G2 and G3 as days late,
  // rate and interest.
  db.Execute("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, BX, PG, VP, DVP, G1, G2, G3) "
             "VALUES ('000007', 'Receber', '2024-05-02', '2024-05-20', 4711, ?, 'ALUGUEL', 'BOLETO', '>03-ALUGUEL', "
             "'ALFA LTDA', '41 3333-3333', 'F', '2024-05-25', ?, 'CHQ 9', '5', '0,5', '5,25')",
             {*Money::parse("150,25"), *Money::parse("155,50")});
  db.Execute("INSERT INTO CADA (CODIGO) VALUES ('000008')");
  db.Close();
  const auto r = LedgerData::find(LedgerData::kReceivables, "000007");
  ASSERT_TRUE(r.has_value());
  const std::pair<QString, QString> texts[] = {
      {r->key, "000007"},         {r->kind, "Receber"},        {r->history, "ALUGUEL"},
      {r->type, "BOLETO"},        {r->plan, ">03-ALUGUEL"},    {r->counterpart, "ALFA LTDA"},
      {r->phone, "41 3333-3333"}, {r->state, "F"},             {r->payDocument, "CHQ 9"},
      {r->daysLate, "5"},         {r->rate, "0,5"},            {r->interest, "5,25"},
  };
  // Compared in pairs so that a failure shows the text found beside the one expected.
  for (const auto& [got, expected] : texts) EXPECT_EQ(got, expected);
  EXPECT_EQ(r->emission, QDate(2024, 5, 2));
  EXPECT_EQ(r->due, QDate(2024, 5, 20));
  EXPECT_EQ(r->payDate, QDate(2024, 5, 25));
  EXPECT_EQ(LedgerData::documentText(r->document), "4711");
  EXPECT_EQ(LedgerData::amountText(r->value), "150,25");
  EXPECT_EQ(LedgerData::amountText(r->paid), "155,50");
  // A column left without value reads as no value, not as zero.
  const auto blank = LedgerData::find(LedgerData::kReceivables, "000008");
  ASSERT_TRUE(blank.has_value());
  // The three are joined with or, so a single one holding a value, even a zero, fails the check.
  EXPECT_FALSE(blank->document || blank->value || blank->paid);
  EXPECT_FALSE(blank->due.isValid());
  EXPECT_EQ(LedgerData::amountText(blank->value), "");
  // The key exists in the receivables only, so a find that looked in the wrong file would be
  // noticed here.
  EXPECT_FALSE(LedgerData::find(LedgerData::kPayables, "000007"));
}

}  // namespace
