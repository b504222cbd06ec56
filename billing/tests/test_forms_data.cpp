// The data of the bank slip, payment methods, contracts, period search and
// service invoice: numbering and saving invoices, the contract and period
// listings with their totals, the slip's feed and defaults.
#include "billing/ContractData.h"
#include "billing/InvoiceData.h"
#include "billing/PaymentData.h"
#include "billing/PeriodData.h"
#include "billing/SlipData.h"
#include "shell/data/Clock.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Every column is set, blank if need be, so a save always gets a complete row.
Row invoice(const QString& cd, const QString& customer) {
  Row r;
  for (const QString& c : InvoiceData::columns()) r.set(c, QString());
  r.set("CD", cd);
  r.set("n4", customer);
  return r;
}

// Reads the table directly rather than through InvoiceData, so the checks do not rest on the code
// under test.
int invoices(const ProgramFolder& f) { return f.open("ser.Mdb").scalar("SELECT count(*) FROM ser").toInt(); }
QString customerOf(const ProgramFolder& f, const QString& cd) {
  return f.open("ser.Mdb").scalar("SELECT n4 FROM ser WHERE CD = ?", {cd}).toString();
}

TEST(InvoiceNumbers, NextNumberAndPadding) {
  struct Case {
    QStringList stored;
    QString next;
  };
  // The next number is the highest stored plus one, so gaps are not filled: 0012 and 0003 give
  // 0013, not 0004. Four digits are a minimum width, and 9999 is followed by 10000.
  const Case cases[] = {{{}, "0001"}, {{"0012", "0003"}, "0013"}, {{"0011"}, "0012"}, {{"9999"}, "10000"}};
  for (const Case& c : cases) {
    // A folder per case, since numbers left from the case before would shift the next one.
    ProgramFolder folder;
    for (const QString& cd : c.stored) InvoiceData::save(invoice(cd, "X"), QString());
    EXPECT_EQ(InvoiceData::nextNumber(), c.next) << c.stored.join(',').toStdString();
    EXPECT_EQ(InvoiceData::count(), c.stored.size());
  }
  // Padding works on the numeric value, so surplus zeros go as well: 00012 becomes 0012. Longer
  // numbers stay whole, and empty or non-numeric text comes back unchanged.
  const std::pair<const char*, const char*> pads[] = {
      {"12", "0012"}, {"7", "0007"}, {"0007", "0007"}, {"00012", "0012"}, {"12345", "12345"}, {"", ""}, {"1a", "1a"}};
  for (const auto& [typed, padded] : pads) EXPECT_EQ(InvoiceData::padded(typed), padded) << typed;
}

TEST(InvoiceSave, ANewInvoiceNeverLandsOnAnother) {
  ProgramFolder folder;
  Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(9, 0)));
  EXPECT_EQ(InvoiceData::save(invoice("0001", "ANA"), QString()), "0001");
  // Another window stored 0002 first: the new invoice goes to 0003.
  EXPECT_EQ(InvoiceData::save(invoice("0002", "BETO"), QString()), "0002");
  // The second argument is the number the invoice was loaded under; empty marks it as new. A new
  // invoice whose number is taken moves to the next one, and the returned number tells the caller
  // where it went.
  EXPECT_EQ(InvoiceData::save(invoice("0002", "CARLA"), QString()), "0003");
  EXPECT_EQ(customerOf(folder, "0002"), "BETO");
  EXPECT_EQ(customerOf(folder, "0003"), "CARLA");
  // The invoice shown is rewritten in place; gone, it is added again.
  EXPECT_EQ(InvoiceData::save(invoice("0002", "BETO SILVA"), "0002"), "0002");
  EXPECT_EQ(customerOf(folder, "0002"), "BETO SILVA");
  EXPECT_EQ(invoices(folder), 3);
  EXPECT_TRUE(InvoiceData::remove("0002"));
  // The result says whether a row was deleted, so a second removal gives false.
  EXPECT_FALSE(InvoiceData::remove("0002"));
  // With its old number given, the invoice returns under 0002 and does not move on to 0004.
  EXPECT_EQ(InvoiceData::save(invoice("0002", "BETO"), "0002"), "0002");
  EXPECT_EQ(invoices(folder), 3);
  // The row passed in carries no date; the save stamps the day of the clock.
  EXPECT_EQ(folder.open("ser.Mdb").scalar("SELECT data FROM ser WHERE CD = '0002'").toString(), "2026-03-19");
  // The clock is shared by the tests of one process, so the fixed day is taken off again.
  Clock::setFixed(QDateTime());
}

