// The freight letters' file (codes, stepping, writes, balance) and the
// redispatch statement's rules, without the windows.
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"
#include "transport/LetterData.h"
#include "transport/RedispatchData.h"

#include <gtest/gtest.h>

namespace {

// Drives LetterData and Redispatch directly and compares their results with tables of typed and
// expected texts. The test framework builds a new fixture object, and so a new ProgramFolder, for
// each fixture test, so rows stored by one test never reach the next. Within a test the rows do
// stay, and several loops depend on what earlier steps stored. Some tests also write or query the
// tables through the folder, to set up bills or look at raw columns. The statement's arithmetic is
// tested without the fixture, on bills built in memory.
class LetterDataTest : public ::testing::Test {
 protected:
  // Saves with AddNew, so a code already stored throws DbError; callers pass a fresh code each
  // time.
  static void store(const QString& code, const QString& hirer = QString()) {
    Row r;
    r.set("CODIGO", code);
    r.set("A1", hirer);
    LetterData::save(r, LetterData::SaveMode::AddNew);
  }
  // Turns a missing row into "-", so the stepping tables can state "no letter" as plain text,
  // distinct from an empty code.
  static QString codeOf(const std::optional<Row>& r) { return r ? (*r)["CODIGO"] : QStringLiteral("-"); }
  ProgramFolder folder;
};

TEST_F(LetterDataTest, TheNextCodeIsTheHighestNumberPlusOne) {
  EXPECT_EQ(LetterData::nextCode(), "000001");
  EXPECT_EQ(LetterData::count(), 0);
  struct Case {
    const char* stored;
    const char* next;
  } cases[] = {
      {"000001", "000002"}, {"000041", "000042"}, {"9", "000042"},  // numbers, not text order
      {"ABC", "000042"},    {"999999", "1000000"},                  // past six digits it grows
  };
  // The rows pile up from case to case, so the order of the table matters: "9" and "ABC" still
  // give 000042 because 000041, stored before them, remains the highest number.
  for (const Case& c : cases) {
    store(c.stored);
    EXPECT_EQ(LetterData::nextCode(), c.next) << c.stored;
  }
  EXPECT_EQ(LetterData::count(), 5);
  // Deleting the highest makes its number the next one again.
  EXPECT_TRUE(LetterData::remove("999999"));
  // The number comes from the rows present, not from a kept counter: with 999999 gone, 000041 is
  // the highest again.
  EXPECT_EQ(LetterData::nextCode(), "000042");
  EXPECT_FALSE(LetterData::remove("999999"));
}

TEST_F(LetterDataTest, CodesAreFormattedAsTyped) {
  // Only text made wholly of digits is padded to six places. A letter or a trailing blank leaves
  // it untouched, and seven digits are not cut.
  const std::pair<const char*, const char*> cases[] = {
      {"7", "000007"}, {"000012", "000012"}, {"1234567", "1234567"}, {"", ""}, {"A7", "A7"}, {"7 ", "7 "}};
  for (const auto& [typed, shown] : cases) EXPECT_EQ(LetterData::formatCode(typed), shown) << typed;
}

TEST_F(LetterDataTest, SteppingFollowsTheCodesAndNeverWrapsRound) {
  // Empty file: nothing anywhere.
  EXPECT_FALSE(LetterData::first());
  EXPECT_FALSE(LetterData::last());
  EXPECT_FALSE(LetterData::next("000001"));
  EXPECT_FALSE(LetterData::previous("000001"));
  // Stored out of order, and with an unpadded "9", so neither insertion order nor plain text order
  // would pass: text order would put "9" after "000010".
  for (const char* c : {"000002", "000010", "000001", "9"}) store(c);
  EXPECT_EQ(codeOf(LetterData::first()), "000001");
  EXPECT_EQ(codeOf(LetterData::last()), "000010");  // key order: 9 before 10
  struct Case {
    const char* from;
    const char* previous;
    const char* next;
  } cases[] = {
      {"000001", "-", "000002"}, {"000002", "000001", "9"}, {"9", "000002", "000010"},
      {"000010", "9", "-"},      {"000005", "-", "-"},      // a code no letter has
      {"", "-", "-"},
  };
  // Stepping needs a stored starting point: 000005 gives nothing either way, although 000002 and 9
  // lie on both sides of it.
  for (const Case& c : cases) {
    EXPECT_EQ(codeOf(LetterData::previous(c.from)), c.previous) << c.from;
    EXPECT_EQ(codeOf(LetterData::next(c.from)), c.next) << c.from;
  }
}

TEST_F(LetterDataTest, ANewLetterNeverLandsOnAStoredOne) {
  store("000001", "PRIMEIRO");
  Row r;
  r.set("CODIGO", "000001");
  r.set("A1", "OUTRO");
  // Caught by hand rather than with EXPECT_THROW so that the error's code can be checked as well
  // as its type.
  try {
    LetterData::save(r, LetterData::SaveMode::AddNew);
    ADD_FAILURE() << "a stored code was taken by a new letter";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::Duplicate);
  }
  EXPECT_EQ(LetterData::load("000001").value()["A1"], "PRIMEIRO");
  // Replace rewrites the row, adds none, and stores empty text, never Null.
  r.set("A21", "Linha 1\nLinha 2");
  // The row carries only CODIGO, A1 and A21; the columns it leaves out must still be written,
  // which the query on A2 and X4 below checks.
  LetterData::save(r, LetterData::SaveMode::Replace);
  EXPECT_EQ(LetterData::count(), 1);
  const Row back = LetterData::load("000001").value();
  EXPECT_EQ(back["A1"], "OUTRO");
  EXPECT_EQ(back["A21"], "Linha 1\nLinha 2");
  Database db = folder.open("CARTA.Mdb");
  EXPECT_EQ(db.scalar("SELECT count(*) FROM CARTA WHERE A2 IS NULL OR X4 IS NULL").toInt(), 0);
}

