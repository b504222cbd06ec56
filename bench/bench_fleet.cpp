// The fleet trips at 20,000 trips and 100,000 trip lines (three expenses
// and two revenues a trip, each posted to the ledgers): opening the trip
// window, loading a trip, saving it with its postings, and a one-month
// period summary per plate.
#include "BenchSupport.h"

#include "fleet/FROTA.h"
#include "fleet/PeriodSearch.h"
#include "shell/data/Dates.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

#include <sqlite3.h>

namespace {

const int kTrips = Bench::scaled(20000);

using Bench::settle;

QByteArray code(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8(); }
QByteArray day(int i) { return QDate(2022, 1, 1).addDays(Bench::spread(i, kTrips, 730)).toString(Qt::ISODate).toUtf8(); }

void exec(sqlite3* db, sqlite3_stmt* st, std::initializer_list<QByteArray> texts) {
  int n = 1;
  for (const QByteArray& t : texts) sqlite3_bind_text(st, n++, t.constData(), -1, SQLITE_TRANSIENT);
  sqlite3_step(st);
  sqlite3_reset(st);
  (void)db;
}

// Two years of trips of forty vehicles, their lines and their postings.
void fill() {
  sqlite3* trips = Bench::raw(QStringLiteral("FROTA.mdb"));
  sqlite3_exec(trips, "BEGIN; DELETE FROM FROTA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(trips, "INSERT INTO FROTA (CODIGO, c1, c2, c3, c5, c11, c12, c13, c15, td, tr, sd) "
                            "VALUES (?, ?, ?, 1, 'CURITIBA', 5000000, 500000, 100000, ?, 3000000, 20000000, 17000000)",
                     -1, &st, nullptr);
  for (int i = 1; i <= kTrips; ++i)
    exec(trips, st, {code(i), day(i), QStringLiteral("ABC-%1").arg(1000 + i % 40).toUtf8(), Bench::customerName(i % 500 + 1)});
  sqlite3_finalize(st);
  sqlite3_exec(trips, "COMMIT", nullptr, nullptr, nullptr);

  for (const char* file : {"frota1.Mdb", "frota2.Mdb"}) {
    const bool expense = QByteArray(file) == "frota1.Mdb";
    sqlite3* lines = Bench::raw(QString::fromLatin1(file));
    sqlite3_exec(lines, "BEGIN; DELETE FROM FROTA;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(lines, "INSERT INTO FROTA (CODIGO, d1, d2, d3, d4) VALUES (?, ?, ?, ?, 1000000)", -1, &st,
                       nullptr);
    for (int i = 1; i <= kTrips; ++i)
      for (int n = 0; n < (expense ? 3 : 2); ++n)
        exec(lines, st, {code(i), day(i), QStringLiteral("LINHA %1").arg(n).toUtf8(),
                         expense ? QByteArray(">05-COMBUSTÍVEL") : QByteArray(">01-FRETES")});
    sqlite3_finalize(st);
    sqlite3_exec(lines, "COMMIT", nullptr, nullptr, nullptr);

    sqlite3* ledger = Bench::raw(expense ? QStringLiteral("Contas.Mdb") : QStringLiteral("recebe.Mdb"));
    sqlite3_exec(ledger, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(ledger, "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX) "
                               "VALUES (?, ?, ?, ?, ?, 1000000, ?, ?, ?, 'CLIENTE', 'A')",
                       -1, &st, nullptr);
    int key = 0;
    for (int i = 1; i <= kTrips; ++i)
      for (int n = 0; n < (expense ? 3 : 2); ++n)
        exec(ledger, st, {code(++key), expense ? QByteArray("Pagar") : QByteArray("Receber"), day(i), day(i),
                          QByteArray::number(i), QStringLiteral("LINHA %1").arg(n).toUtf8(), code(i),
                          expense ? QByteArray(">05-COMBUSTÍVEL") : QByteArray(">01-FRETES")});
    sqlite3_finalize(st);
    sqlite3_exec(ledger, "COMMIT", nullptr, nullptr, nullptr);
  }
}
Bench::Seed seed({QStringLiteral("FROTA.mdb"), QStringLiteral("frota1.Mdb"), QStringLiteral("frota2.Mdb"), QStringLiteral("Contas.Mdb"), QStringLiteral("recebe.Mdb")}, fill);

FROTA* openTrips() {
  Bench::folder();
  seed.need();
  auto* f = static_cast<FROTA*>(Forms::load(QStringLiteral("FROTA")));
  f->show();
  settle();
  return f;
}

// Opens the trip window again and again, `before` run untimed ahead of
// each opening.
void openRepeatedly(benchmark::State& state, const std::function<void()>& before) {
  Bench::folder();
  seed.need();
  for (auto _ : state) {
    state.PauseTiming();
    if (before) before();
    state.ResumeTiming();
    Forms::load(QStringLiteral("FROTA"))->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

void Form_FleetOpen(benchmark::State& state) { openRepeatedly(state, nullptr); }

// The first opening after the customer register changed: the customer
// list adds anew the customers of the trips that the register lacks.
void Form_FleetOpenAfterCustomerChanged(benchmark::State& state) { openRepeatedly(state, Bench::changeCustomer); }

void Form_FleetLoadTrip(benchmark::State& state) {
  FROTA* f = openTrips();
  int i = 0;
  for (auto _ : state) {
    f->codigo->setText(QString::fromLatin1(code(1 + (i++ * 7919) % kTrips)));
    f->busca();
  }
  Forms::unloadAll();
}

// A loaded trip saved with one line changed: the trip and its lines
// replaced, the changed line's posting withdrawn and the new one posted.
void Form_FleetSaveTrip(benchmark::State& state) {
  FROTA* f = openTrips();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f->codigo->setText(QString::fromLatin1(code(1 + (i++ * 7919) % kTrips)));
    f->busca();
    f->SSTab1->setCurrentIndex(1);
    settle();
    f->Grid1->setRow(1);
    f->retiraLinha(FleetData::Side::Expense);
    f->D2->setText(QStringLiteral("LINHA 0"));
    f->D3->setText(QStringLiteral(">05-COMBUSTÍVEL"));
    f->D4->setValue(QStringLiteral("100"));
    f->adicionaDespesa();
    state.ResumeTiming();
    f->grava();
  }
  Forms::unloadAll();
}

// The trip window's period search over one month.
PeriodSearch* june() {
  PeriodSearch* s = openTrips()->periodSearch;
  s->DI->setValue(QStringLiteral("01/06/2023"));
  s->df->setValue(QStringLiteral("30/06/2023"));
  return s;
}

void Form_FleetMonthSummary(benchmark::State& state) {
  PeriodSearch* s = june();
  for (auto _ : state) {
    s->resumo();
  }
  state.counters["rows"] = s->Grid3->Rows() - 1;
  Forms::unloadAll();
}

// One plate's lines of a month: 20 trips of the month's 800 or so.
void Form_FleetPlateDetail(benchmark::State& state) {
  PeriodSearch* s = june();
  s->Combo1->setText(QStringLiteral("ABC-1007"));
  for (auto _ : state) {
    s->detalhe();
  }
  state.counters["rows"] = s->Grid4->Rows() - 1;
  Forms::unloadAll();
}

}  // namespace

BENCHMARK(Form_FleetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_FleetOpenAfterCustomerChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_FleetLoadTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_FleetSaveTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_FleetMonthSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_FleetPlateDetail)->Unit(benchmark::kMillisecond);
