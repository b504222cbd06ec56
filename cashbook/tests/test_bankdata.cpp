/*
 * Tests the bank entries of BankData: tax, value checks, balances, marks, deletion and the print
 * feed. The first two tests only call calculations; the others use the Bank fixture, whose program
 * folder is made anew for each test, so codes start at 0000001 every time. Entries are built by
 * typed(), stored with record() or change(), and then checked through BankData's own lists and
 * sums or, with marks(), straight from the table.
 */
#include "cashbook/BankData.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using BankData::Entry;
using BankData::Typed;

namespace {

// Takes amounts with a decimal comma. The result of parse is dereferenced unchecked, so pass only
// text that parses.
Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// One date serves as both operation and due date, so a test that moves it moves both.
Typed typed(const QString& key, const QString& kind, const char* value, const QDate& due) {
  Typed t;
  t.accountKey = key;
  t.number = "00001-0";
  t.bank = "BANCO";
  t.holder = "TITULAR";
  t.operation = due;
  t.kind = kind;
  t.history = "h";
  t.document = "1";
  t.due = due;
  t.value = money(value);
  return t;
}

// A stored row's mark and tax, as the file holds them ("-" for Null).
QString marks(const QString& code) {
  // Reads the row by SQL, so Null can be told from an empty text or a zero tax: an uncleared debit
  // of 1.000,00 gives "-|3,80".
  Database db = Database::OpenDatabase(BankData::kFile);
  RecordSet rs = db.OpenRecordset("SELECT D6, D7 FROM BAN WHERE Codigo = ?", {code});
  return (rs[0].isNull() ? QString("-") : rs[0].text()) + "|" +
         (rs[1].isNull() ? QString("-") : rs[1].money().format());
}

class Bank : public ::testing::Test {
 protected:
  ProgramFolder folder;
  // The same rate as the delivered MOVIMENTO account, in percent.
  const std::optional<Money> rate = money("0,38");
};

// The rate is a percentage: 1.000,00 x 0,38 / 100 = 3,80. A rate of zero gives a tax of 0,00, not
// a missing one.
TEST(BankFigures, TaxIsTheRateOfTheValueInCents) {
  struct Case {
    const char* value;
    const char* rate;
    const char* tax;
  };
  const Case cases[] = {{"1.000,00", "0,38", "3,80"},
                        {"100,00", "0,38", "0,38"},
                        {"1,25", "1", "0,01"},     // 0,0125: below half a cent
                        {"1,50", "1", "0,02"},     // 0,015: half a cent goes up
                        {"2.500,00", "0", "0,00"}};
  for (const Case& c : cases)
    EXPECT_EQ(BankData::tax(money(c.value), money(c.rate))->format(), c.tax) << c.value << " at " << c.rate;
  // A value whose tax would be past the largest amount has none.
  EXPECT_FALSE(BankData::tax(money("99.999.999.999.999,99"), money("100")));
}

// A null second member means the text must be refused. Zero and negative amounts are refused like
// unreadable ones, and a third decimal is rounded, 12,345 to 12,35.
TEST(BankFigures, AnEntryNeedsAValue) {
  const std::pair<const char*, const char*> values[] = {
      {"", nullptr}, {",", nullptr}, {"abc", nullptr}, {"0,00", nullptr}, {"-5,00", nullptr},
      {"1.000", "1.000,00"}, {"12,345", "12,35"}};
  for (auto [text, stored] : values) {
    const std::optional<Money> v = BankData::value(QString::fromUtf8(text));
    EXPECT_EQ(v.has_value(), stored != nullptr) << text;
    if (v && stored) {
      EXPECT_EQ(v->format(), stored) << text;
    }
    // valueRefusal has to agree with value(): an empty message exactly when there is a value to
    // store.
    EXPECT_EQ(BankData::valueRefusal(QString::fromUtf8(text), money("0,38")).isEmpty(), stored != nullptr) << text;
  }
  EXPECT_EQ(BankData::valueRefusal("", std::nullopt), "O campo [VALOR], não contém um valor válido.");
}

// Relies on the accounts delivered with the program folder. The key comes back as stored, not as
// typed, and an empty key finds no account.
TEST_F(Bank, DeliveredAccountsAreFoundByTheKeyInAnyCase) {
  const std::optional<BankData::Account> a = BankData::account("movimento");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->key, "MOVIMENTO");
  EXPECT_EQ(a->limit.format(), "2.000,00");
  EXPECT_EQ(a->rate->format(), "0,38");
  EXPECT_FALSE(BankData::account("NENHUMA"));
  EXPECT_FALSE(BankData::account(""));
}

