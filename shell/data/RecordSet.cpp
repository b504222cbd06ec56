// The record sets of a connection: a query's rows read forward, a table's
// rows edited and added. Values are converted in Values.cpp.
#include "RecordSet.h"

#include "Connection.h"
#include "Values.h"
#include "StoredAmount.h"

using namespace Engine;

struct RecordSet::State {
  std::shared_ptr<Connection> c;
  sqlite3_stmt* st = nullptr;
  QString sql;
  QString table;               // the one table an editable set reads
  bool hasRowid = false;
  QStringList names;
  std::vector<ColumnKind> kinds;

  // A set is read forward straight from the statement ("streaming"): the
  // current row's fields come from the engine without a copy. An edit, a
  // list of a column (but the text of a set of one column, which is read
  // straight through), or a read of a row the statement has stepped past
  // keeps every row ("materialized"): one flat run of cells, texts and
  // blobs in one arena, decoded only when a field is read. A set still on
  // its first row reads on from it; any other runs the query again.
  bool streaming = true;
  int streamPos = -1;          // the row the statement stands on
  bool onRow = false;          // the statement still holds that row
  bool exhausted = false;      // every row has been stepped past

  struct Cell {
    qint64 i = 0;
    double d = 0;
    int off = 0;
    int len = 0;
    unsigned char type = SQLITE_NULL;
  };
  struct View {
    int type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    const char* p = nullptr;
    int len = 0;
  };
  std::vector<Cell> cells;
  QByteArray arena;
  int ncols = 0;
  std::vector<qint64> rowids;

  int pos = 0;                 // the current row; past the last at the end
  enum Mode { Browse, Editing, Adding } mode = Browse;
  std::vector<std::pair<QString, QVariant>> pending;

  ~State() { if (st) sqlite3_finalize(st); }

  int rowCount() const { return ncols ? static_cast<int>(cells.size() / ncols) : 0; }

