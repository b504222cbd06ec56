#include "FleetData.h"

#include "accounts/LedgerData.h"
#include "cashbook/CashData.h"
#include "customers/CustomerData.h"
#include "shell/data/ChangeStamp.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/data/Keys.h"
#include "shell/data/Masked.h"
#include "shell/data/StoredAmount.h"

#include <QHash>
#include <QRegularExpression>

#include <map>
#include <tuple>

namespace FleetData {

namespace {

// The trip's columns in the order a save writes them, with their kinds.
enum class K { Text, Date, Int, Number };
struct Col {
  const char* name;
  K kind;
  const char* caption;  // for a refusal of an unreadable number
};
const Col kCols[] = {
    {"c1", K::Date, "DATA"},           {"c2", K::Text, ""},
    {"c3", K::Int, "NR.VIAGEM"},       {"c4", K::Date, "DATA SAÍDA"},
    {"c5", K::Text, ""},               {"c6", K::Date, "DATA CHEGADA"},
    {"c7", K::Text, ""},               {"c8", K::Text, ""},
    {"c9", K::Text, ""},               {"c10", K::Text, ""},
    {"c11", K::Number, "KM PERCORRIDO"}, {"c12", K::Number, "LITRAGEM"},
    {"c13", K::Number, "MEDIA"},       {"c14", K::Text, ""},
    {"c15", K::Text, ""},              {"c20", K::Text, ""},
    {"X1", K::Text, ""},               {"X2", K::Text, ""},
    {"c21", K::Text, ""},              {"c22", K::Text, ""},
    {"c23", K::Text, ""},              {"c24", K::Text, ""},
    {"c25", K::Text, ""},              {"c26", K::Text, ""},
    {"c27", K::Text, ""},              {"c28", K::Text, ""},
};

const QString kPagar = QStringLiteral("Pagar");
const QString kReceber = QStringLiteral("Receber");

std::vector<Line> readLines(const Database& db, const QString& schema, const QString& code) {
  std::vector<Line> out;
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT d1, d2, d3, d4 FROM %1.FROTA WHERE CODIGO = ? ORDER BY rowid").arg(schema), {code});
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("d1")].date(), rs[QStringLiteral("d2")].text(), rs[QStringLiteral("d3")].text(),
                   rs[QStringLiteral("d4")].money()});
  return out;
}

// A posting as matched against the lines: the line's columns, the key and
// whether it is still open.
struct Posting {
  QString key;
  Line line;
  bool open;
};

std::vector<Posting> postingsOf(const Database& db, const QString& schema, const QString& kind, const QString& code) {
  std::vector<Posting> out;
  bool ok = false;
  const std::optional<qint64> number = LedgerData::documentNumber(code, &ok);
  if (!ok || !number) return out;
  for (const LedgerData::Record& r : LedgerData::postedUnder(db, kind, *number, code, schema))
    out.push_back({r.key, {r.due, r.history, r.plan, r.value.value_or(Money())},
                   r.state.compare(LedgerData::kOpen, Qt::CaseInsensitive) == 0});
  return out;
}

struct Reconciled {
  QStringList posted;
  int withdrawn = 0;
  QStringList settled;
};