TEST_F(Bank, BalancesOfOneAccount) {
  const QDate from(2024, 3, 1), to(2024, 3, 15);
  const Entry debit = BankData::record(typed("MOVIMENTO", BankData::kDebit, "1.000,00", QDate(2024, 3, 5)), rate);
  const Entry credit = BankData::record(typed("MOVIMENTO", BankData::kCredit, "500,00", QDate(2024, 3, 10)), rate);
  EXPECT_EQ(debit.code, "0000001");
  EXPECT_EQ(credit.code, "0000002");
  // A debit starts uncleared and carries its tax; a credit is stored as cleared with a Null tax.
  EXPECT_EQ(marks(debit.code), "-|3,80");
  EXPECT_EQ(marks(credit.code), "OK|-");

  struct Figures {
    const char *taxes, *credits, *debits, *real, *bank, *withLimit;
  };
  // Taxes are summed from the entries listed in the period, then handed to balances, which counts
  // from 1900 to the end date. First call: debits 1.000,00 + 3,80 = 1.003,80; real 500,00 -
  // 1.003,80 = -503,80; bank 500,00 - 3,80 = 496,20, as the debit isn't cleared but its tax
  // counts; with the limit, 2.000,00 - 503,80 = 1.496,20.
  auto check = [&](const Figures& want) {
    const std::vector<Entry> listed = BankData::listed("MOVIMENTO", from, to);
    const Money taxes = BankData::taxes(listed);
    const BankData::Balances b = BankData::balances("MOVIMENTO", QDate(1900, 1, 1), to, taxes, money("2.000,00"));
    EXPECT_EQ(taxes.format(), want.taxes);
    EXPECT_EQ(b.credits.format(), want.credits);
    EXPECT_EQ(b.debits.format(), want.debits);
    EXPECT_EQ(b.real.format(), want.real);
    EXPECT_EQ(b.bank.format(), want.bank);
    EXPECT_EQ(b.withLimit.format(), want.withLimit);
  };
  // The debit not yet cleared lowers the real balance, not the bank's.
  check({"3,80", "500,00", "1.003,80", "-503,80", "496,20", "1.496,20"});
  ASSERT_TRUE(BankData::setMark(debit.code, BankData::kCleared));
  check({"3,80", "500,00", "1.003,80", "-503,80", "-503,80", "1.496,20"});

  // Due before the period: in the balances, not in the taxes; after it: nowhere;
  // another account's: nowhere.
  BankData::record(typed("MOVIMENTO", BankData::kDebit, "100,00", QDate(2024, 2, 20)), rate);
  BankData::record(typed("MOVIMENTO", BankData::kCredit, "77,00", QDate(2024, 3, 16)), rate);
  BankData::record(typed("COBRANCA", BankData::kCredit, "900,00", QDate(2024, 3, 10)), rate);
  // The February debit adds 100,00 to the debits but no tax, and being uncleared it leaves the
  // bank's balance at -503,80.
  check({"3,80", "500,00", "1.103,80", "-603,80", "-503,80", "1.396,20"});
  // A start after the end lists nothing; the balances still count to the end.
  EXPECT_TRUE(BankData::listed("MOVIMENTO", to, from).empty());
  // Taxes are passed in as zero here, so the real balance is 500,00 - 1.100,00 = -600,00.
  EXPECT_EQ(BankData::balances("MOVIMENTO", QDate(1900, 1, 1), to, Money(), Money()).real.format(), "-600,00");
  // No account: nothing at all.
  EXPECT_TRUE(BankData::balances("", QDate(1900, 1, 1), to, Money(), money("10")).real.isZero());
}

