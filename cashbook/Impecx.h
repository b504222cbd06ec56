#pragma once
// The cash print of a period: every entry, the debits, the credits, or the
// entries of the chart-of-accounts item chosen in the cash book, each row
// with the cash balance at the end of the period.
#include "shell/forms/Form.h"

class Impecx : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Impecx";
  Impecx();
  void Form_Load() override;
  void Form_Activate() override;
  void imprime();
  // The balance from the first day counted to the end of the period, as
  // plain number text ("100,5").
  void saldo();

  MaskEdBox *A2, *A3, *TT;
  ComboBox* Combo1;
  TextBox* A9;
  CommandButton *SSCommand7, *SSCommand1, *SSCommand5;

 private:
};
