/*
 * Reads drivers and vehicles out of two data files and turns the rows into records that hide the
 * column names. The find functions return raw rows; driverNamed, driverOfTractor and
 * vehicleWithPlate call them and convert the result, passing "not found" on as an empty optional.
 * CPF and plate searches share findNormalised, while the name search runs its own exact query.
 */
#include "Lookup.h"

#include "shell/data/Masked.h"
#include "shell/data/Rows.h"

#include "DataSupport.h"

namespace Drivers {

namespace detail {

// Takes only the first row of the result, so the ORDER BY in the caller's SQL decides which of
// several matches wins.
std::optional<Row> firstRow(const Database& db, const QString& sql, const Params& params) {
  RecordSet rs = db.OpenRecordset(sql, params);
  if (rs.isEOF()) return std::nullopt;
  return Rows::current(rs);
}

}  // namespace detail

namespace {

const char* const kDrivers = "moto.mdb";
const char* const kVehicles = "veiculo.Mdb";

std::optional<Row> findNormalised(const char* file, const QString& table, const QString& column,
                                  const QString& order, const QString& value) {
  // A value without letters or digits ends the search here, before the file is opened.
  const QString key = Masked::key(value);
  if (key.isEmpty()) return std::nullopt;
  Database db = Database::OpenDatabase(QString::fromLatin1(file));
  // A keyed read of the index on the column's letters and digits.
  auto row = detail::firstRow(
      db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(table, Masked::keyOf(column), order), {key});
  db.Close();
  return row;
}

QStringList columnOf(const char* file, const QString& sql, const QString& column) {
  Database db = Database::OpenDatabase(QString::fromLatin1(file));
  RecordSet rs = db.OpenRecordset(sql);
  // The values are copied into the list before the record set and then its database are closed.
  QStringList out = rs.column(column);
  rs.Close();
  db.Close();
  return out;
}

}  // namespace

// Neighbouring columns are easy to mix up: A24 is the driver's own CPF, A23 the owner's number.
// The trailer's columns are not carried over.
Driver driverOf(const Row& r) {
  Driver d;
  d.code = r[QStringLiteral("CODIGO")];
  d.name = r[QStringLiteral("A1")];
  d.cpf = r[QStringLiteral("A24")];
  d.identityCard = r[QStringLiteral("A16")];
  d.address = r[QStringLiteral("A9")];
  d.district = r[QStringLiteral("A11")];
  d.city = r[QStringLiteral("A12")];
  d.state = r[QStringLiteral("A13")];
  d.phone = r[QStringLiteral("A5")];
  d.licence = r[QStringLiteral("A4")];
  d.notes = r[QStringLiteral("A36")];
  d.tractorPlate = r[QStringLiteral("A31")];
  d.tractorModel = r[QStringLiteral("A19")];
  d.ownerName = r[QStringLiteral("A25")];
  d.ownerTaxNumber = r[QStringLiteral("A23")];
  d.ownerInss = r[QStringLiteral("A15")];
  d.ownerAddress = r[QStringLiteral("A38")];
  d.ownerCityState = r[QStringLiteral("A22")];
  return d;
}

Vehicle vehicleOf(const Row& r) {
  Vehicle v;
  v.plate = r[QStringLiteral("x1")];
  v.model = r[QStringLiteral("x2")];
  v.year = r[QStringLiteral("x3")];
  v.colour = r[QStringLiteral("x4")];
  v.renavam = r[QStringLiteral("x5")];
  v.chassis = r[QStringLiteral("x6")];
  v.note = r[QStringLiteral("x7")];
  return v;
}

std::optional<Driver> driverNamed(const QString& name) {
  const auto r = findDriverByName(name);
  if (!r) return std::nullopt;
  return driverOf(*r);
}

std::optional<Driver> driverOfTractor(const QString& plate) {
  const auto r = findDriverByPlate(plate);
  if (!r) return std::nullopt;
  return driverOf(*r);
}

std::optional<Vehicle> vehicleWithPlate(const QString& plate) {
  const auto r = findVehicleByPlate(plate);
  if (!r) return std::nullopt;
  return vehicleOf(*r);
}

// Without DISTINCT, a name that two drivers share appears twice in the list.
QStringList driverNames() {
  return columnOf(kDrivers, QStringLiteral("SELECT A1 FROM CADA ORDER BY A1"), QStringLiteral("A1"));
}

std::optional<Row> findDriverByName(const QString& name) {
  // Without this check an empty name could match a driver stored with an empty A1.
  if (name.isEmpty()) return std::nullopt;
  Database db = Database::OpenDatabase(QString::fromLatin1(kDrivers));
  auto row = detail::firstRow(db, QStringLiteral("SELECT * FROM CADA WHERE A1 = ? ORDER BY CODIGO"), {name});
  db.Close();
  return row;
}

std::optional<Row> findDriverByCpf(const QString& cpf) {
  return findNormalised(kDrivers, QStringLiteral("CADA"), QStringLiteral("A24"), QStringLiteral("CODIGO"), cpf);
}

std::optional<Row> findDriverByPlate(const QString& plate) {
  return findNormalised(kDrivers, QStringLiteral("CADA"), QStringLiteral("A31"), QStringLiteral("CODIGO"), plate);
}

QStringList vehiclePlates() {
  return columnOf(kVehicles, QStringLiteral("SELECT x1 FROM veiculo ORDER BY x1"), QStringLiteral("x1"));
}

// If two stored plates reduce to the same key, the first in x1 order is returned.
std::optional<Row> findVehicleByPlate(const QString& plate) {
  return findNormalised(kVehicles, QStringLiteral("veiculo"), QStringLiteral("x1"), QStringLiteral("x1"), plate);
}

}  // namespace Drivers