TEST_F(Bank, AKeyTypedInAnyCaseListsTheAccountsEntries) {
  BankData::record(typed("MOVIMENTO", BankData::kCredit, "10,00", QDate(2026, 3, 1)), rate);
  BankData::record(typed("movimento", BankData::kCredit, "20,00", QDate(2026, 2, 15)), rate);
  BankData::record(typed("Movimento", BankData::kDebit, "0,50", QDate(2026, 2, 28)), rate);
  BankData::record(typed("COBRANCA", BankData::kCredit, "40,00", QDate(2026, 2, 20)), rate);
  const std::vector<Entry> listed = BankData::listed("MOVIMENTO", QDate(2026, 1, 1), QDate(2026, 3, 31));
  // Must stop the test on a wrong size, since the lines below index into the list.
  ASSERT_EQ(listed.size(), 3u);
  // By due date: February before March.
  EXPECT_EQ(listed[0].due, QDate(2026, 2, 15));
  EXPECT_EQ(listed[2].due, QDate(2026, 3, 1));
  // 10,00 + 20,00, whatever the case of the key; the 40,00 belongs to another account.
  EXPECT_EQ(BankData::balances("MOVIMENTO", QDate(1900, 1, 1), QDate(2026, 3, 31), Money(), Money()).credits.format(),
            "30,00");
  // The period's ends are included.
  EXPECT_EQ(BankData::listed("MOVIMENTO", QDate(2026, 2, 15), QDate(2026, 3, 1)).size(), 3u);
  // Only the debit of 28 February is left, itself on the last day of the period.
  EXPECT_EQ(BankData::listed("MOVIMENTO", QDate(2026, 2, 16), QDate(2026, 2, 28)).size(), 1u);
}

TEST_F(Bank, AChangeOfKindRewritesBothMarks) {
  const Entry e = BankData::record(typed("MOVIMENTO", BankData::kDebit, "1.000,00", QDate(2024, 3, 5)), rate);
  // Cleared first, so that the first case has a mark to keep.
  ASSERT_TRUE(BankData::setMark(e.code, BankData::kCleared));
  struct Case {
    const char* kind;
    const char* value;
    const char* stored;  // mark|tax
  };
  // The cases run in order on the same entry, each starting from what the one before stored;
  // reordering them changes the expected marks. The last gets its "-" because the entry was a
  // credit until then.
  const Case cases[] = {
      {"Débito", "2.000,00", "OK|7,60"},   // a debit that stays one keeps its mark, its tax follows
      {"Crédito", "2.000,00", "OK|-"},     // to a credit: cleared, no tax
      {"Crédito", "300,00", "OK|-"},
      {"Débito", "100,00", "-|0,38"},      // to a debit: not cleared, the account's tax
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(BankData::change(e.code, typed("MOVIMENTO", QString::fromUtf8(c.kind), c.value, QDate(2024, 3, 5)), rate));
    EXPECT_EQ(marks(e.code), c.stored) << c.kind << " " << c.value;
  }
  // An account without a rate charges nothing.
  ASSERT_TRUE(BankData::change(e.code, typed("APLICACAO", BankData::kDebit, "100,00", QDate(2024, 3, 5)), std::nullopt));
  // Without a rate the tax is stored as Null, not as 0,00.
  EXPECT_EQ(marks(e.code), "-|-");
  EXPECT_FALSE(BankData::change("0000099", typed("MOVIMENTO", BankData::kDebit, "1,00", QDate(2024, 3, 5)), rate));
}

