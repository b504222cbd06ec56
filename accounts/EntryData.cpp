#include "EntryData.h"

#include "LedgerData.h"
#include "cashbook/CashData.h"
#include "customers/CustomerData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/ChangeStamp.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"
#include "shell/data/StoredAmount.h"

namespace EntryData {

namespace {
const QString kLedgerColumns[] = {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"),
                                  QStringLiteral("D4"), QStringLiteral("D5"), QStringLiteral("D6"),
                                  QStringLiteral("D7"), QStringLiteral("D8"), QStringLiteral("D9"),
                                  QStringLiteral("D10")};

// The window's texts of the current ledger row.
Row shown(RecordSet& rs) {
  Row r;
  r.set(QStringLiteral("CODIGO"), rs[QStringLiteral("CODIGO")].text());
  for (const QString& c : kLedgerColumns) r.set(c, rs[c].text());
  r.set(QStringLiteral("D5"),
        rs[QStringLiteral("D5")].isNull() ? QString() : rs[QStringLiteral("D5")].money(2).format());
  return r;
}

QStringList items(const QString& file) {
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT R1, R3 FROM REC ORDER BY R1, rowid"));
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext())
    out << QStringLiteral(">") + rs[QStringLiteral("R1")].text() + QStringLiteral("-") + rs[QStringLiteral("R3")].text();
  return out;
}
}  // namespace

QString fileOf(Ledger l) { return l == Ledger::Payables ? LedgerData::kPayables : LedgerData::kReceivables; }

QString operationOf(Ledger l) {
  return l == Ledger::Payables ? QStringLiteral("Pagar") : QStringLiteral("Receber");
}

QStringList planItems(Ledger l) {
  return items(l == Ledger::Payables ? QStringLiteral("DES.Mdb") : QStringLiteral("rec.Mdb"));
}

// Kept while the file is unchanged, as the customers are.
QStringList suppliers() {
  return KeptLists::columns(kSuppliers, QStringLiteral("SELECT a2 FROM CLI ORDER BY a2"), {QStringLiteral("a2")})
      .front();
}

// The customer register's one kept list, read anew only when it changed.
QStringList customers() { return CustomerData::nameLists().names; }
std::shared_ptr<const ListSource> customerSource() { return CustomerData::nameSource(); }

QStringList customersThenSuppliers() {
  QStringList out;
  if (AppFolder::exists(QStringLiteral("CADA.Mdb"))) out << customers();
  if (AppFolder::exists(kSuppliers)) out << suppliers();
  return out;
}

