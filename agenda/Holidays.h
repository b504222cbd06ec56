#pragma once
// Holidays (AGE4.mdb, table AGE), valid every year: the day and month as
// four digits ddmm (the key, A1) and the description (A2).
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Holidays {

inline const QString kFile = QStringLiteral("AGE4.mdb");

// True for four digits naming a real day of a month (2902 included).
bool isDayMonth(const QString& ddmm);
// Every holiday as (ddmm, description), in calendar order (January first).
std::vector<std::pair<QString, QString>> all();
// The description of the holiday on that ddmm, if any.
std::optional<QString> find(const QString& ddmm);
// Adds the holiday; false (nothing written) when the day is already one.
bool add(const QString& ddmm, const QString& description);
// Deletes the holiday of that day and description; false when there is none.
bool remove(const QString& ddmm, const QString& description);

}  // namespace Holidays
