#include "CustomerData.h"

#include "shell/data/ChangeStamp.h"
#include "shell/data/Keys.h"
#include "shell/data/Masked.h"

#include <functional>
#include <limits>

namespace CustomerData {

namespace {

const QString kFile = QStringLiteral("CADA.Mdb");

Database open() { return Database::OpenDatabase(kFile); }

std::optional<Row> one(const QString& sql, const Params& params) {
  Database db = open();
  RecordSet rs = db.OpenRecordset(sql, params);
  if (rs.isEOF()) return std::nullopt;
  return fromRow(rs);
}

}  // namespace

const QStringList& formColumns() {
  static const QStringList cols = {
      QStringLiteral("A1"),  QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),
      QStringLiteral("A5"),  QStringLiteral("A6"),  QStringLiteral("A8"),  QStringLiteral("A9"),
      QStringLiteral("A10"), QStringLiteral("A11"), QStringLiteral("A12"), QStringLiteral("A13"),
      QStringLiteral("A14"), QStringLiteral("A15"), QStringLiteral("A16"), QStringLiteral("A17"),
      QStringLiteral("A18"), QStringLiteral("A22"), QStringLiteral("A23"), QStringLiteral("A24"),
      QStringLiteral("A25"), QStringLiteral("A26"), QStringLiteral("A35"), QStringLiteral("A38"),
      QStringLiteral("A36")};
  return cols;
}

const QStringList& blankedColumns() {
  static const QStringList cols = {QStringLiteral("A7"),  QStringLiteral("A19"), QStringLiteral("A20"),
                                   QStringLiteral("A21"), QStringLiteral("A27"), QStringLiteral("A28"),
                                   QStringLiteral("A29"), QStringLiteral("A30"), QStringLiteral("NOME")};
  return cols;
}

Row fromRow(RecordSet& rs) {
  Row c;
  c.set(QStringLiteral("CODIGO"), rs[QStringLiteral("CODIGO")].text());
  for (const QString& col : formColumns()) c.set(col, rs[col].text());
  return c;
}