TEST(InvoiceNavigation, StepsInNumberOrderFromStoredNumbersOnly) {
  ProgramFolder folder;
  EXPECT_FALSE(InvoiceData::first());
  EXPECT_FALSE(InvoiceData::last());
  // Stored out of order and with gaps, so stepping has to follow the numbers and not the order of
  // insertion: 0002 is followed by 0010.
  for (const char* cd : {"0002", "10000", "0010", "0001"}) InvoiceData::save(invoice(cd, cd), QString());
  EXPECT_EQ((*InvoiceData::first())["CD"], "0001");
  EXPECT_EQ((*InvoiceData::last())["CD"], "10000");
  EXPECT_EQ((*InvoiceData::next("0002"))["CD"], "0010");
  EXPECT_EQ((*InvoiceData::next("0010"))["CD"], "10000");
  EXPECT_EQ((*InvoiceData::previous("10000"))["CD"], "0010");
  // At either end the result is empty; stepping does not wrap around.
  EXPECT_FALSE(InvoiceData::previous("0001"));
  EXPECT_FALSE(InvoiceData::next("10000"));
  // A number not stored has no neighbours.
  EXPECT_FALSE(InvoiceData::next("0003"));
  EXPECT_FALSE(InvoiceData::previous("0003"));
}

class ContractsTest : public ::testing::Test {
 protected:
  // A value of nullopt ends up as an entry without an amount, which the listing shows as an empty
  // cell.
  void add(const char* customer, const char* contract, const QDate& due, const char* day,
           std::optional<Money> value, const char* serial) {
    folder.open("CONTRA.Mdb")
        .Execute("INSERT INTO CONTRA (C1, C2, C4, C5, C6, C9) VALUES (?, ?, ?, ?, ?, ?)",
                 {QString(customer), contract, due, day, value, serial});
  }
  // Keeps the order and the repeats of the lines, so a comparison checks sorting and duplicates
  // together.
  static QStringList contracts(const ContractData::Listing& l) {
    QStringList out;
    for (const auto& line : l.lines) out << line.contract;
    return out;
  }
  ProgramFolder folder;
};

TEST_F(ContractsTest, EveryEntryCountsAlsoWhenTwoAreAlike) {
  // The first and third entries are equal in every column and the second differs only in its
  // serial. A listing that merged equal rows would lose one of them and its 500,00.
  add("ANA", "C-2", QDate(2026, 5, 10), "10", Money::fromCents(50000), "S1");
  add("ANA", "C-2", QDate(2026, 5, 10), "10", Money::fromCents(50000), "S2");
  add("ANA", "C-2", QDate(2026, 5, 10), "10", Money::fromCents(50000), "S1");
  add(u8"JOSÉ", "C-1", QDate(2026, 4, 1), "1", Money::fromCents(123450), "S9");
  add("BETO", "C-3", QDate(2026, 12, 1), "1", std::nullopt, "S1");

  const ContractData::Listing all = ContractData::list();
  EXPECT_EQ(contracts(all), QStringList({"C-1", "C-2", "C-2", "C-2", "C-3"}));  // due-date order
  // 3 times 500,00 plus 1.234,50; the entry without a value adds nothing.
  EXPECT_EQ(all.total.format(), "2.734,50");
  EXPECT_EQ(all.lines[0].due, "01/04/2026");
  EXPECT_EQ(all.lines[0].value, "1.234,50");
  EXPECT_EQ(all.lines[4].value, "");  // no value: an empty cell, counted as zero

  struct Case {
    ContractData::Filter by;
    QString value;
    QStringList expected;
    QString total;
  };
  // A filter also narrows the total. Serial S1 matches two entries of 500,00 and the one without a
  // value, hence three lines but 1.000,00.
  const Case cases[] = {
      {ContractData::Filter::Customer, "ANA", {"C-2", "C-2", "C-2"}, "1.500,00"},
      {ContractData::Filter::Customer, u8"josé", {}, "0,00"},  // exact: case counts
      {ContractData::Filter::Customer, "ANA ", {}, "0,00"},    // and blanks
      {ContractData::Filter::Serial, "S1", {"C-2", "C-2", "C-3"}, "1.000,00"},
      {ContractData::Filter::Serial, "S2", {"C-2"}, "500,00"},
      {ContractData::Filter::Customer, "CARLA", {}, "0,00"},
  };
  for (const Case& c : cases) {
    const ContractData::Listing l = ContractData::list(c.by, c.value);
    EXPECT_EQ(contracts(l), c.expected) << c.value.toStdString();
    EXPECT_EQ(l.total.format(), c.total) << c.value.toStdString();
  }
}

