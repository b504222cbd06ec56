/*
 * Stores stock movements and keeps the products' stock in step with them. save and remove open
 * both files on one connection and work in one transaction: takeBack undoes the effect of the
 * stored rows, the rows are deleted or replaced, and for a save applyLines applies the new lines.
 * Undoing must come before deleting, because the effect is worked out from the stored rows
 * themselves. The other functions only read.
 */
#include "StockData.h"

#include "shell/data/Dates.h"
#include "shell/data/Keys.h"

namespace StockData {

namespace {

Database openBoth() {
  // Movements are the main database and products are attached as pr, so one transaction covers
  // both; the SQL run on this connection uses these prefixes.
  Database db = Database::OpenDatabase(kMovements);
  db.attach(kProducts, QStringLiteral("pr"));
  return db;
}

// Letters without their accents, upper-cased.
QString folded(const QString& s) {
  QString out;
  // Decomposition splits "Í" into "I" and a combining accent, and the accent is dropped: "saída"
  // becomes "SAIDA".
  for (QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toUpper();
}

// The quantity of a stored or typed line ("3", "2,5"; anything unreadable
// moves nothing).
Money quantityOf(const QString& text) { return Money::parseOrZero(text); }

// Adds (sign +1) or takes away (sign -1) the lines' effect on the stock.
void applyLines(const Database& db, const QString& operation, const std::vector<std::pair<QString, QString>>& lines,
                int sign) {
  const bool out = isOut(operation);
  for (const auto& [code, quantity] : lines) {
    const Money q = quantityOf(quantity);
    if (q.isZero()) continue;
    // The stock is read again for each line, so two lines of the same product add up. When several
    // products share a code, the first by rowid is read, and the update by rowid changes that one
    // alone.
    RecordSet rs = db.OpenRecordset(
        QStringLiteral("SELECT rowid AS id, A9 FROM pr.CLIENTE WHERE CD = ? ORDER BY rowid LIMIT 1"), {code});
    if (rs.isEOF()) continue;
    const Money now = rs[QStringLiteral("A9")].money();
    // Subtracts when goods out are applied or goods in are taken back, and adds in the other two
    // cases. With stock 10 and a quantity of 3 going out, applying gives 7 and taking back gives
    // 10 again.
    const Money changed = (out == (sign > 0)) ? now - q : now + q;
    db.Execute(QStringLiteral("UPDATE pr.CLIENTE SET A9 = ? WHERE rowid = ?"),
               {changed, rs[QStringLiteral("id")].toInt()});
  }
}

// The stored lines (code, quantity) and operation of a movement.
struct Stored {
  QString operation;
  std::vector<std::pair<QString, QString>> lines;
};
Stored stored(const Database& db, const QString& number) {
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT a1, p2, p3 FROM main.movi WHERE cd = ? ORDER BY rowid"),
                                  {number});
  Stored s;
  for (; !rs.isEOF(); rs.MoveNext()) {
    // Each row repeats the movement's operation, so the last one read stands for all. An unknown
    // number leaves the operation and the lines empty, and then takeBack changes nothing.
    s.operation = rs[QStringLiteral("a1")].text();
    s.lines.emplace_back(rs[QStringLiteral("p2")].text(), rs[QStringLiteral("p3")].text());
  }
  return s;
}

void takeBack(const Database& db, const QString& number) {
  const Stored s = stored(db, number);
  applyLines(db, s.operation, s.lines, -1);
}

}  // namespace

bool isOut(const QString& operation) { return folded(operation.trimmed()) == QLatin1String("SAIDA"); }

// Gives one of two fixed spellings, so " saida " is stored as "SAÍDA"; an empty text counts as
// goods in.
QString operationOf(const QString& typed) { return isOut(typed) ? kOut : kIn; }

std::vector<Listed> list() {
  // Grouping by the header fields folds a movement's item rows into one entry. Numbers are text,
  // so the longer one sorts first: "1000000" comes before "999999".
  Database db = Database::OpenDatabase(kMovements);
  // Dates are dd/mm/yyyy text: ordered as dates, year first.
  RecordSet rs = db.OpenRecordset(QStringLiteral(
      "SELECT a1, a2, a4, a5, a6, cd FROM movi GROUP BY a1, a2, a4, a5, a6, cd "
      "ORDER BY substr(a2, 7, 4) DESC, substr(a2, 4, 2) DESC, substr(a2, 1, 2) DESC, length(cd) DESC, cd DESC"));
  std::vector<Listed> out;
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("a1")].text(), rs[QStringLiteral("a2")].text(), rs[QStringLiteral("a4")].text(),
                   rs[QStringLiteral("a5")].text(), rs[QStringLiteral("a6")].text(), rs[QStringLiteral("cd")].text()});
  return out;
}

