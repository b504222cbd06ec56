// The trip record and its postings: each line posted once, saved again,
// lines removed, the trip deleted, a settled posting left alone; one
// transaction for the trip, its lines and the ledgers.
#include "fleet/FleetData.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using FleetData::Line;

// The day handed to save; it shows up as D2 of the postings, apart from the line's own date in D3.
const QDate kToday(2024, 3, 20);

// The value must be one that Money::parse accepts, because its result is dereferenced unchecked.
// Texts go through fromUtf8 to keep their accents.
Line line(const char* date, const char* text, const char* item, const char* value) {
  return {Dates::parse(QString::fromUtf8(date)), QString::fromUtf8(text), QString::fromUtf8(item),
          *Money::parse(QString::fromUtf8(value))};
}

// A valid trip for the tests to vary: c1 the date, c2 the plate, c11 the kilometres, c12 the
// litres, c13 the average (500 / 50 = 10) and c15 the customer. The code may be given unpadded.
FleetData::Trip trip(const QString& code) {
  FleetData::Trip t;
  t.fields.set("CODIGO", code);
  t.fields.set("c1", "15/03/2024");
  t.fields.set("c2", "ABC-1234");
  t.fields.set("c3", "1");
  t.fields.set("c11", "500,000");
  t.fields.set("c12", "50");
  t.fields.set("c13", "10,000");
  t.fields.set("c15", "TRANSPORTES SUL");
  return t;
}

