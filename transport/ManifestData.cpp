/*
 * Stores manifests as rows of ROMA and keeps the status of their freight bills in step. Both save
 * and remove work on one connection to the two files and follow one order: note the bills held
 * before, change the rows, then let release look for bills that no row holds. In save, the checks
 * come before the first write, and refusalIn reads the old rows while they still stand. Searches
 * go through listed, which folds rows into lines, and then newestFirst.
 */
#include "ManifestData.h"

#include "shell/data/Feeds.h"
#include "shell/data/Rows.h"

#include "shell/data/ChangeStamp.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"

#include <QSet>

#include <algorithm>

namespace ManifestData {

const QString kFile = QStringLiteral("ROMA.MDB");
const QString kBills = QStringLiteral("conhe.mdb");
const QString kInCourse = QStringLiteral("EM CURSO");
const QString kIssued = QStringLiteral("EMITIDA");

namespace {

const QString kFeed = QStringLiteral("TMP.MDB");
const QString kClosed = QStringLiteral("FECHADO");
const QString kCancelled = QStringLiteral("CANCELADO");
const int kWidth = 5;

// A8..A16 are skipped between the two loops because they belong to the items; 4 + 7 + 17 names
// make 28 header columns.
QStringList makeHeader() {
  QStringList c{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"), QStringLiteral("X4")};
  for (int i = 1; i <= 7; ++i) c << QStringLiteral("A%1").arg(i);
  for (int i = 20; i <= 36; ++i) c << QStringLiteral("A%1").arg(i);
  return c;
}

QStringList makeItems() {
  QStringList c;
  for (int i = 8; i <= 16; ++i) c << QStringLiteral("A%1").arg(i);
  return c;
}

// The manifest file with the bills attached as "ch", for the writes that
// change both.
Database openBoth() {
  Database db = Database::OpenDatabase(kFile);
  db.attach(kBills, QStringLiteral("ch"));
  return db;
}

QString statusOf(const Database& db, const QString& bill) {
  const QVariant v = db.scalar(QStringLiteral("SELECT c1 FROM ch.conhe WHERE C3 = ? LIMIT 1"), {bill});
  return v.isValid() ? v.toString() : QString();
}

// The refusal of a bill for a manifest, read on a connection with both files.
QString refusalIn(const Database& db, const QString& bill, const QString& manifest) {
  // This test has to come first: a bill closed after it was stored here must still pass when the
  // manifest is saved again. It relies on the stored rows, so save asks before deleting them.
  if (db.scalar(QStringLiteral("SELECT 1 FROM ROMA WHERE A8 = ? AND A1 = ? LIMIT 1"), {bill, manifest}).isValid())
    return QString();
  // Statuses are compared exactly, as the freight bill writes them.
  const QString status = statusOf(db, bill);
  if (status == kClosed || status == kCancelled)
    return QStringLiteral("O conhecimento %1 está %2: não pode ser lançado no romaneio.").arg(bill, status);
  const QVariant other = db.scalar(
      QStringLiteral("SELECT A1 FROM ROMA WHERE A8 = ? AND A1 <> ? ORDER BY A1 LIMIT 1"), {bill, manifest});
  if (other.isValid())
    return QStringLiteral("O conhecimento %1 já está no romaneio %2.").arg(bill, other.toString());
  return QString();
}

// A bill no manifest holds any more goes back to the issued bills - unless
// someone closed or cancelled it meanwhile.
void release(const Database& db, const QString& bill) {
  // Call this only after the manifest's rows are deleted; while one is left, the lookup finds it
  // and the status stays.
  if (db.scalar(QStringLiteral("SELECT 1 FROM ROMA WHERE A8 = ? LIMIT 1"), {bill}).isValid()) return;
  db.Execute(QStringLiteral("UPDATE ch.conhe SET c1 = ? WHERE C3 = ? AND c1 = ? COLLATE BINARY"),
             {kIssued, bill, kInCourse});
}

QStringList billsOf(const Database& db, const QString& number) {
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A8 FROM ROMA WHERE A1 = ? ORDER BY rowid"), {number});
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    const QString b = rs[0].text();
    if (!out.contains(b)) out << b;
  }
  rs.Close();
  return out;
}

// Newest first on the date's value; a date that is no date after every
// real one; the higher number first on the same day.
void newestFirst(std::vector<Listed>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const Listed& a, const Listed& b) {
    const QDate da = Dates::parse(a.date), db = Dates::parse(b.date);
    if (da.isValid() != db.isValid()) return da.isValid();
    if (da != db) return da > db;
    // Numbers compare by value, so 100000 ranks above 99999, which text order would reverse. Text
    // that is no number counts as 0; equal values such as "7" and "00007" fall back to the text,
    // which puts "7" first.
    const qint64 na = a.number.toLongLong(), nb = b.number.toLongLong();
    if (na != nb) return na > nb;
    return a.number > b.number;
  });
}