// Brings one ledger in line with one side's lines: a line without its
// posting is posted, a posting without its line is withdrawn while open.
Reconciled reconcile(const Database& db, const QString& schema, const QString& kind, const QString& code,
                     const QString& customer, const std::vector<Line>& lines, const QDate& today) {
  Reconciled r;
  std::vector<Posting> postings = postingsOf(db, schema, kind, code);
  std::vector<bool> used(postings.size(), false);
  std::vector<const Line*> toPost;
  for (const Line& l : lines) {
    bool found = false;
    for (size_t i = 0; i < postings.size() && !found; ++i)
      if (!used[i] && postings[i].line == l) used[i] = found = true;
    if (!found) toPost.push_back(&l);
  }
  for (size_t i = 0; i < postings.size(); ++i) {
    if (used[i]) continue;
    if (postings[i].open) {
      LedgerData::remove(db, postings[i].key, schema);
      ++r.withdrawn;
    } else {
      r.settled << QStringLiteral("%1 %2 (%3, %4)")
                       .arg(kind == kPagar ? QStringLiteral("a pagar") : QStringLiteral("a receber"),
                            postings[i].key, postings[i].line.text, postings[i].line.value.format());
    }
  }
  bool ok = false;
  const std::optional<qint64> number = LedgerData::documentNumber(code, &ok);
  for (const Line* l : toPost) {
    LedgerData::Account a;
    a.kind = kind;
    a.emission = today;
    a.due = l->date;
    a.document = number;
    a.value = l->value;
    a.history = l->text;
    a.type = code;
    a.plan = l->item;
    a.counterpart = customer;
    r.posted << LedgerData::add(db, a, schema);
  }
  return r;
}

// One connection over the trip, its lines and both ledgers.
Database openAll() {
  Database db = Database::OpenDatabase(kTrips);
  db.attach(kExpenses, QStringLiteral("l1"));
  db.attach(kRevenues, QStringLiteral("l2"));
  db.attach(LedgerData::kPayables, QStringLiteral("cp"));
  db.attach(LedgerData::kReceivables, QStringLiteral("cr"));
  return db;
}

void deleteTrip(const Database& db, const QString& code) {
  db.Execute(QStringLiteral("DELETE FROM main.FROTA WHERE CODIGO = ?"), {code});
  db.Execute(QStringLiteral("DELETE FROM l1.FROTA WHERE CODIGO = ?"), {code});
  db.Execute(QStringLiteral("DELETE FROM l2.FROTA WHERE CODIGO = ?"), {code});
}

QString likePrefix(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return t + QLatin1Char('%');
}

}  // namespace

QString padCode(const QString& code) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
  const QString t = code.trimmed();
  if (digits.match(t).hasMatch()) return Keys::format(t.toLongLong(), 6);
  return t;
}

QString nextCode() {
  Database db = Database::OpenDatabase(kTrips);
  return Keys::next(db, QStringLiteral("FROTA"), QStringLiteral("CODIGO"), 6);
}

int count() {
  Database db = Database::OpenDatabase(kTrips);
  return db.scalar(QStringLiteral("SELECT count(*) FROM FROTA")).toInt();
}

QStringList tripCustomersNotRegistered() {
  // Kept while neither file changed. The read lock on the trips makes their
  // names and their stamp one state of the file; the register's stamp is
  // taken before its names are looked up, so a commit to it meanwhile can
  // only make the kept list seem older than it is (read again next time).
  const ChangeStamp customersStamp = CustomerData::stamp();
  struct Kept {
    QString trips;  // path
    ChangeStamp tripsStamp, customersStamp;
    QStringList names;
    bool valid = false;
  };
  static Kept kept;  // windows open on the one interface thread
  QString trips;
  ChangeStamp tripsStamp;
  QStringList names;
  {
    Database db = Database::OpenDatabase(kTrips);
    const ReadLock tripsRead(db);
    trips = db.path();
    tripsStamp = changeStamp(db);
    if (kept.valid && kept.trips == trips && kept.tripsStamp == tripsStamp && kept.customersStamp == customersStamp)
      return kept.names;
    // Many trips to few customers: the names are stepped through down the
    // customer index, one seek each, rather than grouping every trip.
    RecordSet rs = db.OpenRecordset(QStringLiteral(
        "WITH RECURSIVE d(v) AS (SELECT min(c15) FROM FROTA WHERE c15 > '' "
        "UNION ALL SELECT (SELECT min(c15) FROM FROTA WHERE c15 > d.v) FROM d WHERE d.v IS NOT NULL) "
        "SELECT v FROM d WHERE v IS NOT NULL"));
    names = rs.column(QStringLiteral("v"));
  }
  // The trips let go first: their writers do not wait for the register's read.
  kept = {trips, tripsStamp, customersStamp, CustomerData::unregistered(names), true};
  return kept.names;
}

