// The look-ups that run when the operator leaves a box holding a tax
// number, a phone or a nickname, among every customer of the register: the
// freight bill's sender or recipient found by CNPJ, and the customer form's
// check for another customer of the same nickname, phone, CNPJ, CPF or
// state registration; a vehicle, and the driver of a tractor, found by a
// plate typed with the mask. Each finds a different row every time.
#include "BenchSupport.h"

#include "customers/CustomerData.h"
#include "drivers/Lookup.h"
#include "shell/procs/Text.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace {

// The identities of 1,000 customers spread over the register, companies
// (even numbers) or people (odd) as asked.
std::vector<Bench::Identity> spreadOver(bool companies) {
  const int pairs = Bench::kCustomers / 2;
  std::vector<Bench::Identity> out;
  for (int64_t i = 0; i < 1000; ++i) {
    const int n = 2 * (1 + static_cast<int>((i * 7919) % pairs));
    out.push_back(Bench::identity(companies ? n : n - 1));
  }
  return out;
}

void Lookup_CustomerByCnpj(benchmark::State& state) {
  Bench::folder();
  QStringList typed;
  for (const Bench::Identity& id : spreadOver(true)) typed << FormataCNPJ(QString::fromLatin1(id.cnpj));
  int64_t i = 0, found = 0;
  for (auto _ : state) found += CustomerData::byCnpj(typed.at(i++ % typed.size())).has_value();
  if (found != static_cast<int64_t>(state.iterations())) state.SkipWithError("a CNPJ was not found");
}

// The value of the column as the customer form looks it up.
QString valueOf(const QString& column, const Bench::Identity& id) {
  if (column == QLatin1String("A2")) return QString::fromUtf8(id.nickname);
  if (column == QLatin1String("A4")) return QString::fromUtf8(id.phone);
  if (column == QLatin1String("A5")) return QString::fromUtf8(id.mobile);
  if (column == QLatin1String("A23")) return QString::fromUtf8(id.cnpj);
  if (column == QLatin1String("A24")) return QString::fromUtf8(id.cpf);
  return QString::fromUtf8(id.registration);
}

void Lookup_CustomerField(benchmark::State& state, const char* column) {
  Bench::folder();
  const QString col = QString::fromLatin1(column);
  // A CPF of a person; the rest of a company.
  QStringList values;
  for (const Bench::Identity& id : spreadOver(col != QLatin1String("A24"))) values << valueOf(col, id);
  int64_t i = 0, found = 0;
  for (auto _ : state) found += CustomerData::findFirst(col, values.at(i++ % values.size())).has_value();
  if (found != static_cast<int64_t>(state.iterations())) state.SkipWithError("a value was not found");
}

const int kVehicles = Bench::scaled(5000);

// Plate number `i` as the mask writes it ("ABC-1234"), and as older data or
// an import stored it: in lower case, with a blank or an underscore.
QString plate(int i) {
  const QString letters = QString(QChar(u'A' + i / 260000 % 26)) + QChar(u'A' + i / 10000 % 26) + QChar(u'A' + i % 26);
  return letters + QStringLiteral("-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
}
QByteArray storedPlate(int i) {
  QString p = plate(i);
  switch (i % 4) {
    case 1: p = p.toLower(); break;
    case 2: p.replace(QLatin1Char('-'), QLatin1Char(' ')); break;
    case 3: p.replace(QLatin1Char('-'), QLatin1Char('_')); break;
  }
  return p.toUtf8();
}

// The fleet: each vehicle and a driver of it as its tractor.
void fillFleet() {
  sqlite3* v = Bench::raw(QStringLiteral("veiculo.Mdb"));
  sqlite3_exec(v, "BEGIN; DELETE FROM veiculo;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(v, "INSERT INTO veiculo (x1, x2, x3) VALUES (?, 'SCANIA R440', '19')", -1, &st, nullptr);
  for (int i = 1; i <= kVehicles; ++i) {
    const QByteArray p = storedPlate(i);
    sqlite3_bind_text(st, 1, p.constData(), p.size(), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(v, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(v);
  sqlite3* m = Bench::raw(QStringLiteral("moto.mdb"));
  sqlite3_exec(m, "BEGIN; DELETE FROM CADA;", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(m, "INSERT INTO CADA (CODIGO, A1, A31) VALUES (?, ?, ?)", -1, &st, nullptr);
  for (int i = 1; i <= kVehicles; ++i) {
    const QByteArray code = QByteArray::number(i).rightJustified(4, '0');
    const QByteArray name = Bench::customerName(i), p = storedPlate(i);
    sqlite3_bind_text(st, 1, code.constData(), code.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, p.constData(), p.size(), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(m, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(m);
}
Bench::Seed fleet({QStringLiteral("veiculo.Mdb"), QStringLiteral("moto.mdb")}, fillFleet);

// 1,000 plates spread over the fleet, typed with the mask.
QStringList typedPlates() {
  QStringList out;
  for (int64_t i = 0; i < 1000; ++i) out << plate(1 + static_cast<int>((i * 7919) % kVehicles));
  return out;
}

void Lookup_VehicleByPlate(benchmark::State& state) {
  Bench::folder();
  fleet.need();
  const QStringList typed = typedPlates();
  int64_t i = 0, found = 0;
  for (auto _ : state) found += Drivers::findVehicleByPlate(typed.at(i++ % typed.size())).has_value();
  if (found != static_cast<int64_t>(state.iterations())) state.SkipWithError("a plate was not found");
}

void Lookup_DriverByTractorPlate(benchmark::State& state) {
  Bench::folder();
  fleet.need();
  const QStringList typed = typedPlates();
  int64_t i = 0, found = 0;
  for (auto _ : state) found += Drivers::findDriverByPlate(typed.at(i++ % typed.size())).has_value();
  if (found != static_cast<int64_t>(state.iterations())) state.SkipWithError("a plate was not found");
}

}  // namespace

BENCHMARK(Lookup_VehicleByPlate)->Unit(benchmark::kMillisecond);
BENCHMARK(Lookup_DriverByTractorPlate)->Unit(benchmark::kMillisecond);
BENCHMARK(Lookup_CustomerByCnpj)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, nickname, "A2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, phone, "A4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, second_phone, "A5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, cnpj, "A23")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, cpf, "A24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, state_registration, "A25")->Unit(benchmark::kMillisecond);
