/*
 * Registers a factory for each of three windows under its kName; a window is constructed when its
 * factory runs.
 */
#include "Motoimpe.h"
#include "Motorista.h"
#include "drivers/Register.h"
#include "veiculo.h"

void registerDriverForms() {
  Forms::add(QString::fromLatin1(Motorista::kName), [] { return new Motorista; });
  Forms::add(QString::fromLatin1(veiculo::kName), [] { return new veiculo; });
  Forms::add(QString::fromLatin1(Motoimpe::kName), [] { return new Motoimpe; });
}