// `where` must be a whole WHERE clause or empty, as it is pasted in before the GROUP BY. Grouping
// on all five fields gives a manifest one line however many bills it carries, provided its rows
// agree on them. Callers do the sorting.
std::vector<Listed> listed(const QString& where, const Params& params) {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT A1, A2, A3, A4, A6 FROM ROMA ") + where + QStringLiteral(" GROUP BY A2, A1, A4, A3, A6"),
      params);
  std::vector<Listed> out;
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("A2")].text(), rs[QStringLiteral("A1")].text(), rs[QStringLiteral("A4")].text(),
                   rs[QStringLiteral("A3")].text(), rs[QStringLiteral("A6")].text()});
  rs.Close();
  db.Close();
  return out;
}

}  // namespace

const QStringList& headerColumns() {
  static const QStringList c = makeHeader();
  return c;
}

const QStringList& itemColumns() {
  static const QStringList c = makeItems();
  return c;
}

// The number is proposed, not reserved: another user may store it first, which save settles with
// its own check.
QString nextNumber() {
  Database db = Database::OpenDatabase(kFile);
  const QString n = Keys::next(db, QStringLiteral("ROMA"), QStringLiteral("A1"), kWidth);
  db.Close();
  return n;
}

bool exists(const QString& number) {
  Database db = Database::OpenDatabase(kFile);
  const bool found = Keys::exists(db, QStringLiteral("ROMA"), QStringLiteral("A1"), number);
  db.Close();
  return found;
}

std::optional<Manifest> load(const QString& number) {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ROMA WHERE A1 = ? ORDER BY rowid"), {number});
  std::optional<Manifest> out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    if (!out) out.emplace();
    // Each row overwrites the header, so where rows differ the last one read wins.
    for (const QString& c : headerColumns()) out->header.set(c, rs[c].text());
    QStringList cells;
    for (const QString& c : itemColumns()) cells << rs[c].text();
    out->items.push_back(cells);
  }
  rs.Close();
  db.Close();
  return out;
}

// The cast puts "9" before "10"; C3 itself then orders numbers of equal value.
QStringList billsToOffer() {
  // Kept between openings of the manifest window while no bill changes.
  return KeptLists::columns(
      kBills,
      QStringLiteral("SELECT C3 FROM conhe WHERE c1 = ? COLLATE BINARY ORDER BY CAST(C3 AS INTEGER) COLLATE BINARY, C3"),
      {QStringLiteral("C3")}, {kIssued})[0];
}

