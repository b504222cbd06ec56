/*
 * Reads and writes the loading orders, one row per order keyed by O1. The padded text numberOf
 * makes is the key that load, previous, next and remove look up as given, and nextNumber supplies
 * the key of a new order. save copies a Row into the table column by column, driven by the list in
 * columns(). The two period searches return plain Listed copies, so their callers hold no cursor,
 * and fillCollectionFeed puts lines for the report into a separate database.
 */
#include "OrderData.h"

#include "shell/data/ChangeStamp.h"
#include "shell/data/Feeds.h"
#include "shell/data/Rows.h"

#include "shell/data/Database.h"
#include "shell/data/Keys.h"

namespace OrderData {

namespace {

const QString kOrders = QStringLiteral("ORDEM.MDB");
const QString kTable = QStringLiteral("ORDEM");
const QString kNumber = QStringLiteral("O1");
const QString kCustomers = QStringLiteral("CADA.Mdb");
const QString kFeed = QStringLiteral("bupe.Mdb");


// Fixes the order database for single-row queries; no match gives an empty optional rather than an
// error.
std::optional<Row> firstRow(const QString& sql, const Params& params = {}) {
  return Rows::first(kOrders, sql, params);
}

// The validity test comes first, so an order with a blank or unreadable date falls outside every
// period. Both end days count as inside.
bool within(const QDate& d, const QDate& from, const QDate& to) { return d.isValid() && d >= from && d <= to; }

}  // namespace

// Built once and returned by reference. save walks this list, so a column missing here is not
// written; O15 and O26, which the searches read, are not in it.
const QStringList& columns() {
  static const QStringList cols = {
      QStringLiteral("O1"),  QStringLiteral("DATA"), QStringLiteral("O5"),  QStringLiteral("O6"),
      QStringLiteral("O4"),  QStringLiteral("O7"),   QStringLiteral("O2"),  QStringLiteral("O3"),
      QStringLiteral("O10"), QStringLiteral("O17"),  QStringLiteral("O11"), QStringLiteral("O12"),
      QStringLiteral("K3"),  QStringLiteral("Tt5"),  QStringLiteral("Tt6"), QStringLiteral("K4"),
      QStringLiteral("O8"),  QStringLiteral("K1"),   QStringLiteral("K2"),  QStringLiteral("O18"),
      QStringLiteral("Tt1"), QStringLiteral("O13"),  QStringLiteral("O9"),  QStringLiteral("O19"),
      QStringLiteral("Tt2"), QStringLiteral("Tt3"),  QStringLiteral("O21"), QStringLiteral("Tt4"),
      QStringLiteral("X1"),  QStringLiteral("X2"),   QStringLiteral("X3"),  QStringLiteral("X4")};
  return cols;
}

// For example "A 012.500" collects "012", stops at the point, loses the leading zero and is padded
// to "0012". Zeros alone keep one digit, so "000" gives "0000", and "12345" stays as it is because
// padding never cuts.
QString numberOf(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) break;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  // Leading zeros go, so a long run of them still pads to four.
  while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  if (digits.isEmpty()) return QString();
  return digits.rightJustified(4, QLatin1Char('0'));
}

// Splitting at the last slash leaves earlier ones in the city: "A/B/SP" gives "A/B" and "SP".
std::pair<QString, QString> cityAndState(const QString& text) {
  const int slash = text.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {text.trimmed(), QString()};
  return {text.left(slash).trimmed(), text.mid(slash + 1).trimmed()};
}

int count() {
  Database db = Database::OpenDatabase(kOrders);
  const int n = db.scalar(QStringLiteral("SELECT count(*) FROM ORDEM")).toInt();
  db.Close();
  return n;
}

// The number is a proposal. If another order is stored under it before the save, save with AddNew
// refuses the duplicate.
QString nextNumber() {
  Database db = Database::OpenDatabase(kOrders);
  const QString n = Keys::next(db, QStringLiteral("ORDEM"), QStringLiteral("O1"), 4);
  db.Close();
  return n;
}

// An empty number returns before the database is touched. The comparison takes the text as it is,
// so pass "0007" and not "7".
std::optional<Row> load(const QString& number) {
  if (number.isEmpty()) return std::nullopt;
  return firstRow(QStringLiteral("SELECT * FROM ORDEM WHERE O1 = ? LIMIT 1"), {number});
}