std::optional<Trip> load(const QString& typed) {
  const QString code = padCode(typed);
  Database db = Database::OpenDatabase(kTrips);
  db.attach(kExpenses, QStringLiteral("l1"));
  db.attach(kRevenues, QStringLiteral("l2"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM main.FROTA WHERE CODIGO = ?"), {code});
  if (rs.isEOF()) return std::nullopt;
  Trip t;
  t.fields.set(QStringLiteral("CODIGO"), rs[QStringLiteral("CODIGO")].text());
  for (const Col& c : kCols) {
    const QString n = QString::fromLatin1(c.name);
    Field f = rs[n];
    QString v;
    switch (c.kind) {
      case K::Date: v = Dates::toText(f.date()); break;
      case K::Int: v = f.isNull() ? QStringLiteral("0") : QString::number(f.toInt()); break;
      case K::Number: v = f.isNull() ? QStringLiteral("0") : f.money().format(3); break;
      case K::Text: v = f.text(); break;
    }
    t.fields.set(n, v);
  }
  t.expenses = readLines(db, QStringLiteral("l1"), code);
  t.revenues = readLines(db, QStringLiteral("l2"), code);
  return t;
}

Saved save(const Trip& t, SaveAs as, const QDate& today) {
  // Every value is read before anything is written.
  Params values;
  for (const Col& c : kCols) {
    const QString text = t.fields.text(QString::fromLatin1(c.name)).trimmed();
    switch (c.kind) {
      case K::Text: values.emplace_back(t.fields.text(QString::fromLatin1(c.name))); break;
      case K::Date: {
        const QDate d = Dates::parse(text);
        if (!text.isEmpty() && !d.isValid())
          throw Refusal(QStringLiteral("O campo [%1], não contém uma data válida.").arg(QString::fromUtf8(c.caption)));
        values.emplace_back(d);
        break;
      }
      case K::Int: {
        bool ok = true;
        const qint64 n = text.isEmpty() ? 0 : text.toLongLong(&ok);
        if (!ok)
          throw Refusal(QStringLiteral("O campo [%1], deve ser um número.").arg(QString::fromUtf8(c.caption)));
        values.emplace_back(n);
        break;
      }
      case K::Number: {
        const std::optional<Money> m = text.isEmpty() ? std::optional<Money>(Money()) : Money::parse(text);
        if (!m)
          throw Refusal(
              QStringLiteral("O campo [%1], não contém um valor válido.").arg(QString::fromUtf8(c.caption)));
        values.emplace_back(*m);
        break;
      }
    }
  }
  const std::optional<Money> expenses = [&]() -> std::optional<Money> {
    Money m;
    for (const Line& l : t.expenses)
      if (auto s = m.plus(l.value)) m = *s; else return std::nullopt;
    return m;
  }();
  const std::optional<Money> revenues = [&]() -> std::optional<Money> {
    Money m;
    for (const Line& l : t.revenues)
      if (auto s = m.plus(l.value)) m = *s; else return std::nullopt;
    return m;
  }();
  const std::optional<Money> balance = expenses && revenues ? revenues->minus(*expenses) : std::nullopt;
  if (!balance) throw Refusal(QStringLiteral("O total das linhas da viagem passa do que um valor comporta."));

  QString code = padCode(t.fields.text(QStringLiteral("CODIGO")));
  bool ok = false;
  LedgerData::documentNumber(code, &ok);
  if (code.isEmpty() || !ok) throw Refusal(QStringLiteral("O campo [CONTROLE], deve ser um número."));
  const QString customer = t.fields.text(QStringLiteral("c15"));

  Database db = openAll();
  Transaction tx(db);
  const bool taken = Keys::exists(db, QStringLiteral("main.FROTA"), QStringLiteral("CODIGO"), code);
  if (taken && as == SaveAs::TypedCode)
    throw Refusal(QStringLiteral("O controle %1 já pertence a outra viagem: use < BUSCA para abri-la antes de "
                                 "gravar, ou grave sob um controle novo (Novo).")
                      .arg(code));
  if (taken && as == SaveAs::NewTrip) code = Keys::next(db, QStringLiteral("main.FROTA"), QStringLiteral("CODIGO"), 6);
  deleteTrip(db, code);

  QString sql = QStringLiteral("INSERT INTO main.FROTA (CODIGO, sd, td, tr");
  QString marks = QStringLiteral("?, ?, ?, ?");
  for (const Col& c : kCols) {
    sql += QStringLiteral(", ") + QString::fromLatin1(c.name);
    marks += QStringLiteral(", ?");
  }
  Params all = {code, *balance, *expenses, *revenues};
  all.insert(all.end(), values.begin(), values.end());
  db.Execute(sql + QStringLiteral(") VALUES (") + marks + QStringLiteral(")"), all);
  for (const auto& [schema, lines] : {std::pair{QStringLiteral("l1"), &t.expenses},
                                      std::pair{QStringLiteral("l2"), &t.revenues}})
    for (const Line& l : *lines)
      db.Execute(QStringLiteral("INSERT INTO %1.FROTA (CODIGO, d1, d2, d3, d4) VALUES (?, ?, ?, ?, ?)").arg(schema),
                 {code, l.date, l.text, l.item, l.value});

  Saved out;
  out.code = code;
  const Reconciled p = reconcile(db, QStringLiteral("cp"), kPagar, code, customer, t.expenses, today);
  const Reconciled r = reconcile(db, QStringLiteral("cr"), kReceber, code, customer, t.revenues, today);
  out.payables = p.posted;
  out.receivables = r.posted;
  out.withdrawn = p.withdrawn + r.withdrawn;
  out.settled = p.settled + r.settled;
  tx.commit();
  return out;
}

Removed remove(const QString& typed) {
  const QString code = padCode(typed);
  Removed out;
  Database db = openAll();
  Transaction tx(db);
  out.found = Keys::exists(db, QStringLiteral("main.FROTA"), QStringLiteral("CODIGO"), code);
  deleteTrip(db, code);
  const Reconciled p = reconcile(db, QStringLiteral("cp"), kPagar, code, QString(), {}, QDate());
  const Reconciled r = reconcile(db, QStringLiteral("cr"), kReceber, code, QString(), {}, QDate());
  out.withdrawn = p.withdrawn + r.withdrawn;
  out.settled = p.settled + r.settled;
  tx.commit();
  return out;
}

QString settledNotice(const QStringList& settled) {
  if (settled.isEmpty()) return QString();
  return QStringLiteral("Já baixado(s), continua(m) nas contas:\n") + settled.join(QLatin1Char('\n'));
}

namespace {
// The cash entry a line of the trip books.
CashData::Entry cashEntryOf(Side s, const QString& tripCode, const Line& l) {
  CashData::Entry e;
  e.operation = s == Side::Expense ? CashData::kDebit : CashData::kCredit;
  e.document = tripCode;
  e.type = kCashType;
  e.value = l.value;
  e.history = l.text;
  e.plan = l.item;
  e.name = QString(QStringLiteral(""));
  return e;
}
}  // namespace

QString bookInCash(Side s, const QString& tripCode, const Line& l, const QDate& today) {
  CashData::Entry e = cashEntryOf(s, tripCode, l);
  e.date = today;
  return CashData::add(e);
}

bool bookedInCash(Side s, const QString& tripCode, const Line& l) { return CashData::holds(cashEntryOf(s, tripCode, l)); }

namespace {

QString filterColumn(Filter f) {
  return f == Filter::Destination ? QStringLiteral("c5")
         : f == Filter::Plate     ? QStringLiteral("c2")
                                  : QStringLiteral("c15");
}

// The condition of a search list on its column, with its values.
// Read down the index of the column and the code, so the rows come in
// their order without a sort. The LIKE is our own function, which the
// engine cannot turn into a range: every text that begins with the typed
// text (case-blind) sorts from that text up to it followed by the highest
// character, so the range keeps the walk to those and LIKE picks them.
QString filterWhere(Filter f, const QString& prefix, Params& params) {
  QString where = QStringLiteral("%1 <> '' AND %1 LIKE ? ESCAPE '\\'");
  params.emplace_back(likePrefix(prefix));
  if (!prefix.isEmpty()) {
    where += QStringLiteral(" AND %1 >= ? AND %1 < ?");
    params.emplace_back(prefix);
    params.emplace_back(prefix + QString::fromUcs4(U"\U0010FFFF"));
  }
  return where.arg(filterColumn(f));
}

std::vector<Listed> listedRows(Filter f, const QString& prefix, int limit, const Listing::Key* after, Listing::Key* last) {
  Params params;
  QString where = filterWhere(f, prefix, params);
  const QString col = filterColumn(f);
  if (after) {
    // On from the last row in the index's own order (the column, the code,
    // the row), so the read starts there instead of counting rows off.
    // Codes are unique; only rows without one tie on it.
    where += after->codeNull ? QStringLiteral(" AND %1 >= ? AND (%1 > ? OR CODIGO IS NOT NULL OR rowid > ?)")
                             : QStringLiteral(" AND %1 >= ? AND (%1 > ? OR CODIGO > ?)");
    where = where.arg(col);
    params.emplace_back(after->value);
    params.emplace_back(after->value);
    if (after->codeNull)
      params.emplace_back(after->row);
    else
      params.emplace_back(after->code);
  }
  params.emplace_back(limit);
  Database db = Database::OpenDatabase(kTrips);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT CODIGO, c1, c2, c5, c15, td, tr, sd, rowid FROM FROTA WHERE ") +
                                      where + QStringLiteral(" ORDER BY %1, CODIGO, rowid LIMIT ?").arg(col),
                                  params);
  std::vector<Listed> out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    out.push_back({rs[0].text(), rs[2].text(), rs[3].text(), rs[4].text(), rs[1].date(), rs[5].money(),
                   rs[6].money(), rs[7].money()});
    if (last) {
      last->value = rs[f == Filter::Destination ? 3 : f == Filter::Plate ? 2 : 4].text();
      last->codeNull = rs[0].isNull();
      last->code = rs[0].text();
      last->row = rs[8].toInt();
    }
  }
  return out;
}

}  // namespace

