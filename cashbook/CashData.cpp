#include "CashData.h"

#include "shell/data/AppFolder.h"
#include "shell/data/ChangeStamp.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/data/FileCopy.h"
#include "shell/data/Keys.h"
#include "shell/data/StoredAmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace CashData {

namespace {

const QString kColumns = QStringLiteral("CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME");

Stored current(RecordSet& rs) {
  Stored s;
  s.key = rs[0].text();
  s.date = rs[1].date();
  s.operation = rs[2].text();
  s.document = rs[3].text();
  s.type = rs[4].text();
  s.value = rs[5].money(2);
  s.history = rs[6].text();
  s.plan = rs[7].text();
  s.name = rs[8].text();
  return s;
}

std::vector<Stored> read(const QString& sql, const Params& params, int limit = -1, bool* more = nullptr) {
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(sql, params);
  std::vector<Stored> out;
  if (more) *more = false;
  for (; !rs.isEOF(); rs.MoveNext()) {
    if (limit >= 0 && static_cast<int>(out.size()) == limit) {
      if (more) *more = true;
      break;
    }
    out.push_back(current(rs));
  }
  return out;
}


// An amount of the book as its lists show it: read to cents by the one
// rule of an amount's stored forms, so each total adds up its rows' cents.
QString bookAmount() { return StoredAmount::of(QStringLiteral("A5"), 2); }

// Credits and debits of the rows a condition selects; `exact` compares the
// operation letter for letter, otherwise its beginning without regard to case.
Totals totals(const QString& where, Params params, bool exact) {
  const QString operation = exact ? QStringLiteral("A2 = ? COLLATE BINARY") : QStringLiteral("A2 LIKE ?");
  // Each entry's amount read once, its operation told by k: 1 a credit, 2 a debit.
  const QString rows = StoredAmount::rows(QStringLiteral("SELECT CASE WHEN %1 THEN 1 WHEN %1 THEN 2 END AS k, %2 AS v FROM CADA%3")
                                              .arg(operation, bookAmount(),
                                                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
  const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                          .arg(StoredAmount::sum(QStringLiteral("CASE WHEN k = 1 THEN v END")),
                               StoredAmount::sum(QStringLiteral("CASE WHEN k = 2 THEN v END")), rows);
  Params all;
  all.push_back(exact ? kCredit : kCredit + QLatin1Char('%'));
  all.push_back(exact ? kDebit : kDebit + QLatin1Char('%'));
  for (Param& p : params) all.push_back(p);
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(sql, all);
  Totals t;
  t.credits = StoredAmount::total(rs, 0);
  t.debits = StoredAmount::total(rs, 1);
  return t;
}

bool isBookColumn(const QString& c) {
  static const QStringList cols = {"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"};
  return cols.contains(c.toUpper());
}

}  // namespace

std::optional<Money> amount(const QString& text) { return Money::typed(text); }

QString amountRefusal(const QString& caption, const QString& text) {
  const std::optional<Money> m = amount(text);
  if (!m) return QStringLiteral("O campo [%1], não contém um valor válido.").arg(caption);
  if (!m->isEntry()) return Money::entryRefusal();
  return QString();
}

QString gridAmount(Money m) {
  QString t = m.roundedToCents().format();
  if (t.startsWith(QLatin1String("0,"))) t.remove(0, 1);
  else if (t.startsWith(QLatin1String("-0,"))) t.remove(1, 1);
  return t;
}

QString nextKey(const Database& db, const QString& schema) {
  return Keys::next(db, schema + QStringLiteral(".CADA"), QStringLiteral("CODIGO"), 7);
}

QString add(const Database& db, const Entry& e, const QString& schema) {
  const QString key = nextKey(db, schema);
  db.Execute(QStringLiteral("INSERT INTO %1.CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(schema),
             {key, e.date, e.operation, e.document, e.type, e.value.roundedToCents(), e.history, e.plan, e.name});
  return key;
}

QString add(const Entry& e) {
  Database db = Database::OpenDatabase(kFile);
  Transaction t(db);
  const QString key = add(db, e);
  t.commit();
  return key;
}

bool holds(const Entry& e) {
  Database db = Database::OpenDatabase(kFile);
  // Down the index of the operation and the amount: the book's entries of
  // one amount, not the whole book.
  return db
      .scalar(QStringLiteral("SELECT 1 FROM CADA WHERE A2 = ? COLLATE BINARY AND A5 = ? AND A3 = ? AND A4 = ? "
                             "AND A6 = ? AND PLANO = ? LIMIT 1"),
              {e.operation, e.value, e.document, e.type, e.history, e.plan})
      .isValid();
}

std::vector<Stored> day(const QDate& d) {
  return read(QStringLiteral("SELECT %1 FROM CADA WHERE A1 = ? ORDER BY CODIGO").arg(kColumns), {d});
}

std::vector<Stored> all(int limit, bool* more) {
  return read(QStringLiteral("SELECT %1 FROM CADA ORDER BY A1, CODIGO").arg(kColumns), {}, limit, more);
}

Totals dayTotals(const QDate& d) { return totals(QStringLiteral("A1 = ?"), {d}, true); }
namespace {
// The whole book's totals as last summed, and the state of the file then.
struct BookCache {
  QString path;
  ChangeStamp stamp;
  Totals totals;
};
std::optional<BookCache>& bookCache() {
  static std::optional<BookCache> c;
  return c;
}

// The book's amounts of one operation, as the triggers add them up: each
// read to cents by the one rule, operations word for word. One seek per
// word in the operation index.
QString bookRows() {
  return QStringLiteral("SELECT %1 AS v FROM CADA WHERE A2 = ? COLLATE BINARY").arg(bookAmount());
}

// Whether the file has the table of the book's totals (CADA_TOTAIS); a
// file laid out before it gets it from an install over the folder.
bool hasTotals(const Database& db) {
  return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'CADA_TOTAIS'"))
             .toInt() > 0;
}

// Whether the file keeps the book's totals by the triggers of this program,
// which change them in the transaction of every write and count each
// amount by the one rule (a text marks its total as not kept). Until an
// install over the folder replaces older triggers, the book of such a file
// is summed here.
bool keepsTotals(const Database& db) {
  if (!hasTotals(db)) return false;
  const QString added = StoredAmount::ofNumber(QStringLiteral("NEW.A5"), 2),
                taken = StoredAmount::ofNumber(QStringLiteral("OLD.A5"), 2);
  return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'CADA' AND ("
                                  "(name = 'CADA_TOTAIS_insert' AND instr(sql, ?1) > 0) OR "
                                  "(name = 'CADA_TOTAIS_delete' AND instr(sql, ?2) > 0) OR "
                                  "(name = 'CADA_TOTAIS_update' AND instr(sql, ?1) > 0 AND instr(sql, ?2) > 0))"),
                   {added, taken})
             .toInt() == 3;
}
}  // namespace

Totals bookTotals() {
  Database db = Database::OpenDatabase(kFile);
  // The totals the file keeps: one keyed read. They are trusted while both
  // are whole numbers of ten-thousandths, as the sums of the book would be
  // (a text amount, or a total past the engine's integers, leaves a real).
  if (keepsTotals(db)) {
    RecordSet kept = db.OpenRecordset(QStringLiteral("SELECT CR, DE, typeof(CR) = 'integer' AND typeof(DE) = 'integer' "
                                                     "FROM CADA_TOTAIS WHERE ID = 1"));
    if (!kept.isEOF() && kept[2].toInt() == 1) {
      Totals t;
      t.credits = StoredAmount::total(kept, 0);
      t.debits = StoredAmount::total(kept, 1);
      return t;
    }
  }
  // A file laid out before the table (or one whose figures are not exact):
  // the book is added up. Inside a read transaction no writer can commit,
  // so the file's state and the sum belong together; the book is summed
  // again only when some writer, of this program or another, has changed
  // the file since.
  const ReadLock lock(db);
  const bool rollbackJournal =
      db.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0;
  const std::optional<ChangeStamp> stamp = rollbackJournal ? std::optional<ChangeStamp>(changeStamp(db)) : std::nullopt;
  std::optional<BookCache>& cache = bookCache();
  if (stamp && cache && cache->path == db.path() && cache->stamp == *stamp) return cache->totals;
  // So the whole book costs what its entries of each word cost to add up.
  const QString sum = QStringLiteral("SELECT %1 FROM (%2)").arg(StoredAmount::sum(QStringLiteral("v")), bookRows());
  Totals t;
  RecordSet credits = db.OpenRecordset(sum, {kCredit});
  t.credits = StoredAmount::total(credits, 0);
  RecordSet debits = db.OpenRecordset(sum, {kDebit});
  t.debits = StoredAmount::total(debits, 0);
  if (stamp) cache = BookCache{db.path(), *stamp, t};
  else cache.reset();
  return t;
}
void recountTotals(const Database& db) {
  if (!hasTotals(db)) return;
  const QString sum =
      QStringLiteral("SELECT %1 FROM %2").arg(StoredAmount::summed(QStringLiteral("v")), StoredAmount::rows(bookRows()));
  db.Execute(QStringLiteral("UPDATE CADA_TOTAIS SET CR = (%1), DE = (%1) WHERE ID = 1").arg(sum), {kCredit, kDebit});
}

Totals totalsBetween(const QDate& from, const QDate& to) {
  return totals(QStringLiteral("A1 BETWEEN ? AND ?"), {from, to}, true);
}

namespace {
QString orderOf(const QString& column) { return isBookColumn(column) ? column.toUpper() : QStringLiteral("A1"); }
QString periodQuery(const QString& orderBy) {
  return QStringLiteral("SELECT %1 FROM CADA WHERE A1 BETWEEN ? AND ? ORDER BY %2, CODIGO").arg(kColumns, orderOf(orderBy));
}
}  // namespace

std::vector<Stored> period(const QDate& from, const QDate& to, const QString& orderBy) {
  return read(periodQuery(orderBy), {from, to});
}

Listing Listing::everything() {
  Listing l;
  l.end_ = false;
  return l;
}

Listing Listing::between(const QDate& from, const QDate& to, const QString& orderBy) {
  Listing l;
  l.period_ = true;
  l.from_ = from;
  l.to_ = to;
  l.order_ = orderOf(orderBy);
  l.end_ = false;
  return l;
}

Listing Listing::again() const {
  Listing l;
  l.period_ = period_;
  l.from_ = from_;
  l.to_ = to_;
  l.order_ = order_;
  l.end_ = false;
  return l;
}

namespace {

// Appends "?N" for a value to the query's values.
QString place(Params& params, const Param& v) {
  params.push_back(v);
  return QStringLiteral("?%1").arg(params.size());
}

// The rows after `a` (none: from the start of the list), as ranges the
// indexes read in the list's order: those equal to it on the order column
// `col` and after it by key and row, or (`past`) those past it on the
// column. A Null sorts first and equals nothing. The values are bound as
// they are stored, so each compares with its column as the list's order
// does, whatever its type: every read goes on strictly past the last.
QString rangeAfter(const std::optional<Listing::After>& a, const QString& col, bool past, Params& p) {
  // Before the first read, every entry whose column is Null comes first.
  const bool afterNull = !a || a->value.kind() == Param::Null;
  if (past)
    return afterNull ? QStringLiteral("%1 IS NOT NULL").arg(col)
                     : QStringLiteral("%1 > %2").arg(col, place(p, a->value));
  const QString same = afterNull ? QStringLiteral("%1 IS NULL").arg(col)
                                 : QStringLiteral("%1 = %2").arg(col, place(p, a->value));
  if (!a) return same;
  const QString rest =
      a->key.kind() == Param::Null
          ? QStringLiteral("((CODIGO IS NULL AND rowid > %1) OR CODIGO IS NOT NULL)").arg(place(p, a->row))
          : QStringLiteral("(CODIGO > %1 OR (CODIGO = %1 AND rowid > %2))").arg(place(p, a->key), place(p, a->row));
  return same + QStringLiteral(" AND ") + rest;
}

// The rest of the list: the rows up to `a`, `a` included (the head handed
// out), as ranges the indexes read; with rangeAfter's two they make the list.
QStringList rangesUpTo(const Listing::After& a, const QString& col, Params& p) {
  const QString upToKey =
      a.key.kind() == Param::Null
          ? QStringLiteral("CODIGO IS NULL AND rowid <= %1").arg(place(p, a.row))
          : QStringLiteral("(CODIGO IS NULL OR CODIGO < %1 OR (CODIGO = %1 AND rowid <= %2))")
                .arg(place(p, a.key), place(p, a.row));
  if (a.value.kind() == Param::Null) return {QStringLiteral("%1 IS NULL AND ").arg(col) + upToKey};
  const QString v = place(p, a.value);
  return {QStringLiteral("%1 IS NULL").arg(col), QStringLiteral("%1 < %2").arg(col, v),
          QStringLiteral("%1 = %2 AND ").arg(col, v) + upToKey};
}

// A row's weight in the digest of a head: its row id spread over a prime's
// residues, so entries that swap places between two reads do not add up to
// the same figure. Small enough that a book's sum never overflows.
const QString kWeight =
    QStringLiteral("((rowid % 1000000007 + 1000000007) % 1000000007 * 2654435761 % 1000000007)");

// The position of a column in kColumns.
int columnIndex(const QString& column) {
  return static_cast<int>(kColumns.split(QStringLiteral(", ")).indexOf(column));
}

// What an entry holds besides the order column, as stored: an entry met
// again after a correction moved it gives the digest it gave before.
size_t contentOf(RecordSet& rs, int orderAt) {
  QByteArray b;
  for (int c = 0; c < 9; ++c) {
    if (c == orderAt) continue;
    const Param v = rs[c].stored();
    b += static_cast<char>('0' + v.kind());
    switch (v.kind()) {
      case Param::Int: b += QByteArray::number(v.integer()); break;
      case Param::Real: b += QByteArray::number(v.real(), 'g', 17); break;
      case Param::Utf8:
      case Param::Blob: b += QByteArray::number(v.bytes().size()) + ':' + v.bytes(); break;
      default: break;
    }
    b += '\x1f';
  }
  return qHash(b);
}

}  // namespace

void Listing::setInHead(Handed& h, bool in) {
  if (h.inHead == in) return;
  h.inHead = in;
  head_.entries += in ? 1 : -1;
  head_.weight += in ? h.weight : -h.weight;
}

Listing::Head Listing::headNow(const Database& db) const {
  Params p;
  const QString within =
      period_ ? QStringLiteral("A1 BETWEEN %1 AND %2 AND ").arg(place(p, from_), place(p, to_)) : QString();
  QStringList reads;
  for (const QString& range : rangesUpTo(*after_, order_, p))
    reads << QStringLiteral("SELECT %1 AS w FROM CADA WHERE %2(%3)").arg(kWeight, within, range);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT count(*), coalesce(sum(w), 0) FROM (%1)")
                                      .arg(reads.join(QStringLiteral(" UNION ALL "))),
                                  p);
  return Head{rs[0].toInt(), rs[1].toInt()};
}

bool Listing::inHead(const Database& db, qint64 row) const {
  if (!after_) return false;
  Params p;
  QStringList conditions = {QStringLiteral("rowid = %1").arg(place(p, row))};
  if (period_) conditions << QStringLiteral("A1 BETWEEN %1 AND %2").arg(place(p, from_), place(p, to_));
  QStringList ranges;
  for (const QString& range : rangesUpTo(*after_, order_, p)) ranges << QLatin1Char('(') + range + QLatin1Char(')');
  conditions << QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  return db.scalar(QStringLiteral("SELECT 1 FROM CADA WHERE ") + conditions.join(QStringLiteral(" AND ")), p).isValid();
}

std::vector<Stored> Listing::fetch(int n) {
  std::vector<Stored> out;
  if (end_ || n <= 0) return out;
  const int orderAt = columnIndex(order_);
  // One row past the n tells whether the list goes on; it is read again by
  // the next fetch.
  const int wanted = n + 1;
  int got = 0;
  Database db = Database::OpenDatabase(kFile);
  // The check of the head and the pages read one state of the book.
  const ReadLock lock(db);
  const ChangeStamp now = changeStamp(db);
  if (!changed_ && after_ && seen_ && *seen_ != now) {
    // Someone wrote into the book since the last read: the head handed out
    // is still what the book holds up to the position, or it changed.
    const Head p = headNow(db);
    changed_ = p.entries != head_.entries || p.weight != head_.weight;
  }
  seen_ = now;
  for (;;) {
    // Ranges after where this pass starts, however far it reads.
    const std::optional<After> a = after_;
    const int asked = wanted - got;
    int read = 0;
    bool full = false;  // the row past the n found
    for (const bool past : {false, true}) {
      if (read >= asked || full) break;
      Params params;
      QStringList conditions;
      if (period_) conditions << QStringLiteral("A1 BETWEEN %1 AND %2").arg(place(params, from_), place(params, to_));
      conditions << rangeAfter(a, order_, past, params);
      const QString sql = QStringLiteral("SELECT %1, rowid, %2 FROM CADA WHERE %3 ORDER BY %4, CODIGO, rowid LIMIT %5")
                              .arg(kColumns, kWeight, conditions.join(QStringLiteral(" AND ")), order_,
                                   place(params, asked - read));
      int inRange = 0;
      for (RecordSet rs = db.OpenRecordset(sql, params); !rs.isEOF(); rs.MoveNext()) {
        ++inRange;
        if (got == n) {
          full = true;
          break;
        }
        const qint64 row = rs[9].toInt();
        after_ = After{rs[orderAt].stored(), rs[0].stored(), row};
        const size_t content = contentOf(rs, orderAt);
        const auto before = byRow_.constFind(row);
        if (before != byRow_.constEnd() && handed_[*before].content == content) {
          // The entry handed out already, corrected further down the list:
          // it is shown where it was.
          setInHead(handed_[*before], true);
          continue;
        }
        // A row id met again with other values is another entry, saved
        // under the row of one deleted.
        byRow_.insert(row, static_cast<int>(handed_.size()));
        handed_.push_back(Handed{row, rs[0].text(), content, rs[10].toInt(), false});
        setInHead(handed_.back(), true);
        out.push_back(current(rs));
        ++got;
      }
      read += inRange;
    }
    if (full) return out;
    if (read < asked) {
      // Past the last entry.
      end_ = true;
      return out;
    }
    // Every row read was one handed out before: read on.
  }
}

void Listing::close() {
  after_.reset();
  handed_.clear();
  byRow_.clear();
  head_ = Head();
  seen_.reset();
  changed_ = false;
  end_ = true;
}

Totals periodTotals(const QDate& from, const QDate& to) {
  return totals(QStringLiteral("A1 BETWEEN ? AND ?"), {from, to}, false);
}

bool remove(const QString& key) {
  Database db = Database::OpenDatabase(kFile);
  return db.Execute(QStringLiteral("DELETE FROM CADA WHERE CODIGO = ?"), {key}) > 0;
}

QString refusal(const QString& column, const QString& text) {
  const QString c = column.toUpper();
  if (!isBookColumn(c)) return QStringLiteral("Esta coluna não pode ser alterada.");
  if (c == QLatin1String("A1") && !Dates::isValid(text.trimmed()))
    return QStringLiteral("A data informada não é válida.");
  if (c == QLatin1String("A2") && text != kDebit && text != kCredit)
    return QStringLiteral("O campo [Operação], deve ser Débito ou Crédito.");
  if (c == QLatin1String("A5")) return amountRefusal(QStringLiteral("Valor"), text);
  return QString();
}

namespace {
QString correctOn(const Database& db, const QString& key, const QString& column, const QString& text) {
  const QString why = refusal(column, text);
  if (!why.isEmpty()) return why;
  const QString c = column.toUpper();
  Param value(text);
  if (c == QLatin1String("A1")) value = Param(Dates::parse(text.trimmed()));
  if (c == QLatin1String("A5")) value = Param(*amount(text));
  if (db.Execute(QStringLiteral("UPDATE CADA SET %1 = ? WHERE CODIGO = ?").arg(c), {value, key}) == 0)
    return QStringLiteral("O lançamento não existe mais no caixa.");
  return QString();
}
}  // namespace

QString correct(const QString& key, const QString& column, const QString& text) {
  return correctOn(Database::OpenDatabase(kFile), key, column, text);
}

QString Listing::correct(int i, const QString& column, const QString& text, Stored* now) {
  if (i < 0 || i >= static_cast<int>(handed_.size())) return QStringLiteral("O lançamento não existe mais no caixa.");
  Handed& h = handed_[static_cast<size_t>(i)];
  Database db = Database::OpenDatabase(kFile);
  // The correction and where it leaves the entry, in one state of the book.
  Transaction t(db);
  const QString why = correctOn(db, h.key, column, text);
  if (!why.isEmpty()) return why;
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT %1, rowid FROM CADA WHERE CODIGO = ?").arg(kColumns), {h.key});
  if (rs[9].toInt() == h.row) {
    h.content = contentOf(rs, columnIndex(order_));
    setInHead(h, inHead(db, h.row));
  } else {
    // The key the grid shows is another entry's now: the one shown is gone.
    changed_ = true;
  }
  if (now) *now = current(rs);
  rs.Close();
  t.commit();
  return QString();
}


namespace {

// The whole file copied beside it before a wipe; the caller holds the write
// lock, so the copy is what the wipe deletes.
QString keepCopy(const QString& fileName) {
  const QFileInfo source(AppFolder::file(fileName));
  const QString stem = source.completeBaseName() + QStringLiteral(" antes de zerar ") +
                       Clock::now().toString(QStringLiteral("dd.MM.yyyy hh.mm"));
  const QDir folder(AppFolder::path());
  // A second wipe within the minute must not write over the first one's copy.
  QString name = stem + QLatin1Char('.') + source.suffix();
  for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
    name = stem + QStringLiteral(" (%1).").arg(n) + source.suffix();
  const QString why = FileCopy::copyDataFile(source.filePath(), folder.filePath(name));
  if (!why.isEmpty())
    throw CopyRefused(QStringLiteral("A cópia de segurança de %1 não foi feita (%2), por isso nada foi apagado.")
                          .arg(source.fileName(), why));
  return name;
}

// The file's triggers left out of the statements run meanwhile, on this
// connection only.
class TriggersOff {
 public:
  explicit TriggersOff(const Database& db) : db_(db.handle()) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &was_);
  }
  ~TriggersOff() { sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, was_, nullptr); }
  TriggersOff(const TriggersOff&) = delete;
  TriggersOff& operator=(const TriggersOff&) = delete;

 private:
  sqlite3* db_;
  int was_ = 1;
};

}  // namespace

