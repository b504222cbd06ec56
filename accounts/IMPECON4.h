#pragma once
// The accounts report of one supplier or customer: its accounts due within
// a period, open (or settled, under titles no chooser offers).
#include "ImpeconDialog.h"

class IMPECON4 : public ImpeconDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPECON4";
  IMPECON4();

  void Form_Load() override;
  void imprime();  // "&Imprime"

  ToolButton* SSCommand5;  // "&Volta"
  ToolButton* SSCommand1;  // "&Seleciona"
  ToolButton* SSCommand7;  // "&Imprime"
  ComboBox* D9;            // "SELECIONE O FORNECEDOR/CLIENTE:"
};
