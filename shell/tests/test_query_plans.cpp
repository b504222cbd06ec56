// The reads behind the actions that page, search and list big registers go
// by an index: a collation or an expression that quietly turns one of them
// into a walk of the whole register fails here, on the delivered files.
#include "accounts/EntryData.h"
#include "billing/InvoiceData.h"
#include "billing/PaymentData.h"
#include "billing/ReceiptData.h"
#include "billing/SlipData.h"
#include "billing/TradeBillData.h"
#include "cashbook/CashData.h"
#include "cashbook/ChartData.h"
#include "customers/CustomerData.h"
#include "drivers/DriverData.h"
#include "drivers/Lookup.h"
#include "drivers/VehicleData.h"
#include "fleet/FleetData.h"
#include "freight/FreightData.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/QueryPlans.h"
#include "suppliers/PrintFeeds.h"
#include "suppliers/StockData.h"
#include "suppliers/SupplierData.h"
#include "transport/LetterData.h"
#include "transport/ManifestData.h"
#include "transport/OrderData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The ledgers a trip's save posts to are read through the trip file's own
// connection (attached), under their table's name.
const QStringList kBig = {QStringLiteral("conhe.mdb/conhe"), QStringLiteral("CADA.Mdb/CADA"),
                          QStringLiteral("FROTA.mdb/FROTA"), QStringLiteral("FROTA.mdb/CADA"),
                          // The other registers a look-up by a typed or picked value reads.
                          QStringLiteral("moto.mdb/CADA"), QStringLiteral("veiculo.Mdb/veiculo"),
                          QStringLiteral("FORNEX.MDB/CLI"), QStringLiteral("FORNE2.Mdb/CLI"),
                          QStringLiteral("PRODU.MDB/CLIENTE"), QStringLiteral("movi.MDB/movi"),
                          QStringLiteral("PLANOD.mdb/PLANO"), QStringLiteral("PLANOR.mdb/PLANO"),
                          QStringLiteral("DES.Mdb/REC"), QStringLiteral("rec.Mdb/REC"), QStringLiteral("C11.Mdb/A1"),
                          QStringLiteral("DP.Mdb/DP"), QStringLiteral("RECI.Mdb/RECI"), QStringLiteral("ser.Mdb/ser"),
                          QStringLiteral("PEDIDO.Mdb/PEDIDO"), QStringLiteral("histo.mDB/histo"),
                          QStringLiteral("TLPED.Mdb/TLPED"), QStringLiteral("OS.Mdb/OS"),
                          QStringLiteral("ROMA.MDB/ROMA"), QStringLiteral("ORDEM.MDB/ORDEM"),
                          QStringLiteral("CARTA.Mdb/CARTA"), QStringLiteral("Caixa.Mdb/CADA")};

// Cash entries of two days, two on the first.
void addCashEntries() {
  // Two entries share 2 January, so the date alone does not fix a place in the list: a page can
  // end between them.
  for (int day : {2, 2, 3}) {
    CashData::Entry e;
    e.date = QDate(2024, 1, day);
    e.operation = CashData::kCredit;
    e.history = QStringLiteral("h");
    CashData::add(e);
  }
}

// A trip saved over a stored one with a line of each side.
void saveTrip() {
  // The result of load is dereferenced unchecked, so trip 000002 has to exist; SetUp inserts it.
  FleetData::Trip t = *FleetData::load(QStringLiteral("000002"));
  t.expenses = {{QDate(2024, 1, 10), QStringLiteral("DIESEL"), QStringLiteral(">05-COMBUSTÍVEL"), Money::fromUnits(10)}};
  t.revenues = {{QDate(2024, 1, 10), QStringLiteral("FRETE"), QStringLiteral(">01-FRETES"), Money::fromUnits(90)}};
  // Both lists were assigned whole, so however often this runs, the trip is saved with exactly one
  // expense of 10 and one revenue of 90.
  FleetData::save(t, FleetData::SaveAs::Replace, QDate(2024, 1, 20));
}

// One case of the parameterised test: an action to run while its statements are recorded. What the
// action returns is thrown away, since only the query plans are judged.
struct Action {
  const char* name;
  std::function<void()> run;
  // Null means that the action is only checked for walks. A name adds the demand that some
  // statement searches that index.
  const char* index = nullptr;  // the index a look-up goes by
};
// GoogleTest finds this by argument type and prints the name; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