// The ledger's rows as "key|D1|D2|D3|D4|D5|D6|D7|D8|D9|BX", in key order.
QStringList ledger(const QString& file) {
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset("SELECT * FROM CADA ORDER BY CODIGO");
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    QStringList r;
    // Columns are read by name, so their order in the table does not matter. D5 is formatted as
    // money: a value entered as "80" reads "80,00" and an unset one "0,00".
    for (const char* c : {"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "BX"})
      r << (QString(c) == "D5" ? rs[c].money().format() : rs[c].text());
    out << r.join('|');
  }
  return out;
}

int count(const QString& file, const QString& sql) {
  return Database::OpenDatabase(file).scalar(sql).toInt();
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// ProgramFolder.
class FleetDataTest : public ::testing::Test {
 protected:
  ProgramFolder folder;
};

// Runs one trip through its whole life and compares both ledgers in full after each step, so a
// doubled, lost or rewritten posting shows at once.
TEST_F(FleetDataTest, EachLineIsPostedOnceThroughSavesRemovalsAndTheDelete) {
  // Another writer's account before the trip: the postings take the next keys.
  folder.open("Contas.Mdb").Execute("INSERT INTO CADA (CODIGO, D1, BX) VALUES ('000040', 'Pagar', 'A')");
  FleetData::Trip t = trip("7");
  // The two PEDÁGIO lines are equal on purpose: each must keep a posting of its own, and removing
  // one must withdraw exactly one.
  t.expenses = {line("10/03/2024", "DIESEL", ">05-COMBUSTÍVEL", "45,90"),
                line("11/03/2024", "PEDÁGIO", ">06-PEDÁGIOS", "1.250,00"),
                line("11/03/2024", "PEDÁGIO", ">06-PEDÁGIOS", "1.250,00")};
  t.revenues = {line("12/03/2024", "FRETE", ">01-FRETES", "3.000,00")};

  struct Step {
    const char* what;
    std::function<void()> run;
    QStringList payables, receivables;
    int withdrawn;
  };
  FleetData::Saved saved;
  const QString p41 = "000041|Pagar|20/03/2024|10/03/2024|7|45,90|DIESEL|000007|>05-COMBUSTÍVEL|TRANSPORTES SUL|A";
  const QString p42 = "000042|Pagar|20/03/2024|11/03/2024|7|1.250,00|PEDÁGIO|000007|>06-PEDÁGIOS|TRANSPORTES SUL|A";
  const QString p43 = "000043|Pagar|20/03/2024|11/03/2024|7|1.250,00|PEDÁGIO|000007|>06-PEDÁGIOS|TRANSPORTES SUL|A";
  // The added line is expected under 000043 again: the removed twin's posting held the highest
  // key, and once it is withdrawn the next free key after 000042 is 000043.
  const QString p44 = "000043|Pagar|20/03/2024|18/03/2024|7|80,00|LAVAGEM|000007|>07-LAVAGEM|TRANSPORTES SUL|A";
  const QString r1 = "000001|Receber|20/03/2024|12/03/2024|7|3.000,00|FRETE|000007|>01-FRETES|TRANSPORTES SUL|A";
  // The account that belongs to no trip, with only its key, D1 and BX filled; it must come through
  // every step unchanged, the delete included.
  const QString other = "000040|Pagar||||0,00|||||A";
  Step steps[] = {
      {"first save", [&] { saved = FleetData::save(t, FleetData::SaveAs::NewTrip, kToday); },
       {other, p41, p42, p43}, {r1}, 0},
      {"saved again unchanged", [&] { saved = FleetData::save(t, FleetData::SaveAs::Replace, kToday); },
       {other, p41, p42, p43}, {r1}, 0},
      {"one of the twin lines removed, a line added",
       [&] {
         // Takes out the second of the twins; the remaining one stays posted under 000042 and one
         // withdrawal is reported.
         t.expenses.erase(t.expenses.begin() + 1);
         t.expenses.push_back(line("18/03/2024", "LAVAGEM", ">07-LAVAGEM", "80"));
         saved = FleetData::save(t, FleetData::SaveAs::Replace, kToday);
       },
       {other, p41, p42, p44}, {r1}, 1},
      {"the trip deleted", [&] { FleetData::remove("000007"); }, {other}, {}, 0},
  };
  // The steps depend on their order, each starting from the ledgers the one before left behind.
  for (Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    EXPECT_EQ(ledger("Contas.Mdb"), s.payables);
    EXPECT_EQ(ledger("recebe.Mdb"), s.receivables);
    // The delete does not assign saved, which would still hold the result of the step before, so
    // these checks are skipped for it.
    if (QString(s.what) != "the trip deleted") {
      EXPECT_EQ(saved.code, "000007");
      EXPECT_EQ(saved.withdrawn, s.withdrawn);
      EXPECT_TRUE(saved.settled.isEmpty());
      // A save again must replace the stored expense lines and not add to them: three rows, three
      // again, then three after one is removed and one added.
      EXPECT_EQ(count("frota1.Mdb", "SELECT count(*) FROM FROTA WHERE CODIGO = '000007'"),
                static_cast<int>(t.expenses.size()));
    }
  }
  // After the delete no row is left in the trip's own file or in either of the line files.
  EXPECT_EQ(count("FROTA.mdb", "SELECT count(*) FROM FROTA"), 0);
  EXPECT_EQ(count("frota1.Mdb", "SELECT count(*) FROM FROTA"), 0);
  EXPECT_EQ(count("frota2.Mdb", "SELECT count(*) FROM FROTA"), 0);
}

TEST_F(FleetDataTest, ASettledPostingStaysAndIsNamed) {
  FleetData::Trip t = trip("000003");
  t.expenses = {line("10/03/2024", "DIESEL", ">05-COMBUSTÍVEL", "100")};
  t.revenues = {line("12/03/2024", "FRETE", ">01-FRETES", "900")};
  FleetData::save(t, FleetData::SaveAs::NewTrip, kToday);
  // BX 'F' marks the payable as settled; postings are created with 'A', as the expected rows of
  // the test above show.
  folder.open("Contas.Mdb").Execute("UPDATE CADA SET BX = 'F' WHERE CODIGO = '000001'");

  // The line behind the settled payable is taken off the trip. The save goes through, withdraws
  // nothing, and names the posting in settled by its key.
  t.expenses.clear();
  const FleetData::Saved s = FleetData::save(t, FleetData::SaveAs::Replace, kToday);
  EXPECT_EQ(s.withdrawn, 0);
  ASSERT_EQ(s.settled.size(), 1);
  EXPECT_TRUE(s.settled[0].contains("000001")) << s.settled[0].toStdString();
  EXPECT_TRUE(FleetData::settledNotice(s.settled).contains("DIESEL"));
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA WHERE BX = 'F'"), 1);

  // The unpadded "3" must find trip 000003.
  const FleetData::Removed r = FleetData::remove("3");
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.withdrawn, 1);  // the open receivable
  // The settled payable is reported again although its line left the trip in the earlier save, so
  // the delete has to find postings by more than the lines still stored.
  EXPECT_EQ(r.settled.size(), 1);
  // The settled payable outlives its trip, while the open receivable is gone.
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA"), 1);
  EXPECT_EQ(count("recebe.Mdb", "SELECT count(*) FROM CADA"), 0);
}

// Makes the last kind of posting fail and checks that the changes to the trip, its lines and the
// other ledger are undone with it.
TEST_F(FleetDataTest, AFailedPostingWritesNothingAtAll) {
  FleetData::Trip stored = trip("000001");
  stored.expenses = {line("10/03/2024", "DIESEL", ">05-COMBUSTÍVEL", "100")};
  FleetData::save(stored, FleetData::SaveAs::NewTrip, kToday);
  // The trigger makes every insert into the receivables fail. The stored trip has no revenue line,
  // so its first save posted nothing there.
  folder.open("recebe.Mdb").Execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'refused'); END");
  FleetData::Trip t = stored;
  // One change of each kind: a trip field, an added expense and a first revenue, whose posting
  // hits the trigger.
  t.fields.set("c5", "CURITIBA");
  t.expenses.push_back(line("11/03/2024", "PEDÁGIO", ">06-PEDÁGIOS", "50"));
  t.revenues = {line("12/03/2024", "FRETE", ">01-FRETES", "900")};
  EXPECT_THROW(FleetData::save(t, FleetData::SaveAs::Replace, kToday), DbError);
  const auto back = FleetData::load("000001");
  // The trip must read back as first saved: c5 still empty, one expense line, and one payable in
  // the ledger, not two.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fields["c5"], "");
  EXPECT_EQ(back->expenses.size(), 1u);
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA"), 1);
}

