#include "customers/CustomerData.h"
#include "freight/FreightData.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using FreightData::Row;
using FreightData::SaveMode;

Row bill(const QString& number, const QString& sender = QStringLiteral("REMETENTE")) {
  Row r;
  r.set("C3", number);
  r.set("C6", sender);
  r.set("c2", "10/12/2026");
  return r;
}

class FreightDataTest : public ::testing::Test {
 protected:
  void store(const QString& number) { FreightData::saveBill(bill(number), SaveMode::AddNew); }
  ProgramFolder folder;
};

// The count the form shows is kept while the bills are unchanged; a bill
// another user adds or takes out counts at the next look all the same.
TEST_F(FreightDataTest, BillCountShowsEveryOtherUsersBillAndReadsAnUnchangedFileOnce) {
  store("000001");
  int reads = 0;
  Database::watchStatements([&](const Database&, const QString& sql, const Params&) {
    if (sql.startsWith("SELECT count(*) FROM conhe")) ++reads;
  });
  EXPECT_EQ(FreightData::billCount(), 1);
  EXPECT_EQ(FreightData::billCount(), 1);
  EXPECT_EQ(reads, 1);
  Database::openPath(folder.file("conhe.mdb")).Execute("INSERT INTO conhe (C3) VALUES ('000002')");
  EXPECT_EQ(FreightData::billCount(), 2);
  Database::openPath(folder.file("conhe.mdb")).Execute("DELETE FROM conhe WHERE C3 = '000001'");
  EXPECT_EQ(FreightData::billCount(), 1);
  EXPECT_EQ(reads, 3);
  Database::watchStatements({});
}

TEST_F(FreightDataTest, NextNumberIsTheHighestNumberPlusOneAndNeverATakenOne) {
  EXPECT_EQ(FreightData::billCount(), 0);
  EXPECT_EQ(FreightData::nextNumber(), "000001");

  for (int i = 1; i <= 41; ++i) store(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
  FreightData::deleteBill("000007");
  FreightData::deleteBill("000041");
  EXPECT_EQ(FreightData::billCount(), 39);
  EXPECT_EQ(FreightData::nextNumber(), "000041");

  // Numbers typed without zeros count by their value, letters are passed
  // over, and past six digits the number simply grows.
  store("127");
  store("ABC");
  EXPECT_EQ(FreightData::nextNumber(), "000128");
  store("999999");
  EXPECT_EQ(FreightData::nextNumber(), "1000000");
  // A number past what the count can hold is passed over: the proposal
  // never wraps round to a negative one.
  store("99999999999999999999");
  store("9223372036854775807");
  EXPECT_EQ(FreightData::nextNumber(), "1000000");

  // A new bill under a stored number is refused and the stored bill kept.
  Row other = bill("000002", "OUTRO");
  try {
    FreightData::saveBill(other, SaveMode::AddNew);
    FAIL() << "a taken number was accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::Duplicate);
  }
  EXPECT_EQ((*FreightData::loadBill("000002"))["C6"], "REMETENTE");
}

TEST_F(FreightDataTest, EveryColumnComesBackAsStored) {
  Row in;
  QHash<QString, QString> expected;
  const QStringList money{"C38", "C43", "C44", "C45", "C46", "C47", "C48", "C49",
                          "C50", "C51", "C52", "C53", "C54", "text8"};
  int n = 0;
  for (const QString& col : FreightData::billColumns()) {
    if (col == "A" || col == "B") continue;
    ++n;
    QString v;
    QString back;
    if (col == "c2") {
      v = back = "05/01/2027";
    } else if (money.contains(col, Qt::CaseInsensitive)) {
      // Typed, computed and thousand-separated amounts keep their value.
      const char* const amounts[][2] = {{"2,5", "2,5"}, {"1.275,00", "1275"}, {"0,85", "0,85"}, {"1500", "1500"}};
      v = QString::fromUtf8(amounts[n % 4][0]);
      back = QString::fromUtf8(amounts[n % 4][1]);
    } else if (col == "C3") {
      v = back = "000123";
    } else if (col == "C16") {
      v = back = "PAGO";
    } else {
      v = back = QString::fromUtf8("%1 JOSÉ D'ÁVILA").arg(col);
    }
    in.set(col, v);
    expected.insert(col, back);
  }
  FreightData::saveBill(in, SaveMode::AddNew);
  auto out = FreightData::loadBill("000123");
  ASSERT_TRUE(out.has_value());
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) EXPECT_EQ((*out)[it.key()], it.value()) << qPrintable(it.key());
  EXPECT_EQ((*out)["A"], "X");
  EXPECT_EQ((*out)["B"], "");

  // Saved again as the stored bill: the same row changes, none is added,
  // and the freight-terms marks follow C16.
  in.set("C16", "A PAGAR");
  in.set("C46", "");
  FreightData::saveBill(in, SaveMode::Replace);
  out = FreightData::loadBill("000123");
  EXPECT_EQ(FreightData::billCount(), 1);
  EXPECT_EQ((*out)["A"], "");
  EXPECT_EQ((*out)["B"], "X");
  EXPECT_EQ((*out)["C46"], "");
  in.set("C16", "");
  FreightData::saveBill(in, SaveMode::Replace);
  out = FreightData::loadBill("000123");
  EXPECT_EQ((*out)["A"] + (*out)["B"], "");

  // A stored bill deleted meanwhile is written again rather than lost.
  FreightData::deleteBill("000123");
  FreightData::saveBill(in, SaveMode::Replace);
  EXPECT_TRUE(FreightData::billExists("000123"));
  // The number is compared as typed.
  EXPECT_FALSE(FreightData::loadBill("123").has_value());
  EXPECT_FALSE(FreightData::loadBill("").has_value());
}

