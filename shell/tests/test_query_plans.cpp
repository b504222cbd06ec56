// The reads behind the actions that page, search and list big registers go
// by an index: a collation or an expression that quietly turns one of them
// into a walk of the whole register fails here, on the delivered files.
#include "accounts/EntryData.h"
#include "customers/CustomerData.h"
#include "fleet/FleetData.h"
#include "freight/FreightData.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/QueryPlans.h"
#include "transport/ManifestData.h"
#include "transport/OrderData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The ledgers a trip's save posts to are read through the trip file's own
// connection (attached), under their table's name.
const QStringList kBig = {QStringLiteral("conhe.mdb/conhe"), QStringLiteral("CADA.Mdb/CADA"),
                          QStringLiteral("FROTA.mdb/FROTA"), QStringLiteral("FROTA.mdb/CADA")};

// A trip saved over a stored one with a line of each side.
void saveTrip() {
  FleetData::Trip t = *FleetData::load(QStringLiteral("000002"));
  t.expenses = {{QDate(2024, 1, 10), QStringLiteral("DIESEL"), QStringLiteral(">05-COMBUSTÍVEL"), Money::fromUnits(10)}};
  t.revenues = {{QDate(2024, 1, 10), QStringLiteral("FRETE"), QStringLiteral(">01-FRETES"), Money::fromUnits(90)}};
  FleetData::save(t, FleetData::SaveAs::Replace, QDate(2024, 1, 20));
}

struct Action {
  const char* name;
  std::function<void()> run;
};
void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

class QueryPlanTest : public ::testing::TestWithParam<Action> {
 protected:
  void SetUp() override {
    Database bills = folder.open(QStringLiteral("conhe.mdb"));
    for (const char* n : {"000001", "000002", "000003"})
      bills.Execute(QStringLiteral("INSERT INTO conhe (c1, C3) VALUES ('EMITIDA', ?)"), {n});
    Database customers = folder.open(QStringLiteral("CADA.Mdb"));
    for (const char* c : {"0001", "0002", "0003"})
      customers.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A18, A22, A26) VALUES (?, 'ANA', 'JOÃO', 'SUL', 'A')"), {c});
    Database trips = folder.open(QStringLiteral("FROTA.mdb"));
    for (const char* t : {"000001", "000002", "000003"})
      trips.Execute(QStringLiteral("INSERT INTO FROTA (CODIGO, c2, c5, c15) VALUES (?, 'ABC-1234', 'SANTOS', 'ANA')"), {t});
  }
  ProgramFolder folder;
};