TEST_F(FleetDataTest, CodesArePaddedAndATypedCodeNeverReplacesAStoredTrip) {
  // With no trip stored, the first code is 000001.
  EXPECT_EQ(FleetData::nextCode(), "000001");
  FleetData::Trip a = trip("12");
  a.fields.set("c5", "A");
  EXPECT_EQ(FleetData::save(a, FleetData::SaveAs::TypedCode, kToday).code, "000012");
  // The next code follows the highest one stored, so 12 is followed by 13 and the unused codes
  // below it are left alone.
  EXPECT_EQ(FleetData::nextCode(), "000013");

  FleetData::Trip b = trip("000012");
  b.fields.set("c5", "B");
  // A code typed by the operator that is already taken is refused, and the message names it.
  // ADD_FAILURE is reached only if save returns normally.
  try {
    FleetData::save(b, FleetData::SaveAs::TypedCode, kToday);
    ADD_FAILURE() << "a typed code replaced a stored trip";
  } catch (const FleetData::Refusal& r) {
    EXPECT_TRUE(r.message.contains("000012"));
  }
  // The code the window drew, taken meanwhile by another operator: the next one.
  EXPECT_EQ(FleetData::save(b, FleetData::SaveAs::NewTrip, kToday).code, "000013");
  // Both trips must exist side by side, A still under 12 and B under 13; load takes the unpadded
  // code too.
  EXPECT_EQ(FleetData::load("12")->fields["c5"], "A");
  EXPECT_EQ(FleetData::load("13")->fields["c5"], "B");
  EXPECT_EQ(FleetData::count(), 2);

  // Litres that are not a number refuse the whole trip, and the count stays at 2.
  FleetData::Trip bad = trip("000014");
  bad.fields.set("c12", "muito");
  EXPECT_THROW(FleetData::save(bad, FleetData::SaveAs::NewTrip, kToday), FleetData::Refusal);
  EXPECT_EQ(FleetData::count(), 2);
}

