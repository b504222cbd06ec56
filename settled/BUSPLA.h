#pragma once
// Totals of a period by chart-of-accounts group and item: payables
// (BUSPLA) or receivables (BUSPLA1), by due or emission date, with the
// grand total of the groups, printed through pla1.rpt as listed.
#include "SettledData.h"
#include "shell/forms/RegisterForm.h"

class BUSPLA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUSPLA";
  explicit BUSPLA(SettledData::Ledger ledger = SettledData::Ledger::Payables);
  void Form_Load() override;

  // Leaving the final date: checks both dates and builds the list.
  void monta();
  // "&Imprime": the list on screen to the preview.
  void imprime();
  void volta() { Unload(); }

  OptionButton* AA = nullptr;  // "Venc."
  OptionButton* BB = nullptr;  // "Emis."
  MaskEdBox* A2 = nullptr;     // "DATA INICIAL:"
  MaskEdBox* A3 = nullptr;     // "DATA FINAL:"
  FlexGrid* Grid1 = nullptr;
  Label* tl = nullptr;         // the grand total
  ToolButton* Command1 = nullptr;     // "&Imprime"
  ToolButton* SSCommand2 = nullptr;   // "&Volta"

 private:
  void build();

  SettledData::Ledger ledger_;
  // The list on screen and the period it was built for: what a print shows.
  SettledData::PlanTotals shown_;
  QString fromText_, toText_;
};

class BUSPLA1 : public BUSPLA {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUSPLA1";
  BUSPLA1() : BUSPLA(SettledData::Ledger::Receivables) {}
};
