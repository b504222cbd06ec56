/*
 * Reads and writes the appointments in table AGENDA and fills the feed of the printed report.
 * Simple queries go through rows, single or stepped, which open the database for that call and
 * turn records into Row values. Two readers serve lists that fill while scrolling: Listing fixes
 * the row ids first and fetches the rows in batches, while AllByHour remembers the last row handed
 * out and asks for those after it. Writing goes through values, which puts A1 to A5 in the order
 * the statements expect. Errors from the database pass to the caller, apart from the duplicate key
 * handled in add.
 */
#include "AgendaData.h"

#include "shell/data/Database.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/data/Keys.h"

#include <QHash>

#include <algorithm>

namespace AgendaData {

namespace {

// The order matters: add binds its values by position, with the key first and then A1 to A5.
const QString kColumns = QStringLiteral("CODIGO, A1, A2, A3, A4, A5");

Database open() { return Database::OpenDatabase(kFile); }

// The appointment under the set's cursor; a Null column stays Null.
Row current(RecordSet& rs) {
  Row r;
  for (const char* c : {"CODIGO", "A1", "A2", "A3", "A4", "A5"}) {
    const QString name = QString::fromLatin1(c);
    Field f = rs[name];
    r.set(name, f.isNull() ? QString() : f.text());
  }
  return r;
}

// The condition and order are pasted into the statement as SQL text, so values belong in params,
// one for each question mark. An empty condition reads the whole table.
std::vector<Row> rows(const QString& where, const Params& params, const QString& order) {
  Database db = open();
  QString sql = QStringLiteral("SELECT %1 FROM AGENDA").arg(kColumns);
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
  RecordSet rs = db.OpenRecordset(sql, params);
  std::vector<Row> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(current(rs));
  return out;
}

std::optional<Row> single(const QString& sqlTail, const Params& params) {
  Database db = open();
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM AGENDA ").arg(kColumns) + sqlTail, params);
  if (rs.isEOF()) return std::nullopt;
  return current(rs);
}

// A step in key order (Keys), from any key.
std::optional<Row> stepped(Keys::Step step, const QString& key = {}) {
  Database db = open();
  RecordSet rs = Keys::step(db, QStringLiteral("AGENDA"), QStringLiteral("CODIGO"), step, key, kColumns);
  if (rs.isEOF()) return std::nullopt;
  return current(rs);
}

// A1 travels in a Row as text and is turned back into a date here. The key is not included: add
// puts it in front, update at the end, each following the place of its question mark.
Params values(const Row& r) {
  const QDate d = Dates::parse(r["A1"]);
  return {Param(d), r["A2"], r["A3"], r["A4"], r["A5"]};
}

}  // namespace

QString NomeDia(int weekday) {
  static const char* const names[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
  if (weekday < 1 || weekday > 7) return QString();
  return QString::fromUtf8(names[weekday - 1]);
}

// Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, so Sunday gives 1,
// Monday 2 and Saturday 6 + 1 = 7.
int weekdayOf(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

QString RotuloDia(const QDate& d) {
  return NomeDia(weekdayOf(d)) + QLatin1Char('-') + d.toString(QStringLiteral("dd/MM"));
}

// Both parts have two digits, so that sorting the hours as text also sorts them by time: \"09:45\"
// comes before \"10:00\".
QStringList hours() {
  QStringList out;
  for (int h = 1; h <= 24; ++h)
    for (int m = 0; m < 60; m += 15)
      out << QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
  return out;
}

int count() { return open().scalar(QStringLiteral("SELECT count(*) FROM AGENDA")).toInt(); }

std::vector<Row> day(const QDate& d) {
  return rows(QStringLiteral("A1 = ?"), {Param(d)}, QStringLiteral("A2"));
}

std::vector<Row> between(const QDate& from, const QDate& to) {
  return rows(QStringLiteral("A1 BETWEEN ? AND ?"), {Param(from), Param(to)}, QStringLiteral("A1, A2"));
}

// Sorted by hour before date, unlike between, so the same hour of different days stands together.
std::vector<Row> period(const QDate& from, const QDate& to, const std::optional<QString>& group) {
  if (group)
    return rows(QStringLiteral("A1 BETWEEN ? AND ? AND A3 = ?"), {Param(from), Param(to), *group},
                QStringLiteral("A2, A1"));
  return rows(QStringLiteral("A1 BETWEEN ? AND ?"), {Param(from), Param(to)}, QStringLiteral("A2, A1"));
}

std::vector<Row> all() { return rows(QString(), {}, QStringLiteral("A2, A1")); }

Listing Listing::of(const QString& where, const Params& params, const QString& order) {
  Listing l;
  // The rowid is the last entry of the day-and-hour index: the keys come
  // from the index alone, in the order the whole rows would.
  RecordSet rs = open().OpenRecordset(
      QStringLiteral("SELECT rowid AS k FROM AGENDA WHERE %1 ORDER BY %2").arg(where, order), params);
  for (; !rs.isEOF(); rs.MoveNext()) l.keys_.push_back(rs[0].toInt());
  return l;
}

Listing Listing::day(const QDate& d) { return of(QStringLiteral("A1 = ?"), {Param(d)}, QStringLiteral("A2")); }

Listing Listing::between(const QDate& from, const QDate& to) {
  return of(QStringLiteral("A1 BETWEEN ? AND ?"), {Param(from), Param(to)}, QStringLiteral("A1, A2"));
}

// Hands out the next batch by position in keys_. A batch may hold fewer than n rows, or none, when
// appointments were deleted meanwhile; atEnd tells whether the list is finished, not the size of
// the batch.
std::vector<Row> Listing::fetch(int n) {
  std::vector<Row> out;
  // A negative n counts as 0, since as an unsigned size it would become huge. With 50 keys, next_
  // at 40 and n = 20, the batch ends at 50 instead of 60.
  const size_t end = std::min(keys_.size(), next_ + static_cast<size_t>(std::max(n, 0)));
  if (next_ >= end) return out;
  Params keys;
  QStringList places;
  for (size_t i = next_; i < end; ++i) {
    keys.push_back(Param(keys_[i]));
    places << QStringLiteral("?");
  }
  RecordSet rs = open().OpenRecordset(
      QStringLiteral("SELECT rowid AS k, %1 FROM AGENDA WHERE rowid IN (%2)").arg(kColumns, places.join(QLatin1Char(','))),
      keys);
  // An IN condition promises no order, so the rows are collected by row id and then picked in the
  // order of keys_.
  QHash<qint64, Row> found;
  for (; !rs.isEOF(); rs.MoveNext()) found.insert(rs[0].toInt(), current(rs));
  for (size_t i = next_; i < end; ++i) {
    const auto it = found.constFind(keys_[i]);
    if (it != found.constEnd()) out.push_back(*it);
  }
  // Moves past every key asked for, including those no longer found. It comes after the read, so
  // an exception leaves the position unchanged and the same batch can be asked for again.
  next_ = end;
  return out;
}

namespace {

// Integers, decimals and dates keep their type, so the comparison with the column is made with the
// kind of value that was read from it.
Param paramOf(const QVariant& v) {
  if (v.isNull()) return Param();
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
      return Param(v.toLongLong());
    case QMetaType::Double:
      return Param(v.toDouble());
    case QMetaType::QDate:
      return Param(v.toDate());
    default:
      return Param(v.toString());
  }
}

// "column is v" for a stored value, Null included.
QString same(const QString& column, const QVariant& v, Params& params) {
  // In SQL a comparison with Null using = is never true, so Null needs its own test. That test has
  // no question mark, and no parameter may be added for it.
  if (v.isNull()) return column + QStringLiteral(" IS NULL");
  params.push_back(paramOf(v));
  return column + QStringLiteral(" = ?");
}

// "column comes after v" in index order: a Null sorts first.
QString after(const QString& column, const QVariant& v, Params& params) {
  // After a Null come all rows with a value. After a value, the > test leaves out the Nulls, which
  // is right because they sort first and were handed out earlier.
  if (v.isNull()) return column + QStringLiteral(" IS NOT NULL");
  params.push_back(paramOf(v));
  return column + QStringLiteral(" > ?");
}

}  // namespace

std::vector<Row> AllByHour::fetch(int n) {
  std::vector<Row> out;
  if (end_ || n <= 0) return out;
  // The appointments after the last one handed out, as ranges of the index
  // on hour and day (whose last entry is the rowid), in list order: the rest
  // of its hour and day, the rest of its hour, the later hours.
  std::vector<std::pair<QString, Params>> ranges;
  if (!started_) {
    ranges.push_back({QString(), {}});
  } else {
    const QString hour = QStringLiteral("A2"), day = QStringLiteral("A1");
    // Each place is filled in the order it stands in the text.
    Params p1, p2, p3;
    // If the last row had hour 08:00, day D and row id 7, the ranges are: hour 08:00 on day D with
    // a row id above 7, hour 08:00 on days after D, and hours after 08:00. They do not overlap,
    // and together they hold all that follows in list order.
    QString w1 = same(hour, lastHour_, p1);
    w1 += QStringLiteral(" AND ") + same(day, lastDay_, p1);
    p1.push_back(Param(lastRow_));
    ranges.push_back({w1 + QStringLiteral(" AND rowid > ?"), p1});
    QString w2 = same(hour, lastHour_, p2);
    w2 += QStringLiteral(" AND ") + after(day, lastDay_, p2);
    ranges.push_back({w2, p2});
    ranges.push_back({after(hour, lastHour_, p3), p3});
  }
  Database db = open();
  for (auto& [where, params] : ranges) {
    // Each range is asked only for what is still lacking: with n = 20 and 3 rows from the first
    // range, the second is limited to 17. The limit is the last question mark, so it is added
    // after the parameters of the condition.
    const int want = n - static_cast<int>(out.size());
    params.push_back(Param(want));
    QString sql = QStringLiteral("SELECT rowid AS k, %1 FROM AGENDA").arg(kColumns);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY A2, A1, rowid LIMIT ?");
    RecordSet rs = db.OpenRecordset(sql, params);
    for (; !rs.isEOF(); rs.MoveNext()) {
      out.push_back(current(rs));
      // The position moves with each row handed out. The ranges of this call already hold their
      // own copies of the old position, so changing it here does not disturb them.
      lastRow_ = rs[0].toInt();
      lastHour_ = rs[QStringLiteral("A2")].value();
      lastDay_ = rs[QStringLiteral("A1")].value();
      started_ = true;
    }
    // A full batch returns without setting end_, even if it took the last row; the next call then
    // finds nothing and sets it.
    if (static_cast<int>(out.size()) >= n) return out;
  }
  end_ = true;
  return out;
}

std::optional<Row> byKey(const QString& key) { return single(QStringLiteral("WHERE CODIGO = ?"), {key}); }
std::optional<Row> first() { return stepped(Keys::Step::First); }
std::optional<Row> last() { return stepped(Keys::Step::Last); }
std::optional<Row> before(const QString& key) { return stepped(Keys::Step::Previous, key); }
std::optional<Row> after(const QString& key) { return stepped(Keys::Step::Next, key); }

// Only a look at the next key, which is not reserved. The add function determines the key again
// for itself, so the stored one may differ from the one shown before.
QString nextKey() { return Keys::next(open(), QStringLiteral("AGENDA"), QStringLiteral("CODIGO"), 7); }

std::optional<QString> add(const Row& r) {
  Database db = open();
  // The key is determined and used within one transaction, and commit is reached only once the
  // insert has succeeded.
  Transaction t(db);
  const QString key = Keys::next(db, QStringLiteral("AGENDA"), QStringLiteral("CODIGO"), 7);
  Params p = values(r);
  p.insert(p.begin(), Param(key));
  try {
    db.Execute(QStringLiteral("INSERT INTO AGENDA (%1) VALUES (?, ?, ?, ?, ?, ?)").arg(kColumns), p);
  } catch (const DbError& e) {
    // A taken key is the one refusal the form answers in its own words;
    // every other failure goes on to the caller.
    if (e.code() != DbError::Duplicate) throw;
    return std::nullopt;
  }
  t.commit();
  return key;
}

bool update(const QString& key, const Row& r) {
  Params p = values(r);
  p.push_back(key);
  // The count of changed rows tells whether the key existed.
  return open().Execute(QStringLiteral("UPDATE AGENDA SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ? WHERE CODIGO = ?"),
                        p) > 0;
}

bool remove(const QString& key) {
  return open().Execute(QStringLiteral("DELETE FROM AGENDA WHERE CODIGO = ?"), {key}) > 0;
}

// Emptying and refilling share one transaction, so the old lines go only together with the arrival
// of the new ones. Dates and group are the same on every row; only A1 changes from line to line.
void fillFeed(const QStringList& lines, const QString& from, const QString& to, const QString& group) {
  Database db = Feeds::open(kFeed);
  Transaction t(db);
  db.Execute(QStringLiteral("DELETE FROM AGE"));
  const QString g = group.isEmpty() ? QString() : QStringLiteral("GRUPO:  ") + group;
  for (const QString& line : lines)
    db.Execute(QStringLiteral("INSERT INTO AGE (Codigo, DI, DF, GRUPO, A1) VALUES ('1', ?, ?, ?, ?)"),
               {from, to, g, line});
  t.commit();
}

}  // namespace AgendaData