TEST_F(FleetDataTest, TheSummaryCountsEachPlateOnceAndAveragesKmOverLitres) {
  struct T { const char* code; const char* date; const char* plate; const char* km; const char* litres; const char* avg; const char* value; };
  // The first two trips spell one plate in two ways. The typed averages 10 and 3 are there to be
  // ignored, and the third trip has no litres.
  const T trips[] = {
      {"1", "01/03/2024", "ABC-1234", "500", "50", "10", "100"},
      {"2", "05/03/2024", "abc1234", "300", "100", "3", "50"},
      {"3", "06/03/2024", "XYZ-9876", "200", "0", "0", "10"},
      {"4", "01/04/2024", "ABC-1234", "999", "1", "999", "999"},  // outside the period
  };
  for (const T& x : trips) {
    FleetData::Trip t = trip(x.code);
    t.fields.set("c1", x.date);
    t.fields.set("c2", x.plate);
    t.fields.set("c11", x.km);
    t.fields.set("c12", x.litres);
    t.fields.set("c13", x.avg);
    t.revenues = {line(x.date, "FRETE", ">01-FRETES", x.value)};
    // Each trip costs 10, so ABC-1234 ends with revenues 100 + 50 less expenses 20, and XYZ-9876
    // with 10 - 10 = 0.
    t.expenses = {line(x.date, "DIESEL", ">05-COMBUSTÍVEL", "10")};
    FleetData::save(t, FleetData::SaveAs::NewTrip, kToday);
  }
  const FleetData::Summary s = FleetData::summary(QDate(2024, 3, 1), QDate(2024, 3, 31));
  // Totals are kept once per plate, but the trips are listed one by one: two plates, three trips.
  ASSERT_EQ(s.plates.size(), 2u);
  EXPECT_EQ(s.trips.size(), 3u);
  const FleetData::PlateTotals& abc = s.plates[0];
  EXPECT_EQ(abc.km.format(3), "800,000");
  EXPECT_EQ(abc.litres.format(3), "150,000");
  EXPECT_EQ(abc.trips, 2);
  EXPECT_EQ(abc.average()->format(3), "5,333");  // 800 / 150, not 10 + 3
  EXPECT_EQ(abc.result().format(), "130,00");
  // No litres means no average, rather than a division by zero.
  EXPECT_FALSE(s.plates[1].average());
  EXPECT_EQ(s.result.format(), "130,00");  // 130 + 0, each plate once

  const FleetData::Detail d = FleetData::detail(QDate(2024, 3, 1), QDate(2024, 3, 31), "ABC1234");
  // Two trips with one expense and one revenue each make four lines, found although the plate is
  // typed without its hyphen.
  EXPECT_EQ(d.lines.size(), 4u);
  EXPECT_EQ(d.expenses.format(), "20,00");
  EXPECT_EQ(d.revenues.format(), "150,00");
  // An empty plate gives no lines, not those of every plate.
  EXPECT_TRUE(FleetData::detail(QDate(2024, 3, 1), QDate(2024, 3, 31), "").lines.empty());

  // The filter knows no period, so the April trip counts as well: three trips begin with "abc". In
  // "x%" the percent sign stands for itself and matches nothing.
  EXPECT_EQ(FleetData::filtered(FleetData::Filter::Plate, "abc").size(), 3u);
  EXPECT_EQ(FleetData::filtered(FleetData::Filter::Plate, "x%").size(), 0u);
}