TEST_F(LetterDataTest, BalanceIsFreightLessAdvanceAsPlainText) {
  struct Case {
    const char* freight;
    const char* advance;
    const char* balance;  // nullptr: cannot be worked out
  } cases[] = {
      {"1500", "2000", "-500"},     {"1500,50", "0,25", "1500,25"}, {"1500,00", "500,00", "1000"},
      {"0,00", "0,00", "0"},        {"1.500,00", "0", "1500"},      {"", "0,00", nullptr},
      {"0,00", "abc", nullptr},
  };
  // The result has no thousands separator and drops zero cents: 1500,00 less 500,00 gives "1000",
  // while 1500,50 less 0,25 keeps "1500,25". An empty or unreadable amount on either side gives no
  // value, not zero.
  for (const Case& c : cases) {
    const auto b = LetterData::balance(c.freight, c.advance);
    if (c.balance) {
      // ASSERT leaves the test here, because reading an empty optional on the next line would be
      // undefined.
      ASSERT_TRUE(b.has_value()) << c.freight << " - " << c.advance;
      EXPECT_EQ(*b, c.balance) << c.freight << " - " << c.advance;
    } else {
      EXPECT_FALSE(b.has_value()) << c.freight << " - " << c.advance;
    }
  }
}

TEST_F(LetterDataTest, CompanyHeaderJoinsItsLinesWithTwoBlanks) {
  Database co = folder.open("C15.Mdb");
  // Empties the table first, so the next check sees the header without any company row: four empty
  // lines, not a shorter list.
  co.Execute("DELETE FROM C15");
  EXPECT_EQ(LetterData::companyHeader(), QStringList({"", "", "", ""}));
  // FAX is stored as Null. The joining blanks stay even so, which is why the expected phone line
  // ends in two spaces. END is quoted because it is an SQL keyword.
  co.Execute("INSERT INTO C15 (NOME, FONE, FAX, \"END\", BAIRRO, CIDADE, UF) VALUES (?,?,?,?,?,?,?)",
             {"CAMINOVA LTDA", "47 3000-0000", Param(), "RUA DO PORTO 5", "CENTRO", "JOINVILLE", "SC"});
  EXPECT_EQ(LetterData::companyHeader(),
            QStringList({"CAMINOVA LTDA", "47 3000-0000  ", "RUA DO PORTO 5  CENTRO", "JOINVILLE  SC"}));
}

// ------------------------------------------------------------ redispatch

Redispatch::Bill bill(const char* number, const char* freight) {
  Redispatch::Bill b;
  b.number = number;
  b.freight = Money::parse(freight).value();
  return b;
}

TEST(RedispatchStatement, EachBillPaysItsShareOrTheMinimum) {
  const Money ten = Money::fromUnits(10), min150 = Money::parse("150,00").value();
  struct Case {
    const char* rate;
    const char* minimum;
    const char* freight;
    const char* share;
    const char* charged;
  } cases[] = {
      {"10", "150,00", "1.000,00", "0,00", "150,00"},  // 100,00 is below the minimum
      {"10", "150,00", "2.000,00", "200,00", "0,00"},
      {"10", "150,00", "1.500,00", "150,00", "0,00"},  // equal to the minimum: the share stands
      {"0", "80", "500,00", "0,00", "80,00"},          // no percentage: the minimum on every bill
      {"2,5", "0", "1.234,56", "30,86", "0,00"},
  };
  // Cells 6, 7 and 8 hold the freight, the percentage share and the minimum charged; one of the
  // last two is always 0,00 here. For 2,5% of 1.234,56 the share is 30,864, shown as 30,86.
  for (const Case& c : cases) {
    const auto s = Redispatch::statement({bill("000001", c.freight)}, Money::parse(c.rate).value(),
                                         Money::parse(c.minimum).value());
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0][6], Money::parse(c.freight)->format()) << c.freight;
    EXPECT_EQ(s.lines[0][7], c.share) << c.freight;
    EXPECT_EQ(s.lines[0][8], c.charged) << c.freight;
  }
  // Together: 150,00 for the first bill, 200,00 for the second.
  const auto s = Redispatch::statement({bill("000001", "1000"), bill("000002", "2000")}, ten, min150);
  // Shows that the minimum applies bill by bill: 10% of the 3.000,00 together would be only
  // 300,00.
  EXPECT_EQ(s.total.format(), "350,00");
  EXPECT_TRUE(Redispatch::statement({}, ten, min150).lines.empty());
}

