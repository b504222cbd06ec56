// The agenda at the scale of years of use: 50,000 appointments, about seventy
// a day around today. Opening the agenda, stepping a day, refreshing the
// coming-days panels, listing every appointment, and one clock tick while idle.
#include "BenchSupport.h"

#include "agenda/AGENDA.h"
#include "shell/data/Clock.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <sqlite3.h>

namespace {

const int kAppointments = Bench::scaled(50000);

void fillAgenda() {
  sqlite3* db = Bench::raw(QStringLiteral("AGENDA.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM AGENDA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db, "INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, 'DIRETORIA', 'ABERTA', ?)",
                     -1, &st, nullptr);
  const QDate first = Clock::today().addDays(-360);
  for (int i = 1; i <= kAppointments; ++i) {
    const QByteArray code = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
    const QByteArray day = first.addDays(i % 720).toString(Qt::ISODate).toUtf8();
    const QByteArray hour = QStringLiteral("%1:%2").arg(1 + i % 24, 2, 10, QLatin1Char('0')).arg((i % 4) * 15, 2, 10, QLatin1Char('0')).toUtf8();
    const QByteArray event = QStringLiteral("REUNIÃO COM O CLIENTE %1").arg(i).toUtf8();
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, day.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, hour.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, event.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
Bench::Seed seed({QStringLiteral("AGENDA.Mdb")}, fillAgenda);

using Bench::settle;

AGENDA* shown() {
  auto* f = static_cast<AGENDA*>(Forms::load(QStringLiteral("AGENDA")));
  f->show();
  settle();
  return f;
}

void Agenda_Open(benchmark::State& state) {
  Bench::folder();
  seed.need();
  for (auto _ : state) {
    shown();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

void Agenda_StepDay(benchmark::State& state) {
  Bench::folder();
  seed.need();
  AGENDA* f = shown();
  bool back = false;
  for (auto _ : state) {
    (back ? f->Command1 : f->Command2)->click();
    back = !back;
  }
  Forms::unloadAll();
  settle();
}

void Agenda_Panels(benchmark::State& state) {
  Bench::folder();
  seed.need();
  AGENDA* f = shown();
  for (auto _ : state) f->tigri();
  Forms::unloadAll();
  settle();
}

// "VER TODOS": every appointment by hour in the day list, its first
// screenful on the screen.
void Agenda_SeeAll(benchmark::State& state) {
  Bench::folder();
  seed.need();
  AGENDA* f = shown();
  for (auto _ : state) {
    f->Command10->click();
    settle();
  }
  Forms::unloadAll();
  settle();
}

// One second of the open agenda doing nothing but keep its clock: the
// events of two ticks of the 500 ms timer.
void Agenda_IdleClock(benchmark::State& state) {
  Bench::folder();
  seed.need();
  AGENDA* f = shown();
  for (auto _ : state) {
    QMetaObject::invokeMethod(f->Timer1, "timeout");
    QMetaObject::invokeMethod(f->Timer1, "timeout");
    QApplication::processEvents();
  }
  Forms::unloadAll();
  settle();
}

}  // namespace

BENCHMARK(Agenda_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(Agenda_StepDay)->Unit(benchmark::kMillisecond);
BENCHMARK(Agenda_Panels)->Unit(benchmark::kMillisecond);
BENCHMARK(Agenda_SeeAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Agenda_IdleClock)->Unit(benchmark::kMicrosecond);
