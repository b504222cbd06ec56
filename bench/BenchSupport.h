#pragma once
// Shared fixture of the benchmarks: a program folder laid out from the
// delivered files and filled at the scale of ten busy years.
#include "shell/data/Database.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace Bench {
// The folder (made once per run) and the sizes it was filled to.
QString folder();
constexpr int kCustomers = 50000;
constexpr int kBills = 200000;
constexpr int kCashEntries = 500000;
// A raw SQLite connection to a data file of the folder.
sqlite3* raw(const QString& file);
// The name of customer number `i` (1, 2, ...), as UTF-8: common first and
// last names, and the number, so every name is different.
QByteArray customerName(int i);
}  // namespace Bench
