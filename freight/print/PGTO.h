#pragma once
// "Faturamento": posts one open receivable for the issue of a freight bill,
// with its date, a due date (typed, or a term in days), a value and a name.
// Nothing hands it a bill; it starts with today's date and empty fields.
#include "shell/forms/AmountBox.h"
#include "shell/forms/Form.h"

class PGTO : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PGTO";
  PGTO();
  void Form_Load() override;
  void Form_Activate() override;

  // Posts the receivable and closes; false (with the dialog kept as it is)
  // when a field is refused or the ledger could not be written.
  bool confirma();

  TextBox* F2 = nullptr;    // days to the due date
  MaskEdBox* F3 = nullptr;  // due date
  TextBox* F4 = nullptr;    // document number (nothing fills it)
  AmountBox* F5 = nullptr;  // value
  ComboBox* F6 = nullptr;   // "HISTÓRICO:", stored as the customer's name
  MaskEdBox* F1 = nullptr;  // emission date
  CommandButton* Command1 = nullptr;

 private:
  void dueFromDays();
};