// A plate's lines of a period: the trips of the period whose plate is that
// plate written any way, in plate and code order, each with its expense
// lines and then its revenue lines in the order entered; a line dated
// outside the period is left out, as is every line of another plate.
TEST_F(FleetDataTest, ThePlateDetailGoesTripByTripExpensesFirstWithinThePeriod) {
  struct T { const char* code; const char* date; const char* plate; };
  // Codes, dates and plate spellings are set against one another so that each possible order gives
  // a different result: by date the trips would come 3, 1, 2, by code alone 1, 2, 3.
  const T trips[] = {{"3", "02/03/2024", "ABC-1234"}, {"1", "03/03/2024", "abc1234"}, {"2", "04/03/2024", "ABC-1234"},
                     {"4", "05/03/2024", "XYZ-9876"}, {"5", "01/04/2024", "ABC-1234"}};
  for (const T& x : trips) {
    FleetData::Trip t = trip(x.code);
    t.fields.set("c1", x.date);
    t.fields.set("c2", x.plate);
    const QString tag = QString::fromLatin1(x.code);
    t.revenues = {line(x.date, "FRETE", ">01-FRETES", "100")};
    // The middle expense is dated before the period although its trip lies within it, so it must
    // be left out.
    t.expenses = {line(x.date, "DIESEL", ">05-COMBUSTÍVEL", "10"), line("01/02/2024", "ANTES", ">05-COMBUSTÍVEL", "1"),
                  line(x.date, "PEDÁGIO", ">06-PEDÁGIOS", "5")};
    // The trip's code is added to each text, so the expected list shows which trip a line came
    // from.
    for (Line& l : t.expenses) l.text += " " + tag;
    for (Line& l : t.revenues) l.text += " " + tag;
    FleetData::save(t, FleetData::SaveAs::NewTrip, kToday);
  }
  const FleetData::Detail d = FleetData::detail(QDate(2024, 3, 1), QDate(2024, 3, 31), "abc-1234");
  QStringList got;
  for (const FleetData::DetailLine& l : d.lines)
    got << l.code + (l.side == FleetData::Side::Expense ? " D " : " R ") + l.line.text;
  // Trips 2 and 3, spelled "ABC-1234", come before trip 1, spelled "abc1234": the plate as written
  // sorts first, then the code.
  EXPECT_EQ(got, QStringList({"000002 D DIESEL 2", "000002 D PEDÁGIO 2", "000002 R FRETE 2",
                              "000003 D DIESEL 3", "000003 D PEDÁGIO 3", "000003 R FRETE 3",
                              "000001 D DIESEL 1", "000001 D PEDÁGIO 1", "000001 R FRETE 1"}));
  // Three trips at 10 + 5 make 45,00; the lines dated outside the period would have raised it to
  // 48,00.
  EXPECT_EQ(d.expenses.format(), "45,00");
  EXPECT_EQ(d.revenues.format(), "300,00");

  // A plate typed with another separator is one plate with the registered
  // one in the summary, and its trips are in that plate's detail too.
  for (const T& x : {T{"6", "10/05/2024", "ABC-1234"}, T{"7", "11/05/2024", "abc,1234"}}) {
    FleetData::Trip t = trip(x.code);
    t.fields.set("c1", x.date);
    t.fields.set("c2", x.plate);
    t.revenues = {line(x.date, "FRETE", ">01-FRETES", "100")};
    FleetData::save(t, FleetData::SaveAs::NewTrip, kToday);
  }
  const FleetData::Summary may = FleetData::summary(QDate(2024, 5, 1), QDate(2024, 5, 31));
  ASSERT_EQ(may.plates.size(), 1u);
  EXPECT_EQ(may.plates[0].trips, 2);
  const FleetData::Detail mayDetail = FleetData::detail(QDate(2024, 5, 1), QDate(2024, 5, 31), "ABC-1234");
  // One revenue line from each trip, the one spelled "abc,1234" included.
  EXPECT_EQ(mayDetail.lines.size(), 2u);
  // The detail and the summary must agree on which trips belong to the plate, or the page would
  // show two different totals for it.
  EXPECT_EQ(mayDetail.revenues.format(), may.plates[0].revenues.format());
}