std::vector<Listed> filtered(Filter f, const QString& prefix, int limit) {
  return listedRows(f, prefix, limit, nullptr, nullptr);
}

Listing Listing::search(Filter f, const QString& prefix, int limit) {
  Listing l;
  l.filter_ = f;
  l.prefix_ = prefix;
  Params params;
  const QString where = filterWhere(f, prefix, params);
  params.emplace_back(limit);
  Database db = Database::OpenDatabase(kTrips);
  // Counted in the column's own index, without a row of the table.
  l.total_ = db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM FROTA WHERE ") + where +
                           QStringLiteral(" LIMIT ?)"),
                       params)
                 .toInt();
  return l;
}

std::vector<Listed> Listing::fetch(int n) {
  n = std::min(n, total_ - read_);
  if (n <= 0) return {};
  Key last;
  std::vector<Listed> out = listedRows(filter_, prefix_, n, read_ > 0 ? &after_ : nullptr, &last);
  if (!out.empty()) after_ = last;
  read_ += static_cast<int>(out.size());
  // A list that came up short (trips deleted meanwhile) ends there.
  if (static_cast<int>(out.size()) < n) total_ = read_;
  return out;
}

std::optional<Money> PlateTotals::average() const {
  if (litres.isZero()) return std::nullopt;
  return km.dividedBy(litres);
}