TEST(PeriodListing, BoundsIncludedTotalsOfTheListedRows) {
  ProgramFolder folder;
  Database db = folder.open("LACADOR.Mdb");
  const auto add = [&](const char* code, const QDate& d, std::optional<Money> value, std::optional<Money> icms) {
    db.Execute("INSERT INTO LACADOR (codigo, A1, a6, A55, A58) VALUES (?, ?, ?, ?, ?)",
               {code, d, QString("CLIENTE ") + code, value, icms});
  };
  // Added out of date order, with rows exactly on both bounds and one a day past the upper bound.
  // That last one would raise the total by 999,00 if it slipped in.
  add("3", QDate(2026, 3, 31), Money::fromCents(10000), Money::fromCents(1200));
  add("1", QDate(2026, 3, 1), Money::fromCents(123450), Money::fromCents(14814));
  add("2", QDate(2026, 3, 15), std::nullopt, Money::fromCents(100));
  add("4", QDate(2026, 4, 1), Money::fromCents(99900), std::nullopt);
  db.Close();

  const PeriodData::Listing l = PeriodData::list(QDate(2026, 3, 1), QDate(2026, 3, 31));
  // An ASSERT, because the lines are indexed below.
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].number, "1");
  EXPECT_EQ(l.lines[0].date, "01/03/2026");
  EXPECT_EQ(l.lines[0].value, "1.234,50");
  EXPECT_EQ(l.lines[1].value, "");
  EXPECT_EQ(l.lines[2].number, "3");
  EXPECT_EQ(l.value.format(), "1.334,50");
  // 148,14 + 1,00 + 12,00: the row without a value still contributes its tax.
  EXPECT_EQ(l.icms.format(), "161,14");
  // Reversed bounds give an empty list and are not swapped, although an entry lies on 1 April.
  EXPECT_TRUE(PeriodData::list(QDate(2026, 4, 2), QDate(2026, 4, 1)).lines.empty());
  EXPECT_TRUE(PeriodData::list(QDate(2027, 1, 1), QDate(2027, 12, 31)).lines.empty());

  PeriodData::writeFeed({{"01/03/2026", "A", "1", "1.234,50", "0"}});
  // The second write replaces the first, so row A must be missing from what is read back.
  PeriodData::writeFeed({{"15/03/2026", "B", "2", "0", "1,00"}, {"31/03/2026", "C", "3", "100,00", "12,00"}});
  RecordSet rs = Feeds::read("bupe.Mdb").OpenRecordset("SELECT b1, b2, b3, b4, b5, b6 FROM bupe ORDER BY rowid");
  QStringList rows;
  for (; !rs.isEOF(); rs.MoveNext())
    rows << QStringList{rs["b1"].text(), rs["b2"].text(), rs["b3"].text(), rs["b4"].text(), rs["b5"].text(),
                        rs["b6"].text()}
                .join('|');
  // The five fields land in b1, b2, b4, b5 and b6, while b3 stays empty. Sorting by rowid checks
  // that the rows keep the order in which they were passed.
  EXPECT_EQ(rows, QStringList({"15/03/2026|B||2|0|1,00", "31/03/2026|C||3|100,00|12,00"}));
}

