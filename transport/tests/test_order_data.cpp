/*
 * Checks the order store by saving rows and reading them back by number, neighbour and period, and
 * checks the customer list and the collection feed that go with it. Most rows pass through a small
 * builder and an add-only save. Where a test needs values that come from elsewhere, such as an
 * unreadable date, it writes the database file directly with SQL. The tests share no data, because
 * the folder with the files belongs to the fixture object and each test gets a new one.
 */
#include "transport/OrderData.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// The defaults let a test name only the columns it is about. The date is text in day/month/year
// form, as the store expects it.
Row order(const QString& number, const QString& date = QStringLiteral("05/03/2026"),
          const QString& customer = QStringLiteral("CLIENTE A")) {
  Row r;
  r.set("O1", number);
  r.set("DATA", date);
  r.set("O5", customer);
  return r;
}

class OrderDataTest : public ::testing::Test {
 protected:
  // AddNew makes a number stored twice by mistake throw instead of quietly replacing the earlier
  // order.
  static void store(const QString& number, const QString& date = QStringLiteral("05/03/2026")) {
    OrderData::save(order(number, date), OrderData::SaveMode::AddNew);
  }
  ProgramFolder folder;
};

TEST_F(OrderDataTest, NumberOfTakesTheWholeNumberPaddedToFourDigits) {
  // A comma or point cuts the rest off, while a letter is merely dropped: "12,3" and "1a2" both
  // give 0012. Four digits is a minimum width, so "00000042" shrinks to 0042 but "12345" stays
  // whole. Without a digit before the cut the result is empty, which differs from "0", a real
  // number 0000.
  const std::pair<const char*, const char*> cases[] = {
      {"7", "0007"},   {"12", "0012"},   {"0012", "0012"}, {"12,3", "0012"}, {"12.9", "0012"},
      {"1a2", "0012"}, {"", ""},         {",5", ""},       {"abc", ""},      {"0", "0000"},
      {"00000042", "0042"}, {"12345", "12345"}};
  for (const auto& [typed, number] : cases) EXPECT_EQ(OrderData::numberOf(typed), number) << typed;
}

TEST_F(OrderDataTest, CityAndStateSplitAtTheLastSlash) {
  struct Case {
    const char* text;
    const char* city;
    const char* state;
  } cases[] = {{"CURITIBA/ PR", "CURITIBA", "PR"},
               {"CURITIBA/PR", "CURITIBA", "PR"},
               {"SÃO JOSÉ / SC", "SÃO JOSÉ", "SC"},
               {"A/B/SP", "A/B", "SP"},
               {"LONDRINA", "LONDRINA", ""},
               {"", "", ""},
               {"MARINGÁ/", "MARINGÁ", ""}};
  for (const Case& c : cases) {
    const auto [city, state] = OrderData::cityAndState(QString::fromUtf8(c.text));
    EXPECT_EQ(city, QString::fromUtf8(c.city)) << c.text;
    EXPECT_EQ(state, QString::fromUtf8(c.state)) << c.text;
  }
}

TEST_F(OrderDataTest, NextNumberIsTheHighestPlusOneAndGrowsPastFourDigits) {
  EXPECT_EQ(OrderData::count(), 0);
  EXPECT_EQ(OrderData::nextNumber(), "0001");
  // Stored out of order, so the proposal must come from the highest number, 41 + 1 = 42, and not
  // from the last row added, which would give 18.
  for (const char* n : {"0003", "0041", "0017"}) store(n);
  EXPECT_EQ(OrderData::count(), 3);
  EXPECT_EQ(OrderData::nextNumber(), "0042");
  // An order saved without a number is passed over; a deleted highest
  // number is proposed again, a gap is never filled.
  store("");
  EXPECT_EQ(OrderData::nextNumber(), "0042");
  EXPECT_TRUE(OrderData::remove("0041"));
  EXPECT_EQ(OrderData::nextNumber(), "0018");
  EXPECT_FALSE(OrderData::remove("0041"));
  store("9999");
  EXPECT_EQ(OrderData::nextNumber(), "10000");
}

