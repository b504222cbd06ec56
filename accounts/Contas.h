#pragma once
// The payables window: a new account the carrier owes a supplier, refused
// above the spending limit of its expense item, included open or as paid.
#include "LedgerForm.h"

class Contas : public LedgerForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Contas";
  Contas();

  // A customer picked in the name search: the name goes into D9, the phone
  // into D10, and the focus passes through the item to the name.
  void recebeCliente(const QString& name, const QString& phone);
};
