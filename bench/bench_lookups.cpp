// The look-ups that run when the operator leaves a box holding a tax
// number, a phone or a nickname, among every customer of the register: the
// freight bill's sender or recipient found by CNPJ, and the customer form's
// check for another customer of the same nickname, phone, CNPJ, CPF or
// state registration. Each finds a different customer every time.
#include "BenchSupport.h"

#include "customers/CustomerData.h"
#include "shell/procs/Text.h"

#include <benchmark/benchmark.h>

#include <QStringList>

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

}  // namespace

BENCHMARK(Lookup_CustomerByCnpj)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, nickname, "A2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, phone, "A4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, second_phone, "A5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, cnpj, "A23")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, cpf, "A24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lookup_CustomerField, state_registration, "A25")->Unit(benchmark::kMillisecond);
