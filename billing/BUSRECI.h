#pragma once
// The receipt search ("Busca Recibo"): the receipts dated in a period; a
// double click hands the receipt's number to the receipt window.
#include "shell/forms/Form.h"

class BUSRECI : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUSRECI";
  BUSRECI();
  void Form_Load() override;
  // Lists the receipts of the period.
  void busca();

  MaskEdBox* A2 = nullptr;  // "DATA INICIAL"
  MaskEdBox* A3 = nullptr;  // "DATA FINAL:"
  ToolButton* Command1 = nullptr;  // runs the search
  FlexGrid* Grid1 = nullptr;
  Label* Label1 = nullptr;
  ToolButton* SSCommand5 = nullptr;  // "&Volta"

 private:
  void pick(int row);
};
