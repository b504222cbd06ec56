/*
 * Each call opens the list's own data file, runs one short piece of SQL built from a shape and the
 * list's table name, and closes the file again, so no connection or state outlives a call.
 */
#include "OptionLists.h"

#include "Database.h"

namespace OptionLists {

namespace {
// The table's name is the program's own, never a typed text; the option
// always goes in as a bound value.
QString sql(const List& l, const char* shape) {
  // Every $T is replaced, as table and column share the name: for A1 the listing becomes "SELECT
  // A1 FROM A1 ORDER BY A1".
  return QString::fromLatin1(shape).replace(QStringLiteral("$T"), l.table);
}
}  // namespace

QStringList options(const List& list) {
  Database db = Database::OpenDatabase(list.file);
  RecordSet rs = db.OpenRecordset(sql(list, "SELECT $T FROM $T ORDER BY $T"));
  QStringList out = rs.column(list.table);
  rs.Close();
  db.Close();
  return out;
}

bool has(const List& list, const QString& option) {
  Database db = Database::OpenDatabase(list.file);
  // Selecting the constant 1 makes any matching row a valid value, so only a missing row reads as
  // invalid.
  const bool found = db.scalar(sql(list, "SELECT 1 FROM $T WHERE $T = ? LIMIT 1"), {option}).isValid();
  db.Close();
  return found;
}

bool add(const List& list, const QString& option) {
  Database db = Database::OpenDatabase(list.file);
  Transaction t(db);
  if (db.scalar(sql(list, "SELECT 1 FROM $T WHERE $T = ? LIMIT 1"), {option}).isValid()) return false;
  // The check above used the text as typed; it matches an upper-case row only because the
  // comparison ignores letter case.
  db.Execute(sql(list, "INSERT INTO $T ($T) VALUES (?)"), {list.upperCase ? option.toUpper() : option});
  t.commit();
  db.Close();
  return true;
}

bool remove(const List& list, const QString& option) {
  Database db = Database::OpenDatabase(list.file);
  // Without everyEqual, the inner LIMIT 1 picks a single rowid, so of two equal rows one stays.
  // With no match the subquery is NULL, nothing is deleted and gone is 0.
  const int gone = db.Execute(list.everyEqual ? sql(list, "DELETE FROM $T WHERE $T = ?")
                                              : sql(list, "DELETE FROM $T WHERE rowid = "
                                                          "(SELECT rowid FROM $T WHERE $T = ? LIMIT 1)"),
                              {option});
  db.Close();
  return gone > 0;
}

}  // namespace OptionLists
