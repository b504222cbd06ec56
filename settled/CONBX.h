#pragma once
// The settled-accounts search: the settled payables (CONBX) or receivables
// (CONBX1) due in a period, in a chosen order, with the totals of their
// values and of the amounts paid; a double click opens the account view,
// where a settlement is reversed. Its second page purges the settled or
// open accounts of a period.
#include "SettledData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class CONBX : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CONBX";
  explicit CONBX(SettledData::Ledger ledger = SettledData::Ledger::Payables);
  void Form_Load() override;

  // Lists the accounts again in the order chosen in Combo2.
  void BUS();
  // Leaving the final date: lists by due date.
  void buscaPorVencimento();
  // "Apaga" on the purge page.
  void apaga();
  void volta() { Unload(); }

  SettledData::Ledger ledger() const { return ledger_; }
  // The rows a listing shows at once, and those each scroll to its end adds.
  static constexpr int kFirstRows = 200;
  static constexpr int kMoreRows = 500;

  TabControl* SSTab1 = nullptr;
  ComboBox* A26 = nullptr;   // "TIPO DE BUSCA:"
  MaskEdBox* A2 = nullptr;   // "DATA INICIAL:"
  MaskEdBox* A3 = nullptr;   // "DATA FINAL:"
  ComboBox* Combo2 = nullptr;  // "ORDENAR:"
  FlexGrid* Grid1 = nullptr;
  AmountBox* D11 = nullptr;  // total of the values
  AmountBox* D12 = nullptr;  // total of the amounts paid
  ToolButton* SSCommand5 = nullptr;  // "&Volta"
  // Purge page.
  ComboBox* Combo1 = nullptr;  // "SELECIONE O TIPO:"
  MaskEdBox* D1 = nullptr;     // "DATA INICIAL:"
  MaskEdBox* D2 = nullptr;     // "DATA FINAL:"
  ToolButton* SSCommand3 = nullptr;  // "Apaga"

 private:
  void build();
  void list(SettledData::Order order);
  // Adds the rows under the last one.
  void addRows(const std::vector<SettledData::Listed>& rows);
  void open();  // double click on the grid

  SettledData::Ledger ledger_;
};

class CONBX1 : public CONBX {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CONBX1";
  CONBX1() : CONBX(SettledData::Ledger::Receivables) {}
};
