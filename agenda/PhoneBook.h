#pragma once
// The phone book (TELEFONE.mdb, table telefone): contacts keyed by a
// six-digit ID, with name A1, nickname A2, birthday A3/A4, phones A5-A8,
// e-mail A9, messenger A10, Skype A11, address A12-A15 and notes A16.
#include "shell/data/Row.h"

#include <QString>

#include <optional>
#include <vector>

namespace PhoneBook {

inline const QString kFile = QStringLiteral("TELEFONE.mdb");

// The columns of a contact, ID first.
const QStringList& columns();

enum class By { Name, Nickname, Phone };  // A1, A2, A5
// The contacts whose column begins with `prefix` (case- and accent-blind;
// "%" and "_" typed match themselves), ordered by that column; every
// contact by name for an empty prefix.
std::vector<Row> search(By by, const QString& prefix);

QString nextId();
std::optional<Row> byId(const QString& id);
// Rewrites the contact of r["ID"], or adds it when there is none.
void save(const Row& r);
// False when no contact had that ID.
bool remove(const QString& id);

}  // namespace PhoneBook