TEST_F(OrderDataTest, SaveWritesEveryColumnAndANewOrderNeverLandsOnAStoredOne) {
  Row r;
  int i = 0;
  // Each value holds its column's name and a running number, so two columns swapped on the way
  // would show. The apostrophe would break SQL text put together without parameters.
  for (const QString& col : OrderData::columns()) r.set(col, QStringLiteral("%1 d'água %2").arg(col).arg(++i));
  r.set("O1", "0042");
  r.set("DATA", "29/02/2028");
  // The loops run over the same list, so a column missing from it would go unnoticed; the fixed
  // count catches that.
  ASSERT_EQ(OrderData::columns().size(), 32);
  OrderData::save(r, OrderData::SaveMode::AddNew);
  auto back = OrderData::load("0042");
  ASSERT_TRUE(back);
  for (const QString& col : OrderData::columns()) EXPECT_EQ((*back)[col], r[col]) << col.toStdString();

  // A new order under a taken number writes nothing.
  Row other = order("0042", "01/01/2026", "OUTRO");
  // Caught by hand because the error code matters too: another database failure must not pass for
  // a duplicate.
  try {
    OrderData::save(other, OrderData::SaveMode::AddNew);
    ADD_FAILURE() << "a taken number was written over";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::Duplicate);
  }
  EXPECT_EQ((*OrderData::load("0042"))["O5"], r["O5"]);

  // Saving the order shown again replaces every column, still one row.
  OrderData::save(other, OrderData::SaveMode::Replace);
  EXPECT_EQ(OrderData::count(), 1);
  back = OrderData::load("0042");
  EXPECT_EQ((*back)["O5"], "OUTRO");
  EXPECT_EQ((*back)["DATA"], "01/01/2026");
  // The first save filled X1 and the second row never sets it, so a replace must blank the columns
  // it is not given.
  EXPECT_EQ((*back)["X1"], "");
  // A replaced order whose row was deleted meanwhile is added again.
  OrderData::remove("0042");
  OrderData::save(other, OrderData::SaveMode::Replace);
  EXPECT_TRUE(OrderData::load("0042"));
}

TEST_F(OrderDataTest, NeighboursFollowTheNumberOrder) {
  EXPECT_FALSE(OrderData::first());
  EXPECT_FALSE(OrderData::last());
  for (const char* n : {"0005", "0003", "0010"}) store(n);
  EXPECT_EQ((*OrderData::first())["O1"], "0003");
  EXPECT_EQ((*OrderData::last())["O1"], "0010");
  // 0004 lies between two stored orders and still has no neighbours: the search starts from a
  // stored order, not from a place in the sequence.
  struct Case {
    const char* from;
    const char* previous;  // "" for none
    const char* next;
  } cases[] = {{"0003", "", "0005"}, {"0005", "0003", "0010"}, {"0010", "0005", ""},
               {"0004", "", ""},     {"", "", ""}};
  for (const Case& c : cases) {
    const auto p = OrderData::previous(c.from);
    const auto n = OrderData::next(c.from);
    EXPECT_EQ(p ? (*p)["O1"] : QString(), c.previous) << c.from;
    EXPECT_EQ(n ? (*n)["O1"] : QString(), c.next) << c.from;
  }
}

TEST_F(OrderDataTest, ClientListHoldsOnlyCustomersClassifiedExactlyCliente) {
  Database c = folder.open("CADA.Mdb");
  // The match is exact, so "Cliente", "CLIENTE " with its trailing space and a null kind all stay
  // out. ANA was added after ZÉ but comes first, as the names are sorted.
  const std::pair<const char*, const char*> rows[] = {
      {"ZÉ TRANSPORTES", "CLIENTE"}, {"ANA", "CLIENTE"},  {"BETO", "Cliente"},
      {"CARLA", "FORNECEDOR"},       {"DUDA", nullptr},  {"EVA", "CLIENTE "}};
  int code = 0;
  for (const auto& [name, kind] : rows)
    c.Execute("INSERT INTO CADA (CODIGO, A1, A26) VALUES (?, ?, ?)",
              {QString::number(++code), QString::fromUtf8(name), kind ? Param(kind) : Param()});
  c.Close();
  EXPECT_EQ(OrderData::clientNames(), QStringList({"ANA", QString::fromUtf8("ZÉ TRANSPORTES")}));
}