// The report feed holds the texts the window shows, each in the column its
// template reads, with the period; a refill replaces the rows before.
TEST_F(FleetDataTest, TheFeedsCarryEachShownCellInItsOwnColumn) {
  // Reads the feed back in the order its rows were written. Both fill functions write to the same
  // table, TMP20, so one reader serves for both.
  auto feed = [] {
    Database db = Feeds::read(FleetData::kFeed);
    RecordSet rs = db.OpenRecordset("SELECT * FROM TMP20 ORDER BY rowid");
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) {
      QStringList r;
      for (const char* c : {"D1", "D2", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"}) r << rs[c].text();
      out << r.join('|');
    }
    return out;
  };
  // The totals are built by hand, without a stored trip, so the test covers only how they are laid
  // out. The average is not set: 5,333 comes from 800 / 150.
  FleetData::PlateTotals p;
  p.plate = "ABC-1234";
  p.km = *Money::parse("800");
  p.litres = *Money::parse("150");
  p.expenses = *Money::parse("20");
  p.revenues = *Money::parse("150");
  p.trips = 2;
  FleetData::fillSummaryFeed("01/03/2024", "31/03/2024", {p});
  // A6 stays empty in the summary feed; the average sits in A5 and the expenses, revenues and
  // result in A7 to A9.
  EXPECT_EQ(feed(), QStringList({"01/03/2024|31/03/2024|ABC-1234|800,000|2|150,000|5,333||20,00|150,00|130,00"}));
  const FleetData::DetailLine lines[] = {
      {"000001", FleetData::Side::Expense, line("02/03/2024", "DIESEL", ">05-COMBUSTÍVEL", "10")},
      {"000001", FleetData::Side::Revenue, line("03/03/2024", "FRETE", ">01-FRETES", "100")}};
  FleetData::fillDetailFeed("01/03/2024", "31/03/2024", "ABC-1234", {lines[0], lines[1]});
  // In the detail feed the plate is in A6, an expense in A8 and a revenue in A9, the other of the
  // two left empty. Exactly two rows also proves that the summary row written before is gone.
  EXPECT_EQ(feed(), QStringList({"01/03/2024|31/03/2024|02/03/2024|DIESEL|>05-COMBUSTÍVEL|||ABC-1234||10,00|",
                                 "01/03/2024|31/03/2024|03/03/2024|FRETE|>01-FRETES|||ABC-1234|||100,00"}));
}

// Each search box lists the trips whose column begins with the typed text,
// case-blind but minding accents, a typed wildcard taken as itself, in the
// column's order and then by code.
TEST_F(FleetDataTest, SearchesListTheTripsBeginningWithTheTypedTextInOrder) {
  struct T { const char* code; const char* plate; const char* destination; const char* customer; };
  // The data holds near misses: plates and customers that differ only in case or accent, stored
  // "%" and "_" characters, and one empty destination.
  const T trips[] = {
      {"1", "abc-9", "São Paulo", "ZÉ"},      {"2", "ABC-1", "SANTOS", "ze carlos"},
      {"3", "ABD-1", "santa fé", "Zé"},       {"4", "AB%-1", "SAO JOSE", "z_e"},
      {"5", "ABC-1", "", "ÁGUA"},             {"6", "XYZ", "S", "ZEBRA"},
  };
  for (const T& x : trips) {
    FleetData::Trip t = trip(x.code);
    t.fields.set("c2", x.plate);
    t.fields.set("c5", x.destination);
    t.fields.set("c15", x.customer);
    FleetData::save(t, FleetData::SaveAs::TypedCode, kToday);
  }
  using F = FleetData::Filter;
  struct Case { F filter; const char* typed; QStringList codes; };
  // Equal plates are ordered by code, so "abc-1" gives 2 then 5. "ABC-10" and "zebras" are longer
  // than the values they resemble and must find nothing. "z_" finds only the customer that really
  // holds an underscore.
  const Case cases[] = {
      {F::Plate, "", {"000004", "000002", "000005", "000001", "000003", "000006"}},
      {F::Plate, "abc", {"000002", "000005", "000001"}},
      {F::Plate, "AB%", {"000004"}},
      {F::Plate, "abc-1", {"000002", "000005"}},
      {F::Plate, "ABC-10", {}},
      {F::Destination, "", {"000006", "000003", "000002", "000004", "000001"}},  // an empty one is left out
      {F::Destination, "sa", {"000003", "000002", "000004"}},  // not "São"
      {F::Destination, "SÃ", {"000001"}},
      {F::Destination, "s", {"000006", "000003", "000002", "000004", "000001"}},
      {F::Customer, "zé", {"000001", "000003"}},
      {F::Customer, "ze", {"000002", "000006"}},
      {F::Customer, "z_", {"000004"}},
      {F::Customer, "á", {"000005"}},
      {F::Customer, "zebras", {}},
  };
  for (const Case& c : cases) {
    QStringList codes;
    for (const FleetData::Listed& l : FleetData::filtered(c.filter, QString::fromUtf8(c.typed))) codes << l.code;
    // The filter's number and the typed text are printed on failure, as all cases share this one
    // check.
    EXPECT_EQ(codes, c.codes) << static_cast<int>(c.filter) << " " << c.typed;
  }
  // The third argument caps the list: six plates match, two are returned.
  EXPECT_EQ(FleetData::filtered(F::Plate, "", 2).size(), 2u);
}

// The search list read a few rows at a time holds the same trips in the
// same order as one read of it, across plates that compare equal, trips
// without a code and the list's limit.
TEST_F(FleetDataTest, AListingReadAFewRowsAtATimeHoldsTheWholeSearchList) {
  struct T { const char* code; const char* plate; const char* customer; };
  // Trips 2, 3 and 5 have plates that are equal but for case, so a page can end in the middle of a
  // tie; trip 6 has no plate and is left out of the plate lists.
  const T trips[] = {{"1", "abc-9", "ZÉ"}, {"2", "ABC-1", "ze carlos"}, {"3", "abc-1", "Zé"},
                     {"4", "AB%-1", "z_e"}, {"5", "ABC-1", "ÁGUA"},     {"6", "", "ZEBRA"}};
  for (const T& x : trips) {
    FleetData::Trip t = trip(x.code);
    t.fields.set("c2", x.plate);
    t.fields.set("c15", x.customer);
    FleetData::save(t, FleetData::SaveAs::TypedCode, kToday);
  }
  Database db = Database::OpenDatabase(FleetData::kTrips);
  // Three trips stored without a code, on the same plate and customer, so neither the plate nor
  // the code can tell them apart; only the destination differs.
  for (int i = 0; i < 3; ++i)
    db.Execute("INSERT INTO FROTA (c2, c15, c5) VALUES ('ABC-1', 'ZE', ?)", {QString("SEM CÓDIGO %1").arg(i)});
  using F = FleetData::Filter;
  // Joins the destination in as well, or the three trips without a code would look alike and a
  // repeated or skipped one could pass unnoticed.
  auto whole = [](const std::vector<FleetData::Listed>& rows) {
    QStringList out;
    for (const FleetData::Listed& l : rows) out << l.code + "/" + l.plate + "/" + l.destination + "/" + l.customer;
    return out;
  };
  struct Case { F filter; const char* typed; int limit; int expected; };
  // Of nine trips, eight have a plate. "abc-1" finds three with a code and three without; customer
  // "z" finds five and three. The limit of 4 must hold for the paged list too.
  const Case cases[] = {{F::Plate, "", 5000, 8},  {F::Plate, "abc-1", 5000, 6}, {F::Plate, "", 4, 4},
                        {F::Customer, "z", 5000, 8}, {F::Customer, "zé", 5000, 2}, {F::Plate, "x", 5000, 0}};
  for (const Case& c : cases) {
    const QStringList expected = whole(FleetData::filtered(c.filter, QString::fromUtf8(c.typed), c.limit));
    ASSERT_EQ(expected.size(), c.expected) << c.typed;
    // Pages of 1 to 3 rows break inside the ties; 500 takes the whole list in one fetch.
    for (int page : {1, 2, 3, 500}) {
      SCOPED_TRACE(std::string(c.typed) + " by " + std::to_string(page));
      FleetData::Listing l = FleetData::Listing::search(c.filter, QString::fromUtf8(c.typed), c.limit);
      // The total is known before any row is fetched, which the grid needs to size itself.
      EXPECT_EQ(l.total(), c.expected);
      QStringList read;
      // Twenty fetches are more than eight rows need even one at a time, so the surplus ones also
      // check that a finished listing gives no further rows.
      for (int n = 0; n < 20; ++n) read += whole(l.fetch(page));
      EXPECT_EQ(read, expected);
    }
  }
}

// The customers of stored trips missing from the register follow every
// change of either file, the list being kept between windows meanwhile.
TEST_F(FleetDataTest, TripCustomersMissingFromTheRegisterFollowBothFiles) {
  Database trips = Database::OpenDatabase(FleetData::kTrips);
  Database customers = Database::OpenDatabase("CADA.Mdb");
  trips.Execute("INSERT INTO FROTA (CODIGO, c15) VALUES ('000001', 'ANA')");
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"ANA"}));
  // The same question with nothing changed between must give the same answer, whether or not the
  // list is worked out again.
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"ANA"}));
  trips.Execute("INSERT INTO FROTA (CODIGO, c15) VALUES ('000002', 'BIA')");
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"ANA", "BIA"}));
  // Registering "ana" takes "ANA" off the list: names are compared without regard to case.
  customers.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'ana')");
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"BIA"}));
  // Emptying the register brings ANA back, so removals are followed as well as additions.
  customers.Execute("DELETE FROM CADA");
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"ANA", "BIA"}));
}

