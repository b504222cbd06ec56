/*
 * Checks the lookups of vehicles and drivers by plate, CPF and name against real database files in
 * a program folder. Rows are written with plain SQL, and the lookups, which take just the search
 * text, must then find them through files they open themselves. The first two tests share the
 * fixture's rows and look at matching and list order; the last one writes a full driver and
 * vehicle and checks how columns map to record members.
 */
#include "drivers/Lookup.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database v = folder.open("veiculo.Mdb");
    v.Execute("INSERT INTO veiculo (x1, x2, x3, x7) VALUES (?, ?, ?, ?)", {"ABC-1234", "SCANIA R440", "19", "Pneu"});
    v.Execute("INSERT INTO veiculo (x1, x2) VALUES (?, ?)", {"XYZ-0001", "RANDON"});
    v.Close();
    Database m = folder.open("moto.mdb");
    m.Execute("INSERT INTO CADA (CODIGO, A1, A24, A31) VALUES (?, ?, ?, ?)",
              {"0002", "JOÃO D'ÁVILA", "529.982.247-25", "ABC-1234"});
    // ANA has an empty CPF and a plate that is just the blank mask, so a search on empty input has
    // a row it could wrongly match.
    m.Execute("INSERT INTO CADA (CODIGO, A1, A24, A31) VALUES (?, ?, ?, ?)", {"0001", "ANA", "", "   -    "});
    // Shares its name with 0002, which makes a search by that name ambiguous.
    m.Execute("INSERT INTO CADA (CODIGO, A1) VALUES (?, ?)", {"0003", "JOÃO D'ÁVILA"});
    m.Close();
  }
  ProgramFolder folder;
};

TEST_F(LookupTest, PlatesCompareNormalisedWhateverTheirForm) {
  // All four forms reduce to the same letters and digits, ABC1234 when case is ignored.
  for (const char* typed : {"ABC-1234", "abc1234", "ABC1234", " abc - 1234 "}) {
    auto v = Drivers::findVehicleByPlate(QString::fromUtf8(typed));
    ASSERT_TRUE(v.has_value()) << typed;
    EXPECT_EQ((*v)["x1"], "ABC-1234");
    // Asks for "X2" where the column is x2: reading a row by column name ignores case.
    EXPECT_EQ((*v)["X2"], "SCANIA R440");
    EXPECT_EQ((*v)["x7"], "Pneu");
  }
  // One digit off, nothing, the blank mask, and a plate one letter short: a partial plate must not
  // match ABC-1234.
  for (const char* typed : {"ABC-1235", "", "   -    ", "AB-1234"})
    EXPECT_FALSE(Drivers::findVehicleByPlate(QString::fromUtf8(typed)).has_value()) << typed;
  // The stored plate compares normalised too: in lower case, a blank for its dash.
  Database::OpenDatabase("veiculo.Mdb").Execute("INSERT INTO veiculo (x1) VALUES ('kmn 5678')");
  // The search text has a hyphen and capitals, the stored plate neither, yet the row comes back
  // with its plate as stored.
  auto stored = Drivers::findVehicleByPlate("KMN-5678");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)["x1"], "kmn 5678");
  auto d = Drivers::findDriverByPlate("abc1234");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ((*d)["CODIGO"], "0002");
  // An empty plate field never matches the drivers stored without a plate.
  EXPECT_FALSE(Drivers::findDriverByPlate("   -    ").has_value());
  // The order ignores case: by character code "kmn 5678" would come after "XYZ-0001".
  EXPECT_EQ(Drivers::vehiclePlates(), QStringList({"ABC-1234", "kmn 5678", "XYZ-0001"}));
}