// The list is kept between openings of the window: a customer added, renamed
// or classified otherwise since shows at the next look.
TEST_F(OrderDataTest, ClientListFollowsEachChangeOfTheRegister) {
  Database c = folder.open("CADA.Mdb");
  c.Execute("INSERT INTO CADA (CODIGO, A1, A26) VALUES ('1', 'BETO', 'CLIENTE'), ('2', 'ANA', 'Cliente')");
  EXPECT_EQ(OrderData::clientNames(), QStringList({"BETO"}));
  // The register still has two rows after this change, so a kept list checked by row count alone
  // would go stale here.
  c.Execute("UPDATE CADA SET A26 = 'CLIENTE' WHERE CODIGO = '2'");
  EXPECT_EQ(OrderData::clientNames(), QStringList({"ANA", "BETO"}));
  c.Execute("UPDATE CADA SET A1 = 'CAIO' WHERE CODIGO = '1'");
  c.Execute("INSERT INTO CADA (CODIGO, A1, A26) VALUES ('3', 'BIA', 'CLIENTE')");
  EXPECT_EQ(OrderData::clientNames(), QStringList({"ANA", "BIA", "CAIO"}));
  c.Execute("UPDATE CADA SET A26 = 'FORNECEDOR' WHERE CODIGO = '2'");
  EXPECT_EQ(OrderData::clientNames(), QStringList({"BIA", "CAIO"}));
}

TEST_F(OrderDataTest, PeriodSearchesIncludeBothBoundsAndSkipUnreadableDates) {
  // Orders 0001 and 0002 sit on the bounds, 0003 and 0004 one day outside. Compared as text,
  // "28/02/2026" would fall between "01/03/2026" and "31/03/2026", so the dates must be compared
  // as dates.
  store("0001", "31/03/2026");
  store("0002", "01/03/2026");
  store("0003", "28/02/2026");
  store("0004", "01/04/2026");
  store("0005", "15/03/2026");
  store("0006", "");
  Database db = folder.open("ORDEM.MDB");
  db.Execute("INSERT INTO ORDEM (O1, DATA) VALUES ('0007', 'ontem')");
  // Collection dates and freight marks come from outside the window.
  const std::tuple<const char*, const char*, const char*> collections[] = {
      {"0001", "2026-03-01", "False"}, {"0002", "2026-03-31", "True"}, {"0003", "2026-04-01", "False"},
      {"0005", "sem data", "True"},     {"0007", "2026-03-10", "x"}};
  for (const auto& [n, d, p] : collections)
    db.Execute("UPDATE ORDEM SET O26 = ?, O15 = ? WHERE O1 = ?", {d, p, n});
  db.Close();

  // Number and date go into one string, so a single comparison covers the choice of orders, their
  // sequence and the date format.
  auto numbers = [](const std::vector<OrderData::Listed>& l) {
    QStringList out;
    for (const auto& o : l) out << o.number + " " + o.date;
    return out;
  };
  EXPECT_EQ(numbers(OrderData::ofPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31))),
            QStringList({"0002 01/03/2026", "0005 15/03/2026", "0001 31/03/2026"}));
  // Bounds given the wrong way round find nothing; they are not exchanged.
  EXPECT_EQ(numbers(OrderData::ofPeriod(QDate(2026, 3, 31), QDate(2026, 3, 1))), QStringList());
  const auto c = OrderData::collectionsOfPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
  // 0007 is found here although its order date is unreadable, since only the collection date
  // counts. That date is stored year first and listed day first.
  EXPECT_EQ(numbers(c), QStringList({"0001 01/03/2026", "0002 31/03/2026", "0007 10/03/2026"}));
  EXPECT_EQ(c[0].paid, "False");
  // Even the widest period gives four: 0005 has no readable collection date, and 0004 and 0006
  // have none at all.
  EXPECT_EQ(numbers(OrderData::collectionsOfPeriod(QDate(1, 1, 1), QDate(2999, 1, 1))).size(), 4);
}

TEST_F(OrderDataTest, CollectionFeedIsEmptiedAndRefilled) {
  OrderData::fillCollectionFeed({{"01/03/2026", "0001", "ANA", "Pago"}, {"02/03/2026", "0002", "BETO", ""}});
  OrderData::fillCollectionFeed({{"03/03/2026", "0003", "CARLA", "A Pagar"}});
  Database db = Feeds::read("bupe.Mdb");
  RecordSet rs = db.OpenRecordset("SELECT * FROM bupe");
  ASSERT_FALSE(rs.isEOF());
  EXPECT_EQ(rs["b1"].text(), "03/03/2026");
  EXPECT_EQ(rs["b2"].text(), "0003");
  EXPECT_EQ(rs["b3"].text(), "CARLA");
  EXPECT_EQ(rs["b4"].text(), "A Pagar");
  EXPECT_TRUE(rs["b5"].isNull());
  rs.MoveNext();
  // One row in total shows that the second fill removed both rows of the first.
  EXPECT_TRUE(rs.isEOF());
}

}  // namespace
