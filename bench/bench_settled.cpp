// The settled accounts over 300,000 payables spread over ten years, a
// third of them settled: the settled-accounts listing of one month (the
// data and the search window filling its grid), the totals by chart item
// of one month and of the ten years, and the purge of one month.
#include "BenchSupport.h"

#include "settled/CONBX.h"
#include "settled/SettledData.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

const int kRows = Bench::scaled(300000);
constexpr int kGroups = 10;
constexpr int kItemsPerGroup = 4;

using Bench::settle;

// Both tables are emptied and written anew, each in one transaction, so a second run leaves the
// same rows instead of adding to them. The plan texts in CADA and the chart rows in REC are built
// from the same two constants and have to stay in step.
void fill() {
  Bench::folder();
  sqlite3* db = Bench::raw(QStringLiteral("Contas.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX, PG, VP, DVP) "
                     "VALUES (?, 'Pagar', ?, ?, ?, ?, 'HISTÓRICO', 'Boleto', ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= kRows; ++i) {
    const QByteArray key = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QDate due = start.addDays(Bench::spread(i, kRows, 3650));
    const QByteArray d = due.toString(Qt::ISODate).toUtf8();
    const QByteArray paid = due.addDays(3).toString(Qt::ISODate).toUtf8();
    // The last digit of i picks the group and the digits before it pick the item. For i = 47, g is
    // 7 and item is 4 % 4 = 0, giving ">08-ITEM 0"; i = 57 gives ">08-ITEM 1". The pair repeats
    // every 40 rows, so all forty chart items get payables.
    const int g = i % kGroups, item = (i / kGroups) % kItemsPerGroup;
    const QByteArray plan = QStringLiteral(">%1-ITEM %2").arg(g + 1, 2, 10, QLatin1Char('0')).arg(item).toUtf8();
    const QByteArray who = QStringLiteral("FORNECEDOR %1").arg(i % 2000).toUtf8();
    // Since 3 and 40 share no factor, the settled third reaches each of the forty chart items too,
    // and none of them is left with open accounts only.
    const bool settled = i % 3 == 0;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as these buffers die at the end of the round.
    // The literals further down live as long as the program, so SQLITE_STATIC is enough for them.
    sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, i % 50000);
    sqlite3_bind_int64(st, 5, 1500000 + i);
    sqlite3_bind_text(st, 6, plan.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 7, who.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 8, settled ? "F" : "A", -1, SQLITE_STATIC);
    // Parameters 9 to 11 are bound in both branches because sqlite3_reset keeps the old bindings.
    // Without the nulls, an open account would be stored with the payment of the settled one
    // before it.
    if (settled) {
      sqlite3_bind_text(st, 9, paid.constData(), -1, SQLITE_TRANSIENT);
      // The amount paid is 50000 raw units above the value bound for the same row.
      sqlite3_bind_int64(st, 10, 1550000 + i);
      sqlite3_bind_text(st, 11, "DOC", -1, SQLITE_STATIC);
    } else {
      for (int c = 9; c <= 11; ++c) sqlite3_bind_null(st, c);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  sqlite3* des = Bench::raw(QStringLiteral("DES.Mdb"));
  sqlite3_exec(des, "BEGIN; DELETE FROM REC;", nullptr, nullptr, nullptr);
  // Groups count from 1 and items from 0, as in the plan texts above: group 8 with item 0 is
  // stored as R1 '08' and R3 'ITEM 0', the two parts of ">08-ITEM 0".
  for (int g = 1; g <= kGroups; ++g)
    for (int i = 0; i < kItemsPerGroup; ++i) {
      const QByteArray sql = QStringLiteral("INSERT INTO REC (R1, R2, R3, R4) VALUES ('%1', 'GRUPO %2', 'ITEM %3', 0)")
                                 .arg(g, 2, 10, QLatin1Char('0'))
                                 .arg(g)
                                 .arg(i)
                                 .toUtf8();
      sqlite3_exec(des, sql.constData(), nullptr, nullptr, nullptr);
    }
  sqlite3_exec(des, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(des);
}
// Names both files that fill() writes. Each benchmark below calls need() before its timed loop, so
// the seeding stays out of the figures.
Bench::Seed seed({QStringLiteral("Contas.Mdb"), QStringLiteral("DES.Mdb")}, fill);

// The one month of the middle of the ten years.
const QDate kFrom(2021, 3, 1), kTo(2021, 3, 31);

void Settled_ListingOfAMonth(benchmark::State& state) {
  seed.need();
  size_t n = 0;
  // The count is kept from the last round only; the purges change the table between benchmarks,
  // never within this loop.
  for (auto _ : state) n = SettledData::settled(SettledData::Ledger::Payables, kFrom, kTo, SettledData::Order::Due).rows.size();
  state.counters["rows"] = double(n);
}

// The window is opened and its period typed once, before the timing; a round covers the search and
// the events it leaves pending. The eight digits typed are the days of kFrom and kTo, so this
// listing and the one above cover the same month.
void Settled_SearchWindowOfAMonth(benchmark::State& state) {
  seed.need();
  auto* f = static_cast<CONBX*>(Forms::load(QString::fromLatin1(CONBX::kName)));
  f->show();
  settle();
  f->A2->setValue(QStringLiteral("01032021"));
  f->A3->setValue(QStringLiteral("31032021"));
  for (auto _ : state) {
    f->buscaPorVencimento();
    settle();
  }
  // One row is taken off for the heading.
  state.counters["rows"] = f->Grid1->Rows() - 1;
  Forms::unloadAll();
}

void Settled_TotalsByItem(benchmark::State& state) {
  seed.need();
  const bool all = state.range(0) != 0;
  // Argument 0 totals March 2021. Argument 1 uses bounds far outside the seeded dates, so the
  // period excludes no dated row.
  for (auto _ : state)
    benchmark::DoNotOptimize(SettledData::planTotals(SettledData::Ledger::Payables, false,
                                                     all ? QDate(1900, 1, 1) : kFrom, all ? QDate(2099, 12, 30) : kTo));
}

// Months not purged before, so every round of every repetition deletes
// rows: the layer takes the even months of the ten years, its raw twin the
// odd ones (sixty each, twelve rounds of five repetitions).
QDate purgedMonth(int& round, int parity) { return QDate(2016, 1 + parity, 1).addMonths(2 * round++); }

void Settled_PurgeOfAMonth(benchmark::State& state) {
  seed.need();
  const auto choice = SettledData::purgeChoices(SettledData::Ledger::Payables)[0];
  // Static, because the library calls this function again for each repetition: starting from 0
  // again would purge months that are already empty.
  static int round = 0;
  for (auto _ : state) {
    // Round 0 gives January 2016, round 1 March 2016 and round 59 November 2025. The last day is
    // found by going one month on and one day back, which suits months of any length.
    const QDate from = purgedMonth(round, 0);
    benchmark::DoNotOptimize(SettledData::purge(SettledData::Ledger::Payables, choice, from, from.addMonths(1).addDays(-1)));
  }
}

// The same statement through plain SQLite, on a connection opened as the
// layer opens one (its page cache and collation), in one transaction.
void Settled_RawPurgeOfAMonth(benchmark::State& state) {
  seed.need();
  static int round = 0;
  for (auto _ : state) {
    const QDate from = purgedMonth(round, 1);
    // ISO dates sort as text in the order of the calendar, so the bounds can be compared as
    // strings. The first round here runs from 2016-02-01 to 2016-02-29.
    const QByteArray a = from.toString(Qt::ISODate).toUtf8(), b = from.addMonths(1).addDays(-1).toString(Qt::ISODate).toUtf8();
    sqlite3* db = Bench::raw(QStringLiteral("Contas.Mdb"));
    // A negative cache size is counted in KiB, so this is 64 MiB. The setting belongs to the
    // connection and has to be made again after each opening.
    sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock here and not at the first row deleted.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db,
                       "DELETE FROM CADA WHERE D3 IS NOT NULL AND D3 <> '' AND D3 >= ? AND D3 <= ? "
                       "AND BX = ? COLLATE BINARY AND D1 = ? COLLATE BINARY",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, a.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "F", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "Pagar", -1, SQLITE_STATIC);
    sqlite3_step(st);
    // The statement is finalized before the connection is closed, since sqlite3_close refuses
    // while one is still alive. The count of rows deleted is read while the connection is still
    // open.
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sqlite3_changes(db));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}

}  // namespace

BENCHMARK(Settled_ListingOfAMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(Settled_SearchWindowOfAMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(Settled_TotalsByItem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The fixed count keeps the purges inside the seeded years: 12 rounds of 5 repetitions, two months
// apart, use up exactly 120 months. Left to itself, the library would choose its own count and
// could run past them.
BENCHMARK(Settled_PurgeOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(Settled_RawPurgeOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(12);