QString wipe() {
  Database db = Database::OpenDatabase(kFile);
  Transaction t(db);
  const QString copy = keepCopy(kFile);
  {
    // Without the triggers that keep the totals entry by entry, the engine
    // drops the book's pages whole: a book of millions of entries is
    // emptied in seconds, not minutes. The totals of an empty book are
    // nothing, set in the same transaction.
    const TriggersOff off(db);
    db.Execute(QStringLiteral("DELETE FROM CADA"));
  }
  if (hasTotals(db)) db.Execute(QStringLiteral("UPDATE CADA_TOTAIS SET CR = 0, DE = 0 WHERE ID = 1"));
  t.commit();
  return copy;
}

QStringList wipeLedgers() {
  Database db = Database::OpenDatabase(QStringLiteral("Contas.Mdb"));
  db.attach(QStringLiteral("recebe.Mdb"), QStringLiteral("receber"));
  Transaction t(db);
  QStringList copies = {keepCopy(QStringLiteral("Contas.Mdb"))};
  try {
    copies << keepCopy(QStringLiteral("recebe.Mdb"));
  } catch (const CopyRefused&) {
    // Nothing is wiped: a copy of a file left whole would only mislead.
    QFile::remove(QDir(AppFolder::path()).filePath(copies.first()));
    throw;
  }
  db.Execute(QStringLiteral("DELETE FROM main.CADA"));
  db.Execute(QStringLiteral("DELETE FROM receber.CADA"));
  t.commit();
  return copies;
}

