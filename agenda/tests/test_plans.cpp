// The reads behind opening the agenda, its day list, the coming-days panels
// and the record buttons go by an index of the appointments: a collation or
// an expression that quietly turns one of them into a walk of every
// appointment fails here, on the delivered files.
#include "agenda/AgendaData.h"
#include "agenda/Holidays.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/QueryPlans.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

const QStringList kBig = {AgendaData::kFile + QStringLiteral("/AGENDA")};
const QDate kDay(2026, 12, 16);
// The unique key's own index.
const char* const kKeyIndex = "sqlite_autoindex_AGENDA_1";
const char* const kKeyOrder = "AGENDA_keyorder";

struct Action {
  const char* name;
  std::function<void()> run;
  const char* index;                 // the index the reads go through
  const char* wholeIndex = nullptr;  // read whole, from the index alone
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

class AgendaPlanTest : public ::testing::TestWithParam<Action> {
 protected:
  void SetUp() override {
    Database db = folder.open(AgendaData::kFile);
    for (const char* k : {"0000001", "0000002", "0000003"})
      db.Execute(QStringLiteral("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, '09:00', 'G', 'ABERTA', 'E')"),
                 {k, Param(kDay)});
  }
  ProgramFolder folder;
};

TEST_P(AgendaPlanTest, ReadsByItsIndexNeverWalksTheAppointments) {
  const Action& a = GetParam();
  const auto statements = QueryPlans::capture(a.run);
  ASSERT_FALSE(statements.empty()) << "the action ran no statement";
  QStringList plans, lines;
  for (const auto& s : statements) {
    plans << s.sql + QStringLiteral(": ") + s.plan.join(QStringLiteral("; "));
    lines << s.plan;
  }
  EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QLatin1String(a.index))) << qPrintable(plans.join(QLatin1Char('\n')));
  const QStringList walks =
      QueryPlans::walks(statements, kBig, a.wholeIndex ? QStringList{QString::fromLatin1(a.wholeIndex)} : QStringList{});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

void fetchAll(AgendaData::Listing l) {
  while (!l.atEnd()) l.fetch(2);
}

const Action kActions[] = {
    // The count beside the day list: the smallest index, never the rows.
    {"Count", [] { AgendaData::count(); }, kKeyIndex, kKeyIndex},
    {"DayList", [] { fetchAll(AgendaData::Listing::day(kDay)); }, "AGENDA_A1"},
    {"ComingWeeksPanel", [] { fetchAll(AgendaData::Listing::between(kDay.addDays(3), kDay.addDays(30))); },
     "AGENDA_A1"},
    {"ListedRowsByTheirKeys", [] { AgendaData::Listing::day(kDay).fetch(3); }, "PRIMARY KEY"},
    {"Day", [] { AgendaData::day(kDay); }, "AGENDA_A1"},
    {"Period", [] { AgendaData::between(kDay, kDay.addDays(30)); }, "AGENDA_A1"},
    {"AppointmentByKey", [] { AgendaData::byKey(QStringLiteral("0000002")); }, kKeyIndex},
    {"FirstAppointment", [] { AgendaData::first(); }, kKeyOrder},
    {"LastAppointment", [] { AgendaData::last(); }, kKeyOrder},
    {"PreviousAppointment", [] { AgendaData::before(QStringLiteral("0000002")); }, kKeyOrder},
    {"NextAppointment", [] { AgendaData::after(QStringLiteral("0000002")); }, kKeyOrder},
    // Every appointment by hour: the first rows, then on from a Null hour
    // and day and from a stored one.
    {"EveryAppointmentFirstRows", [] { AgendaData::AllByHour().fetch(2); }, "AGENDA_A2"},
    {"EveryAppointmentLaterRows",
     [] {
       Database db = Database::OpenDatabase(AgendaData::kFile);
       db.Execute(QStringLiteral("UPDATE AGENDA SET A1 = NULL, A2 = NULL WHERE CODIGO = '0000001'"));
       AgendaData::AllByHour all;
       all.fetch(1);
       all.fetch(1);
       all.fetch(5);
     },
     "AGENDA_A2"},
    {"NewKey", [] { AgendaData::nextKey(); }, kKeyOrder},
};

INSTANTIATE_TEST_SUITE_P(Actions, AgendaPlanTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

}  // namespace