  bool stepStream() {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      ++streamPos;
      onRow = true;
      return true;
    }
    onRow = false;
    exhausted = true;
    sqlite3_reset(st);  // releases the read lock; the bindings stay
    if (rc != SQLITE_DONE) fail(c->db, rc, sql);
    return false;
  }

  void materialize() {
    if (!streaming) return;
    streaming = false;
    // Nothing read past the first row: keep it and read on, so a sorted
    // query is not sorted twice.
    if (streamPos <= 0 && !exhausted) {
      if (onRow) appendRow();
      onRow = false;
      while (fetchOne()) {}
      return;
    }
    onRow = false;
    sqlite3_reset(st);
    while (fetchOne()) {}
  }

  bool fetchOne() {
    if (!st) return false;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      appendRow();
      return true;
    }
    sqlite3_finalize(st);
    st = nullptr;
    if (rc != SQLITE_DONE) fail(c->db, rc, sql);
    return false;
  }

  // Copies the statement's current row into the cells.
  void appendRow() {
    {
      const int n = sqlite3_column_count(st);
      for (int i = hasRowid ? 1 : 0; i < n; ++i) {
        Cell x;
        x.type = static_cast<unsigned char>(sqlite3_column_type(st, i));
        switch (x.type) {
          case SQLITE_INTEGER: x.i = sqlite3_column_int64(st, i); break;
          case SQLITE_FLOAT: x.d = sqlite3_column_double(st, i); break;
          case SQLITE_TEXT:
          case SQLITE_BLOB: {
            const void* p = x.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, i))
                                                  : sqlite3_column_blob(st, i);
            x.len = sqlite3_column_bytes(st, i);
            x.off = arena.size();
            arena.append(static_cast<const char*>(p), x.len);
            break;
          }
          default: break;
        }
        cells.push_back(x);
      }
      if (hasRowid) rowids.push_back(sqlite3_column_int64(st, 0));
    }
  }

  // A text column of every row read straight from the statement, without
  // keeping the rows. The statement is left stepped past the end, so a
  // later read of a row runs the query again.
  void readColumnThrough(int col, QStringList& out) {
    const int i = col + (hasRowid ? 1 : 0);
    auto take = [&] {
      if (sqlite3_column_type(st, i) == SQLITE_TEXT)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
      else
        out << readColumn(st, i).toString();
    };
    if (streamPos <= 0 && onRow) {
      take();
    } else {
      sqlite3_reset(st);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) take();
    sqlite3_reset(st);
    onRow = false;
    exhausted = true;
    streamPos = static_cast<int>(out.size()) - 1;
    if (rc != SQLITE_DONE) fail(c->db, rc, sql);
  }

  // Makes sure row i can be read; false when there is no such row.
  bool have(int i) {
    // A set read forward asks for the row it stands on again and again.
    if (streaming && i == streamPos && onRow) return true;
    return haveElsewhere(i);
  }
  bool haveElsewhere(int i) {
    if (streaming) {
      if (i == streamPos && onRow) return true;
      if (i > streamPos && !exhausted) {
        while (streamPos < i && stepStream()) {}
        return streamPos == i && onRow;
      }
      if (i > streamPos) return false;
      materialize();
    }
    return i < rowCount();
  }

  View view(int r, int col) const {
    View v;
    if (streaming) {
      // One call into the statement per field; the value is read at once,
      // before the statement moves.
      sqlite3_value* x = sqlite3_column_value(st, col + (hasRowid ? 1 : 0));
      v.type = sqlite3_value_type(x);
      switch (v.type) {
        case SQLITE_INTEGER: v.i = sqlite3_value_int64(x); break;
        case SQLITE_FLOAT: v.d = sqlite3_value_double(x); break;
        case SQLITE_TEXT:
          v.p = reinterpret_cast<const char*>(sqlite3_value_text(x));
          v.len = sqlite3_value_bytes(x);
          break;
        case SQLITE_BLOB:
          v.p = static_cast<const char*>(sqlite3_value_blob(x));
          v.len = sqlite3_value_bytes(x);
          break;
        default: break;
      }
      return v;
    }
    const Cell& x = cells[static_cast<size_t>(r) * ncols + col];
    v.type = x.type;
    v.i = x.i;
    v.d = x.d;
    if (x.type == SQLITE_TEXT || x.type == SQLITE_BLOB) {
      v.p = arena.constData() + x.off;
      v.len = x.len;
    }
    return v;
  }
  QVariant get(int r, int col) const {
    const View x = view(r, col);
    switch (x.type) {
      case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(x.i));
      case SQLITE_FLOAT: return QVariant(x.d);
      case SQLITE_TEXT: return QVariant(QString::fromUtf8(x.p, x.len));
      case SQLITE_BLOB: return QVariant(QByteArray(x.p, x.len));
      default: return QVariant();
    }
  }
  void set(int r, int col, const QVariant& v) {
    Cell& x = cells[static_cast<size_t>(r) * ncols + col];
    x = Cell();
    switch (v.typeId()) {
      case QMetaType::UnknownType: break;
      case QMetaType::LongLong: x.type = SQLITE_INTEGER; x.i = v.toLongLong(); break;
      case QMetaType::Double: x.type = SQLITE_FLOAT; x.d = v.toDouble(); break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        x.type = SQLITE_BLOB; x.off = arena.size(); x.len = b.size(); arena += b;
        break;
      }
      default: {
        const QByteArray b = v.toString().toUtf8();
        x.type = SQLITE_TEXT; x.off = arena.size(); x.len = b.size(); arena += b;
      }
    }
  }

  // Forms read the same few fields row after row, by literal names: recent
  // lookups are remembered by the name's data. Each hit holds a reference to
  // that data, so no other text can take its place while it is remembered.
  struct NameHit {
    QString name;
    const QChar* data = nullptr;  // the name's data and length, compared
    qsizetype size = -1;          // without reaching into the text
    int index = -1;
  };
  mutable NameHit hits[8];
  mutable int nextHit = 0;
  int indexOf(const QString& name) const {
    const QChar* data = name.constData();
    const qsizetype size = name.size();
    for (const NameHit& h : hits)
      if (h.data == data && h.size == size) return h.index;
    int found = -1;
    for (int i = 0; i < names.size(); ++i)
      if (names[i].compare(name, Qt::CaseInsensitive) == 0) { found = i; break; }
    hits[nextHit] = {name, name.isNull() ? nullptr : data, name.isNull() ? -1 : size, found};
    nextHit = (nextHit + 1) % 8;
    return found;
  }
  // The current row's field when a plain read can skip the pending edits.
  bool browseView(int index, View* out) {
    if (mode != Browse || index < 0 || !have(pos)) return false;
    *out = view(pos, index);
    return true;
  }
};