std::optional<Row> loadByCode(const QString& code) {
  return one(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ?"), {code});
}

namespace {
// Of the customers a look-up finds, the one of the lowest code in key order,
// so every window takes the same customer when a name or number repeats.
const QString& lowestCode() {
  static const QString order =
      QStringLiteral(" ORDER BY %1, CODIGO LIMIT 1").arg(Keys::keyNumber(QStringLiteral("CODIGO")));
  return order;
}
}  // namespace

std::optional<Row> findFirst(const QString& column, const QString& value) {
  static const QStringList allowed = {QStringLiteral("A1"),  QStringLiteral("A2"),  QStringLiteral("A4"),
                                      QStringLiteral("A5"),  QStringLiteral("A23"), QStringLiteral("A24"),
                                      QStringLiteral("A25")};
  if (!allowed.contains(column)) throw DbError(DbError::Other, QStringLiteral("campo sem consulta: %1").arg(column));
  return one(QStringLiteral("SELECT * FROM CADA WHERE %1 = ?").arg(column) + lowestCode(), {value});
}

QString Customer::streetWithNumber() const { return street + QLatin1Char(' ') + number; }

Customer customerOf(const Row& r) {
  Customer c;
  c.code = r[QStringLiteral("CODIGO")];
  c.name = r[QStringLiteral("A1")];
  c.street = r[QStringLiteral("A9")];
  c.number = r[QStringLiteral("A10")];
  c.district = r[QStringLiteral("A11")];
  c.city = r[QStringLiteral("A12")];
  c.state = r[QStringLiteral("A13")];
  c.cep = r[QStringLiteral("A14")];
  c.cnpj = r[QStringLiteral("A23")];
  c.cpf = r[QStringLiteral("A24")];
  c.stateRegistration = r[QStringLiteral("A25")];
  c.phone = r[QStringLiteral("A4")];
  c.notes = r[QStringLiteral("A36")];
  c.commission = r[QStringLiteral("A16")];
  c.minimum = r[QStringLiteral("A17")];
  return c;
}

std::optional<Customer> byName(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  const auto r = findFirst(QStringLiteral("A1"), name);
  if (!r) return std::nullopt;
  return customerOf(*r);
}

std::optional<Customer> byCnpj(const QString& cnpj) {
  const QString key = Masked::key(cnpj);
  if (key.isEmpty()) return std::nullopt;
  // A keyed read of the index on the CNPJ's letters and digits.
  static const QString sql =
      QStringLiteral("SELECT * FROM CADA WHERE %1 = ?").arg(Masked::keyOf(QStringLiteral("A23"))) + lowestCode();
  const auto r = one(sql, {key});
  if (!r) return std::nullopt;
  return customerOf(*r);
}

namespace {
// Names and nicknames in name order, from the index on (A1, A2) alone.
const char kNamesSql[] = "SELECT A1, A2 FROM CADA ORDER BY A1";
// The same from a name on: the pages after the first.
const char kNamesAfterSql[] = "SELECT A1, A2 FROM CADA WHERE A1 >= ? ORDER BY A1";
}  // namespace

NameLists nameLists() {
  // Every window with a customer combo opens with these, and the register
  // changes far less often than they open: one read serves them all.
  const auto lists = KeptLists::columns(kFile, QString::fromLatin1(kNamesSql), {QStringLiteral("A1"), QStringLiteral("A2")});
  return {lists[0], lists[1]};
}

std::shared_ptr<const ListSource> nameSource() {
  // A beginning is looked up on the same index, from the typed text on.
  static const auto s = std::make_shared<PagedList>(
      kFile, QString::fromLatin1(kNamesSql), QString::fromLatin1(kNamesAfterSql),
      QStringList{QStringLiteral("A1"), QStringLiteral("A2")}, 0, 0,
      QStringLiteral("SELECT A1 FROM CADA WHERE A1 >= ? ORDER BY A1"),
      // Opened at a name, the list reads up from it on the same index.
      QStringLiteral("SELECT A1 FROM CADA WHERE A1 <= ? ORDER BY A1 DESC"));
  return s;
}

std::shared_ptr<const ListSource> nicknameSource() {
  static const auto s = std::make_shared<PagedList>(
      kFile, QString::fromLatin1(kNamesSql), QString::fromLatin1(kNamesAfterSql),
      QStringList{QStringLiteral("A1"), QStringLiteral("A2")}, 0, 1);
  return s;
}

int count() {
  Database db = open();
  return db.scalar(QStringLiteral("SELECT count(*) FROM CADA")).toInt();
}

ChangeStamp stamp() { return nameSource()->stamp(); }

QStringList unregistered(const QStringList& names) {
  if (names.isEmpty()) return {};
  // The names go in as one bound list; the register is searched once per
  // name, down its name index.
  Database db = open();
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT n.value FROM json_each(?) AS n "
                     "WHERE NOT EXISTS (SELECT 1 FROM CADA WHERE A1 = n.value) ORDER BY n.key"),
      {listParam(names)});
  return rs.column(QStringLiteral("value"));
}

namespace {
// A step in key order (Keys); only a code stored character for character
// has neighbours.
std::optional<Row> stepped(Keys::Step step, const QString& code = {}) {
  Database db = open();
  if (step == Keys::Step::Previous || step == Keys::Step::Next) {
    if (code.isEmpty() || !Keys::exists(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), code, Keys::Match::Exact))
      return std::nullopt;
  }
  RecordSet rs = Keys::step(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), step, code);
  if (rs.isEOF()) return std::nullopt;
  return fromRow(rs);
}
}  // namespace

std::optional<Row> first() { return stepped(Keys::Step::First); }
std::optional<Row> last() { return stepped(Keys::Step::Last); }
std::optional<Row> previous(const QString& code) { return stepped(Keys::Step::Previous, code); }
std::optional<Row> next(const QString& code) { return stepped(Keys::Step::Next, code); }

