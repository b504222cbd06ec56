// The agenda's data: scheduled series, holidays, the phone-book search and
// appointments stored and listed by date.
#include "agenda/AgendaData.h"
#include "agenda/Holidays.h"
#include "agenda/PhoneBook.h"
#include "agenda/Scheduling.h"
#include "shell/data/Database.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Day first, as dates are written in Brazil, while QDate takes the year first: dmy(5, 3, 2026) is
// 5 March.
QDate dmy(int d, int m, int y) { return QDate(y, m, d); }

// GoogleTest builds a new fixture object for each test, so the program folder is new too. The
// tests change data through Scheduling, AgendaData, Holidays and PhoneBook. For appointments they
// also check the table itself through agenda(), so a wrong listing can't hide a wrong write.
class AgendaDataTest : public ::testing::Test {
 protected:
  ProgramFolder folder;
  Database agenda() const { return folder.open("AGENDA.Mdb"); }
  // One line for each appointment, in key order so that results compare by position. text() gives
  // A1 day first, though the column itself holds the date as yyyy-mm-dd.
  QStringList stored() const {
    QStringList out;
    RecordSet rs = agenda().OpenRecordset("SELECT CODIGO, A1, A2, A3, A4, A5 FROM AGENDA ORDER BY CODIGO");
    for (; !rs.isEOF(); rs.MoveNext())
      out << rs["CODIGO"].text() + " " + rs["A1"].text() + " " + rs["A2"].text() + " " + rs["A3"].text() + " " +
                 rs["A4"].text() + " " + rs["A5"].text();
    return out;
  }
};

struct SeriesCase {
  const char* name;
  Scheduling::By by;
  const char* day;
  int count;
  QDate base;
  QList<QDate> dates;
  // Days looked at from the base to the last match, both included. For the 31st from 1 January
  // 2025 that is 31 + 28 + 31 + 30 + 31 = 151.
  int examined;
  // The day after the last one examined, which is base plus examined, so a following series can
  // start there without repeating a date.
  QDate next;
};

// Each case asks for a number of matches, not a number of months or weeks: a month without the day
// is passed over and the search goes on. From 1 February 2025 the 29th first falls on 29 March,
// because that February has 28 days.
TEST_F(AgendaDataTest, SeriesFallOnTheDaysTheRuleNames) {
  const SeriesCase cases[] = {
      {"31st skips short months", Scheduling::By::MonthDay, "31", 3, dmy(1, 1, 2025),
       {dmy(31, 1, 2025), dmy(31, 3, 2025), dmy(31, 5, 2025)}, 151, dmy(1, 6, 2025)},
      {"29th skips a February of 28", Scheduling::By::MonthDay, "29", 2, dmy(1, 2, 2025),
       {dmy(29, 3, 2025), dmy(29, 4, 2025)}, 88, dmy(30, 4, 2025)},
      {"01 and 1 are the first", Scheduling::By::MonthDay, "1", 2, dmy(15, 12, 2025),
       {dmy(1, 1, 2026), dmy(1, 2, 2026)}, 49, dmy(2, 2, 2026)},
      {"Sundays from a Wednesday", Scheduling::By::Weekday, "Domingo", 2, dmy(1, 1, 2025),
       {dmy(5, 1, 2025), dmy(12, 1, 2025)}, 12, dmy(13, 1, 2025)},
      {"the base date is examined first", Scheduling::By::Weekday, "Quarta", 2, dmy(1, 1, 2025),
       {dmy(1, 1, 2025), dmy(8, 1, 2025)}, 8, dmy(9, 1, 2025)},
      {"across the year's end", Scheduling::By::Weekday, "Sábado", 2, dmy(27, 12, 2025),
       {dmy(27, 12, 2025), dmy(3, 1, 2026)}, 8, dmy(4, 1, 2026)},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Scheduling::Rule rule{c.by, QString::fromUtf8(c.day)};
    // An empty text means the rule is accepted. The check comes first because plan() gives an
    // empty series for a refused rule, which would blur why the dates differ.
    ASSERT_EQ(Scheduling::refusal(rule), "");
    const Scheduling::Series s = Scheduling::plan(rule, c.count, c.base);
    EXPECT_EQ(s.dates, c.dates);
    EXPECT_EQ(s.examined, c.examined);
    EXPECT_EQ(s.next, c.next);
  }
}

