// Forms over registers at the scale of ten busy years (times the scale):
// the customer form opening, completing a name, opening its list at a name
// and scrolling it up, stepping and searching among 50,000 customers; the freight-bill form opening, loading, saving and paging
// among 200,000 bills.
#include "BenchSupport.h"

#include "customers/Cadastro.h"
#include "customers/CustomerData.h"
#include "freight/CONHE.h"
#include "shell/forms/Form.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScrollBar>

#include <sqlite3.h>

namespace {

// The customer register: every customer with a city, one of 20
// salespeople, 8 kinds/regions and 5 classes (the search's filters), and
// the nickname, phones and tax numbers that tell it apart.
void fillCustomers() {
  sqlite3* db = Bench::raw(QStringLiteral("CADA.Mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "INSERT INTO CADA (CODIGO, A1, A8, A18, A22, A26, A2, A4, A5, A23, A24, A25) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  // As a save from the form leaves them: no CNPJ is Null, no CPF empty.
  auto text = [&](int column, const QByteArray& value) {
    if (value.isNull()) sqlite3_bind_null(st, column);
    else sqlite3_bind_text(st, column, value.constData(), -1, SQLITE_TRANSIENT);
  };
  for (int i = 1; i <= Bench::kCustomers; ++i) {
    const QByteArray code = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray region = QStringLiteral("REGIÃO %1").arg(i % 8).toUtf8();
    const QByteArray grade = QStringLiteral("CLASSE %1").arg(i % 5).toUtf8();
    const Bench::Identity id = Bench::identity(i);
    text(1, code);
    text(2, Bench::customerName(i));
    sqlite3_bind_text(st, 3, "SÃO PAULO", -1, SQLITE_STATIC);
    text(4, Bench::salesperson(i));
    text(5, region);
    text(6, grade);
    text(7, id.nickname);
    text(8, id.phone);
    text(9, id.mobile);
    text(10, id.cnpj);
    text(11, id.cpf.isNull() ? QByteArray("") : id.cpf);
    text(12, id.registration);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
Bench::Seed customers({QStringLiteral("CADA.Mdb")}, fillCustomers);

// The freight bills, over ten years; every tenth still issued ("EMITIDA",
// what the road manifest offers), the others closed.
void fillBills() {
  sqlite3* db = Bench::raw(QStringLiteral("conhe.mdb"));
  sqlite3_exec(db, "BEGIN; DELETE FROM conhe;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db,
                     "INSERT INTO conhe (c1, c2, C3, C6, C19, C21, C35, C33, C37, C43, C44, C54) "
                     "VALUES (?, ?, ?, ?, 'DESTINATÁRIO', 'CURITIBA', '1500', '12', '4521', '1500', '0,85', 12750000)",
                     -1, &st, nullptr);
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= Bench::kBills; ++i) {
    const QByteArray n = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(Bench::spread(i, Bench::kBills, 3650)).toString(Qt::ISODate).toUtf8();
    const QByteArray who = QStringLiteral("CLIENTE %1").arg(i % 5000).toUtf8();
    sqlite3_bind_text(st, 1, i % 10 ? "FECHADO" : "EMITIDA", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, n.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, who.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  sqlite3* roma = Bench::raw(QStringLiteral("ROMA.MDB"));
  sqlite3_exec(roma, "DELETE FROM ROMA", nullptr, nullptr, nullptr);
  sqlite3_close(roma);
}
Bench::Seed bills({QStringLiteral("conhe.mdb"), QStringLiteral("ROMA.MDB")}, fillBills);

using Bench::settle;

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
  openRepeatedly(state, QStringLiteral("Cadastro"));
}

// The first opening after the customer register changed (any user's
// commit): the name lists are read anew, as every opening did before they
// were kept.
void openAfterChange(benchmark::State& state, const QString& form) {
  Bench::folder();
  for (auto _ : state) {
    state.PauseTiming();
    Bench::changeCustomer();
    state.ResumeTiming();
    Forms::load(form)->show();
    settle();
    state.PauseTiming();
    Forms::unloadAll();
    settle();
    state.ResumeTiming();
  }
}

void Form_CustomerOpenAfterChange(benchmark::State& state) { openAfterChange(state, QStringLiteral("Cadastro")); }
void Form_BillOpenAfterChange(benchmark::State& state) { openAfterChange(state, QStringLiteral("CONHE")); }

// The customer form, opened and shown, in a filled folder.
Cadastro* openCustomers() {
  Bench::folder();
  auto* f = static_cast<Cadastro*>(Forms::load(QStringLiteral("Cadastro")));
  f->show();
  settle();
  return f;
}

void Form_CustomerComplete(benchmark::State& state) {
  Cadastro* f = openCustomers();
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

// Opening the customer combo's list at a name (the first, the middle or the
// last of the register in name order): the list reads as far as the name
// stands, as the open list shows it highlighted.
void Form_CustomerDropDown(benchmark::State& state) {
  Cadastro* f = openCustomers();
  const QStringList names = CustomerData::nameLists().names;
  const QString name = names.value(static_cast<int>((names.size() - 1) * state.range(0) / 2));
  for (auto _ : state) {
    state.PauseTiming();
    f->A1->setSource(CustomerData::nameSource());
    f->A1->setText(name);
    state.ResumeTiming();
    f->A1->showPopup();
    settle();
    state.PauseTiming();
    f->A1->hidePopup();
    settle();
    state.ResumeTiming();
  }
  Forms::unloadAll();
}

// The list opened at the last name, scrolled to its top: the names above
// are read in, one page up the name index each time.
void Form_CustomerDropDownScrollUp(benchmark::State& state) {
  Cadastro* f = openCustomers();
  const QStringList names = CustomerData::nameLists().names;
  QScrollBar* bar = f->A1->view()->verticalScrollBar();
  for (auto _ : state) {
    state.PauseTiming();
    f->A1->setSource(CustomerData::nameSource());
    f->A1->setText(names.last());
    f->A1->showPopup();
    settle();
    state.ResumeTiming();
    bar->setValue(bar->minimum());
    settle();
    state.PauseTiming();
    f->A1->hidePopup();
    settle();
    state.ResumeTiming();
  }
  Forms::unloadAll();
}

CONHE* openBills() {
  Bench::folder();
  auto* f = static_cast<CONHE*>(Forms::load(QStringLiteral("CONHE")));
  f->show();
  settle();
  return f;
}

QString billNumber(int64_t i) { return QStringLiteral("%1").arg(1 + (i * 7919) % Bench::kBills, 6, 10, QLatin1Char('0')); }

void Form_BillOpen(benchmark::State& state) {
  Bench::folder();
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

void Form_BillFirstLast(benchmark::State& state) {
  CONHE* f = openBills();
  int64_t i = 0;
  for (auto _ : state) {
    if (i++ % 2) f->ultimo();
    else f->primeiro();
  }
  Forms::unloadAll();
}

void Form_CustomerNextPrevious(benchmark::State& state) {
  auto* f = static_cast<Cadastro*>(Forms::load(QStringLiteral("Cadastro")));
  f->show();
  settle();
  f->MostraCliente(*CustomerData::loadByCode(QStringLiteral("%1").arg(Bench::kCustomers / 2, 4, 10, QLatin1Char('0'))));
  int64_t i = 0;
  for (auto _ : state) {
    if (i++ % 2) f->proximo();
    else f->anterior();
  }
  Forms::unloadAll();
}

// The search window's lists by salesperson, kind/region and class: one
// value of each, the customers listed in name order.
void Form_CustomerSearch(benchmark::State& state) {
  Bench::folder();
  static const char* const columns[] = {"A18", "A22", "A26"};
  const QString column = QString::fromLatin1(columns[state.range(0)]);
  const QString value = state.range(0) == 0   ? QString::fromUtf8(Bench::salesperson(7))
                        : state.range(0) == 1 ? QStringLiteral("REGIÃO 3")
                                              : QStringLiteral("CLASSE 2");
  size_t n = 0;
  for (auto _ : state) n = CustomerData::search(column, value).size();
  state.counters["listed"] = static_cast<double>(n);
}

// The search window's first screenful of the same lists, and of every
// customer (3): what the grid shows before it is scrolled.
void Form_CustomerSearchFirstRows(benchmark::State& state) {
  Bench::folder();
  static const char* const columns[] = {"A18", "A22", "A26", ""};
  const QString column = QString::fromLatin1(columns[state.range(0)]);
  const QString value = state.range(0) == 0   ? QString::fromUtf8(Bench::salesperson(7))
                        : state.range(0) == 1 ? QStringLiteral("REGIÃO 3")
                        : state.range(0) == 2 ? QStringLiteral("CLASSE 2")
                                              : QString();
  int total = 0;
  for (auto _ : state) {
    auto listing = CustomerData::Listing::search(column, value);
    total = listing.total();
    benchmark::DoNotOptimize(listing.fetch(200));
  }
  state.counters["listed"] = static_cast<double>(total);
}

}  // namespace

BENCHMARK(Form_BillOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillOpenAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillNextPrevious)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_BillFirstLast)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerOpenAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerComplete)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerDropDown)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerDropDownScrollUp)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerNextPrevious)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Form_CustomerSearchFirstRows)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