class QueryPlanTest : public ::testing::TestWithParam<Action> {
 protected:
  // Puts three records into each of the bill, customer and trip registers, so that the middle one,
  // 000002 or 0002, has a neighbour on either side for the paging actions. Most other look-ups
  // have no matching record inserted here, which does not matter: a plan is judged whether or not
  // the value is found.
  void SetUp() override {
    Database bills = folder.open(QStringLiteral("conhe.mdb"));
    for (const char* n : {"000001", "000002", "000003"})
      bills.Execute(QStringLiteral("INSERT INTO conhe (c1, C3) VALUES ('EMITIDA', ?)"), {n});
    Database customers = folder.open(QStringLiteral("CADA.Mdb"));
    // The three customers differ only in their code. Name, salesperson, region and class are all
    // ties, and A2 stays null, so lists ordered by these need something more to tell one row from
    // the next.
    for (const char* c : {"0001", "0002", "0003"})
      customers.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A18, A22, A26) VALUES (?, 'ANA', 'JOÃO', 'SUL', 'A')"), {c});
    // The trips share plate, destination and customer too. The filter actions look for beginnings
    // of these values: abc, sa and an.
    Database trips = folder.open(QStringLiteral("FROTA.mdb"));
    for (const char* t : {"000001", "000002", "000003"})
      trips.Execute(QStringLiteral("INSERT INTO FROTA (CODIGO, c2, c5, c15) VALUES (?, 'ABC-1234', 'SANTOS', 'ANA')"), {t});
  }
  ProgramFolder folder;
};

