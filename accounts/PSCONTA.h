#pragma once
// The customer name search of the payables window: the name picker over
// the customer register, handing the customer picked, with its first
// phone, to Contas.
#include "shell/forms/NamePicker.h"

class PSCONTA : public NamePicker {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PSCONTA";
  PSCONTA();

  void Form_Load() override;
};