Summary summary(const QDate& from, const QDate& to) {
  Summary out;
  Database db = Database::OpenDatabase(kTrips);
  const ReadLock one(db);  // the totals and the trips of one state of the file
  std::map<QString, int> index;  // normalised plate -> row of plates
  // The totals are added up by the engine, one row per plate as the column
  // compares (in plate order), read with the trips of the period from the
  // index on the date that holds every column they need. A plate is shown
  // as its first trip in plate and code order writes it: the one of the
  // lowest code of its group. Plates that differ only in punctuation are
  // one plate.
  // Kilometres and litres as they were typed, the money to the cent, each
  // by the one rule of an amount's stored forms.
  RecordSet totals = db.OpenRecordset(
      QStringLiteral("SELECT min(CODIGO), c2, sum(c3), %1, %2, %3, %4 FROM (%5) GROUP BY c2 ORDER BY c2")
          .arg(StoredAmount::sum(QStringLiteral("k")), StoredAmount::sum(QStringLiteral("l")),
               StoredAmount::sum(QStringLiteral("d")), StoredAmount::sum(QStringLiteral("r")),
               QStringLiteral("SELECT CODIGO, c2, c3, %1 AS k, %2 AS l, %3 AS d, %4 AS r FROM FROTA WHERE c1 BETWEEN ? AND ?")
                   .arg(StoredAmount::of(QStringLiteral("c11")), StoredAmount::of(QStringLiteral("c12")),
                        StoredAmount::of(QStringLiteral("td"), 2), StoredAmount::of(QStringLiteral("tr"), 2))),
      {from, to});
  for (; !totals.isEOF(); totals.MoveNext()) {
    const QString plate = totals[1].text();
    const QString key = Masked::key(plate);
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, static_cast<int>(out.plates.size())).first;
      out.plates.push_back({});
      out.plates.back().plate = plate;
    }
    PlateTotals& p = out.plates[it->second];
    p.trips += totals[2].toInt();
    p.km += StoredAmount::total(totals, 3);
    p.litres += StoredAmount::total(totals, 4);
    p.expenses += StoredAmount::total(totals, 5);
    p.revenues += StoredAmount::total(totals, 6);
  }
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT CODIGO, c2 FROM FROTA WHERE c1 BETWEEN ? AND ? ORDER BY c2, CODIGO"), {from, to});
  QHash<QString, int> byText;  // the plate as stored -> row of plates
  for (; !rs.isEOF(); rs.MoveNext()) {
    const QString plate = rs[1].text();
    auto known = byText.constFind(plate);
    if (known == byText.constEnd()) {
      auto it = index.find(Masked::key(plate));
      if (it == index.end()) {
        it = index.emplace(Masked::key(plate), static_cast<int>(out.plates.size())).first;
        out.plates.push_back({});
        out.plates.back().plate = plate;
      }
      known = byText.insert(plate, it->second);
    }
    out.trips.push_back({rs[0].text(), *known});
  }
  for (const PlateTotals& p : out.plates) out.result += p.result();
  return out;
}