TEST_F(Bank, DeletesOnlyWithinTheAccountAndKeysFollowTheHighest) {
  const Entry mine = BankData::record(typed("MOVIMENTO", BankData::kCredit, "10,00", QDate(2024, 3, 5)), rate);
  const Entry other = BankData::record(typed("COBRANCA", BankData::kCredit, "10,00", QDate(2024, 3, 5)), rate);
  // The code alone isn't enough: the account must match too, in any case, and an empty key matches
  // none. A second removal of the same entry returns false.
  EXPECT_FALSE(BankData::remove(other.code, "MOVIMENTO"));
  EXPECT_FALSE(BankData::remove(other.code, ""));
  EXPECT_TRUE(BankData::remove(other.code, "cobranca"));
  EXPECT_FALSE(BankData::remove(other.code, "COBRANCA"));
  EXPECT_EQ(BankData::listed("MOVIMENTO", QDate(2024, 1, 1), QDate(2024, 12, 31)).size(), 1u);
  // Raises the only remaining code to 41, so the next must be 42: new codes follow the highest one
  // stored, not the number of rows.
  Database::OpenDatabase(BankData::kFile).Execute("UPDATE BAN SET Codigo = '0000041' WHERE Codigo = ?", {mine.code});
  EXPECT_EQ(BankData::record(typed("MOVIMENTO", BankData::kCredit, "1,00", QDate(2024, 3, 5)), rate).code, "0000042");
}

TEST_F(Bank, PrintFeedHoldsTheListedEntriesWithTheWindowsFigures) {
  BankData::record(typed("MOVIMENTO", BankData::kDebit, "1.000,00", QDate(2024, 3, 5)), rate);
  BankData::record(typed("movimento", BankData::kCredit, "500,00", QDate(2024, 3, 1)), rate);
  BankData::record(typed("MOVIMENTO", BankData::kCredit, "9,00", QDate(2024, 1, 1)), rate);
  // The header's figures are ready-made texts from the caller. The real balance includes the
  // January credit that the period leaves out: 509,00 - 1.003,80 = -494,80.
  BankData::PrintHeader h;
  h.from = "01/03/2024";
  h.to = "15/03/2024";
  h.taxes = "3,80";
  h.real = "-494,80";
  h.company = "EMPRESA";
  BankData::fillPrint("MOVIMENTO", QDate(2024, 3, 1), QDate(2024, 3, 15), h);
  Database feed = Feeds::read(BankData::kPrintFeed);
  RecordSet rs = feed.OpenRecordset("SELECT CODIGO, DD, CC, D7, D12, D11, DI, DF, NOME FROM Rela2 ORDER BY D4");
  ASSERT_FALSE(rs.isEOF());
  // The second entry recorded comes first, as it is due on 1 March and the debit on the 5th.
  EXPECT_EQ(rs["CODIGO"].text(), "0000002");
  // A credit leaves the debit column Null rather than zero.
  EXPECT_TRUE(rs["DD"].isNull());
  EXPECT_EQ(rs["CC"].money().format(), "500,00");
  rs.MoveNext();
  EXPECT_EQ(rs["DD"].money().format(), "1.000,00");
  EXPECT_EQ(rs["D7"].money().format(), "3,80");
  for (const char* c : {"D12", "D11", "DI", "DF", "NOME"}) EXPECT_FALSE(rs[c].text().isEmpty()) << c;
  rs.MoveNext();
  EXPECT_TRUE(rs.isEOF());
  // A print of another period empties the feed first.
  BankData::fillPrint("MOVIMENTO", QDate(2025, 1, 1), QDate(2025, 1, 31), h);
  // Counted through the feed opened before the second print, which must see the emptied table.
  EXPECT_EQ(feed.scalar("SELECT count(*) FROM Rela2").toInt(), 0);
}

}  // namespace