// Weekdays must be spelled exactly as the accepted names, so "segunda" fails for its small letter
// and "Segunda-feira" for its ending. A month day must be a whole number from 1 to 31. plan() has
// to refuse these by itself as well: a search that stops only after three matches would never end.
TEST_F(AgendaDataTest, ARuleThatCanNeverMatchIsRefusedBeforeAnyDayIsExamined) {
  const Scheduling::Rule rules[] = {{Scheduling::By::Weekday, "Segunda-feira"},
                                    {Scheduling::By::Weekday, "segunda"},
                                    {Scheduling::By::Weekday, ""},
                                    {Scheduling::By::MonthDay, "32"},
                                    {Scheduling::By::MonthDay, "0"},
                                    {Scheduling::By::MonthDay, "1,5"},
                                    {Scheduling::By::MonthDay, "dez"}};
  for (const Scheduling::Rule& r : rules) {
    SCOPED_TRACE(r.day.toStdString());
    EXPECT_NE(Scheduling::refusal(r), "");
    const Scheduling::Series s = Scheduling::plan(r, 3, dmy(1, 1, 2025));
    EXPECT_TRUE(s.dates.isEmpty());
    EXPECT_EQ(s.examined, 0);
  }
}

TEST_F(AgendaDataTest, AddingASeriesWritesEveryAppointmentUnderTheNextKeys) {
  // A row already on 5 January shows two things: numbering goes on from the highest key, 41, and
  // an appointment on the same day doesn't block the series.
  agenda().Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES ('0000041', ?, '08:00', 'G', 'ABERTA', 'X')",
                   {Param(dmy(5, 1, 2025))});
  // 1 January 2025 is a Wednesday, so the two Sundays are the 5th and the 12th.
  const auto s = Scheduling::plan({Scheduling::By::Weekday, "Domingo"}, 2, dmy(1, 1, 2025));
  EXPECT_EQ(Scheduling::add(s, "09:30", "DIRETORIA", "REUNIÃO"), 2);
  EXPECT_EQ(stored(), QStringList({"0000041 05/01/2025 08:00 G ABERTA X",
                                   "0000042 05/01/2025 09:30 DIRETORIA ABERTA REUNIÃO",
                                   "0000043 12/01/2025 09:30 DIRETORIA ABERTA REUNIÃO"}));
  // A series that fails half way writes none of it.
  agenda().Execute("CREATE TRIGGER refuse BEFORE INSERT ON AGENDA WHEN NEW.CODIGO = '0000045' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // Sundays 19 and 26 January and 2 February would take keys 44, 45 and 46. The trigger stops the
  // second insert, after the first has gone through.
  const auto more = Scheduling::plan({Scheduling::By::Weekday, "Domingo"}, 3, dmy(13, 1, 2025));
  EXPECT_THROW(Scheduling::add(more, "09:30", "G", "E"), DbError);
  // Still three rows: the insert under key 44 was undone together with the failed one.
  EXPECT_EQ(stored().size(), 3);
  // Nor one that would number appointments past the last number a key holds.
  agenda().Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES ('999999999999999998', ?, '08:00', 'G', "
                   "'ABERTA', 'X')",
                   {Param(dmy(5, 1, 2025))});
  // The highest key is now 999999999999999998, so three appointments would run past eighteen
  // nines. The error is NoKeyLeft, not DbError, and nothing is written even for the one number
  // that remains.
  EXPECT_THROW(Scheduling::add(more, "09:30", "G", "E"), Keys::NoKeyLeft);
  EXPECT_EQ(stored().size(), 4);
}

