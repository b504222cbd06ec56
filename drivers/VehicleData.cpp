/*
 * Reads and writes the vehicle table, opening the database anew for each read or write and keeping
 * no connection between calls. Saving and removing share one DELETE that matches on the normalised
 * plate, so both reach a row however its plate was written. A lookup by plate goes through the
 * Drivers function instead.
 */
#include "VehicleData.h"

#include "shell/data/Masked.h"
#include "shell/data/Rows.h"

#include "DataSupport.h"

#include <QRegularExpression>

namespace VehicleData {

namespace {
const QString kFile = QStringLiteral("veiculo.Mdb");

Database open() { return Database::OpenDatabase(kFile); }

// Deletes the vehicle of a plate however its plate is written, found by the
// index on the plate's letters and digits.
const QString kDeletePlate =
    QStringLiteral("DELETE FROM veiculo WHERE %1 = ?").arg(Masked::keyOf(QStringLiteral("x1")));
}  // namespace

const QStringList& columns() {
  static const QStringList cols = {"x1", "x2", "x3", "x4", "x5", "x6", "x7"};
  return cols;
}

std::vector<Row> all() {
  Database db = open();
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM veiculo ORDER BY x1"));
  std::vector<Row> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(Rows::current(rs));
  rs.Close();
  db.Close();
  return out;
}

std::optional<Row> byPlate(const QString& plate) { return Drivers::findVehicleByPlate(plate); }

bool isCompletePlate(const QString& plate) {
  // Tested on the key, which has no hyphen: "abc-1234" passes as seven characters, "ABC-123"
  // fails.
  static const QRegularExpression full(QStringLiteral("^[A-Za-z]{3}[0-9]{4}$"));
  return full.match(Masked::key(plate)).hasMatch();
}

bool save(const Row& fields) {
  if (!isCompletePlate(fields["x1"])) return false;
  Database db = open();
  {
    // The inner block ends the transaction before the database closes.
    Transaction t(db);
    db.Execute(kDeletePlate, {Masked::key(fields["x1"])});
    Params p;
    // Values must follow the column order of the INSERT below.
    for (const QString& c : columns()) p.emplace_back(fields[c]);
    db.Execute(QStringLiteral("INSERT INTO veiculo (x1, x2, x3, x4, x5, x6, x7) VALUES (?, ?, ?, ?, ?, ?, ?)"), p);
    t.commit();
  }
  db.Close();
  return true;
}

bool remove(const QString& plate) {
  const QString key = Masked::key(plate);
  // An empty key would match stored plates holding no letter or digit.
  if (key.isEmpty()) return false;
  Database db = open();
  const int n = db.Execute(kDeletePlate, {key});
  db.Close();
  return n > 0;
}

}  // namespace VehicleData
