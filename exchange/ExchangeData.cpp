#include "ExchangeData.h"

#include "accounts/LedgerData.h"
#include "customers/CustomerData.h"
#include "freight/FreightData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/FileCopy.h"
#include "shell/data/Keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ExchangeData {

namespace {

QStringList numbered(const QString& prefix, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << prefix + QString::number(i);
  return out;
}

const QStringList& customerColumns() {
  static const QStringList c = QStringList{QStringLiteral("CODIGO")} + numbered(QStringLiteral("A"), 1, 32) +
                               QStringList{QStringLiteral("NOME"), QStringLiteral("A35"), QStringLiteral("A38"),
                                           QStringLiteral("A36")};
  return c;
}

const QStringList& billColumns() {
  static const QStringList c = QStringList{QStringLiteral("c1"), QStringLiteral("c2")} +
                               numbered(QStringLiteral("C"), 3, 57) +
                               QStringList{QStringLiteral("C60"), QStringLiteral("C61"), QStringLiteral("C62")} +
                               numbered(QStringLiteral("text"), 1, 8) +
                               QStringList{QStringLiteral("A"), QStringLiteral("B")};
  return c;
}

const QStringList& receivableColumns() {
  static const QStringList c = QStringList{QStringLiteral("CODIGO")} + numbered(QStringLiteral("D"), 1, 10) +
                               QStringList{QStringLiteral("NOME"), QStringLiteral("GRUPO"), QStringLiteral("BX"),
                                           QStringLiteral("PG"), QStringLiteral("VP")};
  return c;
}

// The bills' identities, kept beside the bills in conhe.mdb and carried
// beside them in conhenet.MDB: a bill's number there, and its identity.
const QString kBillIds = QStringLiteral("CONHEID");
const QStringList& billIdColumns() {
  static const QStringList c{QStringLiteral("C3"), QStringLiteral("ID")};
  return c;
}

// Whether the file attached as `schema` holds the table (a file laid out
// before the table lacks it until an install adds it).
bool hasTable(const Database& db, const QString& schema, const QString& table) {
  const QString sql = QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  return db.scalar(sql.arg(schema), {table}).isValid();
}

// A value of a received row that its register column cannot take: the
// whole file is refused, so no row is stored with a column silently lost.
struct BadValue : std::runtime_error {
  explicit BadValue(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
  QString message;
};

QString badValue(const QString& column, const QString& text, const QString& what) {
  return QStringLiteral("o campo %1 contém \"%2\", que não é %3.").arg(column, text, what);
}

// The received text as the register column of that kind stores it, parsed
// here: dates as dd/mm/yyyy, amounts with a decimal comma, document
// numbers as digits. An empty text is no value.
Param storedValue(ColumnKind kind, const QString& column, const QString& text, bool null) {
  const QString t = text.trimmed();
  switch (kind) {
    case ColumnKind::Date: {
      if (t.isEmpty()) return Param();
      const QDate d = Dates::parse(t);
      if (!d.isValid()) throw BadValue(badValue(column, text, QStringLiteral("uma data válida")));
      return Param(d);
    }
    case ColumnKind::Money: {
      if (t.isEmpty()) return Param();
      const auto m = Money::parse(t);
      if (!m) throw BadValue(badValue(column, text, QStringLiteral("um valor válido")));
      return Param(*m);
    }
    case ColumnKind::Integer: {
      bool ok = false;
      const auto n = LedgerData::documentNumber(t, &ok);
      if (!ok) throw BadValue(badValue(column, text, QStringLiteral("um número")));
      return Param(n);
    }
    default:
      if (null) return Param();
      return Param(text);
  }
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString insertSql(const QString& table, const QStringList& cols) {
  QStringList q, places;
  for (const QString& c : cols) {
    q << quoted(c);
    places << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, q.join(QStringLiteral(", ")),
                                                              places.join(QStringLiteral(", ")));
}

QString selectList(const QStringList& cols, const QString& prefix = QString()) {
  QStringList q;
  for (const QString& c : cols) q << prefix + quoted(c);
  return q.join(QStringLiteral(", "));
}

// True when `path` lies inside `folder` once both are resolved.
bool inside(const QString& path, const QString& folder) {
  const QString f = QFileInfo(folder).canonicalFilePath();
  const QString p = QFileInfo(path).canonicalFilePath();
  return !f.isEmpty() && !p.isEmpty() && p.startsWith(f + QLatin1Char('/'));
}

// A folder of the program folder itself (made when missing), not a link
// that would lead what is written there elsewhere: why it is not, or an
// empty text.
QString ownFolder(const QString& folder) {
  const QFileInfo before(folder);
  if (!before.exists() && !before.isSymLink() && !AppFolder::makeFolder(folder))
    return QStringLiteral("a pasta do programa não aceita arquivos novos");
  const QFileInfo fi(folder);
  if (!fi.isDir() || fi.isSymLink() || !inside(folder, AppFolder::path()))
    return QStringLiteral("a pasta %1 não está dentro da pasta do programa").arg(fi.fileName());
  return QString();
}

const QString kMadeFormat = QStringLiteral("yyyyMMdd-hhmmss");

// A mail client reads a send's copies after it was handed the mail, and an
// operator may look at what a receive staged after its merge; neither takes
// a day. Folders of other runs made since are left alone, as is anything
// else found there, and so is a folder holding one of the files in `keep`
// (a receive tried again with the file an earlier one staged).
void removeOldRuns(const QString& parent, const QStringList& keep = {}) {
  static const QRegularExpression made(QStringLiteral("^(\\d{8}-\\d{6})-[A-Za-z0-9]{6}$"));
  const QDateTime before = Clock::now().addDays(-1);
  for (const QFileInfo& fi : QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    const QRegularExpressionMatch m = made.match(fi.fileName());
    if (!m.hasMatch()) continue;
    const QDateTime at = QDateTime::fromString(m.captured(1), kMadeFormat);
    if (!at.isValid() || at >= before) continue;
    if (std::any_of(keep.begin(), keep.end(), [&](const QString& k) { return inside(k, fi.filePath()); })) continue;
    QDir(fi.filePath()).removeRecursively();
  }
}

// Sends and receives each work in a folder of their own under one folder of
// the program folder, named by when it was made and six characters no other
// run takes.
QString newRunFolder(const QString& parent) {
  return AppFolder::newFolder(QDir(parent).filePath(Clock::now().toString(kMadeFormat) + QStringLiteral("-XXXXXX")));
}

}  // namespace

QString fileName(Kind k) {
  switch (k) {
    case Kind::Customers: return QStringLiteral("cadanet.MDB");
    case Kind::Bills: return QStringLiteral("conhenet.MDB");
    case Kind::Receivables: return QStringLiteral("recebenet.MDB");
  }
  return QString();
}

QString tableName(Kind k) { return k == Kind::Bills ? QStringLiteral("conhe") : QStringLiteral("cada"); }

QString registerFile(Kind k) {
  switch (k) {
    case Kind::Customers: return QStringLiteral("CADA.Mdb");
    case Kind::Bills: return QStringLiteral("conhe.mdb");
    case Kind::Receivables: return LedgerData::kReceivables;
  }
  return QString();
}

const QStringList& columns(Kind k) {
  switch (k) {
    case Kind::Customers: return customerColumns();
    case Kind::Bills: return billColumns();
    case Kind::Receivables: break;
  }
  return receivableColumns();
}

std::optional<Kind> kindOfFile(const QString& name) {
  for (Kind k : {Kind::Customers, Kind::Bills, Kind::Receivables})
    if (name.compare(fileName(k), Qt::CaseInsensitive) == 0) return k;
  return std::nullopt;
}

// ------------------------------------------------------------ addresses

Row addresses() {
  Database db = Database::OpenDatabase(kAddressFile);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM IL ORDER BY A1"));
  Row r;
  if (rs.isEOF()) return r;
  for (const QString& c : numbered(QStringLiteral("A"), 1, 9)) r.set(c, rs[c].text());
  return r;
}

void saveAddresses(const Row& r) {
  const QStringList cols = numbered(QStringLiteral("A"), 1, 9);
  Params values;
  // An empty box stores an empty text, never Null.
  for (const QString& c : cols) values.emplace_back(r[c].isNull() ? QStringLiteral("") : r[c]);
  Database db = Database::OpenDatabase(kAddressFile);
  Transaction t(db);
  const QVariant first = db.scalar(QStringLiteral("SELECT rowid FROM IL ORDER BY A1 LIMIT 1"));
  if (first.isValid()) {
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    values.emplace_back(first.toLongLong());
    db.Execute(QStringLiteral("UPDATE IL SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), values);
  } else {
    db.Execute(insertSql(QStringLiteral("IL"), cols), values);
  }
  t.commit();
}

// ------------------------------------------------------------ rebuild

void rebuild(Kind k) {
  Database x = Database::OpenDatabase(fileName(k));
  // Within a transaction the engine keeps a read lock on every attached
  // file from the transaction's begin to its end, and that lock holds off
  // other operators' commits into the register: so the register is read
  // whole in one statement outside any transaction, and detached before
  // the exchange file is written.
  x.attach(registerFile(k), QStringLiteral("src"), Database::Access::ReadOnly);
  const QStringList& cols = columns(k);
  const QString table = tableName(k);
  if (k == Kind::Bills) {
    // As stored: the register's own values, types and Nulls, copied by the
    // engine into the connection's scratch (column kinds carried, so no
    // value changes on the way).
    // Each bill's identity is read in the same statement, so it is the
    // identity of that very bill, even when another operator deletes a
    // bill and issues another under its number meanwhile.
    const bool carriesIds = hasTable(x, QStringLiteral("main"), kBillIds);
    const QString id = carriesIds && hasTable(x, QStringLiteral("src"), kBillIds)
                           ? QStringLiteral("(SELECT i.ID FROM src.CONHEID AS i WHERE i.C3 = b.C3 LIMIT 1)")
                           : QStringLiteral("NULL");
    x.Execute(QStringLiteral("CREATE TEMP TABLE rebuilt AS SELECT %1, %2 AS cn_id FROM src.conhe AS b ORDER BY b.c1")
                  .arg(selectList(cols, QStringLiteral("b.")), id));
    x.Execute(QStringLiteral("DETACH DATABASE src"));
    Transaction t(x);
    x.Execute(QStringLiteral("DELETE FROM main.conhe"));
    x.Execute(QStringLiteral("INSERT INTO main.conhe (%1) SELECT %1 FROM temp.rebuilt ORDER BY rowid").arg(selectList(cols)));
    if (carriesIds) {
      x.Execute(QStringLiteral("DELETE FROM main.CONHEID"));
      x.Execute(QStringLiteral("INSERT INTO main.CONHEID (C3, ID) SELECT C3, cn_id FROM temp.rebuilt "
                               "WHERE coalesce(cn_id, '') <> '' ORDER BY rowid"));
    }
    t.commit();
    return;
  }
  // As text: the field's text is the date dd/mm/yyyy, the amount with a
  // decimal comma and no trailing zeros, a Null as empty text; the register
  // says which column is which, so its rows are read into memory.
  const QString order = k == Kind::Customers ? QStringLiteral("A1") : QStringLiteral("CODIGO");
  std::vector<QString> cells;
  {
    RecordSet rs = x.OpenRecordset(QStringLiteral("SELECT %1 FROM src.CADA ORDER BY %2").arg(selectList(cols), order));
    while (!rs.isEOF()) {
      for (const QString& c : cols) {
        const QString v = rs[c].text();
        cells.push_back(v.isNull() ? QStringLiteral("") : v);
      }
      rs.MoveNext();
    }
  }
  x.Execute(QStringLiteral("DETACH DATABASE src"));
  const QString sql = insertSql(QStringLiteral("main.") + table, cols);
  const size_t n = static_cast<size_t>(cols.size());
  Transaction t(x);
  x.Execute(QStringLiteral("DELETE FROM main.%1").arg(table));
  for (size_t row = 0; row < cells.size(); row += n) {
    const Params values(cells.begin() + static_cast<std::ptrdiff_t>(row),
                        cells.begin() + static_cast<std::ptrdiff_t>(row + n));
    x.Execute(sql, values);
  }
  t.commit();
}

// ------------------------------------------------------------ mails

std::vector<Kind> rebuiltBy(Send s) {
  if (s == Send::BranchToHead) return {Kind::Receivables, Kind::Customers, Kind::Bills};
  return {Kind::Customers, Kind::Bills};
}

QString sendsFolder() { return QDir(AppFolder::path()).filePath(QStringLiteral("Enviados")); }

Prepared prepare(Send s) {
  Prepared out;
  const QString parent = sendsFolder();
  const QString notOwn = ownFolder(parent);
  if (!notOwn.isEmpty()) {
    out.failed = rebuiltBy(s).front();
    out.why = notOwn;
    return out;
  }
  removeOldRuns(parent);
  const QString folder = newRunFolder(parent);
  if (folder.isEmpty()) {
    out.failed = rebuiltBy(s).front();
    out.why = QStringLiteral("a pasta do envio não pôde ser criada");
    return out;
  }
  for (Kind k : rebuiltBy(s)) {
    try {
      rebuild(k);
    } catch (const DbError& e) {
      out.failed = k;
      if (e.isLocked()) out.why = QStringLiteral("está em uso por outro usuário");
      break;
    }
    // Taken at once: another operator's send may rebuild the file again
    // while the mail client is still to read it.
    const QString why = FileCopy::copyDataFile(AppFolder::file(fileName(k)), QDir(folder).filePath(fileName(k)));
    if (!why.isEmpty()) {
      out.failed = k;
      out.why = why;
      break;
    }
  }
  if (out.failed) {
    discard(folder);
    return out;
  }
  out.folder = folder;
  return out;
}

void discard(const QString& folder) {
  if (!folder.isEmpty() && inside(folder, sendsFolder())) QDir(folder).removeRecursively();
}

std::vector<Outgoing> mails(Send s, const Row& a, const QString& company, const QString& folder) {
  std::vector<Outgoing> out;
  auto mail = [&](const QString& to, const QString& prefix, const std::vector<Kind>& files) {
    Outgoing m;
    m.to = to;
    m.subject = prefix + company;
    m.body = QStringLiteral(" ");
    for (Kind k : files) m.attachments << QDir(folder).filePath(fileName(k));
    out.push_back(m);
  };
  if (s == Send::BranchToHead) {
    if (!a[QStringLiteral("A1")].isEmpty())
      mail(a[QStringLiteral("A1")], QStringLiteral("Atualização filial/matriz - "),
           {Kind::Customers, Kind::Bills, Kind::Receivables});
  } else {
    for (const QString& c : {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")})
      if (!a[c].isEmpty()) mail(a[c], QStringLiteral("Atualização Matriz - "), {Kind::Customers, Kind::Bills});
  }
  return out;
}

// ------------------------------------------------------------ staging

QString stagingFolder() { return QDir(AppFolder::path()).filePath(QStringLiteral("Recebidos")); }

QString checkFile(const QString& path, Kind k) {
  const QString notExchange = QStringLiteral("não é um arquivo de atualização de %1.")
                                  .arg(k == Kind::Customers ? QStringLiteral("clientes")
                                       : k == Kind::Bills   ? QStringLiteral("conhecimentos")
                                                            : QStringLiteral("contas a receber"));
  if (!QFileInfo(path).isReadable()) return QStringLiteral("não pôde ser lido.");
  if (!FileCopy::isDataFile(path)) return notExchange;
  try {
    Database db = Database::openPath(path);
    if (db.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
      return QStringLiteral("está danificado.");
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type <> 'index'"));
    QStringList tables;
    while (!rs.isEOF()) {
      if (rs[QStringLiteral("type")].text() != QLatin1String("table")) return notExchange;  // views, triggers
      tables << rs[QStringLiteral("name")].text();
      rs.MoveNext();
    }
    rs.Close();
    // The kind's table, and beside the bills their identities, which a
    // file from an installation without them lacks; each with exactly its
    // columns.
    if (!tables.contains(tableName(k), Qt::CaseInsensitive)) return notExchange;
    for (const QString& table : tables) {
      const bool ids = k == Kind::Bills && table.compare(kBillIds, Qt::CaseInsensitive) == 0;
      if (!ids && table.compare(tableName(k), Qt::CaseInsensitive) != 0) return notExchange;
      QSet<QString> have, want;
      for (const QString& c : db.columns(table)) have.insert(c.toUpper());
      for (const QString& c : ids ? billIdColumns() : columns(k)) want.insert(c.toUpper());
      if (have != want) return notExchange;
    }
  } catch (const DbError&) {
    return notExchange;
  }
  return QString();
}

Staged stage(const QStringList& picked) {
  Staged out;
  const QString parent = stagingFolder();
  const QString notOwn = ownFolder(parent);
  QString folder;
  QStringList pickedFiles;
  for (const QString& p : picked) {
    const QFileInfo fi(p);
    const QString shown = fi.fileName();
    // A link is judged by the file it leads to: a register linked under an
    // exchange name is still a register.
    const QString real = fi.canonicalFilePath();
    pickedFiles << real;
    const auto k = kindOfFile(QFileInfo(real.isEmpty() ? p : real).fileName());
    if (!k || !kindOfFile(shown)) {
      out.refused.push_back({shown, QStringLiteral("não é um arquivo de atualização (cadanet.MDB, conhenet.MDB "
                                                   "ou recebenet.MDB).")});
      continue;
    }
    if (!fi.isFile() || real.isEmpty()) {
      out.refused.push_back({shown, QStringLiteral("não foi encontrado.")});
      continue;
    }
    if (!notOwn.isEmpty()) {
      out.refused.push_back({shown, notOwn + QLatin1Char('.')});
      continue;
    }
    // One file of a kind per receive: a second one would take the first
    // one's place before the first was merged.
    if (out.files.contains(fileName(*k), Qt::CaseInsensitive)) {
      out.refused.push_back({shown, QStringLiteral("outro %1 já está nesta atualização; incorpore este numa "
                                                   "atualização à parte.")
                                        .arg(fileName(*k))});
      continue;
    }
    const QString reason = checkFile(real, *k);
    if (!reason.isEmpty()) {
      out.refused.push_back({shown, reason});
      continue;
    }
    if (folder.isEmpty()) folder = newRunFolder(parent);
    // Copied through the engine: a file another operator is still writing
    // (this installation's own exchange file, rebuilt by a send) arrives
    // whole, as last committed.
    const QString target = QDir(folder).filePath(fileName(*k));
    if (folder.isEmpty() || !FileCopy::copyDataFile(real, target).isEmpty()) {
      out.refused.push_back({shown, QStringLiteral("não pôde ser copiado para a pasta Recebidos.")});
      continue;
    }
    out.files << fileName(*k);
  }
  if (out.files.isEmpty() && !folder.isEmpty()) QDir(folder).removeRecursively();
  else out.folder = folder;
  // Only once the received files are in, and never the files picked, which
  // may lie in the folder of an earlier receive whose merge was refused.
  if (notOwn.isEmpty()) removeOldRuns(parent, pickedFiles);
  return out;
}

// ------------------------------------------------------------ merge

namespace {

// A freight bill as the presence tests of the bill pass know it.
QString billKey(const QString& number, const QString& shipper, const QString& sentAs, const QString& date) {
  return QStringList{number, shipper, sentAs, date}.join(QChar(0x1f)).toCaseFolded();
}

// The identities a file attached as `schema` keeps, by bill number.
QHash<QString, QString> billIds(const Database& db, const QString& schema) {
  QHash<QString, QString> out;
  if (!hasTable(db, schema, kBillIds)) return out;
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT C3, ID FROM %1.CONHEID").arg(schema));
  for (; !rs.isEOF(); rs.MoveNext()) {
    const QString number = rs[0].text().toCaseFolded(), id = rs[1].text();
    if (!id.isEmpty() && !out.contains(number)) out.insert(number, id);
  }
  return out;
}

struct Pass {
  Kind kind;
  Database db;
  int added = 0;
};

// Customers: one is present when a local customer has the same name.
void mergeCustomers(Pass& p, RecordSet& rs, int& read, const std::function<void(int)>& progress) {
  qint64 last = CustomerData::nextCode(p.db).toLongLong() - 1;
  const QStringList cols = customerColumns();
  const QString sql = insertSql(QStringLiteral("main.CADA"), cols);
  while (!rs.isEOF()) {
    ++read;
    if (progress) progress(read);
    const QString name = rs[QStringLiteral("A1")].text();
    if (!p.db.scalar(QStringLiteral("SELECT 1 FROM main.CADA WHERE A1 = ? LIMIT 1"), {name}).isValid()) {
      Params values{Keys::after(last++, 4)};
      for (int i = 1; i < cols.size(); ++i) values.emplace_back(rs[cols[i]].text().isNull() ? QStringLiteral("")
                                                                                             : rs[cols[i]].text());
      p.db.Execute(sql, values);
      ++p.added;
    }
    rs.MoveNext();
  }
}

// Freight bills. Every installation numbers its bills from 000001, so a
// number, a shipper and a day tell no bill apart. A bill has an identity
// of its own instead (CONHEID): given when it is issued, kept through every
// correction, carried by the exchange file and given by the merge to the
// bill it adds. A received bill with an identity is present when
//  - a local bill has that identity: one of this installation's own come
//    back, or one an earlier merge added, however it was corrected since;
//  - or a local bill without one (added by a merge from a file that carried
//    none) is the copy an earlier merge made of it: the received shipper
//    followed by " - " and the received number, that number in C62, and the
//    date. That copy takes the identity, and is known by it from then on;
//  - or a local bill of the same number holds the very values it holds, in
//    every column: the same bill, copied with a program folder before
//    identities, which two installs then gave identities of their own (a
//    local bill without one takes the received one).
// A received bill without an identity (from an installation that keeps
// none, or one it holds without one) is present when
//  - an earlier merge added it: a local bill keeps its shipper followed by
//    " - " and its number at the sender, that number in C62, and its date;
//  - it is one of this installation's own, sent back in its own exchange
//    file: same number, shipper and date;
//  - it is one of this installation's own that another installation had
//    merged and now sends back: its shipper ends in " - " and its C62, and
//    a local bill has that number, the shipper before it and the date.
// A bill added from a received one without an identity gets none either.
void mergeBills(Pass& p, RecordSet& rs, int& read, const std::function<void(int)>& progress) {
  const bool keepsIds = hasTable(p.db, QStringLiteral("main"), kBillIds);
  const QHash<QString, QString> sent = keepsIds ? billIds(p.db, QStringLiteral("rx")) : QHash<QString, QString>();
  QSet<QString> merged, own, known;
  QHash<QString, QStringList> withoutId;  // local bills without an identity, by their merged key
  {
    const QHash<QString, QString> ids = keepsIds ? billIds(p.db, QStringLiteral("main")) : QHash<QString, QString>();
    RecordSet local = p.db.OpenRecordset(QStringLiteral("SELECT C3, C6, C62, c2 FROM main.conhe"));
    while (!local.isEOF()) {
      const QString c3 = local[QStringLiteral("C3")].text(), c6 = local[QStringLiteral("C6")].text(),
                    c62 = local[QStringLiteral("C62")].text(), c2 = local[QStringLiteral("c2")].text();
      own.insert(billKey(c3, c6, QString(), c2));
      merged.insert(billKey(QString(), c6, c62, c2));
      const QString id = ids.value(c3.toCaseFolded());
      if (!id.isEmpty()) known.insert(id.toCaseFolded());
      else if (keepsIds) withoutId[billKey(QString(), c6, c62, c2)] << c3;
      local.MoveNext();
    }
  }
  qint64 last = FreightData::nextNumber().toLongLong() - 1;
  const QStringList cols = billColumns();
  const QString sql = insertSql(QStringLiteral("main.conhe"), cols);
  const QString keepId = QStringLiteral("INSERT OR REPLACE INTO main.CONHEID (C3, ID) VALUES (?, ?)");
  QStringList alike;
  for (const QString& c : cols) alike << quoted(c) + QStringLiteral(" IS ?");
  const QString sameBill =
      QStringLiteral("SELECT C3 FROM main.conhe WHERE C3 = ? AND %1 LIMIT 1").arg(alike.join(QStringLiteral(" AND ")));
  const QString sep = QStringLiteral(" - ");
  while (!rs.isEOF()) {
    ++read;
    if (progress) progress(read);
    const QString c3 = rs[QStringLiteral("C3")].text(), c6 = rs[QStringLiteral("C6")].text(),
                  c62 = rs[QStringLiteral("C62")].text(), c2 = rs[QStringLiteral("c2")].text();
    const QString newShipper = c6 + sep + c3;
    const QString mergedKey = billKey(QString(), newShipper, c3, c2);
    const QString id = sent.value(c3.toCaseFolded());
    bool present = false;
    if (!id.isEmpty()) {
      present = known.contains(id.toCaseFolded());
      const auto copy = withoutId.find(mergedKey);
      if (!present && copy != withoutId.end() && !copy->isEmpty()) {
        p.db.Execute(keepId, {copy->takeFirst(), id});
        known.insert(id.toCaseFolded());
        present = true;
      }
    } else {
      present = merged.contains(mergedKey) || own.contains(billKey(c3, c6, QString(), c2));
      if (!present && !c62.isEmpty() && c6.endsWith(sep + c62))
        present = own.contains(billKey(c62, c6.left(c6.size() - sep.size() - c62.size()), QString(), c2));
    }
    if (present) {
      rs.MoveNext();
      continue;
    }
    // The received values as the register stores them.
    Params values;
    for (const QString& c : cols)
      values.push_back(storedValue(p.db.columnKind(QStringLiteral("conhe"), c), c, rs[c].text(), rs[c].isNull()));
    if (!id.isEmpty()) {
      Params same{Param(c3)};
      same.insert(same.end(), values.begin(), values.end());
      const QVariant copy = p.db.scalar(sameBill, same);
      if (copy.isValid()) {
        p.db.Execute(QStringLiteral("INSERT OR IGNORE INTO main.CONHEID (C3, ID) VALUES (?, ?)"), {copy.toString(), id});
        known.insert(id.toCaseFolded());
        present = true;
      }
    }
    if (!present) {
      const QString number = Keys::after(last++, 6);
      values[static_cast<size_t>(cols.indexOf(QStringLiteral("C3")))] = number;
      values[static_cast<size_t>(cols.indexOf(QStringLiteral("C6")))] = newShipper;
      values[static_cast<size_t>(cols.indexOf(QStringLiteral("C62")))] = c3;
      p.db.Execute(sql, values);
      if (keepsIds && !id.isEmpty()) {
        p.db.Execute(keepId, {number, id});
        known.insert(id.toCaseFolded());
      } else if (keepsIds) {
        // Received without an identity: none here either, rather than the
        // one the insert gave it as if it were issued here; the identity
        // it was issued with may come with a later file.
        p.db.Execute(QStringLiteral("DELETE FROM main.CONHEID WHERE C3 = ?"), {number});
        withoutId[mergedKey] << number;
      }
      merged.insert(mergedKey);
      own.insert(billKey(number, newShipper, QString(), c2));
      ++p.added;
    }
    rs.MoveNext();
  }
}

// Receivables: one is present when a local account has the same customer,
// due date and value.
void mergeReceivables(Pass& p, RecordSet& rs, int& read, const std::function<void(int)>& progress) {
  qint64 last = LedgerData::nextKey(p.db).toLongLong() - 1;
  const QStringList cols = receivableColumns();
  const QString sql = insertSql(QStringLiteral("main.CADA"), cols);
  auto kind = [&](const QString& c) { return p.db.columnKind(QStringLiteral("CADA"), c); };
  while (!rs.isEOF()) {
    ++read;
    if (progress) progress(read);
    Params values{Param()};
    for (int i = 1; i < cols.size(); ++i)
      values.push_back(storedValue(kind(cols[i]), cols[i], rs[cols[i]].text(), false));
    const Param& due = values[cols.indexOf(QStringLiteral("D3"))];
    const Param& value = values[cols.indexOf(QStringLiteral("D5"))];
    const Param& customer = values[cols.indexOf(QStringLiteral("D9"))];
    if (!p.db.scalar(QStringLiteral("SELECT 1 FROM main.CADA WHERE D9 IS ? AND D3 IS ? AND D5 IS ? LIMIT 1"),
                     {customer, due, value})
             .isValid()) {
      values[0] = Keys::after(last++, 6);
      p.db.Execute(sql, values);
      ++p.added;
    }
    rs.MoveNext();
  }
}

}  // namespace

Merged merge(const Staged& staged, const std::function<void(int)>& progress) {
  Merged out;
  for (Kind k : {Kind::Customers, Kind::Bills, Kind::Receivables}) {
    if (!staged.files.contains(fileName(k), Qt::CaseInsensitive) || staged.folder.isEmpty()) continue;
    const QString path = QDir(staged.folder).filePath(fileName(k));
    if (!QFileInfo(path).isFile()) continue;
    if (!inside(path, stagingFolder()) || !inside(stagingFolder(), AppFolder::path())) {
      out.refused.push_back({fileName(k), QStringLiteral("a pasta Recebidos não está dentro da pasta do programa.")});
      continue;
    }
    const QString reason = checkFile(path, k);
    if (!reason.isEmpty()) {
      out.refused.push_back({fileName(k), reason});
      continue;
    }
    const int readBefore = out.read;
    try {
      Pass p{k, Database::OpenDatabase(registerFile(k))};
      p.db.Execute(QStringLiteral("ATTACH DATABASE ? AS rx"), {QFileInfo(path).canonicalFilePath()});
      {
        Transaction t(p.db);
        const QString order = k == Kind::Customers ? QStringLiteral("A1")
                              : k == Kind::Bills   ? QStringLiteral("c3")
                                                   : QStringLiteral("codigo");
        RecordSet rs = p.db.OpenRecordset(
            QStringLiteral("SELECT %1 FROM rx.%2 ORDER BY %3").arg(selectList(columns(k)), tableName(k), order));
        if (k == Kind::Customers) mergeCustomers(p, rs, out.read, progress);
        else if (k == Kind::Bills) mergeBills(p, rs, out.read, progress);
        else mergeReceivables(p, rs, out.read, progress);
        rs.Close();
        t.commit();
      }
      if (k == Kind::Customers) out.customers = p.added;
      else if (k == Kind::Bills) out.bills = p.added;
      else out.receivables = p.added;
      out.merged << fileName(k);
      // Emptied only now that its rows are in: a failure above leaves it
      // whole for another try. The customers file keeps its rows.
      if (k != Kind::Customers) {
        try {
          p.db.Execute(QStringLiteral("DELETE FROM rx.%1").arg(tableName(k)));
          if (k == Kind::Bills && hasTable(p.db, QStringLiteral("rx"), kBillIds))
            p.db.Execute(QStringLiteral("DELETE FROM rx.CONHEID"));
        } catch (const DbError&) {
          out.refused.push_back({fileName(k), QStringLiteral("foi incorporado, mas não pôde ser esvaziado.")});
        }
      }
    } catch (const BadValue& e) {
      out.read = readBefore;
      out.refused.push_back({fileName(k), e.message});
    } catch (const Keys::NoKeyLeft&) {
      out.read = readBefore;
      out.refused.push_back({fileName(k), QStringLiteral("não há número livre para os registros recebidos: o último "
                                                         "número possível (%1) já foi usado.")
                                              .arg(Keys::kLastNumber)});
    } catch (const DbError& e) {
      out.read = readBefore;
      out.refused.push_back({fileName(k), e.isLocked() ? QStringLiteral("o cadastro está em uso; tente de novo.")
                                                       : QStringLiteral("não pôde ser incorporado.")});
    }
  }
  return out;
}

}  // namespace ExchangeData