TEST_F(AgendaDataTest, DatesAreReadDayFirstAndListedByDate) {
  // 05/03 is the fifth of March, whatever the machine's locale says.
  Row r;
  r.set("A1", "05/03/2026");
  r.set("A2", "10:00");
  r.set("A4", "ABERTA");
  r.set("A5", "DENTISTA");
  // add() returns the key it gave the row. An assertion, because the queries below rely on both
  // rows being there.
  ASSERT_EQ(AgendaData::add(r), std::optional<QString>("0000001"));
  r.set("A1", "03052026");  // the date field's eight digits
  r.set("A5", "BANCO");
  ASSERT_EQ(AgendaData::add(r), std::optional<QString>("0000002"));
  // Read as raw text, the column shows year first, the form in which sorting as text is also
  // sorting by date.
  EXPECT_EQ(agenda().scalar("SELECT group_concat(A1, ' ') FROM (SELECT A1 FROM AGENDA ORDER BY CODIGO)").toString(),
            "2026-03-05 2026-05-03");
  ASSERT_EQ(AgendaData::day(dmy(5, 3, 2026)).size(), 1u);
  EXPECT_EQ(AgendaData::day(dmy(5, 3, 2026))[0]["A5"], "DENTISTA");
  // BANCO is on 3 May 2026. The same day and month a year earlier finds nothing, so the year
  // counts.
  EXPECT_TRUE(AgendaData::day(dmy(3, 5, 2025)).empty());
  // Chronological, not text order (03/05 would come before 05/03 as text).
  const auto both = AgendaData::between(dmy(1, 1, 2026), dmy(31, 12, 2026));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]["A1"], "05/03/2026");
  EXPECT_EQ(both[1]["A1"], "03/05/2026");
}

