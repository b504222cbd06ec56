// The road manifest over 200,000 stored freight bills (times the scale), 20,000 of them
// still "EMITIDA": opening the window with the bills it offers, adding a
// bill line, saving a manifest of 30 lines.
#include "BenchSupport.h"

#include "shell/forms/Form.h"
#include "transport/ManifestData.h"
#include "transport/ROMA.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

using Bench::settle;

using Bench::count;

// Every tenth bill issued, as seeded: a manifest saved by a benchmark
// closes its bills, and one left by a stopped run would offer fewer.
void fillRegisters() {
  sqlite3* db = Bench::raw(QStringLiteral("conhe.mdb"));
  if (count(db, "SELECT count(*) FROM conhe WHERE c1 = 'EMITIDA'") != Bench::kBills / 10)
    sqlite3_exec(db,
                 "UPDATE conhe SET c1 = CASE WHEN CAST(C3 AS INTEGER) % 10 = 0 THEN 'EMITIDA' ELSE 'FECHADO' END",
                 nullptr, nullptr, nullptr);
  sqlite3_close(db);
  sqlite3* roma = Bench::raw(QStringLiteral("ROMA.MDB"));
  sqlite3_exec(roma, "DELETE FROM ROMA", nullptr, nullptr, nullptr);
  sqlite3_close(roma);
}

// An issued bill: every tenth number.
QString issued(int64_t i) { return QStringLiteral("%1").arg(10 * (1 + (i * 7919) % (Bench::kBills / 10)), 6, 10, QLatin1Char('0')); }

ROMA* openManifest() {
  Bench::folder();
  fillRegisters();
  auto* f = static_cast<ROMA*>(Forms::load(QStringLiteral("ROMA")));
  f->show();
  settle();
  return f;
}

void Form_ManifestOpen(benchmark::State& state) {
  Bench::folder();
  fillRegisters();
  for (auto _ : state) {
    Forms::load(QStringLiteral("ROMA"))->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

// The number typed, its field left (the lookup and the checks), then the
// freight value left (the line added).
void Form_ManifestAddLine(benchmark::State& state) {
  ROMA* f = openManifest();
  f->focusField(f->A8);
  settle();
  int64_t i = 0;
  for (auto _ : state) {
    f->A8->setText(issued(i++));
    f->focusField(f->A16);
    settle();
    f->focusField(f->A8);
    settle();
    state.PauseTiming();
    f->Grid1->setRows(1);
    state.ResumeTiming();
  }
  Forms::unloadAll();
}

void Form_ManifestSave30(benchmark::State& state) {
  ROMA* f = openManifest();
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f->limpa();
    f->Grid1->setRows(31);
    for (int r = 1; r <= 30; ++r) {
      f->Grid1->setTextMatrix(r, 0, issued(i++));
      f->Grid1->setTextMatrix(r, 8, QStringLiteral("127,50"));
    }
    state.ResumeTiming();
    f->grava();
    state.PauseTiming();
    ManifestData::remove(f->A1->text());  // its bills issued again for the next round
    state.ResumeTiming();
  }
  Forms::unloadAll();
}

}  // namespace

BENCHMARK(Form_ManifestOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_ManifestAddLine)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_ManifestSave30)->Unit(benchmark::kMillisecond);
