// The open-accounts search and the settlement over 100,000 payables and
// 200,000 receivables: a one-month listing of the open receivables and
// payables through the search window, and a settlement of a receivable
// received short (the ledger row, the relaunch of its rest and the
// cash-book entry, in one transaction).
#include "BenchSupport.h"

#include "settlement/BUSCON.h"
#include "settlement/SettlementData.h"
#include "shell/data/Keys.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

const int kPayables = Bench::scaled(100000);
const int kReceivables = Bench::scaled(200000);

// Fills one ledger file; payables and receivables differ only in the file, the operation text and
// the number of rows. The operation is bound as SQLITE_STATIC, so the pointer must stay valid
// until the statement is finalized; both callers pass literals.
void fillLedger(const QString& file, const char* operation, int count) {
  sqlite3* db = Bench::raw(file);
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX) "
                     "VALUES (?, ?, ?, ?, ?, ?, 'HISTÓRICO', 'BOLETO', '>01-FRETES', ?, ?)",
                     -1, &st, nullptr);
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= count; ++i) {
    // Keys are numbered from 1 and padded to six digits: row 42 is stored as "000042".
    const QByteArray key = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(Bench::spread(i, count, 3650)).toString(Qt::ISODate).toUtf8();
    const QByteArray who = QStringLiteral("PARCEIRO %1").arg(i % 3000).toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, operation, -1, SQLITE_STATIC);
    // The same day goes into D2 and D3.
    sqlite3_bind_text(st, 3, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 5, i);
    sqlite3_bind_int64(st, 6, 1500000 + i);
    sqlite3_bind_text(st, 7, who.constData(), -1, SQLITE_TRANSIENT);
    // Rows whose number divides by 3 are stored as "F", the others as "A". Settlement_ShortReceipt
    // relies on this pattern to pick its accounts, so the two must change together.
    sqlite3_bind_text(st, 8, i % 3 ? "A" : "F", -1, SQLITE_STATIC);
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
}
Bench::Seed seed({QStringLiteral("Contas.Mdb"), QStringLiteral("recebe.Mdb")}, fill);

using Bench::settle;

// Runs for any window class that has kName, the fields A2 and A3, lista() and Grid1. The cast
// holds because the window is loaded by the name of that same class.
template <class F>
void Settlement_MonthListing(benchmark::State& state) {
  seed.need();
  auto* f = static_cast<F*>(Forms::load(QString::fromLatin1(F::kName)));
  f->show();
  settle();
  int listed = 0;
  for (auto _ : state) {
    // The period is typed in every round and is part of the time measured. Events still pending
    // after lista() are not processed inside the loop, so the time ends when the call returns.
    f->A2->setValue(QStringLiteral("01/03/2021"));
    f->A3->setValue(QStringLiteral("31/03/2021"));
    f->lista();
    listed = f->Grid1->Rows() - 1;
  }
  state.counters["listed"] = listed;
  Forms::unloadAll();
}

// Each round settles an account no earlier round has touched, since a settlement changes the
// ledger for good. Starting from 1, the numbers taken are 1, 2, 4, 5, 7 and so on.
void Settlement_ShortReceipt(benchmark::State& state) {
  seed.need();
  static int next = 1;  // across the runs the library makes of this function
  for (auto _ : state) {
    // The account and its payment are put together with the clock stopped, so the time covers the
    // settlement alone.
    state.PauseTiming();
    while (next % 3 == 0) ++next;  // every third account is settled already
    SettlementData::Account a;
    a.key = Keys::format(next++, 6);
    a.kind = QStringLiteral("Receber");
    a.emission = a.due = QDate(2020, 1, 1);
    a.document = next;
    // 150 is owed and 100 paid below, which leaves a rest of 50 and makes the receipt a short one.
    a.value = Money::fromUnits(150);
    a.history = QStringLiteral("HISTÓRICO");
    a.type = QStringLiteral("BOLETO");
    a.plan = QStringLiteral(">01-FRETES");
    a.counterpart = QStringLiteral("PARCEIRO 1");
    SettlementData::Payment p;
    p.date = QDate(2020, 1, 10);
    p.paid = Money::fromUnits(100);
    // Agrees with the dates given: due on 1 January, paid on the 10th.
    p.daysLate = QStringLiteral("9");
    state.ResumeTiming();
    const SettlementData::Settled s = SettlementData::settle(SettlementData::Ledger::Receivables, a, p, QDate(2024, 6, 10));
    benchmark::DoNotOptimize(s.cashKey);
  }
}

}  // namespace

BENCHMARK_TEMPLATE(Settlement_MonthListing, BUSCON)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Settlement_MonthListing, BUSCON1)->Unit(benchmark::kMillisecond);
BENCHMARK(Settlement_ShortReceipt)->Unit(benchmark::kMillisecond);
