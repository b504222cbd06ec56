/*
 * Checks a weekday or month-day rule, walks the calendar to collect the matching dates, and writes
 * one appointment for each. These are separate calls: refusal gives the message for a bad rule,
 * plan works out the dates without touching the database, and add stores the series in one
 * transaction.
 */
#include "Scheduling.h"

#include "AgendaData.h"
#include "shell/data/Database.h"
#include "shell/data/Keys.h"

namespace Scheduling {

namespace {

int weekdayOf(const QString& name) {
  for (int w = 1; w <= 7; ++w)
    if (AgendaData::NomeDia(w) == name) return w;
  return 0;
}

int monthDayOf(const QString& text) {
  bool ok = false;
  const int d = text.trimmed().toInt(&ok);
  return ok && d >= 1 && d <= 31 ? d : 0;
}

}  // namespace

QString refusal(const Rule& rule) {
  if (rule.by == By::Weekday && weekdayOf(rule.day) == 0)
    return QStringLiteral("Dia da semana inválido: escolha um dia da lista (Segunda a Domingo).");
  if (rule.by == By::MonthDay && monthDayOf(rule.day) == 0)
    return QStringLiteral("Dia do mês inválido: escolha um dia de 01 a 31.");
  return QString();
}

Series plan(const Rule& rule, int count, const QDate& base) {
  Series s;
  s.next = base;
  const int weekday = rule.by == By::Weekday ? weekdayOf(rule.day) : 0;
  const int monthDay = rule.by == By::MonthDay ? monthDayOf(rule.day) : 0;
  if (count <= 0 || (weekday == 0 && monthDay == 0) || !base.isValid()) return s;
  QDate d = base;
  // Months without the day are passed over: day 31, two dates from 1 February 2026, gives 31 March
  // and 31 May.
  while (s.dates.size() < count && d.isValid()) {
    ++s.examined;
    const bool match = weekday ? AgendaData::weekdayOf(d) == weekday : d.day() == monthDay;
    if (match) s.dates << d;
    d = d.addDays(1);
  }
  // This is the day after the last match once the count is reached, so a further plan can start
  // here without repeating a date.
  s.next = d;
  return s;
}

int add(const Series& series, const QString& hour, const QString& group, const QString& event) {
  if (series.dates.isEmpty()) return 0;
  Database db = Database::OpenDatabase(AgendaData::kFile);
  Transaction t(db);
  QString key = Keys::next(db, QStringLiteral("AGENDA"), QStringLiteral("CODIGO"), 7);
  int added = 0;
  for (const QDate& d : series.dates) {
    db.Execute(QStringLiteral("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, ?, ?)"),
               {key, Param(d), hour, group, AgendaData::kOpen, event});
    ++added;
    // Later keys are counted up from the one just used, not looked up again.
    key = Keys::after(key.toLongLong(), 7);
  }
  t.commit();
  return added;
}

}  // namespace Scheduling
