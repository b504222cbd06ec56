// The accounts reports over 10,000 ledger rows: open payables by due date
// and received receivables by payment date, every row printed (the feed
// refilled and the template rendered to PDF), and one supplier's accounts
// picked out of the whole ledger.
#include "BenchSupport.h"

#include "accounts/AccountReports.h"
#include "accounts/LedgerData.h"
#include "shell/report/Report.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Rows in each of the two ledgers, not in both together.
const int kAccounts = Bench::scaled(10000);
// 2024 is a leap year, so day offsets 0 to 365 run from 1 January to 31 December.
const QDate kFirst(2024, 1, 1);

// Each ledger filled once: payables open, receivables settled, over a year.
void fillLedgers() {
  Bench::folder();
  for (const bool payables : {true, false}) {
    sqlite3* db = Bench::raw(payables ? LedgerData::kPayables : LedgerData::kReceivables);
    // Clearing the table first lets the fill run again without doubling the rows, and one
    // transaction around the inserts spares a commit for each row.
    sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db,
                       "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, BX, PG, VP, DVP) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 1; i <= kAccounts; ++i) {
      const QByteArray key = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
      // 7919 and 366 share no factor, so any 366 rows in sequence fall on 366 different days, out
      // of order: row 1 is due at offset 233 (21 August), row 2 at offset 100 (10 April).
      const QDate due = kFirst.addDays((i * 7919) % 366);
      const QByteArray emission = due.addDays(-30).toString(Qt::ISODate).toUtf8();
      const QByteArray dueText = due.toString(Qt::ISODate).toUtf8();
      // Payment falls from 5 days before to 5 days after the due date; row 1 is paid 4 days early.
      // Bills due near either end of the year can therefore be paid outside it.
      const QByteArray paid = due.addDays(i % 11 - 5).toString(Qt::ISODate).toUtf8();
      // The 400 names repeat, so 10,000 rows give each name 25 in a ledger.
      const QByteArray name = Bench::customerName(i % 400 + 1) + " TRANSPORTES E LOGÍSTICA LTDA";
      // SQLite copies the texts built in this pass, which end with it; the literals bound as
      // SQLITE_STATIC outlive the statement and need no copy.
      sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, payables ? "Pagar" : "Receber", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, emission.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, dueText.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 5, 50000 + i);
      // Taking the remainder first keeps the product small: at most 9972 * 12345 = 123,104,340,
      // well within an int.
      sqlite3_bind_int64(st, 6, (i % 9973) * 12345);
      sqlite3_bind_text(st, 7, "Parcela do contrato de frete mensal", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 8, "Boleto", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 9, payables ? ">03-COMBUSTÍVEL" : ">01-FRETES", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 10, name.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 11, "(81) 3333-4444", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 12, payables ? "A" : "F", -1, SQLITE_STATIC);
      // A reset keeps the earlier bindings, so each row binds all fifteen parameters, the empty
      // payment columns included.
      if (payables) {
        for (int c = 13; c <= 15; ++c) sqlite3_bind_null(st, c);
      } else {
        sqlite3_bind_text(st, 13, paid.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 14, (i % 9973) * 12345 + 10000);
        sqlite3_bind_text(st, 15, "DEP 1234", -1, SQLITE_STATIC);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    // The statement must go before the connection, because sqlite3_close() refuses to close while
    // one is still open.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}
Bench::Seed seed({LedgerData::kPayables, LedgerData::kReceivables}, fillLedgers);

// "&Imprime" without the question: the feed refilled, the report to PDF.
void printReport(benchmark::State& state, const AccountReports::Variant& v, const QString& chosen) {
  // Runs before the timed loop, so filling the ledgers is not measured.
  seed.need();
  const AccountReports::Period year{kFirst, kFirst.addDays(365), QStringLiteral("1/01/2024"),
                                    QStringLiteral("31/12/2024")};
  const QString pdf = QDir(Bench::folder()).filePath(QStringLiteral("accounts-bench.pdf"));
  int rows = 0;
  double fillMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    // The report below reads the feed this call refills, so the order is fixed. Its time is summed
    // apart to show its share of the whole pass.
    rows = AccountReports::fill(v, year, chosen);
    fillMs += timer.nsecsElapsed() / 1e6;
    Report::Job job;
    job.dataFile = AccountReports::kFeed;
    job.templateName = v.templateName;
    job.destination = Report::Destination::Pdf;
    job.pdfPath = pdf;
    QString error;
    if (!Report::run(job, &error)) {
      // Marking the error does not end the loop by itself; the break does.
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["rows"] = rows;
  // The floor of 1 avoids a division by zero when no pass was counted.
  state.counters["fill_ms"] = fillMs / std::max<qint64>(1, state.iterations());
  state.counters["pdf_kB"] = QFileInfo(pdf).size() / 1024.0;
}

void Print_OpenPayablesByDue(benchmark::State& state) {
  // The variant is dereferenced at once, so the title and order must name one that exists. The
  // empty name picks no single supplier.
  printReport(state, *AccountReports::byPeriod(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"), AccountReports::Order::Due),
              QString());
}

void Print_ReceivedByPayment(benchmark::State& state) {
  printReport(state,
              *AccountReports::byPeriod(QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS"), AccountReports::Order::Payment),
              QString());
}

void Print_OneSupplier(benchmark::State& state) {
  // Must be built exactly as in the fill: name 8 belongs to rows 7, 407, 807 and so on, 25 of them
  // at scale 1.
  printReport(state, *AccountReports::byName(QStringLiteral("CONTAS A PAGAR POR FORNECEDOR.")),
              QString::fromUtf8(Bench::customerName(8) + " TRANSPORTES E LOGÍSTICA LTDA"));
}

}  // namespace

// Three passes are fixed instead of letting the library choose a count, and elapsed time is
// reported rather than processor time.
BENCHMARK(Print_OpenPayablesByDue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Print_ReceivedByPayment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Print_OneSupplier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
