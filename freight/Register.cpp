/*
 * Adds the form's factory, then leaves the dialogs to their own registration.
 */
#include "CONHE.h"
#include "print/Register.h"
#include "freight/Register.h"

void registerFreightForms() {
  Forms::add(QString::fromLatin1(CONHE::kName), [] { return new CONHE; });
  registerFreightPrintForms();
}
