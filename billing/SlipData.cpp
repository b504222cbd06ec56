/*
 * Reads and writes the files behind a bank slip. saveDefaults updates the first row of its table
 * in place, while writeFeed empties its table and inserts a single new row; both work in a
 * transaction, so a failure partway leaves the earlier contents. Orders and instalments are only
 * read here, and the customer lookups pass straight to CustomerData. The text helpers at the end
 * touch no file.
 */
#include "SlipData.h"

#include "customers/CustomerData.h"
#include "shell/data/Database.h"
#include "shell/data/Feeds.h"

namespace SlipData {

namespace {
const QString kDefaults = QStringLiteral("BLO.Mdb");
const QString kFeed = QStringLiteral("bloqueto.mdb");
const QStringList kLineColumns = {"A1", "A2", "A3", "A4", "A5"};
const QStringList kFeedColumns = {"b1",  "B2",  "B3",  "b4",  "B5",  "B6",  "B7",  "B8",  "B9",
                                  "B10", "B11", "B12", "B13", "B14", "B15", "B16", "B17", "B18"};

// Copies the current record under its own field names. A Null stays Null instead of turning into
// empty text, so a feed row read back still shows which columns writeFeed left unset.
Row rowOf(RecordSet& rs) {
  Row r;
  for (int i = 0; i < rs.fieldCount(); ++i) {
    Field f = rs[i];
    if (f.isNull()) r.setNull(rs.fieldName(i));
    else r.set(rs.fieldName(i), f.text());
  }
  return r;
}
}  // namespace

std::optional<QStringList> defaults() {
  Database db = Database::OpenDatabase(kDefaults);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1, A2, A3, A4, A5 FROM CADA ORDER BY rowid LIMIT 1"));
  if (rs.isEOF()) return std::nullopt;
  QStringList out;
  for (const QString& c : kLineColumns) out << rs[c].text();
  return out;
}

void saveDefaults(const QStringList& lines) {
  Database db = Database::OpenDatabase(kDefaults);
  Params p;
  // value(i) gives an empty string past the end of the list, so a short list still binds five
  // parameters; lines after the fifth are ignored.
  for (int i = 0; i < 5; ++i) p.emplace_back(lines.value(i));
  Transaction t(db);
  const int changed = db.Execute(
      QStringLiteral("UPDATE CADA SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ? "
                     "WHERE rowid = (SELECT min(rowid) FROM CADA)"),
      p);
  // On an empty table min(rowid) is Null and the UPDATE matches nothing, so the row is inserted
  // instead.
  if (changed == 0) db.Execute(QStringLiteral("INSERT INTO CADA (A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, ?)"), p);
  t.commit();
}

void writeFeed(const Row& slip) {
  Database db = Feeds::open(kFeed);
  QStringList cols, places;
  Params p;
  for (const QString& c : kFeedColumns) {
    if (slip.isNull(c)) continue;
    cols << c;
    places << QStringLiteral("?");
    p.emplace_back(slip[c]);
  }
  Transaction t(db);
  db.Execute(QStringLiteral("DELETE FROM bloqueto"));
  // An INSERT cannot name an empty column list, so a slip with nothing set needs this form to get
  // its row.
  if (cols.isEmpty()) db.Execute(QStringLiteral("INSERT INTO bloqueto DEFAULT VALUES"));
  else
    db.Execute(QStringLiteral("INSERT INTO bloqueto (%1) VALUES (%2)").arg(cols.join(", "), places.join(", ")), p);
  t.commit();
}

std::vector<Row> feed() {
  Database db = Feeds::read(kFeed);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM bloqueto ORDER BY rowid"));
  std::vector<Row> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(rowOf(rs));
  return out;
}

QStringList customerNames() { return CustomerData::nameLists().names; }
std::shared_ptr<const ListSource> customerSource() { return CustomerData::nameSource(); }

std::optional<CustomerData::Customer> customer(const QString& name) { return CustomerData::byName(name); }

// When a number is stored more than once, the row with the lowest rowid is taken.
std::optional<Row> order(const QString& number) {
  Database db = Database::OpenDatabase(QStringLiteral("PEDIDO.Mdb"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM PEDIDO WHERE Codigo = ? ORDER BY rowid LIMIT 1"),
                                  {number});
  if (rs.isEOF()) return std::nullopt;
  return rowOf(rs);
}

std::vector<Row> instalments(const QString& number) {
  Database db = Database::OpenDatabase(QStringLiteral("histo.mDB"));
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT PARC, DTPARCIAL, VLPARCIAL FROM histo WHERE CODIGO = ? ORDER BY rowid"), {number});
  std::vector<Row> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(rowOf(rs));
  return out;
}

// Only the ASCII digits count; QChar::isDigit would let in those of other scripts. "12.345-6"
// gives "123456".
QString digitsOf(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
  return out;
}

// "01310-100" gives "01.310-100"; "0131" is too short and gives an empty text.
QString feedPostalCode(const QString& code) {
  if (code.size() < 5) return QString();
  return code.left(2) + QLatin1Char('.') + code.mid(2, 10);
}

// The five blanks stay even when the city or the state is empty.
QString feedCityState(const QString& city, const QString& state) {
  return city + QStringLiteral("     ") + state;
}

}  // namespace SlipData
