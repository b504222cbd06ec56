#pragma once
// Rows for the customer tests, written straight into the program folder's files.
#include "shell/data/Database.h"

#include <QHash>
#include <QString>

namespace Seed {

// A customer with a code and a name; further columns by name ("A26" -> "VIP").
// A column given as a null QString is stored without a value.
inline void customer(const QString& code, const QString& name, const QHash<QString, QString>& more = {}) {
  Database db = Database::OpenDatabase("CADA.Mdb");
  QStringList cols{"CODIGO", "A1"};
  Params values{code, name};
  for (auto it = more.begin(); it != more.end(); ++it) {
    cols << it.key();
    values.push_back(it.value().isNull() ? Param() : Param(it.value()));
  }
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << "?";
  db.Execute(QString("INSERT INTO CADA (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), values);
}

// Empties an option list (the delivered classifications hold "CLIENTE").
inline void noOptions(const QString& file) { Database::OpenDatabase(file).Execute("DELETE FROM A1"); }

inline void option(const QString& file, const QString& value) {
  Database db = Database::OpenDatabase(file);
  db.Execute("INSERT INTO A1 (A1) VALUES (?)", {value});
}

inline QVariant cell(const QString& file, const QString& sql, const Params& params = {}) {
  return Database::OpenDatabase(file).scalar(sql, params);
}

inline int customers() { return cell("CADA.Mdb", "SELECT count(*) FROM CADA").toInt(); }

}  // namespace Seed