Detail detail(const QDate& from, const QDate& to, const QString& plate) {
  Detail out;
  const QString wanted = Masked::key(plate);
  if (wanted.isEmpty()) return out;
  Database db = Database::OpenDatabase(kTrips);
  db.attach(kExpenses, QStringLiteral("l1"));
  db.attach(kRevenues, QStringLiteral("l2"));
  // The plates of the period as they are stored that the summary counts as
  // this one (it groups them by their letters and digits), from the index
  // on the date alone: the detail holds the very trips the summary counts.
  QStringList plates;
  {
    RecordSet ps = db.OpenRecordset(QStringLiteral("SELECT c2 FROM main.FROTA WHERE c1 BETWEEN ? AND ?"), {from, to});
    for (; !ps.isEOF(); ps.MoveNext()) {
      const QString p = ps[0].text();
      if (!plates.contains(p) && Masked::key(p) == wanted) plates << p;
    }
  }
  if (plates.isEmpty()) return out;
  // Then one read: those plates' trips of the period from the same index
  // (which holds the plate and the code), each joined to its lines by the
  // lines' index on the code.
  const QString side = QStringLiteral(
      "SELECT t.c2, t.CODIGO, %1 AS side, l.rowid AS r, l.d1, l.d2, l.d3, l.d4 "
      "FROM main.FROTA AS t CROSS JOIN %2.FROTA AS l ON l.CODIGO = t.CODIGO "
      "WHERE t.c1 BETWEEN ? AND ? AND t.c2 COLLATE BINARY IN (SELECT value FROM json_each(?)) "
      "AND l.d1 BETWEEN ? AND ?");
  const Params bounds = {from, to, listParam(plates), from, to};
  Params params = bounds;
  params.insert(params.end(), bounds.begin(), bounds.end());
  RecordSet rs = db.OpenRecordset(side.arg(QStringLiteral("0"), QStringLiteral("l1")) + QStringLiteral(" UNION ALL ") +
                                      side.arg(QStringLiteral("1"), QStringLiteral("l2")) +
                                      QStringLiteral(" ORDER BY 1, 2, 3, 4"),
                                  params);
  // Trip by trip in plate and code order, each trip's expenses first.
  for (; !rs.isEOF(); rs.MoveNext()) {
    const Side s = rs[2].toInt() == 0 ? Side::Expense : Side::Revenue;
    DetailLine d{rs[1].text(), s, {rs[4].date(), rs[5].text(), rs[6].text(), rs[7].money()}};
    (s == Side::Expense ? out.expenses : out.revenues) += d.line.value;
    out.lines.push_back(d);
  }
  return out;
}