QString nextCode(const Database& db) { return Keys::next(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), 4); }

namespace {
void insertRow(const Database& db, const QString& code, const Row& r) {
  QStringList cols{QStringLiteral("CODIGO")};
  Params values{code};
  for (const QString& col : formColumns()) {
    if (col == QLatin1String("A23")) continue;
    cols << col;
    values.emplace_back(r[col]);
  }
  for (const QString& col : blankedColumns()) {
    cols << col;
    values.emplace_back(QString());
  }
  cols << QStringLiteral("A23");
  values.push_back(r.isNull(QStringLiteral("A23")) ? Param() : Param(r[QStringLiteral("A23")]));
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
  db.Execute(QStringLiteral("INSERT INTO CADA (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), values);
}

int updateRow(const Database& db, const QString& code, const Row& r) {
  QStringList sets;
  Params values;
  for (const QString& col : formColumns()) {
    if (col == QLatin1String("A23")) continue;
    sets << col + QStringLiteral(" = ?");
    values.emplace_back(r[col]);
  }
  for (const QString& col : blankedColumns()) {
    sets << col + QStringLiteral(" = ?");
    values.emplace_back(QString());
  }
  // A CNPJ erased on the form is erased in the register too.
  sets << QStringLiteral("A23 = ?");
  values.push_back(r.isNull(QStringLiteral("A23")) ? Param() : Param(r[QStringLiteral("A23")]));
  values.emplace_back(code);
  return db.Execute(QStringLiteral("UPDATE CADA SET %1 WHERE CODIGO = ?").arg(sets.join(',')), values);
}
}  // namespace

QString save(const Row& r) {
  Database db = open();
  Transaction t(db);
  QString code = r[QStringLiteral("CODIGO")];
  if (code.isEmpty()) {
    // The write lock is held from here, so the key cannot be taken before
    // the row is in.
    code = nextCode(db);
    insertRow(db, code, r);
  } else if (updateRow(db, code, r) == 0) {
    insertRow(db, code, r);
  }
  t.commit();
  return code;
}

bool remove(const QString& code) {
  Database db = open();
  return db.Execute(QStringLiteral("DELETE FROM CADA WHERE CODIGO = ?"), {code}) > 0;
}

namespace {
// The engine's equality ignores case: it finds the rows by the index on the
// column and the name, and the second, binary comparison keeps the exact
// ones (case, accents and blanks count; a Null equals nothing).
QString searchWhere(const QString& column) {
  static const QStringList allowed = {QStringLiteral("A18"), QStringLiteral("A22"), QStringLiteral("A26")};
  if (column.isEmpty()) return QString();
  if (!allowed.contains(column)) throw DbError(DbError::Other, QStringLiteral("campo sem busca: %1").arg(column));
  return QStringLiteral(" WHERE %1 = ?1 AND %1 = ?1 COLLATE BINARY").arg(column);
}

Listed listed(RecordSet& rs) {
  return {rs[QStringLiteral("A1")].text(), rs[QStringLiteral("A2")].text(), rs[QStringLiteral("A4")].text(),
          rs[QStringLiteral("A12")].text(), rs[QStringLiteral("CODIGO")].text()};
}

// A read of its own: whatever it reads is one state of the file, and the
// shared lock ends with it.
class ShortRead {
 public:
  explicit ShortRead(const Database& db) : db_(db) { db_.Execute(QStringLiteral("BEGIN")); }
  ~ShortRead() {
    try { db_.Rollback(); } catch (...) {}
  }
  ShortRead(const ShortRead&) = delete;
  ShortRead& operator=(const ShortRead&) = delete;

 private:
  Database db_;
};

// Appends "?N" for a value to the query's values.
QString place(Params& params, const Param& v) {
  params.push_back(v);
  return QStringLiteral("?%1").arg(params.size());
}
}  // namespace

Listing Listing::search(const QString& column, const QString& value, int first) {
  const QString where = searchWhere(column);
  Listing l;
  l.column_ = column;
  l.value_ = value;
  Database db = open();
  // Counted and first read in one read, so the total is what the list held
  // even while another user writes.
  ShortRead read(db);
  l.total_ = db.scalar(QStringLiteral("SELECT count(*) FROM CADA") + where,
                       column.isEmpty() ? Params{} : Params{value})
                 .toInt();
  l.readMore(db, first);
  return l;
}

void Listing::readMore(const Database& db, int n) {
  // The rows after the last one read, as ranges of the index on the column,
  // name and nickname (whose last entry is the rowid), in list order. A Null
  // sorts first and equals nothing, and a text column holds no value below
  // "", so ">= ''" is "not Null".
  using Range = std::function<QString(Params&)>;
  std::vector<Range> after;
  if (!started_) {
    after.push_back([](Params&) { return QString(); });
  } else {
    const QVariant name = lastName_, nickname = lastNickname_;
    const long long row = lastRow_;
    auto sameName = [name](Params& p) {
      return name.isNull() ? QStringLiteral("A1 IS NULL") : QStringLiteral("A1 = %1").arg(place(p, name.toString()));
    };
    if (nickname.isNull()) {
      after.push_back([=](Params& p) {
        const QString same = sameName(p);
        return QStringLiteral("%1 AND A2 IS NULL AND rowid > %2").arg(same, place(p, row));
      });
      after.push_back([=](Params& p) { return QStringLiteral("%1 AND A2 >= ''").arg(sameName(p)); });
    } else {
      after.push_back([=](Params& p) {
        const QString same = sameName(p);
        const QString nick = place(p, nickname.toString());
        return QStringLiteral("%1 AND (A2, rowid) > (%2, %3)").arg(same, nick, place(p, row));
      });
    }
    after.push_back([name](Params& p) {
      return name.isNull() ? QStringLiteral("A1 >= ''") : QStringLiteral("A1 > %1").arg(place(p, name.toString()));
    });
  }
  // One row past the n tells whether the list goes on.
  int wanted = n + 1;
  for (const Range& range : after) {
    if (wanted <= 0) break;
    Params params;
    QStringList conditions;
    if (!column_.isEmpty())
      conditions << QStringLiteral("%1 = %2 AND %1 = %2 COLLATE BINARY").arg(column_, place(params, value_));
    const QString r = range(params);
    if (!r.isEmpty()) conditions << r;
    const QString sql = QStringLiteral("SELECT A1, A2, A4, A12, CODIGO, rowid AS rid FROM CADA") +
                        (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND ")) +
                        QStringLiteral(" ORDER BY A1, A2, rowid LIMIT %1").arg(place(params, wanted));
    for (RecordSet rs = db.OpenRecordset(sql, params); !rs.isEOF() && wanted > 0; rs.MoveNext()) {
      --wanted;
      if (wanted == 0) break;  // the row past the n
      read_.push_back(listed(rs));
      started_ = true;
      lastName_ = rs[QStringLiteral("A1")].value();
      lastNickname_ = rs[QStringLiteral("A2")].value();
      lastRow_ = rs[QStringLiteral("rid")].toInt();
    }
  }
  end_ = wanted > 0;
}

std::vector<Listed> Listing::fetch(int n) {
  if (static_cast<int>(read_.size()) < n && !end_) {
    Database db = open();
    ShortRead read(db);
    readMore(db, n - static_cast<int>(read_.size()));
  }
  const auto take = read_.begin() + std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(read_.size()));
  std::vector<Listed> out(read_.begin(), take);
  read_.erase(read_.begin(), take);
  return out;
}

void Listing::close() {
  read_.clear();
  end_ = true;
}

std::vector<Listed> search(const QString& column, const QString& value) {
  // The whole list in the one read that counts it.
  const int all = std::numeric_limits<int>::max() - 1;
  Listing l = Listing::search(column, value, all);
  return l.fetch(all);
}

}  // namespace CustomerData
