/*
 * Reads, steps through, stores and deletes driver rows in table CADA of moto.mdb. Lookups by CPF
 * and name go to the shared Drivers functions and stepping to Rows::step, while the rest open the
 * file for one call and close it again, so nothing is held open between calls. Saving does the
 * most: it turns form texts into their stored forms, tries an update, and inserts when no row was
 * changed.
 */
#include "DriverData.h"

#include "DataSupport.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"
#include "shell/data/Rows.h"

namespace DriverData {

namespace {

const QString kFile = QStringLiteral("moto.mdb");
const QString kTable = QStringLiteral("CADA");
const QString kCode = QStringLiteral("CODIGO");

Database open() { return Database::OpenDatabase(kFile); }

std::optional<Row> first(const QString& sql, const Params& params = {}) {
  Database db = open();
  auto row = Drivers::detail::firstRow(db, sql, params);
  db.Close();
  return row;
}

}  // namespace

const QStringList& fieldColumns() {
  static const QStringList cols = {
      "A24", "A1",  "A16", "A3",  "A9",  "A11", "A12", "A13", "A14", "A34", "A5",  "A4",  "A26",
      "A27", "A30", "A28", "A29", "A31", "A19", "A7",  "A8",  "A17", "V1",  "A2",  "A35", "A21",
      "A10", "A6",  "V2",  "A25", "A15", "A23", "A38", "A22", "A18", "A36"};
  return cols;
}

QStringList names() { return Drivers::driverNames(); }

int count() {
  Database db = open();
  const int n = db.scalar(QStringLiteral("SELECT count(*) FROM CADA")).toInt();
  db.Close();
  return n;
}

std::optional<Row> byCode(const QString& code) {
  return first(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ?"), {code});
}

std::optional<Row> byCpf(const QString& cpf) { return Drivers::findDriverByCpf(cpf); }
std::optional<Row> byName(const QString& name) { return Drivers::findDriverByName(name); }

// Steps in key order (Keys); only a code stored character for character
// has neighbours ("0002" is not "2").
std::optional<Row> first() { return Rows::step(kFile, kTable, kCode, Keys::Step::First); }
std::optional<Row> last() { return Rows::step(kFile, kTable, kCode, Keys::Step::Last); }
std::optional<Row> previous(const QString& code) {
  return Rows::step(kFile, kTable, kCode, Keys::Step::Previous, code, Keys::Match::Exact);
}
std::optional<Row> next(const QString& code) {
  return Rows::step(kFile, kTable, kCode, Keys::Step::Next, code, Keys::Match::Exact);
}

QString nextCode() {
  Database db = open();
  const QString code = Keys::next(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), 4);
  db.Close();
  return code;
}

QString storedName(const QString& typed) { return typed.toUpper(); }

// Eight digits gain slashes, "25121990" becoming "25/12/1990". Anything else is returned as typed,
// including "25/12/90", which has eight characters but not eight digits.
QString storedDate(const QString& typed) {
  if (typed.size() == 8) {
    bool digits = true;
    for (QChar c : typed) digits = digits && c.isDigit();
    if (digits) return Dates::formatDigits(typed, QStringLiteral("00/00/0000"));
  }
  return typed;
}

QString save(const QString& code, const Row& fields, bool withBirthDate) {
  QStringList cols;
  Params values;
  // Column names and values are collected in step, because the placeholders below are matched by
  // position alone.
  for (const QString& c : fieldColumns()) {
    if (c == QLatin1String("A34") && !withBirthDate) continue;
    QString v = fields[c];
    if (c == QLatin1String("A1")) v = storedName(v);
    else if (c == QLatin1String("A3") || c == QLatin1String("A34")) v = storedDate(v);
    cols << c;
    values.emplace_back(v);
  }
  // The two unused columns every save writes empty.
  cols << QStringLiteral("A20") << QStringLiteral("NOME");
  values.emplace_back(QString());
  values.emplace_back(QString());

  Database db = open();
  QString key = code;
  if (!key.isEmpty()) {
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    Params p = values;
    p.emplace_back(key);
    const int changed =
        db.Execute(QStringLiteral("UPDATE CADA SET %1 WHERE CODIGO = ?").arg(sets.join(QStringLiteral(", "))), p);
    // No row changed means the code is no longer in the file; control then falls through to the
    // insert, which uses the same code.
    if (changed > 0) {
      db.Close();
      return key;
    }
  }
  // One placeholder for the key and one per column: with the birth date there are 36 form columns
  // and two empty ones, so 39 in all.
  const QString insert = QStringLiteral("INSERT INTO CADA (CODIGO, %1) VALUES (?%2)")
                             .arg(cols.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(cols.size()));
  // A new driver takes the next free code; should another user take it
  // first, the following one is tried, never landing on their row.
  for (int attempt = 0;; ++attempt) {
    const bool fresh = code.isEmpty();
    if (fresh) key = Keys::next(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), 4);
    Params p;
    p.emplace_back(key);
    p.insert(p.end(), values.begin(), values.end());
    try {
      db.Execute(insert, p);
      break;
    } catch (const DbError& e) {
      // Another code is tried only for a new driver and a duplicate key, up to six inserts in
      // total. A code given by the caller is not replaced: its error goes straight up, as does any
      // other failure.
      if (!fresh || e.code() != DbError::Duplicate || attempt >= 5) throw;
    }
  }
  db.Close();
  return key;
}

bool remove(const QString& code) {
  // A form with no driver loaded has an empty code; it is answered without opening the file.
  if (code.isEmpty()) return false;
  Database db = open();
  const int n = db.Execute(QStringLiteral("DELETE FROM CADA WHERE CODIGO = ?"), {code});
  db.Close();
  return n > 0;
}

// The name travels as a bound value, so quotes in it cannot change the condition.
Selection namedDriver(const QString& name) { return {QStringLiteral("A1 = ?"), {name}}; }

}  // namespace DriverData