std::optional<BillLine> bill(const QString& number) {
  Database db = Database::OpenDatabase(kBills);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT c1, C3, C37, C6, C19, C22, C21, C35, C33, C44 FROM conhe WHERE C3 = ? LIMIT 1"), {number});
  std::optional<BillLine> out;
  // BillLine is filled by position, so this order must follow the struct: C21, the city, goes
  // before C22, the state, unlike in the query.
  if (!rs.isEOF())
    out = BillLine{rs[QStringLiteral("C3")].text(),  rs[QStringLiteral("c1")].text(),  rs[QStringLiteral("C37")].text(),
                   rs[QStringLiteral("C6")].text(),  rs[QStringLiteral("C19")].text(), rs[QStringLiteral("C21")].text(),
                   rs[QStringLiteral("C22")].text(), rs[QStringLiteral("C35")].text(), rs[QStringLiteral("C33")].text(),
                   rs[QStringLiteral("C44")].text()};
  rs.Close();
  db.Close();
  return out;
}

std::vector<ListedBill> billList() {
  Database db = Database::OpenDatabase(kBills);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT c1, c2, C3, C6, C37, C38, C54 FROM conhe WHERE c1 IS NOT NULL AND c1 <> ? COLLATE BINARY "
                     "ORDER BY c2 IS NULL, c2 DESC, CAST(C3 AS INTEGER) DESC, C3 DESC"),
      {kInCourse});
  std::vector<ListedBill> out;
  // A null column stays without a value, so the list can tell a missing amount from a zero.
  auto amount = [](const Field& f) -> std::optional<Money> {
    if (f.isNull()) return std::nullopt;
    return f.money();
  };
  for (; !rs.isEOF(); rs.MoveNext()) {
    ListedBill b;
    b.status = rs[QStringLiteral("c1")].text();
    b.date = rs[QStringLiteral("c2")].text();
    b.number = rs[QStringLiteral("C3")].text();
    b.sender = rs[QStringLiteral("C6")].text();
    b.invoice = rs[QStringLiteral("C37")].text();
    b.invoiceValue = amount(rs[QStringLiteral("C38")]);
    b.delivery = amount(rs[QStringLiteral("C54")]);
    out.push_back(std::move(b));
  }
  rs.Close();
  db.Close();
  return out;
}

QString refusal(const QString& billNumber, const QString& manifestNumber) {
  Database db = openBoth();
  const QString r = refusalIn(db, billNumber, manifestNumber);
  db.Close();
  return r;
}