std::optional<Row> first() { return Rows::step(kOrders, kTable, kNumber, Keys::Step::First); }
std::optional<Row> last() { return Rows::step(kOrders, kTable, kNumber, Keys::Step::Last); }
std::optional<Row> previous(const QString& number) {
  return Rows::step(kOrders, kTable, kNumber, Keys::Step::Previous, number);
}
std::optional<Row> next(const QString& number) { return Rows::step(kOrders, kTable, kNumber, Keys::Step::Next, number); }

// The lookup and the write share one transaction, and the duplicate error leaves before anything
// is written or committed.
void save(const Row& order, SaveMode mode) {
  const QString number = order[QStringLiteral("O1")];
  Database db = Database::OpenDatabase(kOrders);
  Transaction tx(db);
  RecordSet rs = db.OpenTable(QStringLiteral("ORDEM"), QStringLiteral("O1 = ?"), {number});
  if (!rs.isEOF()) {
    if (mode == SaveMode::AddNew)
      throw DbError(DbError::Duplicate, QStringLiteral("ordem %1 já existe").arg(number));
    rs.Edit();
  } else {
    // Reached in Replace mode too: when the row has been deleted since it was read, the order is
    // added again under the same number.
    rs.AddNew();
  }
  for (const QString& col : columns()) rs[col] = Param(order[col]);
  rs.Update();
  rs.Close();
  tx.commit();
  db.Close();
}

bool remove(const QString& number) {
  Database db = Database::OpenDatabase(kOrders);
  const int n = db.Execute(QStringLiteral("DELETE FROM ORDEM WHERE O1 = ?"), {number});
  db.Close();
  return n > 0;
}

QStringList clientNames() {
  // Down the class index, never a read of every customer: the first
  // comparison finds the rows of the class whatever their letter case, the
  // second keeps the exact text ("Cliente" is not "CLIENTE"). Every opening
  // of the window shares one read while the register is unchanged.
  const QString client = QStringLiteral("CLIENTE");
  // Both ?1 marks take the single bound value. The result holds one list per requested column, so
  // front() is the list of A1.
  return KeptLists::columns(kCustomers,
                            QStringLiteral("SELECT A1 FROM CADA WHERE A26 = ?1 AND A26 = ?1 COLLATE BINARY ORDER BY A1"),
                            {QStringLiteral("A1")}, {client})
      .front();
}

std::vector<Listed> ofPeriod(const QDate& from, const QDate& to) {
  Database db = Database::OpenDatabase(kOrders);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT O1, DATA, O5, O15 FROM ORDEM ORDER BY DATA, O1"));
  std::vector<Listed> out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    // The query reads the whole table and the period is applied here, row by row, on the parsed
    // date.
    if (!within(rs[QStringLiteral("DATA")].date(), from, to)) continue;
    out.push_back({rs[QStringLiteral("O1")].text(), rs[QStringLiteral("DATA")].text(),
                   rs[QStringLiteral("O5")].text(), rs[QStringLiteral("O15")].text()});
  }
  rs.Close();
  db.Close();
  return out;
}

std::vector<Listed> collectionsOfPeriod(const QDate& from, const QDate& to) {
  Database db = Database::OpenDatabase(kOrders);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT O1, O26, O5, O15 FROM ORDEM ORDER BY O1"));
  std::vector<Listed> out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    // The same test as in ofPeriod, but on O26, which also fills the date of the result.
    if (!within(rs[QStringLiteral("O26")].date(), from, to)) continue;
    out.push_back({rs[QStringLiteral("O1")].text(), rs[QStringLiteral("O26")].text(),
                   rs[QStringLiteral("O5")].text(), rs[QStringLiteral("O15")].text()});
  }
  rs.Close();
  db.Close();
  return out;
}

void fillCollectionFeed(const std::vector<QStringList>& lines) {
  Database db = Feeds::open(kFeed);
  Transaction tx(db);
  // Deleting and inserting in one transaction keeps the former feed if an insert fails. No lines
  // at all leaves the feed empty.
  db.Execute(QStringLiteral("DELETE FROM bupe"));
  for (const QStringList& l : lines)
    db.Execute(QStringLiteral("INSERT INTO bupe (b1, b2, b3, b4) VALUES (?, ?, ?, ?)"),
               {l.value(0), l.value(1), l.value(2), l.value(3)});
  tx.commit();
  db.Close();
}

}  // namespace OrderData