QStringList customersNamed(const QString& part) {
  const QString wanted = part.trimmed();
  Database db = Database::OpenDatabase(QStringLiteral("CADA.Mdb"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1 FROM CADA WHERE A1 IS NOT NULL ORDER BY A1"));
  QStringList out;
  for (const QString& name : rs.column(QStringLiteral("A1")))
    if (name.contains(wanted, Qt::CaseInsensitive)) out << name;
  return out;
}

std::optional<NamedCustomer> customerByName(const QString& name) {
  Database db = Database::OpenDatabase(QStringLiteral("CADA.Mdb"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1, A4 FROM CADA WHERE A1 = ? ORDER BY rowid LIMIT 1"), {name});
  if (rs.isEOF()) return std::nullopt;
  return NamedCustomer{rs[QStringLiteral("A1")].text(), rs[QStringLiteral("A4")].text()};
}

QString itemName(const QString& item) { return item.mid(4, 100); }

bool Limit::exceededBy(Money value) const {
  if (!limit || limit->isZero()) return false;
  const auto total = open.value_or(Money()).plus(value);
  // A total past what an amount holds is past every limit.
  return !total || *total > *limit;
}

Limit limitOf(const QString& item) {
  Limit out;
  {
    Database db = Database::OpenDatabase(QStringLiteral("DES.Mdb"));
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT R4 FROM REC WHERE R3 = ? ORDER BY rowid LIMIT 1"),
                                    {itemName(item)});
    if (!rs.isEOF()) out.limit = rs[QStringLiteral("R4")].money(2);
  }
  Database db = Database::OpenDatabase(LedgerData::kPayables);
  // The first comparison finds the rows through the item index; the second
  // keeps only the exact text, letter case counting.
  // Each account as the lists show it, to the cent, by the one rule of an
  // amount's stored forms.
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT count(*) AS n, %1 FROM (SELECT %2 AS v FROM CADA WHERE D8 = ? AND D8 = ? COLLATE BINARY "
                     "AND BX = 'A' COLLATE BINARY)")
          .arg(StoredAmount::sum(QStringLiteral("v")), StoredAmount::of(QStringLiteral("D5"), 2)),
      {item, item});
  if (rs[QStringLiteral("n")].toInt() > 0) out.open = StoredAmount::total(rs, 1);
  return out;
}

std::optional<Row> load(Ledger l, const QString& key) {
  Database db = Database::OpenDatabase(fileOf(l));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ? LIMIT 1"), {key});
  if (rs.isEOF()) return std::nullopt;
  return shown(rs);
}

bool exists(Ledger l, const QString& key) {
  Database db = Database::OpenDatabase(fileOf(l));
  return Keys::exists(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), key);
}

QString padNumber(const QString& typed) {
  if (const auto n = Keys::numberOf(typed)) return Keys::format(*n, 6);
  return typed;
}

Relaunch relaunch(Ledger l) {
  Database db = Database::OpenDatabase(fileOf(l));
  Relaunch out;
  // The last account in key order is the one of the highest number: one
  // read down the key index.
  RecordSet rs = Keys::step(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), Keys::Step::Last);
  const std::optional<qint64> top = rs.isEOF() ? std::nullopt : Keys::numberOf(rs[QStringLiteral("CODIGO")].text());
  if (!top) {
    out.next = Keys::format(1, 6);
    return out;
  }
  Row r = shown(rs);
  const QDate due = rs[QStringLiteral("D3")].date();
  r.set(QStringLiteral("D3"), due.isValid() ? Dates::toText(due.addDays(30)) : QString());
  r.set(QStringLiteral("GRUPO"), rs[QStringLiteral("GRUPO")].text());
  r.remove(QStringLiteral("CODIGO"));
  out.last = r;
  out.next = Keys::after(*top, 6);
  return out;
}

Included include(Ledger l, const Account& given, const QDate& today) {
  // An account is stored, and posted, to the cent.
  Account a = given;
  a.value = a.value.roundedToCents();
  const bool cash = l == Ledger::Receivables && a.settled;
  Database db = Database::OpenDatabase(fileOf(l));
  if (cash) db.attach(CashData::kFile, QStringLiteral("cx"));
  Included out;
  Transaction t(db);
  // The write lock is held from here, so the number stays free to the end;
  // a number some other writer left taken is passed for the next one.
  QString key = LedgerData::nextKey(db);
  while (Keys::exists(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), key))
    key = Keys::after(key.toLongLong(), 6);
  const QString operation = operationOf(l);
  const QString state = a.settled ? QStringLiteral("F") : QStringLiteral("A");
  db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, GRUPO, BX, PG, VP) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, operation, a.emission, a.due, a.document, a.value, a.history, a.type, a.plan, a.counterpart,
              a.phone, a.name, a.group, state, a.settled ? Param(a.due) : Param(),
              a.settled ? Param(a.value) : Param()});
  out.key = key;
  if (cash) {
    CashData::Entry e;
    e.date = today;
    e.operation = CashData::kCredit;
    e.document = a.document ? QString::number(*a.document) : QString();
    e.type = a.type;
    e.value = a.value;
    e.history = a.history;
    e.plan = a.plan;
    out.cashKey = CashData::add(db, e, QStringLiteral("cx"));
  }
  t.commit();
  return out;
}

}  // namespace EntryData
