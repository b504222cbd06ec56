#pragma once
// Totals of a period by chart-of-accounts item for the items of one main
// group: open or settled payables (PLA) or receivables (PLA1), with the
// group's total, printed through PC.rpt as listed.
#include "SettledData.h"
#include "shell/forms/RegisterForm.h"

class PLA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PLA";
  explicit PLA(SettledData::Ledger ledger = SettledData::Ledger::Payables);
  void Form_Load() override;

  // Leaving the main group: lists its items with their totals.
  void calcula();
  void imprime();
  void volta() { Unload(); }

  MaskEdBox* A2 = nullptr;  // "DATA INICIAL:"
  MaskEdBox* A3 = nullptr;  // "DATA FINAL:"
  ComboBox* D6 = nullptr;   // "TIPO DE CONTAS:"
  ComboBox* A1 = nullptr;   // "GRUPO PRINCIPAL:"
  FlexGrid* Grid1 = nullptr;
  Label* TL = nullptr;      // "TOTAL DO GRUPO:"
  ToolButton* Command1 = nullptr;    // "&Imprime"
  ToolButton* SSCommand2 = nullptr;  // "&Volta"

 private:
  void build();

  SettledData::Ledger ledger_;
  // The list on screen and what it was computed for.
  SettledData::GroupTotals shown_;
  QString group_, type_, fromText_, toText_;
};

class PLA1 : public PLA {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PLA1";
  PLA1() : PLA(SettledData::Ledger::Receivables) {}
};
