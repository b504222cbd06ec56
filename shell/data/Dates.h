#pragma once
// Dates as the forms type and show them ("dd/mm/yyyy", or eight digits) and
// as the data files keep them (ISO "yyyy-mm-dd", which sorts as a date).
#include <QDate>
#include <QString>

namespace Dates {

// Lays digits out over a number format such as "00/00/0000" (missing leading
// digits become zeros) or "##/##/####" (missing leading digits vanish); an
// empty text stays empty.
QString formatDigits(const QString& digits, const QString& pattern);

// "16122023", "16/12/2023" or "6/1/2023" as a date; invalid when it is not one.
QDate parse(const QString& text);
bool isValid(const QString& text);

QString toText(const QDate& d);   // "16/12/2023"; empty for an invalid date
// Today (the program's clock) as a date box shows it.
QString todayText();

// The date a date box holds, from its typed characters: eight digits of
// day, month and year that make a date. Fewer digits (a box left half
// typed) or a day that does not exist give an invalid date; every date box
// of the program judges its date by this one rule.
QDate typed(const QString& digits);
QString toIso(const QDate& d);    // "2023-12-16"
QDate fromIso(const QString& iso);

// The month/day/year text a date query is written with.
QString DataSQL(const QString& text);

}  // namespace Dates
