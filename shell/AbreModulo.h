#pragma once
// The module password gate: reads the module's column of the password row
// and opens the module form at once (empty column), asks for the password
// through the prompt `senhax` (a stored password), or opens nothing (no row,
// or the column unset). Returns when the form or the prompt has closed.
#include "Passwords.h"

#include <QString>

#include <optional>

enum class GateResult {
  Opened,       // the column was empty: the form was shown
  Prompted,     // a password is stored: the prompt was shown
  NoRow,        // the password row is missing: nothing opened
  Unset,        // the column is Null: nothing opened
  Unavailable,  // the form is not part of this build: nothing opened
  Failed,       // the password file could not be read (the operator was told)
};

GateResult AbreModulo(const QString& column, const QString& form);

// Reads the password row; tells the operator and gives nothing when the
// password file cannot be read.
std::optional<Passwords::Row> readPasswordRow();