TEST_F(LookupTest, DriversByCpfNormalisedAndByNameCaseBlind) {
  // Each form holds the same eleven digits, 52998224725, once dots, hyphen and blanks are dropped.
  for (const char* cpf : {"529.982.247-25", "52998224725", "529 982 247 25"}) {
    auto d = Drivers::findDriverByCpf(QString::fromUtf8(cpf));
    ASSERT_TRUE(d.has_value()) << cpf;
    EXPECT_EQ((*d)["A1"], QString::fromUtf8("JOÃO D'ÁVILA"));
  }
  // Neither input has a digit, so ANA, stored with an empty CPF, must not be returned.
  EXPECT_FALSE(Drivers::findDriverByCpf("").has_value());
  EXPECT_FALSE(Drivers::findDriverByCpf("   .   .   -  ").has_value());

  // Case-blind with accents, an apostrophe as a plain character, and the
  // lowest code when two drivers share the name.
  auto d = Drivers::findDriverByName(QString::fromUtf8("joão d'ávila"));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ((*d)["CODIGO"], "0002");
  // Names are not normalised as plates and CPFs are: a missing accent or a trailing blank, as in
  // the next check, means no match.
  EXPECT_FALSE(Drivers::findDriverByName("JOAO").has_value());
  EXPECT_FALSE(Drivers::findDriverByName(QString::fromUtf8("JOÃO D'ÁVILA ")).has_value());
  // A name held by two drivers is listed twice, once per driver.
  EXPECT_EQ(Drivers::driverNames(),
            QStringList({"ANA", QString::fromUtf8("JOÃO D'ÁVILA"), QString::fromUtf8("JOÃO D'ÁVILA")}));
}

}  // namespace

// What the documents read of a driver and a vehicle: each member from its
// own column, so a column swapped in the register shows here.
TEST(DriverAndVehicleRecords, EveryMemberComesFromItsOwnColumn) {
  // This test uses no fixture, so it needs its own folder before any database is opened.
  ProgramFolder folder;
  Database m = folder.open("moto.mdb");
  m.Execute(
      "INSERT INTO CADA (CODIGO, A1, A24, A16, A9, A11, A12, A13, A5, A4, A36, A31, A19, A25, A23, A15, A38, A22) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {"0004", "PEDRO", "529.982.247-25", "RG 1", "RUA B 5", "VILA", "LONDRINA", "PR", "43 1111", "CNH 9", "NOTA",
       "DEF-5678", "VOLVO FH", "DONO", "11222333/0001-81", "PIS 7", "RUA C 8", "MARINGA/PR"});
  m.Close();
  Database v = folder.open("veiculo.Mdb");
  v.Execute("INSERT INTO veiculo (x1, x2, x3, x4, x5, x6, x7) VALUES (?,?,?,?,?,?,?)",
            {"DEF-5678", "VOLVO FH", "20", "BRANCO", "REN 3", "CHS 4", "REVISAO"});
  v.Close();

  const auto d = Drivers::driverOfTractor("def5678");
  ASSERT_TRUE(d.has_value());
  // No two values are alike, so a swap cannot go unnoticed: reading the address from A38 instead
  // of A9 would give "RUA C 8" for "RUA B 5".
  const std::pair<QString, QString> driver[] = {
      {d->code, "0004"},          {d->name, "PEDRO"},
      {d->cpf, "529.982.247-25"}, {d->identityCard, "RG 1"},
      {d->address, "RUA B 5"},    {d->district, "VILA"},
      {d->city, "LONDRINA"},      {d->state, "PR"},
      {d->phone, "43 1111"},      {d->licence, "CNH 9"},
      {d->notes, "NOTA"},         {d->tractorPlate, "DEF-5678"},
      {d->tractorModel, "VOLVO FH"}, {d->ownerName, "DONO"},
      {d->ownerTaxNumber, "11222333/0001-81"}, {d->ownerInss, "PIS 7"},
      {d->ownerAddress, "RUA C 8"}, {d->ownerCityState, "MARINGA/PR"},
  };
  for (const auto& [got, expected] : driver) EXPECT_EQ(got, expected);
  ASSERT_TRUE(Drivers::driverNamed("pedro").has_value());
  EXPECT_EQ(Drivers::driverNamed("pedro")->code, "0004");
  // An empty name finds nobody rather than the first driver.
  EXPECT_FALSE(Drivers::driverNamed("").has_value());

  const auto w = Drivers::vehicleWithPlate("DEF5678");
  ASSERT_TRUE(w.has_value());
  const std::pair<QString, QString> vehicle[] = {
      {w->plate, "DEF-5678"}, {w->model, "VOLVO FH"}, {w->year, "20"},     {w->colour, "BRANCO"},
      {w->renavam, "REN 3"},  {w->chassis, "CHS 4"},  {w->note, "REVISAO"},
  };
  for (const auto& [got, expected] : vehicle) EXPECT_EQ(got, expected);
  EXPECT_FALSE(Drivers::vehicleWithPlate("   -    ").has_value());
}
