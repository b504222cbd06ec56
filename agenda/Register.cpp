/*
 * Hands the form registry a name and a small factory for each of the six agenda forms; it builds
 * no form itself, and each run of a factory makes a new one.
 */
#include "agenda/Register.h"

#include "AGENDA.h"
#include "AGENDA2.h"
#include "AGENDA3.h"
#include "AGENDA4.h"
#include "Cale.h"
#include "TELEFONE.h"
#include "shell/forms/Form.h"

void registerAgendaForms() {
  Forms::add(QString::fromLatin1(AGENDA::kName), [] { return new AGENDA; });
  Forms::add(QString::fromLatin1(AGENDA2::kName), [] { return new AGENDA2; });
  Forms::add(QString::fromLatin1(AGENDA3::kName), [] { return new AGENDA3; });
  Forms::add(QString::fromLatin1(AGENDA4::kName), [] { return new AGENDA4; });
  Forms::add(QString::fromLatin1(Cale::kName), [] { return new Cale; });
  Forms::add(QString::fromLatin1(TELEFONE::kName), [] { return new TELEFONE; });
}
