// The bank statement at the scale of ten busy years: 100,000 entries over
// 20 accounts, due dates spread over ten years up to today. A one-month
// statement of one account with its taxes and balances, through the data
// layer and through the window as "&Atualizar" lists it.
#include "BenchSupport.h"

#include "cashbook/BankData.h"
#include "cashbook/EXTRATO.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

namespace {

// Fills the account and entry tables through raw SQLite, then times one account's month twice: as
// three data-layer calls in a row, and as a refresh of the open window. The seed ties both tables
// to one fill, and each benchmark asks for it before its timed loop, so filling stays out of the
// figures. Accounts and entries take their keys from accountKey, so both sides follow one format.
// Both benchmarks read the same account over the same 31 days, which lets their times be compared.
const int kEntries = Bench::scaled(100000);
constexpr int kAccounts = 20;

QByteArray accountKey(int i) { return QStringLiteral("CONTA%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8(); }

void fillBank() {
  Bench::folder();
  sqlite3* accounts = Bench::raw(QStringLiteral("Bancos.Mdb"));
  sqlite3_exec(accounts, "BEGIN; DELETE FROM Bancos;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(accounts, "INSERT INTO Bancos (B2, B3, B4, B6, B7, B21) VALUES (?, 'TITULAR', ?, 'BANCO', 20000000, 3800)",
                     -1, &st, nullptr);
  for (int a = 1; a <= kAccounts; ++a) {
    const QByteArray key = accountKey(a);
    sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(accounts, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(accounts);

  sqlite3* db = Bench::raw(QStringLiteral("Ban.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM BAN;", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO BAN (Codigo, E1, E2, E3, E4, D1, D2, D3, D4, D5, D6, D7, D20) "
                     "VALUES (?, ?, ?, 'BANCO', 'TITULAR', ?, ?, 'Pagamento a fornecedor', ?, ?, ?, ?, '123')",
                     -1, &st, nullptr);
  const QDate first = Clock::today().addDays(-3649);
  for (int i = 1; i <= kEntries; ++i) {
    const QByteArray code = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
    // The remainder deals the entries out in turn: i = 6 gives CONTA07 and i = 20 gives CONTA01.
    // Every entry of CONTA07 thus has an even i.
    const QByteArray key = accountKey(1 + i % kAccounts);
    const QByteArray d = first.addDays(Bench::spread(i - 1, kEntries, 3650)).toString(Qt::ISODate).toUtf8();
    const bool debit = i % 3 != 0;
    const qint64 value = (i % 9973 + 1) * 1000;  // ten-thousandths: 0,10 up to 997,30
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, key.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, debit ? "Débito" : "Crédito", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 6, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 7, value);
    // Bindings survive sqlite3_reset, so the else branch must bind null or the row would keep the
    // last OK. For CONTA07, where i is even, just the credits get it: entry 6 does, entry 26 does
    // not.
    if (!debit || i % 2) sqlite3_bind_text(st, 8, "OK", -1, SQLITE_STATIC);
    else sqlite3_bind_null(st, 8);
    // Takes 0.38 percent and cuts it down to whole cents: 1000000 (100,00) gives 3800, while 1000
    // (0,10) gives 3 and ends as 0.
    if (debit) sqlite3_bind_int64(st, 9, value * 38 / 10000 / 100 * 100);
    else sqlite3_bind_null(st, 9);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
Bench::Seed seed({QStringLiteral("Bancos.Mdb"), QStringLiteral("Ban.Mdb")}, fillBank);

using Bench::settle;

// A month that ends forty days ago, as a statement checked after the fact.
QDate monthEnd() { return Clock::today().addDays(-40); }

void Form_BankStatementMonthData(benchmark::State& state) {
  seed.need();
  // On 10 June this gives 1 April to 1 May, 31 days counting both ends.
  const QDate to = monthEnd(), from = to.addDays(-30);
  for (auto _ : state) {
    const std::vector<BankData::Entry> listed = BankData::listed(QStringLiteral("CONTA07"), from, to);
    const Money taxes = BankData::taxes(listed);
    // The 1900 start predates all the filled entries. The taxes come from the rows just listed, so
    // the three calls must keep this order.
    benchmark::DoNotOptimize(BankData::balances(QStringLiteral("CONTA07"), QDate(1900, 1, 1), to, taxes, Money()));
  }
}

void Form_BankStatementMonth(benchmark::State& state) {
  seed.need();
  auto* f = static_cast<EXTRATO*>(Forms::load(QStringLiteral("EXTRATO")));
  f->show();
  settle();
  f->D7->setValue(Dates::toText(monthEnd()));
  f->D6->setValue(Dates::toText(monthEnd().addDays(-30)));
  f->E1->setText(QStringLiteral("conta07"));
  std::size_t rows = 0;
  for (auto _ : state) {
    f->atualizar();
    rows = f->Grid1->Rows() - 1;
  }
  state.counters["rows"] = static_cast<double>(rows);
  Forms::unloadAll();
}

}  // namespace

BENCHMARK(Form_BankStatementMonthData)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BankStatementMonth)->Unit(benchmark::kMillisecond);