RecordSet::RecordSet() = default;
RecordSet::RecordSet(std::unique_ptr<State> s) : s_(std::move(s)) {}
RecordSet::~RecordSet() = default;
RecordSet::RecordSet(RecordSet&&) noexcept = default;
RecordSet& RecordSet::operator=(RecordSet&&) noexcept = default;

namespace {
// A plain table name ("CADA", "[CADA]", "\"CADA\""): letters, digits and
// underscores, optionally in brackets or double quotes.
bool isTableName(const QString& src) {
  QStringView n(src);
  if (n.size() >= 2 && ((n.front() == QLatin1Char('[') && n.back() == QLatin1Char(']')) ||
                        (n.front() == QLatin1Char('"') && n.back() == QLatin1Char('"'))))
    n = n.mid(1, n.size() - 2);
  if (n.isEmpty()) return false;
  for (QChar ch : n)
    if (!ch.isLetterOrNumber() && ch != QLatin1Char('_')) return false;
  return true;
}
}  // namespace

RecordSet Database::OpenRecordset(const QString& source, const Params& params) const {
  const QString src = source.trimmed();
  if (isTableName(src)) return openSet(src, QString(), params);
  return openSet(QString(), src, params);
}

RecordSet Database::OpenTable(const QString& table, const QString& where, const Params& params,
                              const QString& orderBy) const {
  const QString t = table.trimmed();
  if (!isTableName(t)) throw DbError(DbError::Other, QStringLiteral("nome de tabela inválido: %1").arg(table));
  QString tail;
  if (!where.trimmed().isEmpty()) tail += QStringLiteral(" WHERE ") + where;
  if (!orderBy.trimmed().isEmpty()) tail += QStringLiteral(" ORDER BY ") + orderBy;
  return openSet(t, tail, params);
}

RecordSet Database::openSet(const QString& table, const QString& sqlOrTail, const Params& params) const {
  requireOpen(c_);
  auto s = std::make_unique<RecordSet::State>();
  s->c = c_;
  QString sql = sqlOrTail;
  sqlite3_stmt* st = nullptr;
  if (!table.isEmpty()) {
    // Rows are edited by their rowid; a table without one (or a view) is
    // read-only.
    const QString from = QStringLiteral(" FROM ") + quoteIdent(table) + sqlOrTail;
    const QString withRowid = QStringLiteral("SELECT rowid AS __rowid__, *") + from;
    st = prepare(*c_, withRowid, true);
    if (st && qstrcmp(sqlite3_column_name(st, 0), "__rowid__") == 0) {
      s->table = table;
      s->hasRowid = true;
      sql = withRowid;
    } else {
      if (st) sqlite3_finalize(st);
      st = nullptr;
      sql = QStringLiteral("SELECT *") + from;
    }
  }
  if (!st) st = prepare(*c_, sql);
  s->st = st;  // State's destructor finalizes the statement
  s->sql = sql;
  tellWatch(*this, sql, params);
  bindParams(c_->db, st, params);
  const int n = sqlite3_column_count(st);
  for (int i = s->hasRowid ? 1 : 0; i < n; ++i) {
    s->names << QString::fromUtf8(sqlite3_column_name(st, i));
    s->kinds.push_back(kindOf(sqlite3_column_decltype(st, i)));
  }
  s->ncols = s->names.size();
  s->have(0);
  return RecordSet(std::move(s));
}

[[noreturn]] static void closedSet() {
  throw DbError(DbError::Other, QStringLiteral("conjunto de registros fechado"));
}
static inline void requireSet(const std::unique_ptr<RecordSet::State>& s) {
  if (!s) closedSet();
}

bool RecordSet::isEOF() {
  requireSet(s_);
  return !s_->have(s_->pos);
}
void RecordSet::MoveNext() {
  requireSet(s_);
  if (isEOF()) throw DbError(DbError::NoCurrent, QStringLiteral("nenhum registro atual"));
  ++s_->pos;
  s_->have(s_->pos);
}

int RecordSet::fieldCount() const { return s_ ? s_->names.size() : 0; }
QString RecordSet::fieldName(int i) const { return s_ ? s_->names.value(i) : QString(); }

