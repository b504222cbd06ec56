#include "Contas.h"
#include "Contas1.h"
#include "shell/forms/FocusMoves.h"


Contas::Contas() : LedgerForm(kName, EntryData::Ledger::Payables, 3765) {}

void Contas::recebeCliente(const QString& name, const QString& phone) {
  FieldTable::setTextOf(D9, name);
  FieldTable::setTextOf(D10, phone);
  // Once the search has closed and this window is active again, so that the
  // item's leaving (its limit) runs as the focus passes.
  FocusMoves::focusLater(this, {D8, D9});
}

Contas1::Contas1() : LedgerForm(kName, EntryData::Ledger::Receivables, 3780) {}
