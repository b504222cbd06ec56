#pragma once
// "Busca de Conhecimentos": the bills of a period, of every status or of
// one, with their count and the total of their freight. It only shows:
// nothing is picked, handed on or written.
#include "BillLists.h"
#include "shell/forms/Form.h"

class BUCO : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUCO";
  BUCO();
  void Form_Load() override;

  // Lists the period; byStatus keeps only the bills whose status is exactly
  // the text of C78.
  void carrega(bool byStatus);

  MaskEdBox* A2 = nullptr;  // first day
  MaskEdBox* A3 = nullptr;  // last day
  CommandButton* Command1 = nullptr;
  ComboBox* C78 = nullptr;
  CommandButton* Command2 = nullptr;
  CommandButton* Command3 = nullptr;  // "Volta"
  FlexGrid* Grid1 = nullptr;
  Label* NR = nullptr;  // count
  Label* TL = nullptr;  // total

 private:
};

// An amount in the dialog's format, which shows no digit before the comma of
// an amount below one: "1.020,50", ",50", ",00".
QString bucoAmount(Money m);
