// The cash book at the scale of ten busy years (500,000 entries, some 137 a
// day up to today): opening the cash window (also right after an entry was
// added), listing the day again, adding an entry, and a one-month search
// with its totals.
#include "BenchSupport.h"

#include "cashbook/BUSCAIXA.h"
#include "cashbook/CAIXA.h"
#include "cashbook/CashData.h"
#include "shell/data/Clock.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

#include <sqlite3.h>

namespace {

void fillCash() {
  Bench::folder();
  sqlite3* db = Bench::raw(QStringLiteral("Caixa.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db, "INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) VALUES (?,?,?,?,?,?,?,?,?)", -1,
                     &st, nullptr);
  const QDate first = Clock::today().addDays(-3649);
  for (int i = 1; i <= Bench::kCashEntries; ++i) {
    const QByteArray key = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = first.addDays(Bench::spread(i - 1, Bench::kCashEntries, 3650)).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, i % 3 ? "Débito" : "Crédito", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "123", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 5, "DINHEIRO", -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 6, (i % 9973) * 1234);
    sqlite3_bind_text(st, 7, "Pagamento de despesas do dia", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 8, ">01-COMBUSTÍVEL", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 9, "TRANSPORTADORA", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
Bench::Seed seed({QStringLiteral("Caixa.Mdb")}, fillCash);

// A kept folder filled before the book kept its totals gets them as an
// install over it would add them, before anything is measured.
void installed() {
  static bool done = false;
  if (done) return;
  done = true;
  sqlite3* db = Bench::raw(QStringLiteral("Caixa.Mdb"));
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'CADA_TOTAIS'", -1, &st, nullptr);
  const bool kept = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (kept) return;
  QElapsedTimer t;
  t.start();
  QProcess::execute(QStringLiteral(CN_MKDATA), {QStringLiteral("--add-indexes"), Bench::folder()});
  std::fprintf(stderr, "bench: the book's totals added as an install does, in %.1f s\n", t.nsecsElapsed() / 1e9);
}

void need() {
  seed.need();
  installed();
}

using Bench::settle;

// The operator's own entry of today, as the window adds it.
CashData::Entry todays() {
  CashData::Entry e;
  e.date = Clock::today();
  e.operation = CashData::kCredit;
  e.document = QStringLiteral("123");
  e.type = QStringLiteral("DINHEIRO");
  e.value = Money::fromCents(12345);
  e.history = QStringLiteral("Recebimento do dia");
  e.plan = QStringLiteral(">01-COMBUSTÍVEL");
  e.name = QStringLiteral("TRANSPORTADORA");
  return e;
}

void Form_CashOpen(benchmark::State& state) {
  need();
  for (auto _ : state) {
    Forms::load(QStringLiteral("CAIXA"))->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

void Form_CashDay(benchmark::State& state) {
  need();
  auto* f = static_cast<CAIXA*>(Forms::load(QStringLiteral("CAIXA")));
  f->show();
  settle();
  for (auto _ : state) f->carrega();
  Forms::unloadAll();
}

// Opening the window right after an entry was added (by this operator or
// another): the file changed since the book was last read.
void Form_CashOpenAfterAdd(benchmark::State& state) {
  need();
  for (auto _ : state) {
    state.PauseTiming();
    const QString key = CashData::add(todays());
    state.ResumeTiming();
    Forms::load(QStringLiteral("CAIXA"))->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    CashData::remove(key);
    state.ResumeTiming();
  }
}

// Adding an entry in the open window: the write, then the day and the
// book's balance shown again.
void Form_CashAdd(benchmark::State& state) {
  need();
  auto* f = static_cast<CAIXA*>(Forms::load(QStringLiteral("CAIXA")));
  f->show();
  settle();
  for (auto _ : state) {
    const QString key = CashData::add(todays());
    f->carrega();
    state.PauseTiming();
    CashData::remove(key);
    state.ResumeTiming();
  }
  Forms::unloadAll();
}

void Form_CashSearchMonth(benchmark::State& state) {
  need();
  const QDate to = Clock::today().addDays(-40);
  const QDate from = to.addDays(-30);
  for (auto _ : state) {
    CashData::Listing l = CashData::Listing::between(from, to);
    benchmark::DoNotOptimize(l.fetch(200));  // what the grid shows first
    benchmark::DoNotOptimize(CashData::periodTotals(from, to));
  }
}

}  // namespace

BENCHMARK(Form_CashOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CashDay)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CashOpenAfterAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CashAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CashSearchMonth)->Unit(benchmark::kMillisecond);