Saved save(const Manifest& m, SaveMode mode, const QString& proposed) {
  if (m.items.empty()) throw Refusal(QStringLiteral("Não há item lançado."));
  Saved out;
  out.number = m.header[QStringLiteral("A1")];
  if (out.number.isEmpty()) throw Refusal(QStringLiteral("O campo [NÚMERO], não pode ficar em branco."));

  Database db = openBoth();
  {
    Transaction t(db);
    if (mode == SaveMode::AddNew && Keys::exists(db, QStringLiteral("ROMA"), QStringLiteral("A1"), out.number)) {
      // Another user took the proposed number since it was proposed: the
      // new manifest takes the next free one. A number typed over the
      // proposal is never turned into a replacement of that manifest.
      if (!proposed.isEmpty() && out.number == proposed) {
        // If 00012 was proposed and others have since stored up to 00014, the manifest moves to
        // 00015 and the caller learns of it from `renumbered`.
        out.number = Keys::next(db, QStringLiteral("ROMA"), QStringLiteral("A1"), kWidth);
        out.renumbered = true;
      } else {
        throw Refusal(QStringLiteral("Já existe um romaneio com o número %1.").arg(out.number));
      }
    }
    // Read before the delete, as afterwards nothing would tell which bills have left. Under AddNew
    // the number is free by now, so the list is empty.
    const QStringList before = billsOf(db, out.number);
    QStringList carried;
    // refusalIn sees only stored rows, so a bill entered twice on this manifest has to be caught
    // here.
    for (const QStringList& cells : m.items) {
      const QString b = cells.value(0);
      if (carried.contains(b))
        throw Refusal(QStringLiteral("O conhecimento %1 foi lançado mais de uma vez no romaneio.").arg(b));
      carried << b;
      const QString r = refusalIn(db, b, out.number);
      if (!r.isEmpty()) throw Refusal(r);
    }

    db.Execute(QStringLiteral("DELETE FROM ROMA WHERE A1 = ?"), {out.number});
    // The 37 names and marks must match the values bound below: 28 header columns, then nine
    // cells. A change to itemColumns needs the 9 in that loop changed too.
    QStringList cols = headerColumns();
    cols << itemColumns();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ROMA (%1) VALUES (%2)")
                               .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const QStringList& cells : m.items) {
      Params p;
      for (const QString& c : headerColumns()) {
        // After a renumbering the header still holds the taken number, so A1 comes from
        // out.number.
        const QString v = c == QLatin1String("A1") ? out.number : m.header[c];
        p.push_back(v.isNull() ? QString(QLatin1String("")) : v);
      }
      for (int i = 0; i < 9; ++i) {
        QString v = cells.value(i);
        // Cells 7 and 8 go to A15 and A16; one missing from a short line counts as empty too and
        // becomes "0".
        if ((i == 7 || i == 8) && v.isEmpty()) v = QStringLiteral("0");
        p.push_back(v.isNull() ? QString(QLatin1String("")) : v);
      }
      db.Execute(insert, p);
    }
    // The null test is needed because NULL NOT IN (...) is not true in SQL, which would leave a
    // bill without a status unmarked.
    for (const QString& b : carried)
      db.Execute(QStringLiteral("UPDATE ch.conhe SET c1 = ? WHERE C3 = ? AND "
                                "(c1 IS NULL OR (c1 COLLATE BINARY) NOT IN (?, ?))"),
                 {kInCourse, b, kClosed, kCancelled});
    // Runs once the new rows are in, so release judges the final register. With bills 1, 2, 3
    // before and 2, 3, 4 carried, only 1 goes to it.
    for (const QString& b : before)
      if (!carried.contains(b)) release(db, b);
    t.commit();
  }
  db.Close();
  return out;
}

// The bills are noted before the delete, which removes the only record of them here. A number with
// no rows changes nothing.
void remove(const QString& number) {
  Database db = openBoth();
  {
    Transaction t(db);
    const QStringList before = billsOf(db, number);
    db.Execute(QStringLiteral("DELETE FROM ROMA WHERE A1 = ?"), {number});
    for (const QString& b : before) release(db, b);
    t.commit();
  }
  db.Close();
}

// A manifest with several items of that invoice still comes out once, because listed does not
// group on item columns.
std::vector<Listed> byInvoice(const QString& invoice) {
  // The invoice's index finds the rows; the binary comparison keeps the
  // exact number.
  std::vector<Listed> out = listed(QStringLiteral("WHERE A9 = ?1 AND A9 = ?1 COLLATE BINARY"), {invoice});
  newestFirst(out);
  return out;
}

// The dates are parsed from text, so the whole register is read and the range tested here. An
// invalid or reversed period gives an empty list without opening the file; equal ends give that
// single day.
std::vector<Listed> ofPeriod(const QDate& from, const QDate& to) {
  std::vector<Listed> out;
  if (!from.isValid() || !to.isValid() || from > to) return out;
  for (Listed& l : listed(QString(), {})) {
    const QDate d = Dates::parse(l.date);
    if (d.isValid() && d >= from && d <= to) out.push_back(std::move(l));
  }
  newestFirst(out);
  return out;
}

// The period is repeated in KK1 and KK2 of each row, so with no lines the feed ends up empty and
// holds no period either.
void fillListFeed(const std::vector<Listed>& lines, const QString& from, const QString& to) {
  Database db = Feeds::open(kFeed);
  {
    Transaction t(db);
    db.Execute(QStringLiteral("DELETE FROM TMP"));
    for (const Listed& l : lines)
      db.Execute(QStringLiteral("INSERT INTO TMP (KK1, KK2, A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {from, to, l.date, l.number, l.destination, l.origin, l.driver});
    t.commit();
  }
  db.Close();
}

}  // namespace ManifestData
