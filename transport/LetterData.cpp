/*
 * Reads and writes freight letters in the CARTA table of CARTA.Mdb, keyed by CODIGO, and works out
 * the code, header lines and balance that go with a letter. A typed code goes through formatCode
 * first, then load or save uses the result as the key. Lookups return an empty optional when no
 * row is found, while save reports a code already in use by throwing. No letter is remembered
 * between calls: the caller passes the code, or the whole row, each time.
 */
#include "LetterData.h"

#include "shell/data/Rows.h"

#include "shell/data/Company.h"
#include "shell/data/Database.h"
#include "shell/data/Keys.h"
#include "shell/data/Money.h"

namespace LetterData {

namespace {

const QString kFile = QStringLiteral("CARTA.Mdb");
const QString kTable = QStringLiteral("CARTA");
const QString kKey = QStringLiteral("CODIGO");

// The list drives what save writes: CODIGO, A1 to A28, F2, X1 to X4, 34 names in all. A column
// missing here would not be stored.
QStringList makeColumns() {
  QStringList c{kKey};
  for (int i = 1; i <= 28; ++i) c << QStringLiteral("A%1").arg(i);
  c << QStringLiteral("F2");
  for (int i = 1; i <= 4; ++i) c << QStringLiteral("X%1").arg(i);
  return c;
}


std::optional<Row> firstRow(const QString& sql, const Params& params = {}) {
  return Rows::first(kFile, sql, params);
}

QString joined(const QString& a, const QString& b) { return a + QStringLiteral("  ") + b; }

}  // namespace

const QStringList& columns() {
  static const QStringList cols = makeColumns();
  return cols;
}

int count() {
  Database db = Database::OpenDatabase(kFile);
  const int n = db.scalar(QStringLiteral("SELECT count(*) FROM CARTA")).toInt();
  db.Close();
  return n;
}

// The code is only proposed, not reserved: another save may take it first, which AddNew then
// reports as a duplicate.
QString nextCode() {
  Database db = Database::OpenDatabase(kFile);
  const QString code = Keys::next(db, kTable, kKey, 6);
  db.Close();
  return code;
}

// Pads a code made only of digits to six places, so "42" becomes "000042". Empty codes, codes with
// any other character and codes of six or more characters come back unchanged.
QString formatCode(const QString& typed) {
  if (typed.isEmpty()) return typed;
  for (QChar c : typed)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return typed;
  if (typed.size() >= 6) return typed;
  return typed.rightJustified(6, QLatin1Char('0'));
}

std::optional<Row> load(const QString& code) {
  if (code.isEmpty()) return std::nullopt;
  return firstRow(QStringLiteral("SELECT * FROM CARTA WHERE CODIGO = ? LIMIT 1"), {code});
}

std::optional<Row> first() { return Rows::step(kFile, kTable, kKey, Keys::Step::First); }
std::optional<Row> last() { return Rows::step(kFile, kTable, kKey, Keys::Step::Last); }
std::optional<Row> previous(const QString& code) { return Rows::step(kFile, kTable, kKey, Keys::Step::Previous, code); }
std::optional<Row> next(const QString& code) { return Rows::step(kFile, kTable, kKey, Keys::Step::Next, code); }

void save(const Row& letter, SaveMode mode) {
  const QString code = letter[kKey];
  Database db = Database::OpenDatabase(kFile);
  Transaction tx(db);
  // The lookup runs inside the transaction, and its result decides between editing and adding.
  // Replace therefore still adds the letter if its row has gone.
  RecordSet rs = db.OpenTable(kTable, QStringLiteral("CODIGO = ?"), {code});
  if (!rs.isEOF()) {
    if (mode == SaveMode::AddNew)
      throw DbError(DbError::Duplicate, QStringLiteral("carta frete %1 já existe").arg(code));
    rs.Edit();
  } else {
    rs.AddNew();
  }
  // Every column as text: an empty field is an empty text, never Null; the
  // freight, the advance and the balance to the cent, rounded once from
  // what was typed.
  for (const QString& col : columns()) {
    QString value = letter[col];
    if (value.isNull()) value = QLatin1String("");
    if (col == QLatin1String("A24") || col == QLatin1String("A25") || col == QLatin1String("A26"))
      value = Money::roundedText(value, 2);
    rs[col] = Param(value);
  }
  rs.Update();
  rs.Close();
  tx.commit();
  db.Close();
}

bool remove(const QString& code) {
  Database db = Database::OpenDatabase(kFile);
  // The first letter of that code only, as every command acts on the first found.
  const int n = db.Execute(
      QStringLiteral("DELETE FROM CARTA WHERE rowid = (SELECT rowid FROM CARTA WHERE CODIGO = ? LIMIT 1)"), {code});
  db.Close();
  return n > 0;
}

// Always four entries, in the order of X1 to X4, even without company details.
QStringList companyHeader() {
  const auto c = Company::details();
  if (!c) return {QString(), QString(), QString(), QString()};
  return {c->name, joined(c->phone, c->fax), joined(c->street, c->district), joined(c->city, c->state)};
}

// Freight 1000 less advance 300 gives 700. An amount that cannot be read, or a failed subtraction,
// gives no value, so the caller can keep the old balance.
std::optional<QString> balance(const QString& freight, const QString& advance) {
  const auto f = Money::typed(freight), a = Money::typed(advance);
  if (!f || !a) return std::nullopt;
  const auto b = f->minus(*a);
  if (!b) return std::nullopt;
  return b->plain();
}

}  // namespace LetterData
