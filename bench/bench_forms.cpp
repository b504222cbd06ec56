// Forms over registers at the scale of ten busy years: the customer form
// opening and completing a name among 50,000 customers; the freight-bill
// form opening, loading, saving and paging among 200,000 bills.
#include "BenchSupport.h"

#include "customers/Cadastro.h"
#include "freight/CONHE.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <sqlite3.h>

namespace {

void fillCustomers() {
  static bool done = false;
  if (done) return;
  done = true;
  sqlite3* db = Bench::raw(QStringLiteral("CADA.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db, "INSERT INTO CADA (CODIGO, A1, A8) VALUES (?, ?, ?)", -1, &st, nullptr);
  for (int i = 1; i <= Bench::kCustomers; ++i) {
    const QByteArray code = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray name = Bench::customerName(i);
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "SÃO PAULO", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Times loading and showing a form; unloading it is not timed.
void openRepeatedly(benchmark::State& state, const QString& form) {
  for (auto _ : state) {
    Forms::load(form)->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

void Form_CustomerOpen(benchmark::State& state) {
  Bench::folder();
  fillCustomers();
  openRepeatedly(state, QStringLiteral("Cadastro"));
}

void Form_CustomerComplete(benchmark::State& state) {
  Bench::folder();
  fillCustomers();
  auto* f = static_cast<Cadastro*>(Forms::load(QStringLiteral("Cadastro")));
  f->show();
  settle();
  f->focusField(f->A1);
  settle();
  const QString letters = QStringLiteral("PJMACF");
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f->A1->setText(QString());
    f->A1->lineEdit()->setCursorPosition(0);
    state.ResumeTiming();
    // The last letters of the alphabet in the list: the longest search.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, letters.mid(i++ % letters.size(), 1));
    QApplication::sendEvent(f->A1, &key);
    benchmark::DoNotOptimize(f->A1->currentText());
  }
  Forms::unloadAll();
}

void fillBills() {
  static bool done = false;
  if (done) return;
  done = true;
  sqlite3* db = Bench::raw(QStringLiteral("conhe.mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM conhe;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db, "INSERT INTO conhe (c1, c2, C3, C6, C19, C43, C44, C54) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1,
                     &st, nullptr);
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= Bench::kBills; ++i) {
    const QByteArray n = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(i * 3650 / Bench::kBills).toString(Qt::ISODate).toUtf8();
    const QByteArray who = QStringLiteral("CLIENTE %1").arg(i % 5000).toUtf8();
    sqlite3_bind_text(st, 1, "EMITIDA", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, n.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, who.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, "DESTINATÁRIO", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 6, "1500", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 7, "0,85", -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 8, 12750000);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

CONHE* openBills() {
  Bench::folder();
  fillBills();
  auto* f = static_cast<CONHE*>(Forms::load(QStringLiteral("CONHE")));
  f->show();
  settle();
  return f;
}

QString billNumber(int64_t i) { return QStringLiteral("%1").arg(1 + (i * 7919) % Bench::kBills, 6, 10, QLatin1Char('0')); }

void Form_BillOpen(benchmark::State& state) {
  Bench::folder();
  fillBills();
  openRepeatedly(state, QStringLiteral("CONHE"));
}

void Form_BillLoad(benchmark::State& state) {
  CONHE* f = openBills();
  int64_t i = 0;
  for (auto _ : state) f->CarregaConhecimento(billNumber(i++));
  Forms::unloadAll();
}

void Form_BillSave(benchmark::State& state) {
  CONHE* f = openBills();
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f->CarregaConhecimento(billNumber(i++));
    state.ResumeTiming();
    f->grava();
    settle();
  }
  Forms::unloadAll();
}

void Form_BillNextPrevious(benchmark::State& state) {
  CONHE* f = openBills();
  f->CarregaConhecimento(billNumber(5));
  int64_t i = 0;
  for (auto _ : state) {
    if (i++ % 2) f->proximo();
    else f->anterior();
  }
  Forms::unloadAll();
}

}  // namespace

BENCHMARK(Form_BillOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillNextPrevious)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerComplete)->Unit(benchmark::kMillisecond);
