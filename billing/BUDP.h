#pragma once
// The trade-bill search ("Busca Duplicatas"): the bills due in a period, of
// every drawee or of one, the period's bills printed as a list, and the
// number of a bill clicked handed to the trade-bill window.
#include "shell/forms/Form.h"

class BUDP : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUDP";
  BUDP();
  void Form_Load() override;

  // Lists the bills of the period; with a drawee typed, only that drawee's.
  void busca(bool byDrawee);
  // Prints every bill due in the period through D.rpt.
  void relatorio();

  MaskEdBox* A2 = nullptr;  // "DATA INICIAL:"
  MaskEdBox* A3 = nullptr;  // "DATA FINAL:"
  ComboBox* A9 = nullptr;   // "CLIENTE:"
  FlexGrid* Grid1 = nullptr;
  Label* Label1 = nullptr;
  ToolButton* SSCommand1 = nullptr;  // "&Volta"
  ToolButton* Command1 = nullptr;    // "&Relatório"

 private:
  void pick(int row);
};
