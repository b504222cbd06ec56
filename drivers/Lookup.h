#pragma once
// Finding drivers and vehicles from other forms (freight bill, loading
// order, road manifest, freight letter, fleet trip, maintenance).
//
// The registers keep a CPF as "123.456.789-09" and a plate as "ABC-1234";
// other records may hold them in any form. Lookups here therefore compare
// CPFs and plates normalised - letters and digits only, case-blind - so
// "ABC-1234", "abc1234" and "ABC1234" find the same vehicle: the typed text
// reduced to its letters and digits, the stored one without its mask's
// separators (shell/data/Masked.h), through an index on that form. A text
// that normalises to nothing (an empty mask "   -    ") finds nothing. Names
// compare case-blind (accents included) and otherwise exactly.
//
// Each call opens its data file, reads and closes it again; a file that
// cannot be read throws DbError (shell/data/Database.h).
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Drivers {

// One stored row, every column as text by name, case-blind (a Null column
// reads as empty).
using Row = ::Row;

// ---- What other subsystems read of a driver and of a vehicle. Their forms
// take these members, never the registers' columns, so a change of either
// layout is made here alone.

struct Driver {
  QString code;
  QString name;
  QString cpf;  // as stored, "123.456.789-09"
  QString identityCard;
  QString address;
  QString district;
  QString city;
  QString state;
  QString phone;
  QString licence;  // driving licence number
  QString notes;
  QString tractorPlate;
  QString tractorModel;
  QString ownerName;
  QString ownerTaxNumber;  // the owner's CPF or CNPJ
  QString ownerInss;       // the owner's INSS/PIS number
  QString ownerAddress;
  QString ownerCityState;  // one text, "city/state" as the operator typed it
};

struct Vehicle {
  QString plate;
  QString model;
  QString year;
  QString colour;
  QString renavam;
  QString chassis;
  QString note;  // shown as an alert whenever the vehicle is chosen
};

Driver driverOf(const Row& r);
Vehicle vehicleOf(const Row& r);

// The same finds as below, as records.
std::optional<Driver> driverNamed(const QString& name);
std::optional<Driver> driverOfTractor(const QString& plate);
std::optional<Vehicle> vehicleWithPlate(const QString& plate);

// ---- Driver file moto.mdb, table CADA (columns named as in the register:
// CODIGO key, A1 name, A24 CPF, A31 tractor plate, A2 trailer plate, ...).

// Every driver name (A1), in name order, for the name lists of documents.
QStringList driverNames();
// The driver of that name, case-blind; the lowest code when names repeat.
std::optional<Row> findDriverByName(const QString& name);
// The driver of that CPF (A24), compared normalised; lowest code first.
std::optional<Row> findDriverByCpf(const QString& cpf);
// The driver whose tractor plate (A31) is that plate, compared normalised.
std::optional<Row> findDriverByPlate(const QString& plate);

// ---- Vehicle file veiculo.Mdb, table veiculo (x1 plate, x2 model, x3
// year, x4 colour, x5 RENAVAM, x6 chassis, x7 note to show as an alert).

// Every plate (x1), in plate order, for the plate lists of documents.
QStringList vehiclePlates();
// The vehicle of that plate, compared normalised.
std::optional<Row> findVehicleByPlate(const QString& plate);

}  // namespace Drivers