TEST_P(QueryPlanTest, ReadsByAnIndexNeverWalksABigRegister) {
  // Runs the action and returns each statement it issued together with its query plan.
  const auto statements = QueryPlans::capture(GetParam().run);
  // With nothing recorded there would be no walk to find, and the test would pass without having
  // checked anything.
  ASSERT_FALSE(statements.empty()) << "the action ran no statement";
  // A look-up searches its own index for the value: an index merely walked
  // in order up to a LIMIT is no look-up.
  if (const char* index = GetParam().index) {
    // SQLite writes a search as "SEARCH CADA USING INDEX CADA_A1 (A1=?)" and an ordered read as
    // "SCAN CADA USING INDEX CADA_A1". Looking for "INDEX CADA_A1 (" with its bracket therefore
    // accepts only the search, and it also keeps CADA_A18 from passing for CADA_A1. A covering
    // index matches as well, since the word INDEX comes right before the name there too.
    QStringList plans;
    // The SQL goes in front of its plan so that a failure shows which query chose what. The plans
    // are searched as one text, so it is enough that one statement of the action uses the index.
    for (const auto& st : statements) plans << st.sql + QStringLiteral(": ") + st.plan.join(QStringLiteral("; "));
    EXPECT_TRUE(plans.join(QLatin1Char('\n')).contains(QStringLiteral("INDEX %1 (").arg(QLatin1String(index))))
        << qPrintable(plans.join(QLatin1Char('\n')));
  }
  // This also runs for actions that name an index: one good look-up does not excuse another
  // statement of the same action that walks a register.
  const QStringList walks = QueryPlans::walks(statements, kBig);
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

// Each entry gives a name, the action and, for look-ups, the index to be searched. An action that
// needs more data than SetUp provides inserts it inside its own lambda, so those statements are
// recorded and judged like the rest. When a query is added to one of these data modules, an entry
// here is what puts its plan under test.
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
       // Reads pages of one row starting at 0, 1, 2 and 3. The three customers from SetUp fill
       // three such pages, so the paging is tried at the start, further in and towards the end.
       for (int from = 0; from < 4; ++from) s->page(from, 1);
     }},
    {"CustomerNicknamePages",
     [] {
       // SetUp gives no customer a nickname, so these pages run over rows whose ordering column is
       // null.
       const auto s = CustomerData::nicknameSource();
       for (int from = 0; from < 4; ++from) s->page(from, 1);
     }},
    {"CustomerNamesAroundAName",
     [] {
       const auto s = CustomerData::nameSource();
       // AN is only the beginning of ANA and not a stored name, so the place has to be found by
       // comparison and not by an exact match.
       s->pageFrom(QStringLiteral("AN"), 1, 2);
       s->pageBefore(QStringLiteral("AN"), 1, 2);
       s->pageBefore(QStringLiteral("AN"), 0, 1000);  // up to the head
       // An empty name is a place as well, and must not turn into an unbounded read.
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
       // Stopping after one row gives the list a position to resume from. The next fetch asks for
       // five, more than the two other customers from SetUp, so it can run to the end of the
       // matches.
       l.fetch(1);
       l.fetch(5);
     }},
    {"CustomerSearchLaterRowsAfterANickname",
     [] {
       // Now 0001 and 0002 share the nickname X while 0003 has none, so the list holds both a tie
       // and a null. The update is recorded along with the reads, and it picks its rows by CODIGO
       // so as not to walk the register itself.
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
       // The break after one trip falls among trips that all have the same customer, so the
       // customer alone cannot say where to go on.
       l.fetch(1);
       l.fetch(5);
     }},
    {"FleetTripListLaterRowsAfterATripWithoutCode",
     [] {
       // No CODIGO is given, so the trip's code is null. In SQL a comparison with null is never
       // true, so reading on after such a row takes a condition of its own, and that condition has
       // to stay on the index too.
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
       // The first save posts the trip's lines to the ledgers. The second then replaces a trip
       // that already has postings, which is a different path from saving over the bare trip that
       // SetUp inserts.
       saveTrip();
       saveTrip();
     }},
    {"FleetTripRemove", [] { FleetData::remove(QStringLiteral("000002")); }},
    {"FleetNextCode", [] { FleetData::nextCode(); }},
    {"FleetTripCustomersNotRegistered", [] { FleetData::tripCustomersNotRegistered(); }},
    // The cash search's list, a page at a time: each page on from the last
    // entry shown, down the date index.
    {"CashSearchListFirstRows", [] { CashData::Listing::everything().fetch(200); }},
    {"CashSearchListLaterRows",
     [] {
       // The entries are added before the list is made, so this action has no write between its
       // two fetches; the AfterAWrite actions cover that.
       addCashEntries();
       auto l = CashData::Listing::everything();
       l.fetch(1);
       l.fetch(5);
     }},
    {"CashSearchPeriodLaterRows",
     [] {
       addCashEntries();
       // The period takes in all three entries. Its bounds apply together with the position of the
       // last entry shown, and the two must not push the read off the date index.
       auto l = CashData::Listing::between(QDate(2024, 1, 1), QDate(2024, 1, 31));
       l.fetch(1);
       l.fetch(5);
     }},
    // After a write into the book, the entries already listed are checked down
    // the same index, up to the list's position.
    {"CashSearchListAfterAWrite",
     [] {
       addCashEntries();
       auto l = CashData::Listing::everything();
       l.fetch(2);
       // Two of the three entries are listed by now. The second batch has the same dates, so new
       // entries fall on days the list has already passed, and the fetch that follows cannot
       // simply trust its position.
       addCashEntries();
       l.fetch(5);
     }},
    {"CashSearchPeriodAfterAWrite",
     [] {
       addCashEntries();
       auto l = CashData::Listing::between(QDate(2024, 1, 1), QDate(2024, 1, 31));
       l.fetch(2);
       // The new entries also lie inside the period, so they belong to this list and not just to
       // the book.
       addCashEntries();
       l.fetch(5);
     }},
    // Look-ups by a value typed or picked: leaving a box on the customer
    // form, a customer, driver or vehicle found from another window, a
    // register's record by its name or code, a document by its number.
    {"CustomerByName", [] { CustomerData::findFirst(QStringLiteral("A1"), QStringLiteral("ANA")); }, "CADA_A1"},
    {"CustomerByNickname", [] { CustomerData::findFirst(QStringLiteral("A2"), QStringLiteral("X")); }, "CADA_A2"},
    {"CustomerByPhone", [] { CustomerData::findFirst(QStringLiteral("A4"), QStringLiteral("3333-4444")); }, "CADA_A4"},
    {"CustomerBySecondPhone", [] { CustomerData::findFirst(QStringLiteral("A5"), QStringLiteral("3333-4444")); },
     "CADA_A5"},
    {"CustomerByCnpjAsStored",
     [] { CustomerData::findFirst(QStringLiteral("A23"), QStringLiteral("12345678/0001-95")); }, "CADA_A23"},
    {"CustomerByCpf", [] { CustomerData::findFirst(QStringLiteral("A24"), QStringLiteral("52998224725")); }, "CADA_A24"},
    {"CustomerByStateRegistration", [] { CustomerData::findFirst(QStringLiteral("A25"), QStringLiteral("ISENTO")); },
     "CADA_A25"},
    {"CustomerByCnpjTypedAnyWay", [] { CustomerData::byCnpj(QStringLiteral("12.345.678/0001-95")); }, "CADA_cnpjkey"},
    {"CustomerRecordByName", [] { CustomerData::byName(QStringLiteral("ANA")); }, "CADA_A1"},
    {"DriverByName", [] { Drivers::findDriverByName(QStringLiteral("ANA")); }, "CADA_A1"},
    {"DriverByCpf", [] { Drivers::findDriverByCpf(QStringLiteral("529.982.247-25")); }, "CADA_cpfkey"},
    {"DriverByTractorPlate", [] { Drivers::driverOfTractor(QStringLiteral("abc1234")); }, "CADA_platekey"},
    {"DriverByCode", [] { DriverData::byCode(QStringLiteral("0001")); }, "sqlite_autoindex_CADA_1"},
    {"VehicleByPlate", [] { Drivers::findVehicleByPlate(QStringLiteral("abc-1234")); }, "veiculo_platekey"},
    {"VehicleSaved",
     [] {
       Row v;
       // The plate has its hyphen here and none in VehicleRemoved, yet both have to be searched in
       // the same index.
       v.set(QStringLiteral("x1"), QStringLiteral("ABC-1234"));
       VehicleData::save(v);
     },
     "veiculo_platekey"},
    {"VehicleRemoved", [] { VehicleData::remove(QStringLiteral("ABC1234")); }, "veiculo_platekey"},
    {"SupplierByName", [] { SupplierData::findByName(QStringLiteral("ACME")); }, "CLI_a2"},
    {"SupplierByCode", [] { SupplierData::load(QStringLiteral("000001")); }, "sqlite_autoindex_CLI_1"},
    {"SupplierSavedWithItsContacts",
     [] {
       Row r;
       r.set(QStringLiteral("a1"), QStringLiteral("000001"));
       // One contact is enough to make the save touch the contacts. The index expected is CLI_CD
       // and not the supplier's own key, because two registers have a table named CLI and it is
       // the reading of the contacts that is checked here.
       SupplierData::save(r, {{QStringLiteral("ANA"), QString(), QString()}});
     },
     "CLI_CD"},
    {"SupplierRemovedWithItsContacts", [] { SupplierData::remove(QStringLiteral("000001")); }, "CLI_CD"},
    {"ProductByDescription", [] { StockData::product(QStringLiteral("PARAFUSO")); }, "CLIENTE_A1"},
    {"ProductStockByCode", [] { StockData::stockOf(QStringLiteral("P1")); }, "CLIENTE_CD"},
    {"StockMovementByNumber", [] { StockData::load(QStringLiteral("000001")); }, "movi_cd"},
    {"StockMovementSaved",
     [] {
       StockData::Movement m;
       m.operation = QStringLiteral("ENTRADA");
       // The line carries both a description and a code. The index expected is the one
       // ProductStockByCode uses, so saving has to reach the product by P1 and not by PARAFUSO.
       m.lines = {{QStringLiteral("PARAFUSO"), QStringLiteral("P1"), QStringLiteral("2"), QString(), QString(), QString()}};
       StockData::save(m, true);
     },
     "CLIENTE_CD"},
    {"ExpenseGroupByCode", [] { ChartData::groupName(ChartData::Side::Expense, QStringLiteral("01")); },
     "sqlite_autoindex_PLANO_1"},
    {"RevenueGroupByCode", [] { ChartData::groupName(ChartData::Side::Revenue, QStringLiteral("01")); },
     "sqlite_autoindex_PLANO_1"},
    {"ExpenseGroupByName", [] { ChartData::groupCode(ChartData::Side::Expense, QStringLiteral("FROTA")); }, "PLANO_a1"},
    {"RevenueGroupByName", [] { ChartData::groupCode(ChartData::Side::Revenue, QStringLiteral("FRETES")); }, "PLANO_a1"},
    {"ItemsOfAGroup", [] { ChartData::itemsOf(ChartData::Side::Revenue, QStringLiteral("01")); }, "REC_R1"},
    {"ExpenseItemByName", [] { EntryData::limitOf(QStringLiteral(">07-ITEM 7")); }, "REC_R3"},
    {"PaymentMethodByName", [] { PaymentData::find(QStringLiteral("A VISTA")); }, "A1_A1"},
    {"PaymentMethodAdded",
     [] {
       Row m;
       m.set(QStringLiteral("A1"), QStringLiteral("A VISTA"));
       // A plain INSERT has no index search in its plan, so expecting A1_A1 means that add also
       // looks the name up.
       PaymentData::add(m);
     },
     "A1_A1"},
    {"PaymentMethodRemoved", [] { PaymentData::remove(QStringLiteral("A VISTA")); }, "A1_A1"},
    {"TradeBillByNumber", [] { TradeBills::load(QStringLiteral("000001")); }, "sqlite_autoindex_DP_1"},
    {"ReceiptByNumber", [] { Receipts::load(QStringLiteral("000001")); }, "sqlite_autoindex_RECI_1"},
    {"InvoiceByNumber", [] { InvoiceData::load(QStringLiteral("000001")); }, "ser_cd"},
    {"SlipOrderByNumber", [] { SlipData::order(QStringLiteral("00001")); }, "PEDIDO_Codigo"},
    {"SlipOrderInstalments", [] { SlipData::instalments(QStringLiteral("00001")); }, "histo_CODIGO"},
    {"PrintedOrderByCode",
     [] {
       PrintFeeds::Order o;
       // Only the code is filled in, as it is the value the order is looked up by.
       o.code = QStringLiteral("000001");
       PrintFeeds::fillOrder(o, {});
     },
     "TLPED_CODIGO"},
    {"PrintedServiceOrderByCode",
     [] {
       PrintFeeds::ServiceOrder so;
       // As with the printed order, the code alone drives the look-up; the other two arguments are
       // left empty.
       so.code = QStringLiteral("000001");
       PrintFeeds::fillServiceOrder(so, {}, {});
     },
     "OS_CODIGO"},
    {"ManifestBillByNumber", [] { ManifestData::bill(QStringLiteral("000002")); }, "sqlite_autoindex_conhe_1"},
    {"ManifestByNumber", [] { ManifestData::load(QStringLiteral("000001")); }, "roma_number"},
    {"ManifestsOfAnInvoice", [] { ManifestData::byInvoice(QStringLiteral("4521")); }, "ROMA_A9"},
    {"LoadingOrderByNumber", [] { OrderData::load(QStringLiteral("000001")); }, "ORDEM_O1"},
    {"FreightLetterByCode", [] { LetterData::load(QStringLiteral("000001")); }, "sqlite_autoindex_CARTA_1"},
};

