/*
 * Reads and edits the chart of accounts, kept per side in two databases, one of groups and one of
 * sub-groups. Each function that touches data opens the file it needs itself, so calls share no
 * state. Sub-group rows carry both a group code and a group name, and chart builds its headings
 * from those rows alone. Saving or removing a group leaves the sub-group file untouched.
 */
#include "ChartData.h"


namespace ChartData {

namespace {

QString groupFile(Side s) { return s == Side::Revenue ? QStringLiteral("PLANOR.mdb") : QStringLiteral("PLANOD.mdb"); }
QString subFile(Side s) { return s == Side::Revenue ? QStringLiteral("rec.Mdb") : QStringLiteral("DES.Mdb"); }

// Accepts ASCII digits only and refuses empty text, so callers can pass a short accepted text to
// toInt.
bool allDigits(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

QString itemText(const QString& code, const QString& name) { return QLatin1Char('>') + code + QLatin1Char('-') + name; }

QString padCode(const QString& typed) {
  // At most nine digits keeps toInt within int. Two is a minimum width: "5" becomes "05", "007"
  // becomes "07" and "123" stays "123".
  if (!allDigits(typed) || typed.size() > 9) return typed;
  return QStringLiteral("%1").arg(typed.toInt(), 2, 10, QLatin1Char('0'));
}

bool isGroupCode(const QString& code) { return code.size() == 2 && allDigits(code) && code != QLatin1String("00"); }

std::vector<Group> groups(Side s) {
  Database db = Database::OpenDatabase(groupFile(s));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT codigo, a1 FROM PLANO ORDER BY rowid"));
  std::vector<Group> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back({rs[0].text(), rs[1].text()});
  return out;
}

QStringList groupNames(Side s) {
  Database db = Database::OpenDatabase(groupFile(s));
  return db.OpenRecordset(QStringLiteral("SELECT a1 FROM PLANO ORDER BY a1")).column(QStringLiteral("a1"));
}

std::optional<QString> groupName(Side s, const QString& code) {
  Database db = Database::OpenDatabase(groupFile(s));
  // Should a code occur twice, the lowest rowid wins. An absent code gives nullopt, which differs
  // from a group with a blank name.
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT a1 FROM PLANO WHERE codigo = ? ORDER BY rowid LIMIT 1"), {code});
  if (rs.isEOF()) return std::nullopt;
  return rs[0].text();
}

std::optional<QString> groupCode(Side s, const QString& name) {
  Database db = Database::OpenDatabase(groupFile(s));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT codigo FROM PLANO WHERE a1 = ? ORDER BY rowid LIMIT 1"), {name});
  if (rs.isEOF()) return std::nullopt;
  return rs[0].text();
}

// Gaps are not refilled: 01, 02 and 07 give 08, and once 99 exists nothing is offered even if
// lower codes are free. Codes outside 01 to 99 are skipped.
std::optional<QString> nextCode(Side s) {
  int highest = 0;
  for (const Group& g : groups(s))
    if (isGroupCode(g.code)) highest = std::max(highest, g.code.toInt());
  if (highest >= 99) return std::nullopt;
  return QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
}

void saveGroup(Side s, const QString& code, const QString& name) {
  if (!isGroupCode(code)) throw DbError(DbError::Conversion, QStringLiteral("group code ") + code);
  Database db = Database::OpenDatabase(groupFile(s));
  // Delete and insert are committed together, so a failed insert does not cost the old group. The
  // delete takes every row of the code, leaving just the new one.
  Transaction t(db);
  db.Execute(QStringLiteral("DELETE FROM PLANO WHERE codigo = ?"), {code});
  db.Execute(QStringLiteral("INSERT INTO PLANO (codigo, a1) VALUES (?, ?)"), {code, name});
  t.commit();
}

bool removeGroup(Side s, const QString& code) {
  Database db = Database::OpenDatabase(groupFile(s));
  return db.Execute(QStringLiteral("DELETE FROM PLANO WHERE codigo = ?"), {code}) > 0;
}

QStringList itemsOf(Side s, const QString& code) {
  Database db = Database::OpenDatabase(subFile(s));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT R1, R3 FROM REC WHERE R1 = ? ORDER BY rowid"), {code});
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) out << itemText(rs[0].text(), rs[1].text());
  return out;
}

void addSubGroup(Side s, const SubGroup& g) {
  Database db = Database::OpenDatabase(subFile(s));
  if (s == Side::Expense)
    db.Execute(QStringLiteral("INSERT INTO REC (R1, R2, R3, R4) VALUES (?, ?, ?, ?)"), {g.code, g.group, g.name, g.limit});
  else
    db.Execute(QStringLiteral("INSERT INTO REC (R1, R2, R3) VALUES (?, ?, ?)"), {g.code, g.group, g.name});
}

// The length test comes first because at(3) needs that index to exist. ">05-COMBUSTÍVEL" splits
// into code "05" and name "COMBUSTÍVEL"; further dashes stay in the name. The counter-sales text
// does not start with ">", so it returns 0.
int removeItem(Side s, const QString& item) {
  // ">" + two-character code + "-" + name.
  if (item.size() < 4 || !item.startsWith(QLatin1Char('>')) || item.at(3) != QLatin1Char('-')) return 0;
  Database db = Database::OpenDatabase(subFile(s));
  return db.Execute(QStringLiteral("DELETE FROM REC WHERE R1 = ? AND R3 = ?"), {item.mid(1, 2), item.mid(4)});
}

int removeSubGroupsOf(Side s, const QString& code) {
  Database db = Database::OpenDatabase(subFile(s));
  return db.Execute(QStringLiteral("DELETE FROM REC WHERE R1 = ?"), {code});
}

std::vector<ChartLine> chart(Side s, bool byName) {
  Database db = Database::OpenDatabase(subFile(s));
  const bool expense = s == Side::Expense;
  RecordSet rs = db.OpenRecordset(expense ? QStringLiteral("SELECT R1, R2, R3, R4 FROM REC ORDER BY R1, rowid")
                                          : QStringLiteral("SELECT R1, R2, R3 FROM REC ORDER BY R1, rowid"));
  std::vector<SubGroup> subs;
  // The revenue query has no fourth column, so rs[3] is read for expenses only.
  for (; !rs.isEOF(); rs.MoveNext())
    subs.push_back({rs[0].text(), rs[1].text(), rs[2].text(), expense ? rs[3].money() : Money()});
  QStringList headings;
  if (byName) {
    headings = db.OpenRecordset(QStringLiteral("SELECT DISTINCT R2 FROM REC ORDER BY R2")).column(QStringLiteral("R2"));
  } else {
    // Grouping by name and code lets the headings follow code order, which a DISTINCT on the name
    // alone could not give.
    RecordSet h = db.OpenRecordset(QStringLiteral("SELECT R2, R1 FROM REC GROUP BY R2, R1 ORDER BY R1, R2"));
    for (; !h.isEOF(); h.MoveNext()) headings << h[0].text();
  }
  std::vector<ChartLine> out;
  // Sub-groups are matched to a heading by group name, ignoring case, not by code; they keep the
  // code and rowid order of the first query.
  for (const QString& name : headings) {
    out.push_back({QStringLiteral(">>") + name, QString(), true});
    for (const SubGroup& g : subs)
      if (g.group.compare(name, Qt::CaseInsensitive) == 0)
        out.push_back({itemText(g.code, g.name), expense ? g.limit.format() : QString(), false});
  }
  return out;
}

QStringList items(Side side) {
  QStringList out;
  Database db = Database::OpenDatabase(subFile(side));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT R1, R3 FROM REC ORDER BY R1, rowid"));
  for (; !rs.isEOF(); rs.MoveNext()) out << itemText(rs[0].text(), rs[1].text());
  return out;
}

QStringList cashItems() {
  QStringList out = items(Side::Expense) + items(Side::Revenue);
  out << kCounterSales;
  return out;
}

}  // namespace ChartData
