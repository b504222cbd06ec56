#include "SupplierData.h"

#include "shell/data/Keys.h"

namespace SupplierData {

namespace {

Database open() { return Database::OpenDatabase(kSuppliers); }

// A supplier's code compared exactly (case counts): the engine's equality
// finds the rows by the code's index, the second, binary one keeps the
// exact code.
const QString kCode = QStringLiteral("a1 = ?1 AND a1 = ?1 COLLATE BINARY");
// A supplier's contacts, by the index on their supplier's code.
const QString kDeleteContacts = QStringLiteral("DELETE FROM ct.CLI WHERE CD = ?1 AND CD = ?1 COLLATE BINARY");

Row fromRow(RecordSet& rs) {
  Row r;
  for (const QString& col : columns()) r.set(col, rs[col].text());
  return r;
}

Contacts contactsOn(const Database& db, const QString& table, const QString& code) {
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1, A2, A3 FROM %1 WHERE CD = ? ORDER BY rowid").arg(table),
                                  {code});
  Contacts out;
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("A1")].text(), rs[QStringLiteral("A2")].text(), rs[QStringLiteral("A3")].text()});
  return out;
}

// The supplier the record set stands on, with its contacts read on the
// same connection: a load that fails on either file shows nothing of the
// supplier.
std::optional<Supplier> current(const Database& db, RecordSet& rs) {
  if (rs.isEOF()) return std::nullopt;
  Supplier s{fromRow(rs), {}};
  s.contacts = contactsOn(db, QStringLiteral("ct.CLI"), s.row[QStringLiteral("a1")]);
  return s;
}

std::optional<Supplier> one(const QString& where, const Params& params) {
  Database db = open();
  db.attach(kContacts, QStringLiteral("ct"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM main.CLI ") + where, params);
  return current(db, rs);
}

// A step in key order (Keys), a supplier and its contacts read together.
// From a code (Previous, Next) only one stored exactly has neighbours: from
// any other, previous finds none and next the first supplier.
std::optional<Supplier> stepped(Keys::Step step, const QString& code = {}) {
  const bool fromCode = step == Keys::Step::Previous || step == Keys::Step::Next;
  if (fromCode && code.isEmpty()) return std::nullopt;
  Database db = open();
  if (fromCode && !db.scalar(QStringLiteral("SELECT 1 FROM CLI WHERE ") + kCode, {code}).isValid()) {
    if (step == Keys::Step::Previous) return std::nullopt;
    step = Keys::Step::First;
  }
  db.attach(kContacts, QStringLiteral("ct"));
  RecordSet rs = Keys::step(db, QStringLiteral("main.CLI"), QStringLiteral("a1"), step, code);
  return current(db, rs);
}

}  // namespace

const QStringList& columns() {
  static const QStringList cols = {
      QStringLiteral("a1"),  QStringLiteral("a2"),  QStringLiteral("a3"),  QStringLiteral("a4"),
      QStringLiteral("a5"),  QStringLiteral("a6"),  QStringLiteral("a7"),  QStringLiteral("a8"),
      QStringLiteral("a9"),  QStringLiteral("a10"), QStringLiteral("a11"), QStringLiteral("a14"),
      QStringLiteral("a15"), QStringLiteral("a16"), QStringLiteral("a17"), QStringLiteral("a18"),
      QStringLiteral("a19"), QStringLiteral("a20"), QStringLiteral("a21"), QStringLiteral("a24"),
      QStringLiteral("a34")};
  return cols;
}

std::optional<Supplier> load(const QString& code) { return one(QStringLiteral("WHERE ") + kCode, {code}); }

Contacts contacts(const QString& code) {
  Database db = Database::OpenDatabase(kContacts);
  return contactsOn(db, QStringLiteral("CLI"), code);
}

std::optional<Supplier> findByName(const QString& name) {
  return one(QStringLiteral("WHERE a2 = ? ORDER BY rowid LIMIT 1"), {name});
}

std::optional<Supplier> first() { return stepped(Keys::Step::First); }
std::optional<Supplier> last() { return stepped(Keys::Step::Last); }

std::optional<Supplier> previous(const QString& code) { return stepped(Keys::Step::Previous, code); }
std::optional<Supplier> next(const QString& code) { return stepped(Keys::Step::Next, code); }

QStringList names() {
  return open().OpenRecordset(QStringLiteral("SELECT a2 FROM CLI ORDER BY a2")).column(QStringLiteral("a2"));
}

int count() { return open().scalar(QStringLiteral("SELECT count(*) FROM CLI")).toInt(); }

QString nextCode(const Database& db) { return Keys::next(db, QStringLiteral("main.CLI"), QStringLiteral("a1"), 6); }

QString save(const Row& supplier, const Contacts& contacts) {
  Database db = open();
  db.attach(kContacts, QStringLiteral("ct"));
  Transaction t(db);
  QString code = supplier[QStringLiteral("a1")];
  // The write lock is held from here: the code cannot be taken before the
  // row is in.
  const bool isNew = code.isEmpty();
  if (isNew) code = nextCode(db);
  Params values;
  QStringList sets, marks, cols;
  for (const QString& col : columns()) {
    if (col == QLatin1String("a1")) continue;
    cols << col;
    sets << col + QStringLiteral(" = ?");
    marks << QStringLiteral("?");
    values.emplace_back(supplier[col]);  // an empty field writes "", never Null
  }
  int changed = 0;
  if (!isNew) {
    Params withKey = values;
    withKey.emplace_back(code);
    withKey.emplace_back(code);
    changed = db.Execute(
        QStringLiteral("UPDATE main.CLI SET %1 WHERE a1 = ? AND a1 = ? COLLATE BINARY").arg(sets.join(',')), withKey);
  }
  if (changed == 0) {
    values.insert(values.begin(), Param(code));
    db.Execute(QStringLiteral("INSERT INTO main.CLI (a1, %1) VALUES (?, %2)").arg(cols.join(','), marks.join(',')),
               values);
  }
  db.Execute(kDeleteContacts, {code});
  for (const Contact& c : contacts)
    db.Execute(QStringLiteral("INSERT INTO ct.CLI (CD, A1, A2, A3) VALUES (?, ?, ?, ?)"),
               {code, c.name, c.email, c.birthday});
  t.commit();
  return code;
}

bool remove(const QString& code) {
  Database db = open();
  db.attach(kContacts, QStringLiteral("ct"));
  Transaction t(db);
  const int gone = db.Execute(QStringLiteral("DELETE FROM main.CLI WHERE ") + kCode, {code});
  db.Execute(kDeleteContacts, {code});
  t.commit();
  return gone > 0;
}

}  // namespace SupplierData
