#include "Cadastro.h"
#include "shell/Modules.h"

void registerCustomerForms() {
  Forms::add(QString::fromLatin1(Cadastro::kName), [] { return new Cadastro; });
}
