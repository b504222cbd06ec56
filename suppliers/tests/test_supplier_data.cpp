/*
 * Checks the supplier register, the stock movements and the print feeds through their data
 * functions, with no form shown. A test that needs data files declares a ProgramFolder before its
 * first call and works on those files while it lives. Tests also open the files directly, to put
 * in rows, to count what is really stored, or to add a trigger that makes a write fail halfway.
 * The stock tests share two products and compare their stock with the sum of the movements stored,
 * and the feed tests fill a print file and read its rows back with SQL.
 */
#include "shell/data/Keys.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/SavesMeanwhile.h"
#include "shell/data/Feeds.h"
#include "suppliers/PrintFeeds.h"
#include "suppliers/StockData.h"
#include "suppliers/SupplierData.h"

#include <gtest/gtest.h>

namespace {

// Every column is set, then the code and the name. An empty code lets save choose the next one; a
// code no row has yet is stored as given.
Row supplier(const QString& code, const QString& name) {
  Row r;
  for (const QString& col : SupplierData::columns()) r.set(col, QString());
  r.set("a1", code);
  r.set("a2", name);
  return r;
}

// Counts in the file itself and not through SupplierData, so it also sees contacts whose supplier
// is gone.
int rows(const QString& file, const QString& table) {
  return Database::OpenDatabase(file).scalar("SELECT count(*) FROM " + table).toInt();
}

TEST(Suppliers, SupplierAndContactsRoundTrip) {
  ProgramFolder folder;
  // The apostrophe and quotes in the name, the line break in a34 and the accent in a24 are there
  // because they would suffer first if values were joined into the SQL text or converted on the
  // way.
  Row r = supplier("", "Ferragens O'Neil \"Ltda\"");
  r.set("a4", "15/03/2024");
  r.set("a8", "11222333000181");
  r.set("a34", "linha 1\nlinha 2");
  r.set("a24", "Rápido Sul");
  const SupplierData::Contacts contacts = {{"Ana", "ana@x.com", "01/02"}, {"Bia", "", ""}};
  const QString code = SupplierData::save(r, contacts);
  EXPECT_EQ(code, "000001");
  auto back = SupplierData::load(code);
  ASSERT_TRUE(back);
  // a1 went in empty and comes back as the code given by save; the other columns must return
  // exactly as sent.
  for (const QString& col : SupplierData::columns())
    EXPECT_EQ(back->row[col], col == "a1" ? code : r[col]) << col.toStdString();
  EXPECT_EQ(back->contacts, contacts);
  // Stored empty text, never Null.
  EXPECT_EQ(Database::OpenDatabase("FORNEX.MDB").scalar("SELECT count(*) FROM CLI WHERE a3 IS NULL").toInt(), 0);

  // A save of the stored supplier changes it in place and rewrites its contacts.
  back->row.set("a3", "Fantasia");
  EXPECT_EQ(SupplierData::save(back->row, {{"Caio", "c@x", "03/04"}}), code);
  // The row read back carries its code, so the count stays at 1; with an empty a1 the save would
  // have added a second row.
  EXPECT_EQ(rows("FORNEX.MDB", "CLI"), 1);
  EXPECT_EQ(SupplierData::load(code)->row["a3"], "Fantasia");
  EXPECT_EQ(SupplierData::contacts(code), (SupplierData::Contacts{{"Caio", "c@x", "03/04"}}));

  // Found by name in another case; deleted with its contacts.
  ASSERT_TRUE(SupplierData::findByName("FERRAGENS o'neil \"ltda\""));
  EXPECT_FALSE(SupplierData::findByName("Ferragens"));
  EXPECT_TRUE(SupplierData::remove(code));
  // The second call finds no row and returns false. Both files must be empty afterwards: codes are
  // given out again, so a contact left behind would turn up under a later supplier.
  EXPECT_FALSE(SupplierData::remove(code));
  EXPECT_EQ(rows("FORNEX.MDB", "CLI"), 0);
  EXPECT_EQ(rows("FORNE2.Mdb", "CLI"), 0);
}

TEST(Suppliers, FailureInTheContactsFileLeavesTheSupplierUnchanged) {
  ProgramFolder folder;
  const QString code = SupplierData::save(supplier("", "ACME"), {{"Ana", "", ""}});
  // From here on an insert into the contacts file fails, while the supplier's row belongs to the
  // same transaction. Both saves below pass a contact, since without one there would be no insert
  // to refuse.
  Database::OpenDatabase("FORNE2.Mdb")
      .Execute("CREATE TRIGGER refuse BEFORE INSERT ON CLI BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
  Row changed = supplier(code, "ACME NOVA");
  EXPECT_THROW(SupplierData::save(changed, {{"Bia", "", ""}}), DbError);
  EXPECT_THROW(SupplierData::save(supplier("", "OUTRA"), {{"Caio", "", ""}}), DbError);
  // The old name and the old contact are both back, and the single row shows that OUTRA was not
  // added either.
  EXPECT_EQ(SupplierData::load(code)->row["a2"], "ACME");
  EXPECT_EQ(SupplierData::contacts(code), (SupplierData::Contacts{{"Ana", "", ""}}));
  EXPECT_EQ(rows("FORNEX.MDB", "CLI"), 1);
  // A delete that cannot take the contacts keeps the supplier.
  Database::OpenDatabase("FORNE2.Mdb")
      .Execute("CREATE TRIGGER keep BEFORE DELETE ON CLI BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
  // A BEFORE DELETE trigger fires per row, so it needs a stored contact to refuse; Ana, kept
  // through the failed saves, is that row.
  EXPECT_THROW(SupplierData::remove(code), DbError);
  EXPECT_TRUE(SupplierData::load(code));
}

TEST(Suppliers, NewCodesFollowTheHighestCode) {
  struct Case {
    QStringList stored;
    QString expected;
  };
  // The highest code counts, not the number of rows or the last one saved: 1, 2 and 9 give 10
  // without filling the gap, and 3 followed by 1 gives 4. After 999999 the code grows to seven
  // digits.
  const Case cases[] = {
      {{}, "000001"},
      {{"000001", "000002", "000009"}, "000010"},
      {{"000003", "000001"}, "000004"},
      {{"999999"}, "1000000"},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that every one starts from an empty register.
    ProgramFolder folder;
    for (const QString& s : c.stored) SupplierData::save(supplier(s, "F" + s), {});
    EXPECT_EQ(SupplierData::save(supplier("", "NOVO"), {}), c.expected) << c.stored.join(',').toStdString();
  }
  // Deleting the highest code lets the next new supplier take it again; a
  // code whose row is gone is stored again under that code.
  ProgramFolder folder;
  SupplierData::save(supplier("", "A"), {});
  const QString second = SupplierData::save(supplier("", "B"), {});
  SupplierData::remove(second);
  // B had 000002. With it removed the highest code is 000001 again, so C gets 000002.
  EXPECT_EQ(SupplierData::save(supplier("", "C"), {}), second);
  EXPECT_EQ(SupplierData::save(supplier("000050", "D"), {}), "000050");
  // A, C and D are left; B was removed.
  EXPECT_EQ(SupplierData::count(), 3);
}

TEST(Suppliers, MovesInCodeOrder) {
  ProgramFolder folder;
  // Saved as C, A, B, they get the codes 000001 to 000003 in that order. Code order and name order
  // thus differ, and the moves must follow the first while names() follows the second.
  for (const char* n : {"C", "A", "B"}) SupplierData::save(supplier("", n), {});
  EXPECT_EQ(SupplierData::first()->row["a1"], "000001");
  EXPECT_EQ(SupplierData::last()->row["a1"], "000003");
  EXPECT_EQ(SupplierData::next("000001")->row["a1"], "000002");
  EXPECT_FALSE(SupplierData::next("000003"));
  EXPECT_FALSE(SupplierData::previous("000001"));
  EXPECT_EQ(SupplierData::previous("000003")->row["a1"], "000002");
  // A code no row has: next shows the first supplier, previous nothing.
  EXPECT_EQ(SupplierData::next("000099")->row["a1"], "000001");
  EXPECT_FALSE(SupplierData::previous("000099"));
  EXPECT_EQ(SupplierData::names(), (QStringList{"A", "B", "C"}));
}

// ------------------------------------------------------------------ stock

class Stock : public ::testing::Test {
 protected:
  // P1 starts with a stock of 10 and P2 with 0; the sums in the tests below count from there.
  void SetUp() override {
    Database p = Database::OpenDatabase("PRODU.MDB");
    p.Execute("INSERT INTO CLIENTE (CD, A1, A7, A9) VALUES ('P1', 'PARAFUSO', ?, ?)",
              {Money::fromCents(1250), Money::fromUnits(10)});
    p.Execute("INSERT INTO CLIENTE (CD, A1, A7, A9) VALUES ('P2', 'PORCA', ?, ?)",
              {Money::fromCents(50), Money::fromUnits(0)});
  }
  // Used without a test for a missing product, so it may be called only for P1 and P2, which SetUp
  // stores.
  static QString stock(const QString& code) { return StockData::stockOf(code)->plain(); }
  // The number is left empty for the test or save to fill. The total is a fixed text that does not
  // add up the lines, so no check may rely on it.
  static StockData::Movement movement(const QString& op, std::vector<StockData::Line> lines) {
    return {QString(), op, "15/03/2024", "NF 1", "ACME", "100,00", std::move(lines)};
  }
  // GoogleTest builds a new fixture object for each test, so the folder exists before SetUp writes
  // into it and no test sees another's movements.
  ProgramFolder folder;
};

TEST_F(Stock, MovementsKeepTheStockThroughSaveResaveAndDelete) {
  // P1 stands on two lines, 5 and 2, so its stock must go from 10 to 17, while P2 goes from 0 to
  // 3.
  StockData::Movement in = movement("ENTRADA", {{"PARAFUSO", "P1", "5", "12,50", "62,50", ""},
                                               {"PORCA", "P2", "3", "0,50", "1,50", ""},
                                               {"PARAFUSO", "P1", "2", "12,50", "25,00", ""}});
  in.number = StockData::nextNumber();
  EXPECT_EQ(in.number, "000001");
  // true stores a new movement; false, further down, replaces the one stored under the same
  // number.
  in.number = StockData::save(in, true);
  EXPECT_EQ(stock("P1"), "17");  // two lines of one product count twice
  EXPECT_EQ(stock("P2"), "3");

  // Saved again with other lines: the stored effect goes first.
  in.lines = {{"PARAFUSO", "P1", "1", "12,50", "12,50", ""}};
  EXPECT_EQ(StockData::save(in, false), "000001");
  // 17 less the stored 7 plus the new 1 makes 11. P2 has no line any more, so its 3 are taken back
  // as well.
  EXPECT_EQ(stock("P1"), "11");
  EXPECT_EQ(stock("P2"), "0");
  EXPECT_EQ(rows("movi.MDB", "movi"), 1);

  // Goods out in any case and accent; more than the stock leaves it negative.
  for (const char* op : {"SAÍDA", "saida", "Saída"}) {
    StockData::Movement out = movement(op, {{"PORCA", "P2", "4", "0,50", "2,00", ""}});
    out.number = StockData::save(out, true);
    EXPECT_EQ(StockData::load(out.number)->operation, "SAÍDA");
  }
  EXPECT_EQ(stock("P2"), "-12");
  EXPECT_EQ(StockData::nextNumber(), "000005");

  // Deleting takes the effect back.
  EXPECT_TRUE(StockData::remove("000001"));
  EXPECT_EQ(stock("P1"), "10");
  EXPECT_TRUE(StockData::remove("000002"));
  // Removing goods out adds them again: -12 + 4 = -8.
  EXPECT_EQ(stock("P2"), "-8");
  // A movement already gone gives false and must not touch the stock, or its 1 would be taken from
  // P1 twice.
  EXPECT_FALSE(StockData::remove("000001"));
  EXPECT_EQ(stock("P1"), "10");
}

TEST_F(Stock, ANewMovementNeverReplacesAStoredOne) {
  StockData::Movement a = movement("ENTRADA", {{"PARAFUSO", "P1", "1", "", "", ""}});
  a.number = StockData::nextNumber();
  StockData::Movement b = a;  // another window took the same number meanwhile
  b.lines = {{"PORCA", "P2", "2", "", "", ""}};
  EXPECT_EQ(StockData::save(a, true), "000001");
  // Both movements ask for 000001 and the second is moved on to 000002. The number to use
  // afterwards is therefore the one save returns, not the one in the struct.
  EXPECT_EQ(StockData::save(b, true), "000002");
  EXPECT_EQ(StockData::load("000001")->lines.at(0).code, "P1");
  EXPECT_EQ(stock("P1"), "11");
  EXPECT_EQ(stock("P2"), "2");
  // An unknown product code is stored without a stock change.
  StockData::Movement c = movement("ENTRADA", {{"?", "XX", "2", "", "", ""}});
  EXPECT_EQ(StockData::save(c, true), "000003");
  // Past the last number a key holds, a new movement is refused: it would
  // take the number of the one before it, again and again.
  StockData::Movement last = movement("ENTRADA", {{"PARAFUSO", "P1", "1", "", "", ""}});
  last.number = "999999999999999999";
  StockData::save(last, true);
  StockData::Movement d = movement("ENTRADA", {{"PARAFUSO", "P1", "3", "", "", ""}});
  EXPECT_THROW(StockData::save(d, true), Keys::NoKeyLeft);
  // 10 plus 1 from the first movement and 1 from the last make 12, so the refused 3 were not
  // added. The four rows are the two that shared a number, the one with the unknown product and
  // the last.
  EXPECT_EQ(stock("P1"), "12");
  EXPECT_EQ(rows("movi.MDB", "movi"), 4);
}

TEST_F(Stock, AFailedSaveChangesNoStock) {
  StockData::Movement in = movement("ENTRADA", {{"PARAFUSO", "P1", "5", "", "", ""}});
  in.number = StockData::save(in, true);
  // Stock and movements lie in different files. The refusal comes from movi.MDB, and the stock in
  // PRODU.MDB has to be put back along with it.
  Database::OpenDatabase("movi.MDB")
      .Execute("CREATE TRIGGER refuse BEFORE INSERT ON movi BEGIN SELECT RAISE(ABORT, 'cheio'); END");
  in.lines = {{"PARAFUSO", "P1", "1", "", "", ""}};
  EXPECT_THROW(StockData::save(in, false), DbError);
  // The new version would have given 10 + 1 = 11, and taking back the old one without adding the
  // new would have left 10. At 15 neither half of the change remains.
  EXPECT_EQ(stock("P1"), "15");
  EXPECT_EQ(StockData::load(in.number)->lines.at(0).quantity, "5");
}

TEST_F(Stock, ListIsLatestFirstByTheCalendar) {
  // The dates are saved out of order on purpose: a list sorted by the latest number would begin
  // with 01/02/2023.
  for (const char* d : {"15/12/2023", "31/01/2024", "01/02/2023"}) {
    StockData::Movement m = movement("ENTRADA", {{"PORCA", "P2", "1", "", "", ""}});
    m.date = d;
    StockData::save(m, true);
  }
  QStringList dates;
  for (const auto& l : StockData::list()) dates << l.date;
  EXPECT_EQ(dates, (QStringList{"31/01/2024", "15/12/2023", "01/02/2023"}));
}

// ------------------------------------------------------------- print feeds

TEST(StockLines, ALineIsWorthItsQuantityTimesItsCost) {
  struct C { const char* quantity; const char* cost; const char* value; };
  // Quantity and cost are texts as typed, with a decimal comma. What cannot be worked out gives
  // zero instead of an error, so a half-filled line still has a value.
  const C cases[] = {
      {"3", "2,50", "7,50"},
      {"1,5", "10,00", "15,00"},
      {"", "10,00", "0,00"},                          // no quantity typed
      {"abc", "10,00", "0,00"},                       // not a number
      {"99999999999999", "99999999999999", "0,00"},   // past what an amount holds
  };
  for (const C& c : cases)
    EXPECT_EQ(StockData::lineValue(QString::fromUtf8(c.quantity), QString::fromUtf8(c.cost)).format(), c.value)
        << c.quantity;
}

TEST(PrintFeedsTest, AnOrderNotFoundLeavesTheFeedAsItWas) {
  ProgramFolder folder;
  Database::OpenDatabase("IMPEDI.Mdb").Execute("INSERT INTO PEDIDO (Codigo) VALUES ('OLD')");
  Database::OpenDatabase("TLPED.Mdb").Execute("INSERT INTO TLPED (CODIGO) VALUES ('77')");
  PrintFeeds::Order o;
  o.code = "78";
  o.items = {{"a", "b", "c", "d", "e", "f"}};
  // Order 78 is not stored in TLPED, so the call returns false before touching the feed, and the
  // row OLD put there above survives.
  EXPECT_FALSE(PrintFeeds::fillOrder(o, {}));
  EXPECT_EQ(Feeds::read("IMPEDI.Mdb").scalar("SELECT group_concat(Codigo) FROM PEDIDO").toString(), "OLD");

  o.code = "77";
  o.header.set("A24", "52998224725");
  // Set in small letters, this still has to reach the feed's column A41.
  o.header.set("a41", "quarenta e um");
  // Eight digits without slashes; the feed must hold 15/03/2024, just as the bare CPF above has to
  // gain its dots and dash.
  o.date = "15032024";
  o.items = {{"d1", "c1", "1", "2", "3", "4"}, {"d2", "c2", "5", "6", "7", "8"}};
  PrintFeeds::Company c;
  c.fone = "3333";
  c.end = "Rua A";
  c.cidade = "Recife";
  c.uf = "PE";
  EXPECT_TRUE(PrintFeeds::fillOrder(o, c));
  RecordSet rs = Feeds::read("IMPEDI.Mdb").OpenRecordset("SELECT * FROM PEDIDO ORDER BY rowid");
  QStringList seen;
  // Each feed row becomes one text with bars between the columns, so a failed comparison shows the
  // whole row. A Null in P5 is written as ~ to tell it from empty text.
  for (; !rs.isEOF(); rs.MoveNext())
    seen << QStringList{rs["Codigo"].text(), rs["A3"].text(), rs["A24"].text(), rs["A41"].text(), rs["FONE"].text(),
                        rs["END"].text(), rs["CIDADE"].text(), rs["P4"].text(), rs["P6"].text(),
                        rs["P5"].isNull() ? "~" : "P5"}
                .join('|');
  // Two items give two rows, each repeating the order's header, and OLD is gone. P4 and P6 take
  // the fourth and fifth values of an item, 2 and 3 for the first. The spaces after phone, street
  // and city are part of the stored text.
  EXPECT_EQ(seen, (QStringList{"77|15/03/2024|529.982.247-25|quarenta e um|3333 |Rua A    |Recife  PE|2|3|~",
                               "77|15/03/2024|529.982.247-25|quarenta e um|3333 |Rua A    |Recife  PE|6|7|~"}));
}

TEST(PrintFeedsTest, ServiceOrderFeeds) {
  ProgramFolder folder;
  Database::OpenDatabase("OS.Mdb").Execute("INSERT INTO OS (CODIGO) VALUES ('9')");
  PrintFeeds::ServiceOrder so;
  so.code = "9";
  so.fields.set("O6", "seis");
  so.fields.set("O18", "dezoito");
  so.fields.set("HH", "10:30");
  so.fields.set("Text1", "obs");
  so.fields.set("Text3", "obs3");
  so.fields.set("T12", "doze");
  so.title = "ORÇAMENTO";
  PrintFeeds::Company c;
  c.cnpj = "1";
  c.cidade = "Natal";
  c.uf = "RN";
  const PrintFeeds::Texts t{"texto um", "texto dois"};
  // The receipt feed joins CNPJ, city and state into one text in CIDADE, takes the hour from HH
  // into O23, Text1 into T1 and the first of the two texts into XX.
  EXPECT_TRUE(PrintFeeds::fillReceipt(so, c, t));
  Database r = Feeds::read("IMPEOS.Mdb");
  EXPECT_EQ(r.scalar("SELECT CIDADE || '|' || O23 || '|' || T1 || '|' || XX FROM IMPEOS").toString(),
            "CNPJ: 1   Cidade: Natal    UF.: RN|10:30|obs|texto um");

  EXPECT_TRUE(PrintFeeds::fillTitledServiceOrder(so, c, t));
  // f stays open through the later fills and is asked again after each one, so it has to see the
  // rows that replaced the earlier ones.
  Database f = Feeds::read("IMPEOS2.Mdb");
  EXPECT_EQ(f.scalar("SELECT count(*) FROM IMPEOS2").toInt(), 1);  // no item line: one row
  // O6 and O18 share one column here, XT1 comes from Text3 and T25 from T12.
  EXPECT_EQ(f.scalar("SELECT O6 || '|' || XT1 || '|' || T25 || '|' || TT || '|' || CIDADE FROM IMPEOS2").toString(),
            "seis  dezoito|obs3|doze|ORÇAMENTO|Natal  RN");
  so.items = {{"a", "b", "c", "d", "e", "f"}, {"g", "h", "i", "j", "k", "l"}, {"m", "n", "o", "p", "q", "r"}};
  EXPECT_TRUE(PrintFeeds::fillTitledServiceOrder(so, c, t));
  // Three items make three rows. T9, T11 and T12 take the fourth, fifth and sixth values, so the
  // item a to f reads def.
  EXPECT_EQ(f.scalar("SELECT group_concat(T9 || T11 || T12, ',') FROM IMPEOS2").toString(), "def,jkl,pqr");

  // The receipt dialog's service order replaces the titled one's rows.
  EXPECT_TRUE(PrintFeeds::fillServiceOrder(so, c, t));
  // The three items are still set, yet this feed holds a single row. Its XT1 comes from Text1
  // instead of Text3, and its title stays Null.
  EXPECT_EQ(f.scalar("SELECT count(*) FROM IMPEOS2").toInt(), 1);
  EXPECT_EQ(f.scalar("SELECT XT1 || '|' || A2 || '|' || ifnull(TT, '~') FROM IMPEOS2").toString(),
            "obs|texto dois|~");
  // Order 10 is not stored, so both fills return false and each feed keeps the one row it had.
  so.code = "10";
  EXPECT_FALSE(PrintFeeds::fillReceipt(so, c, t));
  EXPECT_FALSE(PrintFeeds::fillServiceOrder(so, c, t));
  EXPECT_EQ(f.scalar("SELECT count(*) FROM IMPEOS2").toInt(), 1);
  EXPECT_EQ(r.scalar("SELECT count(*) FROM IMPEOS").toInt(), 1);
}

TEST(PrintFeedsTest, StockOptionsCopyExactMatches) {
  ProgramFolder folder;
  Database e = Database::OpenDatabase("ESTO.Mdb");
  struct Item {
    const char *code, *brand, *group, *flag;
    int stock, minimum;
  };
  // The items differ in letter case and in one trailing space, to show that the matches are exact:
  // acme is not ACME, g1 is not G1, and neither "s" nor "S " counts as the flag S. Item 01 has
  // just its minimum, 5 of 5, which is not below it.
  const Item items[] = {{"03", "ACME", "G1", "S", 1, 5},  {"01", "acme", "G1", "s", 5, 5},
                        {"02", "ACME", "g1", "S ", 9, 2}, {"04", "ZETA", "G1", "S", 0, 1}};
  for (const Item& i : items)
    e.Execute("INSERT INTO ESTO (CODIGO, NOME, E7, E26, E28, E30, E25) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {i.code, QString("N") + i.code, i.brand, i.group, i.flag, Money::fromUnits(i.stock),
               Money::fromUnits(i.minimum)});
  Database::OpenDatabase("SAIDA.Mdb").Execute("INSERT INTO SAIDA (CODIGO, COD) VALUES ('2', 'P'), ('1', 'P'), ('3', 'p')");
  using O = PrintFeeds::StockOption;
  struct Case {
    O option;
    QString value, codes, tp;
  };
  // For example, PricesByBrand with ACME leaves 03 alone: 02 has the brand but the flag "S ", 04
  // has the flag but another brand, and 01 fails on both.
  const Case cases[] = {
      {O::General, "", "01,02,03,04", ""},
      {O::BelowMinimum, "", "03,04", ""},
      {O::ByGroup, "G1", "01,03,04", "GRUPO: G1"},
      {O::ByBrand, "ACME", "02,03", "MARCA: ACME"},
      {O::PricesByCode, "", "03,04", ""},
      {O::PricesByBrand, "ACME", "03", "MARCA: ACME"},
      {O::ProductExits, "P", "1,2", ""},
  };
  for (const Case& c : cases) {
    PrintFeeds::fillStock(c.option, c.value);
    Database f = Feeds::read("RelaE.MDB");
    // The inner query returns the rows in the order they were copied, so the sequence is checked
    // along with the choice: the items went in as 03, 01, 02, 04 and must come out by code.
    EXPECT_EQ(f.scalar("SELECT group_concat(CODIGO, ',') FROM (SELECT CODIGO FROM ESTO ORDER BY rowid)").toString(),
              c.codes)
        << int(c.option);
    EXPECT_EQ(f.scalar("SELECT ifnull(max(TP), '') FROM ESTO").toString(), c.tp) << int(c.option);
  }
}

// The stock reports copy the stock register while other operators go on
// saving into it: no save waits on the copy longer than its one read.
TEST(PrintFeedsTest, AStockReportHoldsNoSaveIntoTheStockOff) {
  ProgramFolder folder;
  Database::OpenDatabase("ESTO.Mdb").Execute("INSERT INTO ESTO (CODIGO, NOME) VALUES ('01', 'CORREIA'), ('02', 'FILTRO')");
  // The inserts run while the report is being filled. Those that land before its read are copied
  // too, so the result is checked as at least 2 and not exactly 2.
  const QStringList saves = savesDuring("ESTO.Mdb", "INSERT INTO ESTO (CODIGO, NOME) VALUES (NULL, 'OUTRO')",
                                        [] { EXPECT_GE(PrintFeeds::fillStock(PrintFeeds::StockOption::General, {}), 2); });
  // Without a single save in the meantime the next check would pass and prove nothing.
  EXPECT_FALSE(saves.isEmpty());
  EXPECT_EQ(saves.filter("failed"), QStringList());
}

}  // namespace
