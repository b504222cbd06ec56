#pragma once
// Shared fixture of the benchmarks: a program folder laid out from the
// delivered files and filled at the scale of ten busy years, times the
// scale asked for in CN_BENCH_SCALE (1 when unset).
#include "shell/data/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

namespace Bench {
// The scale of the run (CN_BENCH_SCALE, at least 1) and a count at it.
int scale();
inline int scaled(int count) { return count * scale(); }
// The folder, made once per run with every register filled (each Seed
// run once) before the first benchmark measures anything.
QString folder();
inline const int kCustomers = scaled(50000);
inline const int kBills = scaled(200000);
inline const int kCashEntries = scaled(500000);
// Day `i` of `count` spread evenly over `days` (i * days / count, in 64
// bits: the product passes the range of int at the larger scales).
inline qint64 spread(qint64 i, qint64 count, qint64 days) { return i * days / count; }
// A raw SQLite connection to a data file of the folder.
sqlite3* raw(const QString& file);
// Lets the interface catch up with what a benchmark just did (a few
// rounds of its pending events).
void settle();
// Changes one customer, as any user's commit would: the register's kept
// lists are read anew at the next opening.
void changeCustomer();
// The first column of the first row of `sql` on `db`, as an integer.
int count(sqlite3* db, const char* sql);
// The name of customer number `i` (1, 2, ...), as UTF-8: common first and
// last names, and the number, so every name is different.
QByteArray customerName(int i);
// The salesperson of customer number `i`: one of 20.
QByteArray salesperson(int i);
// What tells customer number `i` apart, as the customer form stores it,
// each different from every other customer's: a nickname and two phones;
// a company (an even number) has a CNPJ ("12345678/0001-95") and a state
// registration, a person (an odd number) a CPF (eleven digits) and an
// identity card. CNPJs and CPFs carry valid check digits.
struct Identity {
  QByteArray nickname, phone, mobile, cnpj, cpf, registration;
};
Identity identity(int i);

// The rows of one or more data files, filled by `fill` into the folder.
// Every seed runs when the folder is made; where two seeds fill one file,
// a benchmark that needs the rows of the earlier one calls need(), which
// fills them again only when the other seed wrote over them.
class Seed {
 public:
  Seed(QStringList files, std::function<void()> fill);
  void need();

 private:
  friend QString folder();
  void run();
  QStringList files_;
  std::function<void()> fill_;
};
}  // namespace Bench
