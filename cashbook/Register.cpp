/*
 * Registers each cash-book form under its own kName, with a function that creates it.
 */
#include "cashbook/Register.h"

#include "cashbook/BUSCAIXA.h"
#include "cashbook/CAIXA.h"
#include "cashbook/CashDialogs.h"
#include "cashbook/EXTRATO.h"
#include "cashbook/GroupRegister.h"
#include "cashbook/Impecx.h"
#include "cashbook/PLANO.h"

namespace {
template <class T>
void add() {
  // No form is built until this function is called; T needs a default constructor.
  Forms::add(QString::fromLatin1(T::kName), [] { return new T; });
}
}  // namespace

void registerCashbookForms() {
  add<CAIXA>();
  add<ABRECX>();
  add<FECHACX>();
  add<BUSCAIXA>();
  add<PLANO>();
  add<PR>();
  add<PRd>();
  add<Impecx>();
  add<EXTRATO>();
}
