/*
 * Each lookup opens the data file for itself, has current() copy the row it lands on into a Row
 * that outlives the set, and returns nothing when the set starts at its end.
 */
#include "Rows.h"

namespace Rows {

Row current(RecordSet& rs) {
  Row row;
  for (int i = 0; i < rs.fieldCount(); ++i) row.set(rs.fieldName(i), rs[i].text());
  return row;
}

std::optional<Row> first(const QString& file, const QString& sql, const Params& params) {
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset(sql, params);
  std::optional<Row> out;
  if (!rs.isEOF()) out = current(rs);
  rs.Close();
  db.Close();
  return out;
}

std::optional<Row> step(const QString& file, const QString& table, const QString& column, Keys::Step step,
                        const QString& key, Keys::Match match) {
  const bool fromKey = step == Keys::Step::Previous || step == Keys::Step::Next;
  Database db = Database::OpenDatabase(file);
  // Previous and Next give nothing for a key no row holds, instead of stepping from where it would
  // have stood.
  if (fromKey && (key.isEmpty() || !Keys::exists(db, table, column, key, match))) return std::nullopt;
  RecordSet rs = Keys::step(db, table, column, step, key);
  if (rs.isEOF()) return std::nullopt;
  return current(rs);
}

}  // namespace Rows