// Another operator saving a trip when told.
CN_OPERATOR_ACTION(saveTripWhenTold) {
  // Says it is ready, then tries one insert for each "save" it hears and answers "saved" or
  // "locked"; any other word ends it.
  Database db = Database::OpenDatabase(FleetData::kTrips);
  Operator::say("ready");
  while (Operator::hear() == "save") {
    try {
      // The code is the number of trips plus 10, so with one trip stored it becomes 000011 and
      // does not clash with 000001.
      db.Execute("INSERT INTO FROTA (CODIGO, c15) VALUES ((SELECT printf('%06d', count(*) + 10) FROM FROTA), 'CAIO')");
      Operator::say("saved");
    } catch (const DbError&) {
      Operator::say("locked");
    }
  }
  return 0;
}

// While the register is searched for the trips' customers, the trips are
// free: another operator's trip is saved meanwhile.
TEST_F(FleetDataTest, LookingUpTheTripCustomersHoldsNoTripWriterOff) {
  Database::OpenDatabase(FleetData::kTrips).Execute("INSERT INTO FROTA (CODIGO, c15) VALUES ('000001', 'ANA')");
  // The other operator must be ready before the lookup starts, so that the save can be asked for
  // at the exact statement under test.
  OtherOperator other("saveTripWhenTold");
  other.waitFor("ready");
  QString told;
  // Watches for the statement that searches the customer register, known by its file and
  // json_each, and has the other operator save at that moment. Once told holds an answer, later
  // statements pass by, so only one save is asked for.
  Database::watchStatements([&](const Database& db, const QString& sql, const Params&) {
    if (!told.isEmpty() || !db.path().endsWith("CADA.Mdb", Qt::CaseInsensitive) || !sql.contains("json_each")) return;
    other.tell("save");
    told = other.waitFor("");
  });
  const QStringList missing = FleetData::tripCustomersNotRegistered();
  // The watcher refers to local variables and is taken off as soon as the lookup is done.
  Database::watchStatements({});
  // "locked" here would mean that the lookup still held the trips file while it searched the
  // register.
  EXPECT_EQ(told, "saved");
  // CAIO is not in this result: the trips had been read before his was saved.
  EXPECT_EQ(missing, QStringList({"ANA"}));
  // A word other than "save" ends the other operator's loop, and finish then gets its return value
  // 0.
  other.tell("end");
  EXPECT_EQ(other.finish(), 0);
  // The list follows the trip saved meanwhile.
  EXPECT_EQ(FleetData::tripCustomersNotRegistered(), QStringList({"ANA", "CAIO"}));
}

}  // namespace