TEST_P(QueryPlanTest, ReadsByAnIndexNeverWalksABigRegister) {
  const auto statements = QueryPlans::capture(GetParam().run);
  ASSERT_FALSE(statements.empty()) << "the action ran no statement";
  const QStringList walks = QueryPlans::walks(statements, kBig);
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

const Action kActions[] = {
    {"BillNext", [] { FreightData::nextBill(QStringLiteral("000002")); }},
    {"BillPrevious", [] { FreightData::previousBill(QStringLiteral("000002")); }},
    {"BillFirst", [] { FreightData::firstBill(); }},
    {"BillLast", [] { FreightData::lastBill(); }},
    {"BillLoad", [] { FreightData::loadBill(QStringLiteral("000002")); }},
    {"BillNextNumber", [] { FreightData::nextNumber(); }},
    {"CustomerNext", [] { CustomerData::next(QStringLiteral("0002")); }},
    {"CustomerPrevious", [] { CustomerData::previous(QStringLiteral("0002")); }},
    {"CustomerNextPastTheWidth", [] { CustomerData::next(QStringLiteral("0003")); }},
    {"CustomerNamePages",
     [] {
       const auto s = CustomerData::nameSource();
       for (int from = 0; from < 4; ++from) s->page(from, 1);
     }},
    {"CustomerNicknamePages",
     [] {
       const auto s = CustomerData::nicknameSource();
       for (int from = 0; from < 4; ++from) s->page(from, 1);
     }},
    {"CustomerNamesAroundAName",
     [] {
       const auto s = CustomerData::nameSource();
       s->pageFrom(QStringLiteral("AN"), 1, 2);
       s->pageBefore(QStringLiteral("AN"), 1, 2);
       s->pageBefore(QStringLiteral("AN"), 0, 1000);  // up to the head
       s->pageBefore(QString(), 0, 2);
     }},
    {"CustomerNameBeginning", [] { CustomerData::nameSource()->firstStartingWith(QStringLiteral("AN")); }},
    {"CustomerNameBeginningNotThere", [] { CustomerData::nameSource()->firstStartingWith(QStringLiteral("ZZ")); }},
    {"CustomerFirst", [] { CustomerData::first(); }},
    {"CustomerLast", [] { CustomerData::last(); }},
    {"CustomerLoad", [] { CustomerData::loadByCode(QStringLiteral("0002")); }},
    {"CustomerSearchBySalesperson", [] { CustomerData::search(QStringLiteral("A18"), QStringLiteral("JOÃO")); }},
    {"CustomerSearchByRegion", [] { CustomerData::search(QStringLiteral("A22"), QStringLiteral("SUL")); }},
    {"CustomerSearchByClass", [] { CustomerData::search(QStringLiteral("A26"), QStringLiteral("A")); }},
    {"CustomerSearchFirstRows",
     [] { CustomerData::Listing::search(QStringLiteral("A18"), QStringLiteral("JOÃO")).fetch(200); }},
    // Later rows read on from the last one shown, after a row without a
    // nickname and after one with.
    {"CustomerSearchLaterRows",
     [] {
       auto l = CustomerData::Listing::search(QStringLiteral("A18"), QStringLiteral("JOÃO"), 1);
       l.fetch(1);
       l.fetch(5);
     }},
    {"CustomerSearchLaterRowsAfterANickname",
     [] {
       Database::OpenDatabase(QStringLiteral("CADA.Mdb"))
           .Execute(QStringLiteral("UPDATE CADA SET A2 = 'X' WHERE CODIGO IN ('0001', '0002')"));
       auto l = CustomerData::Listing::search(QStringLiteral("A18"), QStringLiteral("JOÃO"), 2);
       l.fetch(2);
       l.fetch(5);
     }},
    {"ManifestOfferList", [] { ManifestData::billsToOffer(); }},
    {"OrderClientList", [] { OrderData::clientNames(); }},
    {"FleetTripsByPlate", [] { FleetData::filtered(FleetData::Filter::Plate, QString()); }},
    {"FleetTripsByPlateBeginning", [] { FleetData::filtered(FleetData::Filter::Plate, QStringLiteral("abc")); }},
    {"FleetTripsByDestination", [] { FleetData::filtered(FleetData::Filter::Destination, QString()); }},
    {"FleetTripsByDestinationBeginning",
     [] { FleetData::filtered(FleetData::Filter::Destination, QStringLiteral("sa")); }},
    {"FleetTripsByCustomer", [] { FleetData::filtered(FleetData::Filter::Customer, QString()); }},
    {"FleetTripsByCustomerBeginning",
     [] { FleetData::filtered(FleetData::Filter::Customer, QStringLiteral("an")); }},
    {"FleetTripListFirstRows",
     [] { FleetData::Listing::search(FleetData::Filter::Plate, QString()).fetch(200); }},
    // Later rows read on from the last one shown, after a trip with a code
    // and after one without (which comes first among its plate's).
    {"FleetTripListLaterRows",
     [] {
       auto l = FleetData::Listing::search(FleetData::Filter::Customer, QStringLiteral("an"));
       l.fetch(1);
       l.fetch(5);
     }},
    {"FleetTripListLaterRowsAfterATripWithoutCode",
     [] {
       Database::OpenDatabase(QStringLiteral("FROTA.mdb"))
           .Execute(QStringLiteral("INSERT INTO FROTA (c2, c5, c15) VALUES ('ABC-1234', 'SANTOS', 'ANA')"));
       auto l = FleetData::Listing::search(FleetData::Filter::Plate, QString());
       l.fetch(1);
       l.fetch(5);
     }},
    {"FleetPeriodSummary", [] { FleetData::summary(QDate(2024, 1, 1), QDate(2024, 1, 31)); }},
    {"FleetPlateDetail", [] { FleetData::detail(QDate(2024, 1, 1), QDate(2024, 1, 31), QStringLiteral("abc1234")); }},
    {"FleetTripLoad", [] { FleetData::load(QStringLiteral("000002")); }},
    {"FleetTripSave", [] { saveTrip(); }},
    {"FleetTripSavedAgain",
     [] {
       saveTrip();
       saveTrip();
     }},
    {"FleetTripRemove", [] { FleetData::remove(QStringLiteral("000002")); }},
    {"FleetNextCode", [] { FleetData::nextCode(); }},
    {"FleetTripCustomersNotRegistered", [] { FleetData::tripCustomersNotRegistered(); }},
};

INSTANTIATE_TEST_SUITE_P(Actions, QueryPlanTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

// The name lists a window shows whole come from their name indexes alone,
// in the indexes' order: nothing of the rows is read, nothing sorted apart.
TEST_F(QueryPlanTest, TheCustomerAndSupplierListsReadTheirNameIndexesAlone) {
  const auto statements = QueryPlans::capture([] { EntryData::customersThenSuppliers(); });
  QStringList plans;
  for (const auto& st : statements) plans << st.plan.join(QStringLiteral("; "));
  for (const char* index : {"CADA_A1", "CLI_a2"})
    EXPECT_TRUE(plans.join(QLatin1Char('\n')).contains(QLatin1String(index))) << index;
  const QStringList walks = QueryPlans::walks(statements, {QStringLiteral("CADA.Mdb/CADA"), QStringLiteral("FORNEX.MDB/CLI")},
                                              {QStringLiteral("CADA_A1"), QStringLiteral("CLI_a2")});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

// The helper itself: a plain scan of a big table is a walk, a keyed read or
// an index read up to a LIMIT is not.
TEST(QueryPlans, TellsAWalkFromAKeyedRead) {
  ProgramFolder folder;
  auto walksOf = [](const QString& sql) {
    return QueryPlans::walks(
        [&] {
          Database db = Database::OpenDatabase(QStringLiteral("conhe.mdb"));
          db.OpenRecordset(sql);
        },
        kBig);
  };
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe WHERE C6 = 'X'")).size(), 1);
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe AS b ORDER BY b.C6")).size(), 1);
  EXPECT_TRUE(walksOf(QStringLiteral("SELECT * FROM conhe WHERE C3 = '1'")).isEmpty());
  EXPECT_TRUE(walksOf(QStringLiteral("SELECT * FROM conhe ORDER BY c2 LIMIT 1")).isEmpty());
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe ORDER BY c2")).size(), 1);
}

}  // namespace