QStringList totalsCells(const PlateTotals& p) {
  const auto avg = p.average();
  return {p.plate,         p.km.format(3),      QString::number(p.trips), p.litres.format(3),
          avg ? avg->format(3) : QStringLiteral("0"), p.expenses.format(), p.revenues.format(), p.result().format()};
}

QStringList lineCells(const DetailLine& l) {
  const bool e = l.side == Side::Expense;
  return {Dates::toText(l.line.date), l.line.text, l.line.item, e ? l.line.value.format() : QString(),
          e ? QString() : l.line.value.format()};
}

namespace {

// Refills the feed: D1/D2 the period, then each row's cells into the
// columns named, in order.
void fillFeed(const QString& from, const QString& to, const QStringList& columns,
              const std::vector<QStringList>& rows) {
  Database db = Feeds::open(kFeed);
  Transaction tx(db);
  db.Execute(QStringLiteral("DELETE FROM TMP20"));
  QString sql = QStringLiteral("INSERT INTO TMP20 (D1, D2");
  QString marks = QStringLiteral("?, ?");
  for (const QString& c : columns) {
    sql += QStringLiteral(", ") + c;
    marks += QStringLiteral(", ?");
  }
  sql += QStringLiteral(") VALUES (") + marks + QStringLiteral(")");
  for (const QStringList& r : rows) {
    Params p = {from, to};
    for (int i = 0; i < columns.size(); ++i) p.emplace_back(i < r.size() ? r[i] : QString());
    db.Execute(sql, p);
  }
  tx.commit();
}

}  // namespace

void fillSummaryFeed(const QString& from, const QString& to, const std::vector<PlateTotals>& plates) {
  std::vector<QStringList> rows;
  for (const PlateTotals& p : plates) rows.push_back(totalsCells(p));
  fillFeed(from, to,
           {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
            QStringLiteral("A7"), QStringLiteral("A8"), QStringLiteral("A9")},
           rows);
}

void fillDetailFeed(const QString& from, const QString& to, const QString& plate,
                    const std::vector<DetailLine>& lines) {
  std::vector<QStringList> rows;
  for (const DetailLine& l : lines) rows.push_back(lineCells(l) << plate);
  fillFeed(from, to,
           {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A8"), QStringLiteral("A9"),
            QStringLiteral("A6")},
           rows);
}

}  // namespace FleetData
