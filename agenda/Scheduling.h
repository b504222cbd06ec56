#pragma once
// Automatic scheduling: a series of equal appointments on every given
// weekday or every given day of the month, from a base date on, written in
// one go (all or nothing).
#include <QDate>
#include <QList>
#include <QString>

namespace Scheduling {

enum class By { Weekday, MonthDay };

struct Rule {
  By by = By::Weekday;
  QString day;  // "Segunda" .. "Domingo", or "1" .. "31" ("01" too)
};

// The message refusing a rule that can never match (a weekday name that is
// none of the seven, a day of the month outside 1 to 31), or "".
QString refusal(const Rule& rule);

struct Series {
  QList<QDate> dates;  // the matching days, in order
  int examined = 0;    // days examined, the base date included
  QDate next;          // the day after the last examined
};

// The first `count` matching days from `base` on (the base date itself is
// examined first). The rule must pass `refusal`.
Series plan(const Rule& rule, int count, const QDate& base);

// Adds one appointment per day of the series (position "ABERTA"), each
// under the next key; returns how many were added.
int add(const Series& series, const QString& hour, const QString& group, const QString& event);

}  // namespace Scheduling