// A list read a few rows at a time holds the rows the whole read gives, in
// the same order: a Null hour (or day) first, equal hours as stored, the
// days of a period in date order; an appointment deleted between two reads is left
// out, and the total is what the list held when it was opened.
TEST_F(AgendaDataTest, AListingReadInPiecesGivesTheRowsOfTheWholeRead) {
  Database db = agenda();
  // Keys follow the order of storing, which settles ties: B, E and H all have 09:00 on the 16th
  // and must stay in that order. G has an empty hour, which is not the same as D's Null and sorts
  // after it.
  const struct {
    const char* key;
    QDate day;
    const char* hour;  // nullptr: Null
    const char* event;
  } rows[] = {
      {"0000001", dmy(16, 12, 2026), "10:00", "A"}, {"0000002", dmy(16, 12, 2026), "09:00", "B"},
      {"0000003", dmy(17, 12, 2026), "08:00", "C"}, {"0000004", dmy(16, 12, 2026), nullptr, "D"},
      {"0000005", dmy(16, 12, 2026), "09:00", "E"}, {"0000006", dmy(15, 12, 2026), "23:00", "F"},
      {"0000007", dmy(16, 12, 2026), "", "G"},      {"0000008", dmy(16, 12, 2026), "09:00", "H"},
      {"0000009", dmy(20, 12, 2026), "07:00", "I"},  {"0000010", QDate(), nullptr, "J"},
      {"0000011", QDate(), "09:00", "K"},            {"0000012", dmy(15, 12, 2026), nullptr, "L"},
  };
  for (const auto& r : rows)
    db.Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, 'G', 'ABERTA', ?)",
               {r.key, Param(r.day), r.hour ? Param(QString(r.hour)) : Param(), r.event});
  // Event, day and hour in one text, so two lists compare both content and order. A Null day or
  // hour shows as nothing, as in "J@ ".
  auto events = [](const std::vector<Row>& list) {
    QStringList out;
    for (const Row& r : list) out << r["A5"] + "@" + r["A1"] + " " + r["A2"];
    return out;
  };
  // The loop stops on atEnd() and not on a short piece, because a deleted appointment can make a
  // piece short while more rows follow.
  auto inPieces = [&](AgendaData::Listing l, int n) {
    std::vector<Row> out;
    while (!l.atEnd()) {
      const auto piece = l.fetch(n);
      EXPECT_LE(static_cast<int>(piece.size()), n);
      out.insert(out.end(), piece.begin(), piece.end());
    }
    return events(out);
  };
  // The order is D (Null), G (empty), then B, E, H at 09:00 and A at 10:00.
  const QStringList day = events(AgendaData::day(dmy(16, 12, 2026)));
  ASSERT_EQ(day.size(), 6);
  EXPECT_EQ(day.front(), "D@16/12/2026 ");
  const QStringList period = events(AgendaData::between(dmy(15, 12, 2026), dmy(17, 12, 2026)));
  ASSERT_EQ(period.size(), 9);
  // Every appointment by hour, then day: a Null of either first.
  const QStringList all = events(AgendaData::all());
  ASSERT_EQ(all.size(), 12);
  EXPECT_EQ(all.mid(0, 3), QStringList({"J@ ", "L@15/12/2026 ", "D@16/12/2026 "}));
  EXPECT_EQ(all.mid(6, 4), QStringList({"K@ 09:00", "B@16/12/2026 09:00", "E@16/12/2026 09:00", "H@16/12/2026 09:00"}));
  // Sizes from single rows to more than the whole list. With 2, the day is cut as D G, B E, H A:
  // the cut between E and H falls among equal hours, so the hour alone can't tell where the next
  // piece starts.
  for (int n : {1, 2, 5, 100}) {
    SCOPED_TRACE(n);
    std::vector<Row> pieces;
    AgendaData::AllByHour everything;
    while (!everything.atEnd()) {
      const auto piece = everything.fetch(n);
      EXPECT_LE(static_cast<int>(piece.size()), n);
      pieces.insert(pieces.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(events(pieces), all);
    EXPECT_EQ(inPieces(AgendaData::Listing::day(dmy(16, 12, 2026)), n), day);
    EXPECT_EQ(inPieces(AgendaData::Listing::between(dmy(15, 12, 2026), dmy(17, 12, 2026)), n), period);
  }
  EXPECT_EQ(AgendaData::Listing::day(dmy(16, 12, 2026)).total(), 6);
  EXPECT_TRUE(AgendaData::Listing::day(dmy(18, 12, 2026)).atEnd());

  // The list held is D, G, B, E, H, A. After two rows are read, B is deleted before its turn.
  AgendaData::Listing l = AgendaData::Listing::day(dmy(16, 12, 2026));
  EXPECT_EQ(events(l.fetch(2)), day.mid(0, 2));
  ASSERT_TRUE(AgendaData::remove("0000002"));  // the next one listed (09:00 B)
  // Only E comes back: B's place still counts towards the two asked for, and H isn't pulled
  // forward to fill it.
  EXPECT_EQ(events(l.fetch(2)), day.mid(3, 1));
  EXPECT_EQ(l.total(), 6);
  EXPECT_EQ(events(l.fetch(10)), day.mid(4));
  EXPECT_TRUE(l.atEnd());
}

// A key collision is reported as an empty result, not as an exception, so a caller has to look at
// what add() returns.
TEST_F(AgendaDataTest, ATakenKeyAddsNothing) {
  // Another station's row lands on the key between reading it and writing.
  agenda().Execute("CREATE TRIGGER taken BEFORE INSERT ON AGENDA "
                   "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: AGENDA.CODIGO'); END");
  Row r;
  r.set("A1", "16/12/2026");
  r.set("A5", "X");
  EXPECT_EQ(AgendaData::add(r), std::nullopt);
  EXPECT_EQ(AgendaData::count(), 0);
}

TEST_F(AgendaDataTest, HolidaysNeedARealDayAndMonthAndComeInCalendarOrder) {
  // The text is ddmm with no year to check against, so 29 February is accepted.
  for (const char* good : {"2512", "0101", "2902", "3101", "3012"}) EXPECT_TRUE(Holidays::isDayMonth(good)) << good;
  // Wrong by calendar (31 February, 31 April, day 00, month 13), by length, or by holding
  // something other than digits: "25/1" has four characters and still fails.
  for (const char* bad : {"3102", "0013", "0001", "3104", "251", "", "25/1", "ab12"})
    EXPECT_FALSE(Holidays::isDayMonth(bad)) << bad;
  EXPECT_TRUE(Holidays::add("2512", "Natal"));
  // One holiday for each day: a second name for 25 December is refused and the first one stays.
  EXPECT_FALSE(Holidays::add("2512", "Outro"));
  EXPECT_TRUE(Holidays::add("0105", "Dia do Trabalho"));
  EXPECT_TRUE(Holidays::add("0201", "Dia d'Ele"));
  // Ordered by month, then day. As plain text 0105 (1 May) would come before 0201 (2 January). The
  // apostrophe has to come through saving, listing and deleting unchanged.
  std::vector<std::pair<QString, QString>> expected = {
      {"0201", "Dia d'Ele"}, {"0105", "Dia do Trabalho"}, {"2512", "Natal"}};
  EXPECT_EQ(Holidays::all(), expected);
  EXPECT_EQ(Holidays::find("2512"), std::optional<QString>("Natal"));
  EXPECT_EQ(Holidays::find("2612"), std::nullopt);
  EXPECT_TRUE(Holidays::remove("0201", "Dia d'Ele"));
  // The result says whether a row was deleted, so the second call gives false.
  EXPECT_FALSE(Holidays::remove("0201", "Dia d'Ele"));
  EXPECT_EQ(Holidays::all().size(), 2u);
}

TEST_F(AgendaDataTest, PhoneSearchIsCaseBlindWithAccentsAndTakesWildcardsLiterally) {
  // Paired so that a wildcard left active would show: "100%" would also find "1000 PEÇAS", and
  // "A_B" would also find "AXB LOGÍSTICA".
  const char* const contacts[][3] = {{"JOSÉ DA SILVA", "ZÉ", "11 5555-0001"},
                                     {"josefa lima", "FA", "11 5555-0002"},
                                     {"100% PEÇAS", "CEM", "(11) 4444"},
                                     {"1000 PEÇAS", "MIL", "11_4444"},
                                     {"A_B TRANSPORTES", "AB", "21 3333"},
                                     {"AXB LOGÍSTICA", "AXB", "21 3334"}};
  for (const auto& c : contacts) {
    Row r;
    // Asked for again on each round, since the next ID follows from the highest one saved so far.
    r.set("ID", PhoneBook::nextId());
    r.set("A1", QString::fromUtf8(c[0]));
    r.set("A2", QString::fromUtf8(c[1]));
    r.set("A5", QString::fromUtf8(c[2]));
    PhoneBook::save(r);
  }
  EXPECT_EQ(PhoneBook::nextId(), "000007");
  auto names = [](const std::vector<Row>& rows, const char* col = "A1") {
    QStringList out;
    for (const Row& r : rows) out << r[col];
    return out;
  };
  using B = PhoneBook::By;
  // Case-blind, accented letters included; an accent still tells letters apart.
  EXPECT_EQ(names(PhoneBook::search(B::Name, "JOSE")), QStringList({"josefa lima"}));
  EXPECT_EQ(names(PhoneBook::search(B::Name, QString::fromUtf8("josé"))), QStringList({QString::fromUtf8("JOSÉ DA SILVA")}));
  EXPECT_EQ(names(PhoneBook::search(B::Name, "JOS")),
            QStringList({QString::fromUtf8("JOSÉ DA SILVA"), "josefa lima"}));
  EXPECT_EQ(names(PhoneBook::search(B::Name, "100%")), QStringList({QString::fromUtf8("100% PEÇAS")}));
  EXPECT_EQ(names(PhoneBook::search(B::Name, "A_B")), QStringList({"A_B TRANSPORTES"}));
  // "100% PEÇAS" holds a percent sign but doesn't begin with one: the search matches from the
  // start of the name.
  EXPECT_EQ(names(PhoneBook::search(B::Name, "%")), QStringList({}));
  EXPECT_EQ(names(PhoneBook::search(B::Phone, "11_"), "A5"), QStringList({"11_4444"}));
  EXPECT_EQ(names(PhoneBook::search(B::Nickname, QString::fromUtf8("zé")), "A2"), QStringList({QString::fromUtf8("ZÉ")}));
  // An empty search text lists the whole book, sorted by name.
  EXPECT_EQ(PhoneBook::search(B::Name, "").size(), 6u);
  EXPECT_EQ(names(PhoneBook::search(B::Name, "")).front(), QString::fromUtf8("100% PEÇAS"));
  // Saving an ID again rewrites it; deleting the highest frees it.
  Row again = *PhoneBook::byId("000006");
  again.set("A1", "AXB NOVA");
  PhoneBook::save(again);
  EXPECT_EQ(PhoneBook::byId("000006")->text("A1"), "AXB NOVA");
  EXPECT_EQ(PhoneBook::search(B::Name, "").size(), 6u);
  EXPECT_TRUE(PhoneBook::remove("000006"));
  EXPECT_EQ(PhoneBook::nextId(), "000006");
}

}  // namespace