QString wipeBank() {
  Database db = Database::OpenDatabase(QStringLiteral("Ban.Mdb"));
  Transaction t(db);
  const QString copy = keepCopy(QStringLiteral("Ban.Mdb"));
  db.Execute(QStringLiteral("DELETE FROM BAN"));
  t.commit();
  return copy;
}

QString companyName() {
  Database db = Database::OpenDatabase(QStringLiteral("C15.Mdb"));
  return db.scalar(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME LIMIT 1")).toString();
}

void fillDayPrint(const QDate& d, const QString& balance, const QString& company) {
  const std::vector<Stored> rows = day(d);
  Database feed = Feeds::open(kDayPrintFeed);
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM Rela2"));
  const QString now = Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
  for (const Stored& s : rows) {
    const bool debit = s.operation == kDebit, credit = s.operation == kCredit;
    feed.Execute(QStringLiteral("INSERT INTO Rela2 (CODIGO, A1, hora, A2, A3, A4, A6, limi, NOME, SALDO, DE, CR, L) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {s.key, s.date, now, s.operation, s.document, QStringLiteral("Forma: ") + s.type,
                  s.history + QLatin1Char(' ') + s.document, balance, company, balance,
                  debit ? Param(s.value) : Param(), credit ? Param(s.value) : Param(),
                  debit ? Param("D") : credit ? Param("C") : Param()});
  }
  t.commit();
}

void fillPeriodPrint(const QDate& from, const QDate& to, PeriodOption option, const QString& plan,
                     const QString& fromText, const QString& toText, const QString& balance) {
  std::vector<Stored> rows;
  if (from <= to) rows = period(from, to);
  Database feed = Feeds::open(kPeriodPrintFeed);
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM Rela2"));
  for (const Stored& s : rows) {
    const bool debit = s.operation == kDebit, credit = s.operation == kCredit;
    if (option == PeriodOption::DebitsOnly && !debit) continue;
    if (option == PeriodOption::CreditsOnly && !credit) continue;
    if (option == PeriodOption::ByPlan && s.plan != plan) continue;
    Param letter = debit ? Param("D") : credit ? Param("C") : Param();
    if (option == PeriodOption::ByPlan) letter = Param(plan);
    feed.Execute(QStringLiteral("INSERT INTO Rela2 (CODIGO, A1, A2, A3, A4, A6, DI, DF, NOME, SALDO, DE, CR, L) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {s.key, s.date, s.operation, s.document, s.type, s.history, fromText, toText, s.name, balance,
                  debit ? Param(s.value) : Param(), credit ? Param(s.value) : Param(), letter});
  }
  t.commit();
}

}  // namespace CashData
