/*
 * Registers the two fleet windows by name; each factory call builds a new window.
 */
#include "fleet/Register.h"

#include "fleet/FROTA.h"
#include "fleet/MANU.h"
#include "shell/forms/Form.h"

void registerFleetForms() {
  Forms::add(QString::fromLatin1(FROTA::kName), [] { return new FROTA(); });
  Forms::add(QString::fromLatin1(MANU::kName), [] { return new MANU(); });
}