TEST(PaymentMethods, NamesAreOneEachCaseAndAccentsBlind) {
  ProgramFolder folder;
  // The apostrophe would break a statement that pasted the name into its SQL text, and the
  // accented capital needs case folding beyond ASCII.
  Row m;
  m.set("A1", u8"CARTÃO D'OURO");
  m.set("a2", "03");
  m.set("a7", "SIM");
  EXPECT_TRUE(PaymentData::add(m));
  Row again = m;
  again.set("A1", u8"cartão d'ouro");
  again.set("a2", "09");
  EXPECT_FALSE(PaymentData::add(again));
  // Still 03: the refused add did not overwrite the stored method with its 09.
  EXPECT_EQ((*PaymentData::find(u8"Cartão D'ouro"))["a2"], "03");
  EXPECT_EQ(PaymentData::names(), QStringList{u8"CARTÃO D'OURO"});
  EXPECT_TRUE(PaymentData::remove(u8"CARTÃO D'OURO"));
  EXPECT_FALSE(PaymentData::remove(u8"CARTÃO D'OURO"));
  EXPECT_TRUE(PaymentData::names().isEmpty());
}

TEST(SlipDefaults, DeliveredWithFiveLinesAndRewrittenInPlace) {
  ProgramFolder folder;
  const std::optional<QStringList> delivered = SlipData::defaults();
  // An ASSERT, since the value is dereferenced below and an empty optional has none.
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->size(), 5);
  for (const QString& l : *delivered) EXPECT_FALSE(l.isEmpty());
  SlipData::saveDefaults({"UM", "", "TRES", "", "CINCO"});
  // Blank lines keep their places, so the third line stays third.
  EXPECT_EQ(*SlipData::defaults(), QStringList({"UM", "", "TRES", "", "CINCO"}));
  EXPECT_EQ(folder.open("BLO.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 1);

  // An empty table: no lines, and the first confirm adds the one row.
  folder.open("BLO.Mdb").Execute("DELETE FROM CADA");
  // No row gives an empty optional, which differs from a row holding five blank lines.
  EXPECT_FALSE(SlipData::defaults());
  SlipData::saveDefaults({"A", "B", "C", "D", "E"});
  // The second save must find the row the first one added and rewrite it; the count below stays at
  // one.
  SlipData::saveDefaults({"F", "G", "H", "I", "J"});
  EXPECT_EQ(folder.open("BLO.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 1);
  EXPECT_EQ(SlipData::defaults()->first(), "F");
}

TEST(SlipFeed, PostalCodeCityAndOrders) {
  ProgramFolder folder;
  // A point goes in after the second character and the rest follows as typed, so the hyphen is the
  // input's own: 88100 gains none. Fewer than five digits feed a blank, and the overlong code
  // loses its last digit, keeping ten characters after the point.
  const std::pair<const char*, const char*> ceps[] = {
      {"88100-000", "88.100-000"}, {"8810", ""}, {"88100", "88.100"}, {"8810000012345", "88.1000001234"}};
  for (const auto& [typed, fed] : ceps) EXPECT_EQ(SlipData::feedPostalCode(typed), fed) << typed;
  // City and state are joined by five blanks.
  EXPECT_EQ(SlipData::feedCityState("JOINVILLE", "SC"), "JOINVILLE     SC");
  EXPECT_EQ(SlipData::digitsOf("12.345.678/0001-95"), "12345678000195");

  Database p = folder.open("PEDIDO.Mdb");
  p.Execute("INSERT INTO PEDIDO (Codigo, A1, A6, A9) VALUES ('00007', 'ANA', '52998224725', 'RUA A')");
  Database h = folder.open("histo.mDB");
  // Both instalments carry the order's code and differ only in PARC, so the lookup by code has to
  // return two rows.
  for (const char* parc : {"1", "2"})
    h.Execute("INSERT INTO histo (CODIGO, PARC, DTPARCIAL, VLPARCIAL) VALUES ('00007', ?, '10/05/2026', '100,00')",
              {parc});
  EXPECT_EQ((*SlipData::order("00007"))["A9"], "RUA A");
  // Codes are matched as stored text: 7 does not find 00007, so the caller has to pass the padded
  // form.
  EXPECT_FALSE(SlipData::order("7"));
  EXPECT_EQ(SlipData::instalments("00007").size(), 2u);
}

}  // namespace
