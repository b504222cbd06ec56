#pragma once
// Module passwords: the single CDSEN row of CDSE.Mdb and the salted hashes
// kept in it. A column is in one of three states: Null (unset: its module
// cannot be opened), empty text (the module opens freely) or the hash of the
// upper-cased password. Clear passwords are never stored.
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace Passwords {

using Value = std::optional<QString>;  // nullopt is Null
using Values = std::map<QString, Value>;

// The columns the editor reads and writes, the main password A1 first.
const QStringList& columns();

// A salted hash of the upper-cased text.
QString hash(const QString& typed);
// Whether the upper-cased typed text is the password a stored hash was made
// from. Empty or unset values, and values that are no hash, match nothing.
bool matches(const QString& stored, const QString& typed);

struct Row {
  bool present = false;
  Values values;
  Value value(const QString& column) const;
};

// Reads the row (throws DbError when the file cannot be read).
Row read();
// Writes the given columns into the row; false when there is no row.
bool store(const Values& values);

}  // namespace Passwords