QString nextNumber() {
  // Only a proposal: nothing is reserved, and save checks the number again.
  return Keys::next(Database::OpenDatabase(kMovements), QStringLiteral("movi"), QStringLiteral("cd"), 6);
}

std::optional<Movement> load(const QString& number) {
  Database db = Database::OpenDatabase(kMovements);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM movi WHERE cd = ? ORDER BY rowid"), {number});
  if (rs.isEOF()) return std::nullopt;
  Movement m;
  m.number = number;
  for (; !rs.isEOF(); rs.MoveNext()) {
    m.operation = rs[QStringLiteral("a1")].text();
    m.date = rs[QStringLiteral("a2")].text();
    m.document = rs[QStringLiteral("a4")].text();
    m.supplier = rs[QStringLiteral("a5")].text();
    m.total = rs[QStringLiteral("a6")].text();
    m.lines.push_back({rs[QStringLiteral("p1")].text(), rs[QStringLiteral("p2")].text(),
                       rs[QStringLiteral("p3")].text(), rs[QStringLiteral("p4")].text(),
                       rs[QStringLiteral("p5")].text(), rs[QStringLiteral("p6")].text()});
  }
  return m;
}

QString save(const Movement& m, bool isNew) {
  Database db = openBoth();
  Transaction t(db);
  QString number = m.number;
  // Looked up inside the transaction that writes the rows. A number that is given but not yet
  // stored is used as it stands, even when isNew is false.
  const bool taken = !number.isEmpty() &&
                     db.scalar(QStringLiteral("SELECT 1 FROM main.movi WHERE cd = ? LIMIT 1"), {number}).isValid();
  if (number.isEmpty() || (isNew && taken))
    number = Keys::next(db, QStringLiteral("main.movi"), QStringLiteral("cd"), 6);
  else if (taken) {
    takeBack(db, number);
    db.Execute(QStringLiteral("DELETE FROM main.movi WHERE cd = ?"), {number});
  }
  // The normalised operation is both stored and applied, so a later takeBack reverses in the same
  // direction.
  const QString operation = operationOf(m.operation);
  std::vector<std::pair<QString, QString>> effect;
  for (const Line& l : m.lines) {
    db.Execute(QStringLiteral("INSERT INTO main.movi (cd, a1, a2, a4, a5, a6, p1, p2, p3, p4, p5, p6) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, operation, m.date, m.document, m.supplier, m.total, l.description, l.code, l.quantity,
                l.cost, l.subtotal, l.label});
    effect.emplace_back(l.code, l.quantity);
  }
  applyLines(db, operation, effect, +1);
  t.commit();
  return number;
}

bool remove(const QString& number) {
  Database db = openBoth();
  Transaction t(db);
  // For an unknown number this does nothing, the delete removes no row and the result is false.
  takeBack(db, number);
  const int gone = db.Execute(QStringLiteral("DELETE FROM main.movi WHERE cd = ?"), {number});
  t.commit();
  return gone > 0;
}

QStringList products() {
  Database db = Database::OpenDatabase(kProducts);
  return db.OpenRecordset(QStringLiteral("SELECT A1 FROM CLIENTE ORDER BY A1")).column(QStringLiteral("A1"));
}

std::optional<Product> product(const QString& description) {
  Database db = Database::OpenDatabase(kProducts);
  // Descriptions can repeat; the lowest rowid decides which product is returned.
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT CD, A7, A9 FROM CLIENTE WHERE A1 = ? ORDER BY rowid LIMIT 1"),
                                  {description});
  if (rs.isEOF()) return std::nullopt;
  return Product{rs[QStringLiteral("CD")].text(), rs[QStringLiteral("A7")].money(), rs[QStringLiteral("A9")].money()};
}

std::optional<Money> stockOf(const QString& code) {
  Database db = Database::OpenDatabase(kProducts);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A9 FROM CLIENTE WHERE CD = ? ORDER BY rowid LIMIT 1"), {code});
  if (rs.isEOF()) return std::nullopt;
  return rs[QStringLiteral("A9")].money();
}

Money lineValue(const QString& quantity, const QString& cost) {
  const auto v = Money::parseOrZero(quantity).times(Money::parseOrZero(cost));
  // times gives no value when the product is too large for an amount, and the line then counts as
  // zero.
  return v ? *v : Money();
}

}  // namespace StockData
