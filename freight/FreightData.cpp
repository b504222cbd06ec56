#include "FreightData.h"

#include "shell/data/Rows.h"

#include "customers/CustomerData.h"

namespace FreightData {

namespace {

const QString kBills = QStringLiteral("conhe.mdb");
const QString kCustomers = QStringLiteral("CADA.Mdb");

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

// The bills' number order is the order of the number's value, as the next
// number counts it (the index on the value serves it), so 1000000 comes
// after 999999; equal values (a number typed without its zeros, a number
// that is no number) follow their text. The ends and the neighbours are
// single keyed reads, never a walk. The value is compared in the binary
// order of the index on it: the cast would otherwise carry C3's case-blind
// order, which no index on the value has, and the engine would sort every
// bill.
const QString kValue = QStringLiteral("CAST(C3 AS INTEGER) COLLATE BINARY");

std::optional<Row> neighbour(const QString& number, bool forward) {
  if (number.isEmpty()) return std::nullopt;
  Database db = Database::OpenDatabase(kBills);
  std::optional<Row> out;
  if (db.scalar(QStringLiteral("SELECT 1 FROM conhe WHERE C3 = ? LIMIT 1"), {number}).isValid()) {
    const QVariant value = db.scalar(QStringLiteral("SELECT CAST(? AS INTEGER)"), {number});
    RecordSet rs = db.OpenRecordset(
        // "past the value, or at it and past the text", as a range on the value.
        forward ? QStringLiteral("SELECT * FROM conhe WHERE %1 >= ?1 AND (%1 > ?1 OR C3 > ?2) "
                                 "ORDER BY %1, C3 LIMIT 1").arg(kValue)
                : QStringLiteral("SELECT * FROM conhe WHERE %1 <= ?1 AND (%1 < ?1 OR C3 < ?2) "
                                 "ORDER BY %1 DESC, C3 DESC LIMIT 1").arg(kValue),
        {value.toLongLong(), number});
    if (!rs.isEOF()) out = Rows::current(rs);
    rs.Close();
  }
  db.Close();
  return out;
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

QString nextNumber() {
  Database db = Database::OpenDatabase(kBills);
  // Walked down the number's own index (its order is binary: the column's
  // text collation must not hide it), so the first plain number met is the
  // highest and the table is not read. A number too long for the count
  // reads as its ceiling and is passed over, so one more never wraps round.
  const QVariant top = db.scalar(QStringLiteral(
      "SELECT CAST(C3 AS INTEGER) FROM conhe WHERE C3 <> '' AND C3 NOT GLOB '*[^0-9]*' "
      "AND CAST(C3 AS INTEGER) < 9223372036854775807 ORDER BY CAST(C3 AS INTEGER) COLLATE BINARY DESC LIMIT 1"));
  db.Close();
  const qint64 n = top.isValid() ? top.toLongLong() + 1 : 1;
  return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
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

std::optional<Row> firstBill() {
  return firstRow(kBills, QStringLiteral("SELECT * FROM conhe ORDER BY %1, C3 LIMIT 1").arg(kValue));
}

std::optional<Row> lastBill() {
  return firstRow(kBills, QStringLiteral("SELECT * FROM conhe ORDER BY %1 DESC, C3 DESC LIMIT 1").arg(kValue));
}

std::optional<Row> previousBill(const QString& number) { return neighbour(number, false); }
std::optional<Row> nextBill(const QString& number) { return neighbour(number, true); }

void saveBill(const Row& bill, SaveMode mode) {
  const QString number = bill[QStringLiteral("C3")];
  Database db = Database::OpenDatabase(kBills);
  Transaction tx(db);
  RecordSet rs = db.OpenTable(QStringLiteral("conhe"), QStringLiteral("C3 = ?"), {number});
  if (!rs.isEOF()) {
    if (mode == SaveMode::AddNew)
      throw DbError(DbError::Duplicate, QStringLiteral("conhecimento %1 já existe").arg(number));
    rs.Edit();
  } else {
    rs.AddNew();
  }
  const QString terms = bill[QStringLiteral("C16")];
  for (const QString& col : billColumns()) {
    QString value;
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