TEST(RedispatchStatement, TheRunningTotalIsRoundedToCentsAfterEachBill) {
  // 0,125 + 0,125: each rounded up to 0,13 as the total is carried.
  const auto s = Redispatch::statement({bill("1", "1,25"), bill("2", "1,25")}, Money::fromUnits(10), Money());
  // Rounding only the final sum would give 0,25, so this value tells the two ways apart.
  EXPECT_EQ(s.total.format(), "0,26");
}

TEST_F(LetterDataTest, StatementBillsAreTheCompanysOfThePeriodThatCanBeReckoned) {
  Database c = folder.open("conhe.mdb");
  struct Stored {
    const char* number;
    const char* date;
    const char* company;
    const char* freight;  // nullptr: none
  } stored[] = {
      {"000005", "2024-05-31", "SUL CARGAS", "300"},  {"000001", "2024-05-01", "SUL CARGAS", "1000"},
      {"000002", "2024-05-15", "sul cargas", "1000"}, {"000003", "2024-05-15", "SUL CARGAS ", "1000"},
      {"000004", "2024-06-01", "SUL CARGAS", "1000"}, {"000006", "2024-05-10", "SUL CARGAS", nullptr},
      {"000007", "2024-04-30", "SUL CARGAS", "1000"}, {"000008", "", "SUL CARGAS", "1000"},
  };
  // An empty date and a null freight are stored as Null, the two cases a statement cannot reckon.
  for (const Stored& s : stored)
    c.Execute("INSERT INTO conhe (C3, c2, C57, C50, C6, C60) VALUES (?, ?, ?, ?, ?, ?)",
              {s.number, *s.date ? Param(Dates::fromIso(s.date)) : Param(), s.company,
               s.freight ? Param(Money::parse(s.freight).value()) : Param(), "REMETENTE", "02/05/2024"});
  c.Close();
  // Of the eight bills, 000002 differs in case, 000003 by a trailing blank, 000004 and 000007 fall
  // one day outside the period, 000006 lacks a freight and 000008 a date. 000005 was stored first,
  // so its place at the end proves the sorting.
  const auto bills = Redispatch::bills(QDate(2024, 5, 1), QDate(2024, 5, 31), "SUL CARGAS");
  QStringList numbers;
  for (const auto& b : bills) numbers << b.number;
  // Both bounds included, in date order; another company's spelling, a
  // bill without freight or without a date are left out.
  EXPECT_EQ(numbers, QStringList({"000001", "000005"}));
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[0].freight.format(), "1.000,00");
  EXPECT_EQ(bills[0].sender, "REMETENTE");
  EXPECT_EQ(bills[0].redispatchDate, "02/05/2024");
  // A period whose start lies after its end gives an empty list, not an error.
  EXPECT_TRUE(Redispatch::bills(QDate(2024, 5, 31), QDate(2024, 5, 1), "SUL CARGAS").empty());
}

TEST_F(LetterDataTest, TheFeedHoldsOnlyTheLastStatement) {
  Redispatch::FeedHeader h{"SUL CARGAS", "01/05/2024", "31/05/2024", "350,00", "0", "350,00", "0,00", "Obs"};
  Redispatch::fillFeed(h, {{"1", "", "", "", "", "", "1.000,00", "0,00", "150,00", ""},
                           {"2", "", "", "", "", "", "2.000,00", "200,00", "0,00", ""}});
  // The second call must clear the two rows of the first; if it appended, the first row read below
  // would be "1".
  Redispatch::fillFeed(h, {{"3", "", "", "", "", "", "1,00", "0,00", "150,00", "P"}});
  Database db = Feeds::read("TMPX.MDB");
  RecordSet rs = db.OpenRecordset("SELECT * FROM A1");
  ASSERT_FALSE(rs.isEOF());
  // Each feed row joins the header with one line: A4 is the line's first cell, V3 its ninth and
  // A10 its last, while A1 and M come from the header.
  EXPECT_EQ(rs["A4"].text(), "3");
  EXPECT_EQ(rs["A1"].text(), "SUL CARGAS");
  EXPECT_EQ(rs["V3"].text(), "150,00");
  EXPECT_EQ(rs["A10"].text(), "P");
  EXPECT_EQ(rs["M"].text(), "Obs");
  rs.MoveNext();
  EXPECT_TRUE(rs.isEOF());
}

}  // namespace
