#pragma once
// The accounts report by period: the open or settled payables or
// receivables whose due, emission or payment date lies in a period.
#include "ImpeconDialog.h"

class IMPECON2 : public ImpeconDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPECON2";
  IMPECON2();

  void Form_Load() override;
  void imprime();  // "&Imprime"

  ToolButton* SSCommand5;  // "&Volta"
  ToolButton* SSCommand3;  // "&Seleciona"
  ToolButton* SSCommand7;  // "&Imprime"
  OptionButton* T1;        // "Ordem de Vencimento."
  OptionButton* T2;        // "Ordem de Emissão."
  OptionButton* T3;        // "Ordem de Operação.", kept below the visible area

 private:
  AccountReports::Order order() const;
};
