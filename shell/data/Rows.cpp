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

}  // namespace Rows
