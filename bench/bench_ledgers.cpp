// The payables and receivables windows over 100,000 payables and 200,000
// receivables: opening, showing an account by its number, an inclusion
// (with the spending limit of its item read from the ledger) and a relaunch;
// and the opening of the report of one customer or supplier.
#include "BenchSupport.h"

#include "accounts/Contas.h"
#include "accounts/Contas1.h"
#include "accounts/IMPECON4.h"
#include "shell/forms/Form.h"
#include "shell/testsupport/ScriptedSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

// Row counts pass through Bench::scaled, so they follow the scale of the run. Ledger_LoadByNumber
// takes its range of numbers from these same constants, and a count changed here moves both
// together.
const int kPayables = Bench::scaled(100000);
const int kReceivables = Bench::scaled(200000);
// Shared by the ledger rows and the item register, so each item named in a ledger has its row in
// REC.
constexpr int kItems = 40;

using Bench::settle;

// Refills one ledger with `count` rows in a single transaction, which spares a commit per row.
// `operation` goes into D1 of each row. D4 holds the plain number i, while CODIGO holds it padded
// to six digits: row 42 has 42 and "000042".
void fillLedger(const QString& file, const char* operation, int count) {
  sqlite3* db = Bench::raw(file);
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D8, D9, BX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= count; ++i) {
    const QByteArray key = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(Bench::spread(i, count, 3650)).toString(Qt::ISODate).toUtf8();
    // Row 47 gives 47 % 40 = 7, hence ">07-ITEM 7", the item Ledger_Include types.
    const QByteArray item = QStringLiteral(">%1-ITEM %2").arg(i % kItems, 2, 10, QLatin1Char('0')).arg(i % kItems).toUtf8();
    const QByteArray who = QStringLiteral("PARCEIRO %1").arg(i % 3000).toUtf8();
    // The byte arrays die at the end of each pass, so SQLite must copy them (SQLITE_TRANSIENT).
    // The literals and `operation` outlive the statement and are bound without a copy.
    sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, operation, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 5, i);
    sqlite3_bind_int64(st, 6, 1500000 + i);
    sqlite3_bind_text(st, 7, "HISTÓRICO", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 8, item.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, who.constData(), -1, SQLITE_TRANSIENT);
    // Every third row gets "F", the other two "A".
    sqlite3_bind_text(st, 10, i % 3 ? "A" : "F", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void fill() {
  Bench::folder();
  fillLedger(QStringLiteral("Contas.Mdb"), "Pagar", kPayables);
  fillLedger(QStringLiteral("recebe.Mdb"), "Receber", kReceivables);
  sqlite3* des = Bench::raw(QStringLiteral("DES.Mdb"));
  sqlite3_exec(des, "BEGIN; DELETE FROM REC;", nullptr, nullptr, nullptr);
  for (int i = 0; i < kItems; ++i) {
    // R1 and R3 repeat the two parts of the ledger's D8: i = 7 gives '07' and 'ITEM 7'. The qint64
    // cast keeps the product, 10^13, from overflowing an int.
    const QByteArray sql = QStringLiteral("INSERT INTO REC (R1, R2, R3, R4) VALUES ('%1', 'GRUPO', 'ITEM %2', %3)")
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(i)
                               .arg(qint64(1000000000) * 10000)
                               .toUtf8();
    sqlite3_exec(des, sql.constData(), nullptr, nullptr, nullptr);
  }
  sqlite3_exec(des, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(des);
}
Bench::Seed seed({QStringLiteral("Contas.Mdb"), QStringLiteral("recebe.Mdb"), QStringLiteral("DES.Mdb")}, fill);

// Seeds before loading, so the form opens over the filled ledgers. The cast is unchecked: F::kName
// must be the name under which F itself is registered. Callers end with Forms::unloadAll() and do
// not delete the pointer.
template <class F>
F* openForm() {
  seed.need();
  auto* f = static_cast<F*>(Forms::load(QString::fromLatin1(F::kName)));
  f->show();
  settle();
  return f;
}

template <class F>
void Ledger_Open(benchmark::State& state) {
  seed.need();
  for (auto _ : state) {
    Forms::load(QString::fromLatin1(F::kName))->show();
    settle();
    // Unloading stays off the clock, yet must happen each pass so that the next load starts with
    // no form open.
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

template <class F>
void Ledger_LoadByNumber(benchmark::State& state) {
  F* f = openForm<F>();
  const int count = f->ledger() == EntryData::Ledger::Payables ? kPayables : kReceivables;
  int64_t i = 0;
  // The stride of 7919 jumps about the ledger instead of reading neighbouring rows: 1, 7920,
  // 15839, and with 100,000 rows the fourteenth is 102947 % 100000 + 1 = 2948.
  for (auto _ : state) f->carregaNumero(QString::number(1 + (i++ * 7919) % count));
  Forms::unloadAll();
}

template <class F>
void Ledger_Include(benchmark::State& state) {
  F* f = openForm<F>();
  for (auto _ : state) {
    state.PauseTiming();
    f->limpa();
    f->D6->setEditText(QStringLiteral("HISTÓRICO"));
    f->D8->setEditText(QStringLiteral(">07-ITEM 7"));
    f->D5->setValue(QStringLiteral("150,00"));
    // One Yes is queued per pass, ready before inclui() runs. The cast relies on main having
    // installed a ScriptedSeam.
    static_cast<ScriptedSeam&>(seam()).answers.push_back(Answer::Yes);
    state.ResumeTiming();
    f->inclui();
  }
  Forms::unloadAll();
}

template <class F>
void Ledger_Relaunch(benchmark::State& state) {
  F* f = openForm<F>();
  // Nothing is reset between passes, so each relaunch starts from what the previous one left in
  // the form.
  for (auto _ : state) f->relanca();
  Forms::unloadAll();
}

}  // namespace

BENCHMARK_TEMPLATE(Ledger_Open, Contas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_Open, Contas1)->Unit(benchmark::kMillisecond);
// The report of one customer or supplier, as either report chooser opens
// it: every customer and supplier listed.
BENCHMARK_TEMPLATE(Ledger_Open, IMPECON4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_LoadByNumber, Contas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_LoadByNumber, Contas1)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order registered, so openings and loads are timed before the inclusions
// and relaunches.
BENCHMARK_TEMPLATE(Ledger_Include, Contas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_Include, Contas1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_Relaunch, Contas)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Ledger_Relaunch, Contas1)->Unit(benchmark::kMillisecond);