// The action's name becomes part of the test's name. GoogleTest needs such names to be unique and
// made of letters, digits and underscores, so a new entry in kActions has to keep to that.
INSTANTIATE_TEST_SUITE_P(Actions, QueryPlanTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

// The name lists a window shows whole come from their name indexes alone,
// in the indexes' order: nothing of the rows is read, nothing sorted apart.
TEST_F(QueryPlanTest, TheCustomerAndSupplierListsReadTheirNameIndexesAlone) {
  // TEST_F borrows the fixture for its data only. There is no parameter in this test, so GetParam
  // must not be called.
  const auto statements = QueryPlans::capture([] { EntryData::customersThenSuppliers(); });
  QStringList plans;
  // Only the index names are looked for, without the bracket used above, because a list shown
  // whole is read by a scan of its index and not by a search.
  for (const auto& st : statements) plans << st.plan.join(QStringLiteral("; "));
  for (const char* index : {"CADA_A1", "CLI_a2"})
    EXPECT_TRUE(plans.join(QLatin1Char('\n')).contains(QLatin1String(index))) << index;
  // The last argument names the indexes that may be read from end to end. A full list cannot avoid
  // reading all its entries, so without this exemption both reads would count as walks; a scan of
  // the table itself still does.
  const QStringList walks = QueryPlans::walks(statements, {QStringLiteral("CADA.Mdb/CADA"), QStringLiteral("FORNEX.MDB/CLI")},
                                              {QStringLiteral("CADA_A1"), QStringLiteral("CLI_a2")});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

// The helper itself: a plain scan of a big table is a walk, a keyed read or
// an index read up to a LIMIT is not.
TEST(QueryPlans, TellsAWalkFromAKeyedRead) {
  // Has to exist before the first query, because the lambda opens conhe.mdb by name alone.
  ProgramFolder folder;
  // Uses the form of walks that takes an action and records its statements itself, where the tests
  // above pass statements already captured.
  auto walksOf = [](const QString& sql) {
    return QueryPlans::walks(
        [&] {
          Database db = Database::OpenDatabase(QStringLiteral("conhe.mdb"));
          db.OpenRecordset(sql);
        },
        kBig);
  };
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe WHERE C6 = 'X'")).size(), 1);
  // A plan can show the alias b in place of the table's name, and the read still has to be
  // recognised as one of conhe.
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe AS b ORDER BY b.C6")).size(), 1);
  EXPECT_TRUE(walksOf(QStringLiteral("SELECT * FROM conhe WHERE C3 = '1'")).isEmpty());
  // This query and the next differ only in the LIMIT. With it the index read stops after one row;
  // without it the same ordered read goes through every bill, and using an index does not make
  // that any less of a walk.
  EXPECT_TRUE(walksOf(QStringLiteral("SELECT * FROM conhe ORDER BY c2 LIMIT 1")).isEmpty());
  EXPECT_EQ(walksOf(QStringLiteral("SELECT * FROM conhe ORDER BY c2")).size(), 1);
}

}  // namespace
