#pragma once
// The accounts report of one chart-of-accounts item: open or settled
// payables or receivables of the item by due, emission or payment date.
#include "ImpeconDialog.h"

class IMPECON3 : public ImpeconDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPECON3";
  IMPECON3();

  void Form_Load() override;
  void imprime();  // "&Imprime"

  ComboBox* A1;            // "SELECIONE O PLANO DE CONTAS:"
  OptionButton* T1;        // "Ordem de Vencimento."
  OptionButton* T2;        // "Ordem de Emissão."
  OptionButton* T3;        // "Ordem de Operação."
  ToolButton* SSCommand7;  // "&Imprime"
  ToolButton* SSCommand1;  // "&Seleciona"
  ToolButton* SSCommand5;  // "&Volta"

 private:
  AccountReports::Order order() const;
};
