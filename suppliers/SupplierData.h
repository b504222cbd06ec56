#pragma once
// The supplier register (FORNEX.MDB, table CLI) with the suppliers' contact
// persons (FORNE2.Mdb, table CLI), apart from any window. Every function
// opens its files, does its work and closes them again; failures come out
// as DbError.
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace SupplierData {

inline const QString kSuppliers = QStringLiteral("FORNEX.MDB");
inline const QString kContacts = QStringLiteral("FORNE2.Mdb");

// The 21 columns of a supplier, in the order the form fills its fields.
const QStringList& columns();

// One contact person: name, e-mail and birthday ("dd/mm").
struct Contact {
  QString name, email, birthday;
  bool operator==(const Contact& o) const {
    return name == o.name && email == o.email && birthday == o.birthday;
  }
};
using Contacts = std::vector<Contact>;

// A supplier with its contacts, read in one go.
struct Supplier {
  Row row;  // the 21 columns, a Null as ""
  Contacts contacts;
};

// The supplier with this code (exact text), with its contacts.
std::optional<Supplier> load(const QString& code);
// The contacts stored under a code, in the order stored.
Contacts contacts(const QString& code);
// The first supplier whose company name equals the text, case and accents
// ignored (no prefix, no wildcard).
std::optional<Supplier> findByName(const QString& name);

// In code order: the first and last supplier; the one before / after the
// supplier of this code. previous gives none at the first supplier or for a
// code no row has; next gives none at the last one and the first supplier
// for a code no row has.
std::optional<Supplier> first();
std::optional<Supplier> last();
std::optional<Supplier> previous(const QString& code);
std::optional<Supplier> next(const QString& code);

// Every company name in name order, duplicates and empty names included.
QStringList names();
int count();

// The next code: the highest code's value plus one in six digits
// ("000001" on an empty register); it grows past six digits.
QString nextCode(const Database& db);

// Stores the supplier and rewrites its contacts, both files in one
// transaction: all or nothing. An empty a1 is a new supplier under the next
// code (never onto a stored one); a stored code is changed in place, or
// added again when its row is gone. Returns the code stored under.
QString save(const Row& supplier, const Contacts& contacts);
// Deletes the supplier and its contacts in one transaction; false when no
// supplier row had the code.
bool remove(const QString& code);

}  // namespace SupplierData
