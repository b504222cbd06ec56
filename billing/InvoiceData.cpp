/*
 * Reads and writes the invoice rows of table ser, opening the database anew in each call that
 * needs it. Reads end in rowOf, which copies the columns named by columns() into a Row as text;
 * writes go through write, which builds its SQL from the same list, so a column is added in one
 * place. The four navigation calls share stepped, and save chooses between rewriting and adding
 * inside one transaction.
 */
#include "InvoiceData.h"

#include "shell/data/Clock.h"
#include "shell/data/Database.h"
#include "shell/data/Keys.h"
#include "shell/data/Money.h"

namespace InvoiceData {

namespace {
const QString kFile = QStringLiteral("ser.Mdb");

Row rowOf(RecordSet& rs) {
  Row r;
  for (const QString& c : columns()) r.set(c, rs[c].text());
  return r;
}

std::optional<Row> one(const QString& sql, const Params& p = {}) {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(sql, p);
  if (rs.isEOF()) return std::nullopt;
  return rowOf(rs);
}

bool exists(const Database& db, const QString& number) {
  return !db.scalar(QStringLiteral("SELECT 1 FROM ser WHERE CD = ?"), {number}).isNull();
}

// A step in key order (Keys): numbers by their number. Previous and Next go
// only from a stored number.
std::optional<Row> stepped(Keys::Step step, const QString& number = {}) {
  Database db = Database::OpenDatabase(kFile);
  // A row deleted since it was shown leaves nowhere to step from, so the caller gets the same
  // empty answer as at either end of the table.
  if ((step == Keys::Step::Previous || step == Keys::Step::Next) && !exists(db, number)) return std::nullopt;
  RecordSet rs = Keys::step(db, QStringLiteral("ser"), QStringLiteral("CD"), step, number);
  if (rs.isEOF()) return std::nullopt;
  return rowOf(rs);
}

// The values of the lines and the two sums, stored to the cent (rounded
// once from what was typed).
bool isAmount(const QString& column) {
  static const QStringList amounts = {"n17", "n18", "n19", "n20", "n21", "n22", "n23", "n24", "n25", "n30"};
  return amounts.contains(column);
}

// The placeholders are positional: values follow the order of columns(), then today's date, then,
// for an update only, the CD of the WHERE clause. A change to one statement has to keep step with
// the order in which p is filled.
void write(const Database& db, const Row& r, bool update) {
  Params p;
  for (const QString& c : columns()) p.emplace_back(isAmount(c) ? Money::roundedText(r[c], 2) : r[c]);
  p.emplace_back(Clock::today());
  if (update) {
    QStringList sets;
    for (const QString& c : columns()) sets << c + QStringLiteral(" = ?");
    p.emplace_back(r["CD"]);
    db.Execute(QStringLiteral("UPDATE ser SET %1, data = ? WHERE CD = ?").arg(sets.join(", ")), p);
  } else {
    // The 32 columns give 32 times "?, ", and the closing "?" takes the date: 33 places for 33
    // values.
    db.Execute(QStringLiteral("INSERT INTO ser (%1, data) VALUES (%2?)")
                   .arg(columns().join(", "), QStringLiteral("?, ").repeated(columns().size())),
               p);
  }
}
}  // namespace

const QStringList& columns() {
  static const QStringList cols = [] {
    QStringList c{QStringLiteral("CD")};
    for (int i = 1; i <= 30; ++i) c << QStringLiteral("n%1").arg(i);
    c << QStringLiteral("c31");
    return c;
  }();
  return cols;
}

QString nextNumber() {
  Database db = Database::OpenDatabase(kFile);
  return Keys::next(db, QStringLiteral("ser"), QStringLiteral("CD"), 4);
}

int count() {
  Database db = Database::OpenDatabase(kFile);
  return db.scalar(QStringLiteral("SELECT count(*) FROM ser")).toInt();
}

QString padded(const QString& number) {
  bool digits = !number.isEmpty();
  for (QChar c : number) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digits) return number;
  // Leading zeros go first, so "00012" becomes "12" and then "0012", while "12345" keeps its five
  // digits. One digit is left standing, so "000" ends as "0000".
  QString n = number;
  while (n.size() > 1 && n.startsWith(QLatin1Char('0'))) n.remove(0, 1);
  return n.size() >= 4 ? n : QString(4 - n.size(), QLatin1Char('0')) + n;
}

std::optional<Row> load(const QString& number) {
  return one(QStringLiteral("SELECT * FROM ser WHERE CD = ? ORDER BY rowid LIMIT 1"), {number});
}

std::optional<Row> first() { return stepped(Keys::Step::First); }
std::optional<Row> last() { return stepped(Keys::Step::Last); }

std::optional<Row> previous(const QString& number) { return stepped(Keys::Step::Previous, number); }
std::optional<Row> next(const QString& number) { return stepped(Keys::Step::Next, number); }

QString save(const Row& invoice, const QString& stored) {
  Row r = invoice;
  Database db = Database::OpenDatabase(kFile);
  Transaction t(db);
  const QString number = r["CD"];
  // With `stored` "0012", a CD of "0012" rewrites that row; a CD changed to "0015" adds a second
  // invoice and leaves 0012 untouched.
  if (!number.isEmpty() && number == stored) {
    write(db, r, exists(db, number));
  } else {
    if (number.isEmpty() || exists(db, number)) r.set("CD", Keys::next(db, QStringLiteral("ser"), QStringLiteral("CD"), 4));
    write(db, r, false);
  }
  t.commit();
  // This can differ from the CD passed in, so the caller has to take it over as the number on
  // screen.
  return r["CD"];
}

bool remove(const QString& number) {
  Database db = Database::OpenDatabase(kFile);
  return db.Execute(QStringLiteral("DELETE FROM ser WHERE CD = ?"), {number}) > 0;
}

}  // namespace InvoiceData
