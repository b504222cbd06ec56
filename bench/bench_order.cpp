// The loading-order window over 20,000 stored orders (times the scale) and
// the whole customer register: opening it with its client list, as the
// register is seeded (no customer classified "CLIENTE") and with a fifth of
// the customers so classified, and the first opening after a customer
// changed (the list read anew).
#include "BenchSupport.h"

#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

const int kOrders = Bench::scaled(20000);

using Bench::settle;

using Bench::count;

// The orders, filled here rather than by a seed, so that a program folder
// kept from before this benchmark existed gets them too.
void fillOrders() {
  sqlite3* db = Bench::raw(QStringLiteral("ORDEM.MDB"));
  if (count(db, "SELECT count(*) FROM ORDEM") != kOrders) {
    sqlite3_exec(db, "BEGIN; DELETE FROM ORDEM;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "INSERT INTO ORDEM (O1, DATA, O5, O26) VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    const QDate start(2016, 1, 1);
    for (int i = 1; i <= kOrders; ++i) {
      const QByteArray number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
      const QByteArray day = start.addDays(Bench::spread(i, kOrders, 3650)).toString(Qt::ISODate).toUtf8();
      const QByteArray customer = Bench::customerName(1 + i % Bench::kCustomers);
      sqlite3_bind_text(st, 1, number.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, day.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, customer.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, day.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

// The customers of class "CLASSE 0" (every fifth) classified "CLIENTE" for
// as long as it lives, and given their class back after.
class FifthAreClients {
 public:
  explicit FifthAreClients(bool on) : on_(on) {
    if (on_) exec("UPDATE CADA SET A26 = 'CLIENTE' WHERE A26 = 'CLASSE 0'");
  }
  ~FifthAreClients() {
    if (on_) exec("UPDATE CADA SET A26 = 'CLASSE 0' WHERE A26 = 'CLIENTE'");
  }

 private:
  static void exec(const char* sql) {
    sqlite3* db = Bench::raw(QStringLiteral("CADA.Mdb"));
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  bool on_;
};

void openOrder() {
  Forms::load(QStringLiteral("Ordem"))->show();
  settle();
}

// Range 0: the register as seeded; 1: a fifth of it listed.
void Form_OrderOpen(benchmark::State& state) {
  Bench::folder();
  fillOrders();
  FifthAreClients clients(state.range(0) == 1);
  // The list read once after the classes changed, as any opening before.
  openOrder();
  Forms::unloadAll();
  settle();
  for (auto _ : state) {
    openOrder();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

// With a fifth of the customers listed.
void Form_OrderOpenAfterChange(benchmark::State& state) {
  Bench::folder();
  fillOrders();
  FifthAreClients clients(true);
  for (auto _ : state) {
    state.PauseTiming();
    Bench::changeCustomer();
    state.ResumeTiming();
    openOrder();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(Form_OrderOpen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_OrderOpenAfterChange)->Unit(benchmark::kMillisecond);