TEST_F(FreightDataTest, NavigationFollowsTheNumbersValuePastSixDigits) {
  for (const char* n : {"999999", "1000000", "000002", "1000001"}) store(n);
  auto num = [](const std::optional<Row>& r) { return r ? (*r)["C3"] : QStringLiteral("-"); };
  EXPECT_EQ(num(FreightData::firstBill()), "000002");
  EXPECT_EQ(num(FreightData::lastBill()), "1000001");
  EXPECT_EQ(num(FreightData::nextBill("000002")), "999999");
  EXPECT_EQ(num(FreightData::nextBill("999999")), "1000000");
  EXPECT_EQ(num(FreightData::previousBill("1000000")), "999999");
  EXPECT_EQ(num(FreightData::nextBill("1000001")), "-");
  EXPECT_EQ(num(FreightData::previousBill("000002")), "-");
  // A number typed without its zeros sits beside the one of equal value.
  store("2");
  EXPECT_EQ(num(FreightData::firstBill()), "000002");
  EXPECT_EQ(num(FreightData::nextBill("000002")), "2");
  EXPECT_EQ(num(FreightData::previousBill("999999")), "2");
}

TEST_F(FreightDataTest, NavigationStopsAtBothEndsAndSkipsGaps) {
  EXPECT_FALSE(FreightData::firstBill().has_value());
  EXPECT_FALSE(FreightData::lastBill().has_value());
  EXPECT_FALSE(FreightData::nextBill("000001").has_value());

  for (const char* n : {"000004", "000001", "000005", "000002"}) store(n);
  auto num = [](const std::optional<Row>& r) { return r ? (*r)["C3"] : QStringLiteral("-"); };
  EXPECT_EQ(num(FreightData::firstBill()), "000001");
  EXPECT_EQ(num(FreightData::lastBill()), "000005");
  EXPECT_EQ(num(FreightData::nextBill("000002")), "000004");
  EXPECT_EQ(num(FreightData::previousBill("000004")), "000002");
  EXPECT_EQ(num(FreightData::previousBill("000001")), "-");
  EXPECT_EQ(num(FreightData::nextBill("000005")), "-");
  // From a number that is not stored, or typed without its zeros, nothing.
  EXPECT_EQ(num(FreightData::nextBill("000003")), "-");
  EXPECT_EQ(num(FreightData::previousBill("4")), "-");
  EXPECT_EQ(num(FreightData::nextBill("")), "-");
}

TEST_F(FreightDataTest, CustomersAreFoundByNameAccentBlindAndByCnpjNormalised) {
  Database db = folder.open("CADA.Mdb");
  db.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A12, A13, A23, A24) VALUES (?,?,?,?,?,?,?,?)",
             {"0002", QString::fromUtf8("JOSÉ D'ÁVILA TRANSPORTES"), "RUA A", "10", "CURITIBA", "PR",
              "12345678/0001-95", ""});
  db.Execute("INSERT INTO CADA (CODIGO, A1, A23) VALUES (?,?,?)",
             {"0001", QString::fromUtf8("JOSÉ D'ÁVILA TRANSPORTES"), "11111111/0001-11"});
  db.Close();

  auto c = CustomerData::byName(QString::fromUtf8("josé d'ávila transportes"));
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->code, "0001");  // the lowest code when names repeat
  EXPECT_FALSE(CustomerData::byName("").has_value());
  EXPECT_FALSE(CustomerData::byName("JOSE").has_value());

  for (const char* cnpj : {"12345678/0001-95", "12345678000195", "12.345.678/0001-95"}) {
    auto r = CustomerData::byCnpj(QString::fromUtf8(cnpj));
    ASSERT_TRUE(r.has_value()) << cnpj;
    EXPECT_EQ(r->code, "0002");
  }
  EXPECT_FALSE(CustomerData::byCnpj("").has_value());
  EXPECT_FALSE(CustomerData::byCnpj("12345678000196").has_value());
}

TEST_F(FreightDataTest, OptionListsAddInUpperCaseAndDeleteCaseBlind) {
  OptionLists::add(FreightData::packings(), "palete");
  OptionLists::add(FreightData::packings(), "caixa");
  EXPECT_EQ(OptionLists::options(FreightData::packings()), QStringList({"CAIXA", "PALETE"}));
  EXPECT_TRUE(OptionLists::options(FreightData::natures()).isEmpty());
  EXPECT_TRUE(OptionLists::has(FreightData::packings(), "Palete"));
  OptionLists::remove(FreightData::packings(), "palete");
  EXPECT_EQ(OptionLists::options(FreightData::packings()), QStringList({"CAIXA"}));
}

}  // namespace

