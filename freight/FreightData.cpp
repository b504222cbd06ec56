/*
 * Reads and writes the rows of the freight-bill table and passes on the customer and cargo lists.
 * The calls keep no connection between them: each opens the database, does its work and closes it,
 * or leaves that to a shared helper. Single rows are fetched by exact number or by a step in key
 * order, while saving finds the row again by its number inside a transaction before editing or
 * adding it.
 */
#include "FreightData.h"

#include "shell/data/Keys.h"
#include "shell/data/Rows.h"

#include "customers/CustomerData.h"

namespace FreightData {

namespace {

const QString kBills = QStringLiteral("conhe.mdb");
const QString kTable = QStringLiteral("conhe");
const QString kNumber = QStringLiteral("C3");
const QString kCustomers = QStringLiteral("CADA.Mdb");

// Drives what saveBill writes: a column left out of this list is not stored. It yields 3 + 54 + 3
// + 8 + 2 = 70 names; the run stops at C57 and resumes at C60.
QStringList makeBillColumns() {
  QStringList c{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("C3")};
  for (int i = 4; i <= 57; ++i) c << QStringLiteral("C%1").arg(i);
  for (int i = 60; i <= 62; ++i) c << QStringLiteral("C%1").arg(i);
  for (int i = 1; i <= 8; ++i) c << QStringLiteral("text%1").arg(i);
  c << QStringLiteral("A") << QStringLiteral("B");
  return c;
}


std::optional<Row> firstRow(const QString& file, const QString& sql, const Params& params = {}) {
  return Rows::first(file, sql, params);
}

}  // namespace

const QStringList& billColumns() {
  static const QStringList cols = makeBillColumns();
  return cols;
}

int billCount() {
  // Counting two million bills reads a whole index; the form shows the count
  // at every opening, and only a commit to the bills moves it.
  return KeptLists::value(kBills, QStringLiteral("SELECT count(*) FROM conhe")).toInt();
}

// The number is read, not reserved: until a bill is saved under it, a second call returns the same
// one. AddNew in saveBill settles such a clash by refusing the later save.
QString nextNumber() {
  Database db = Database::OpenDatabase(kBills);
  const QString n = Keys::next(db, QStringLiteral("conhe"), QStringLiteral("C3"), 6);
  db.Close();
  return n;
}

bool billExists(const QString& number) {
  Database db = Database::OpenDatabase(kBills);
  const bool found = db.scalar(QStringLiteral("SELECT 1 FROM conhe WHERE C3 = ? LIMIT 1"), {number}).isValid();
  db.Close();
  return found;
}

std::optional<Row> loadBill(const QString& number) {
  if (number.isEmpty()) return std::nullopt;
  return firstRow(kBills, QStringLiteral("SELECT * FROM conhe WHERE C3 = ? LIMIT 1"), {number});
}

// The bills in key order (Keys): by number, so 1000000 comes after 999999.
std::optional<Row> firstBill() { return Rows::step(kBills, kTable, kNumber, Keys::Step::First); }
std::optional<Row> lastBill() { return Rows::step(kBills, kTable, kNumber, Keys::Step::Last); }
std::optional<Row> previousBill(const QString& number) {
  return Rows::step(kBills, kTable, kNumber, Keys::Step::Previous, number);
}
std::optional<Row> nextBill(const QString& number) {
  return Rows::step(kBills, kTable, kNumber, Keys::Step::Next, number);
}

void saveBill(const Row& bill, SaveMode mode) {
  const QString number = bill[QStringLiteral("C3")];
  Database db = Database::OpenDatabase(kBills);
  // Opened before the lookup, so the check for an existing number and the write belong to one
  // transaction. The duplicate error leaves before any column is set.
  Transaction tx(db);
  RecordSet rs = db.OpenTable(QStringLiteral("conhe"), QStringLiteral("C3 = ?"), {number});
  if (!rs.isEOF()) {
    if (mode == SaveMode::AddNew)
      throw DbError(DbError::Duplicate, QStringLiteral("conhecimento %1 já existe").arg(number));
    rs.Edit();
  } else {
    // Reached in Replace mode too, when the row has gone from the table since the form read it.
    rs.AddNew();
  }
  const QString terms = bill[QStringLiteral("C16")];
  for (const QString& col : billColumns()) {
    QString value;
    // A and B come from C16 alone, whatever the incoming row holds for them. "PAGO" gives A = "X"
    // and B empty, "A PAGAR" the reverse, and other text, including a different letter case,
    // leaves both empty.
    if (col == QLatin1String("A")) value = terms == QLatin1String("PAGO") ? QStringLiteral("X") : QString();
    else if (col == QLatin1String("B")) value = terms == QLatin1String("A PAGAR") ? QStringLiteral("X") : QString();
    else value = bill[col];
    rs[col] = Param(value);
  }
  rs.Update();
  rs.Close();
  tx.commit();
  db.Close();
}

bool deleteBill(const QString& number) {
  Database db = Database::OpenDatabase(kBills);
  const int n = db.Execute(QStringLiteral("DELETE FROM conhe WHERE C3 = ?"), {number});
  db.Close();
  return n > 0;
}

QStringList customerNames() { return CustomerData::nameLists().names; }
std::shared_ptr<const ListSource> customerSource() { return CustomerData::nameSource(); }

OptionLists::List natures() { return OptionLists::List("cc1.mdb").storedUpper().removingEvery(); }
OptionLists::List packings() { return OptionLists::List("cc2.mdb").storedUpper().removingEvery(); }

}  // namespace FreightData
