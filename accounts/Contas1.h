#pragma once
// The receivables window: a new account a customer owes the carrier,
// included open or as received, the latter with its cash-book credit.
#include "LedgerForm.h"

class Contas1 : public LedgerForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Contas1";
  Contas1();
};
