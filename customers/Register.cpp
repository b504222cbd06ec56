/*
 * Adds a maker for each customer form to the registry under its kName; no form exists until its
 * lambda is called.
 */
#include "BUSCADA.h"
#include "Cadastro.h"
#include "Impe.h"
#include "c1.h"
#include "customers/Register.h"

void registerCustomerForms() {
  Forms::add(QString::fromLatin1(Cadastro::kName), [] { return new Cadastro; });
  Forms::add(QString::fromLatin1(BUSCADA::kName), [] { return new BUSCADA; });
  Forms::add(QString::fromLatin1(c1::kName), [] { return new c1; });
  Forms::add(QString::fromLatin1(Impe::kName), [] { return new Impe; });
}