Field RecordSet::operator[](const QString& name) {
  requireSet(s_);
  const int i = s_->indexOf(name);
  if (i < 0 && s_->table.isEmpty())
    throw DbError(DbError::Other, QStringLiteral("campo desconhecido: %1").arg(name));
  return Field(this, i, name);
}
Field RecordSet::operator[](int index) {
  requireSet(s_);
  if (index < 0 || index >= s_->names.size())
    throw DbError(DbError::Other, QStringLiteral("campo fora do intervalo: %1").arg(index));
  return Field(this, index, s_->names[index]);
}

QStringList RecordSet::column(const QString& name) {
  requireSet(s_);
  const int i = s_->indexOf(name);
  if (i < 0) throw DbError(DbError::Other, QStringLiteral("campo desconhecido: %1").arg(name));
  QStringList out;
  const ColumnKind k = s_->kinds[i];
  // A list of one text column read forward needs no copy of the rows; a set
  // of several columns keeps its rows, so the next list does not run the
  // query again.
  if ((k == ColumnKind::Text || k == ColumnKind::Unknown) && s_->streaming && s_->ncols == 1) {
    s_->readColumnThrough(i, out);
    return out;
  }
  s_->materialize();
  out.reserve(static_cast<int>(s_->rowCount()));
  if (k == ColumnKind::Text || k == ColumnKind::Unknown) {
    for (int r = 0; r < s_->rowCount(); ++r) {
      const State::Cell& x = s_->cells[static_cast<size_t>(r) * s_->ncols + i];
      out << (x.type == SQLITE_TEXT ? QString::fromUtf8(s_->arena.constData() + x.off, x.len) : s_->get(r, i).toString());
    }
    return out;
  }
  // Dates and amounts read through Field for their display form.
  const int keep = s_->pos;
  for (int r = 0; r < static_cast<int>(s_->rowCount()); ++r) {
    s_->pos = r;
    out << Field(this, i, name).text();
  }
  s_->pos = keep;
  return out;
}

void RecordSet::Edit() {
  requireSet(s_);
  if (s_->table.isEmpty() || !s_->hasRowid)
    throw DbError(DbError::NotUpdatable, QStringLiteral("conjunto de registros somente leitura"));
  s_->materialize();
  if (!s_->have(s_->pos)) throw DbError(DbError::NoCurrent, QStringLiteral("nenhum registro atual"));
  s_->mode = State::Editing;
  s_->pending.clear();
}

void RecordSet::AddNew() {
  requireSet(s_);
  if (s_->table.isEmpty())
    throw DbError(DbError::NotUpdatable, QStringLiteral("conjunto de registros somente leitura"));
  s_->mode = State::Adding;
  s_->pending.clear();
}

void RecordSet::Update() {
  requireSet(s_);
  if (s_->mode == State::Browse)
    throw DbError(DbError::Other, QStringLiteral("Update sem Edit ou AddNew"));
  s_->materialize();  // nothing may still be stepping while the table changes
  sqlite3* db = s_->c->db;
  const QString table = quoteIdent(s_->table);
  if (s_->mode == State::Adding) {
    QStringList cols, marks;
    for (const auto& p : s_->pending) { cols << quoteIdent(p.first); marks << QStringLiteral("?"); }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(','));
    sqlite3_stmt* st = prepare(db, sql);
    for (size_t i = 0; i < s_->pending.size(); ++i) bindStored(db, st, static_cast<int>(i) + 1, s_->pending[i].second);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(db, rc, sql);
  } else {
    if (!s_->pending.empty()) {
      QStringList sets;
      for (const auto& p : s_->pending) sets << quoteIdent(p.first) + QStringLiteral(" = ?");
      const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(','));
      sqlite3_stmt* st = prepare(db, sql);
      int i = 1;
      for (const auto& p : s_->pending) bindStored(db, st, i++, p.second);
      sqlite3_bind_int64(st, i, s_->rowids[s_->pos]);
      const int rc = sqlite3_step(st);
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) fail(db, rc, sql);
      // The current row shows what was written.
      for (const auto& p : s_->pending) {
        const int ci = s_->indexOf(p.first);
        if (ci >= 0) s_->set(s_->pos, ci, p.second);
      }
    }
  }
  s_->mode = State::Browse;
  s_->pending.clear();
}

void RecordSet::Close() { s_.reset(); }

// ------------------------------------------------------------------- Field

