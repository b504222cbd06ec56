/*
 * Decides from the stored password whether a module opens at once, after a prompt or not at all,
 * and reports the outcome as a GateResult.
 */
#include "AbreModulo.h"

#include "ModuleTable.h"
#include "Passwords.h"
#include "senhax.h"
#include "shell/data/Database.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Form.h"
#include "shell/seam/Seam.h"

std::optional<Passwords::Row> readPasswordRow() {
  std::optional<Passwords::Row> row;
  Failures::attempt([&] { row = Passwords::read(); },
                    Failures::report().otherwise(QStringLiteral("Não foi possível ler as senhas (CDSE.Mdb).")));
  return row;
}

GateResult AbreModulo(const QString& column, const QString& form) {
  const auto found = readPasswordRow();
  if (!found) return GateResult::Failed;
  const Passwords::Row& row = *found;
  if (!row.present) return GateResult::NoRow;
  const Passwords::Value v = row.value(column);
  if (!v) return GateResult::Unset;
  // Tested before the prompt, so nobody is asked for the password of a form that cannot open.
  if (!Forms::has(form)) return GateResult::Unavailable;
  if (!v->isEmpty()) {
    auto* prompt = Forms::get<senhax>();
    if (!prompt) return GateResult::Unavailable;
    // The prompt needs its column before showModal, which blocks until it closes.
    prompt->setColumn(column);
    Forms::showModal(QString::fromLatin1(senhax::kName));
    return GateResult::Prompted;
  }
  openForm(form, true);
  return GateResult::Opened;
}