QVariant Field::value() const {
  auto& s = rs_->s_;
  if (index_ < 0) {
    for (const auto& p : s->pending) if (p.first.compare(name_, Qt::CaseInsensitive) == 0) return p.second;
    return QVariant();
  }
  if (s->mode != RecordSet::State::Browse) {
    for (const auto& p : s->pending) if (p.first.compare(name_, Qt::CaseInsensitive) == 0) return p.second;
    if (s->mode == RecordSet::State::Adding) return QVariant();
  }
  if (!s->have(s->pos)) throw DbError(DbError::NoCurrent, QStringLiteral("nenhum registro atual"));
  return s->get(s->pos, index_);
}

QString Field::name() const { return name_; }

Param Field::stored() const {
  auto& s = rs_->s_;
  RecordSet::State::View c;
  if (!s->browseView(index_, &c)) {
    // An edit under way: the value it holds.
    const QVariant v = value();
    switch (v.typeId()) {
      case QMetaType::UnknownType: return Param();
      case QMetaType::LongLong: return Param(v.toLongLong());
      case QMetaType::Double: return Param(v.toDouble());
      case QMetaType::QByteArray: return Param::blob(v.toByteArray());
      default: return Param(v.toString());
    }
  }
  switch (c.type) {
    case SQLITE_INTEGER: return Param(static_cast<long long>(c.i));
    case SQLITE_FLOAT: return Param(c.d);
    case SQLITE_TEXT: return Param::utf8(QByteArray(c.p, c.len));
    case SQLITE_BLOB: return Param::blob(QByteArray(c.p, c.len));
    default: return Param();
  }
}

bool Field::isNull() const { return !value().isValid(); }

static ColumnKind fieldKind(const std::unique_ptr<RecordSet::State>& s, int index, const QString& name) {
  if (index >= 0 && s->kinds[index] != ColumnKind::Unknown) return s->kinds[index];
  if (!s->table.isEmpty()) return Database(s->c).columnKind(s->table, name);
  return ColumnKind::Unknown;
}

QString Field::text() const {
  auto& s = rs_->s_;
  RecordSet::State::View c;
  if (s->browseView(index_, &c)) {
    const ColumnKind k = s->kinds[index_];
    if (c.type == SQLITE_NULL) return QString();
    if (c.type == SQLITE_TEXT && (k == ColumnKind::Text || k == ColumnKind::Unknown))
      return QString::fromUtf8(c.p, c.len);
  }
  const QVariant v = value();
  if (!v.isValid()) return QString();
  return shownText(fieldKind(rs_->s_, index_, name_), v);
}

Money Field::money(int decimals) const {
  auto& s = rs_->s_;
  RecordSet::State::View c;
  if (s->browseView(index_, &c)) {
    const ColumnKind k = s->kinds[index_];
    if (c.type == SQLITE_NULL) return Money();
    if (c.type == SQLITE_INTEGER && k != ColumnKind::Integer) return StoredAmount::readCount(c.i, decimals);
  }
  const QVariant v = value();
  if (!v.isValid()) return Money();
  return storedMoney(fieldKind(rs_->s_, index_, name_), v, decimals);
}

QDate Field::date() const {
  const QVariant v = value();
  if (!v.isValid()) return QDate();
  return storedDate(v);
}

qint64 Field::toInt() const {
  const QVariant v = value();
  if (!v.isValid()) return 0;
  return storedInt(fieldKind(rs_->s_, index_, name_), v);
}

double Field::toDouble() const {
  const QVariant v = value();
  if (!v.isValid()) return 0;
  return storedReal(fieldKind(rs_->s_, index_, name_), v);
}

Field& Field::operator=(const Param& p) {
  auto& s = rs_->s_;
  if (s->mode == RecordSet::State::Browse)
    throw DbError(DbError::Other, QStringLiteral("campo %1 alterado sem Edit ou AddNew").arg(name_));
  ColumnKind k = fieldKind(s, index_, name_);
  if (k == ColumnKind::Unknown && !s->table.isEmpty() &&
      !Database(s->c).columns(s->table).contains(name_, Qt::CaseInsensitive))
    throw DbError(DbError::Other, QStringLiteral("campo desconhecido: %1").arg(name_));
  const QVariant stored = toStorage(k, p, name_);
  QString colName = index_ >= 0 ? s->names[index_] : name_;
  for (auto& e : s->pending) {
    if (e.first.compare(colName, Qt::CaseInsensitive) == 0) { e.second = stored; return *this; }
  }
  s->pending.emplace_back(colName, stored);
  return *this;
}

Field& Field::operator=(const Field& other) { return *this = Param(other.text()); }
