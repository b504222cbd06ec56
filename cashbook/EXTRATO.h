#pragma once
// The bank statement: one bank account's entries of a period with the tax of
// each debit and the account's balances; entries typed, changed, marked as
// cleared and deleted, and the statement printed.
#include "BankData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

#include <optional>
#include <vector>

class QMenuBar;

class EXTRATO : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "EXTRATO";
  EXTRATO();

  void Form_Load() override;
  void Form_Activate() override;
  // What leaving a field computes before an entry is stored: the dates made
  // valid (an invalid one becomes today).
  void updateDerived() override;

  // The commands of the menu.
  void atualizar();
  void apaga();
  void altera();
  void imprime();
  void selecionaImpressora();
  void volta() { Unload(); }

  // The account of the key in E1, the statement of the period and its
  // balances, as leaving E1 shows them.
  void buscaConta();
  void preencheExtrato();
  void calculaSaldos();

  TextBox *E1, *E2, *E3, *E4;
  MaskEdBox* D1;
  ComboBox* D2;
  TextBox *D3, *D20;
  MaskEdBox* D4;
  AmountBox* D5;
  FlexGrid* Grid1;
  MaskEdBox *D6, *D7;
  AmountBox *D12, *D8, *D9, *D10, *D11, *SL;
  // Kept out of sight.
  TextBox* B21;
  AmountBox* LIMI;
  MaskEdBox* DT;
  TextBox *Text11, *NN;
  Label* nome;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void header();
  void zeroTotals(bool withLimit);
  void enterKey();
  void leaveKey();
  void showAccount();
  void enterPeriod(bool last);
  void leavePeriod(bool last);
  void appendRow(const BankData::Entry& e);
  void recordEntry();
  void selectEntry();
  void toggleMark();
  void nextEntry();
  void forgetSelection();
  // The entry the fields hold (its value checked before).
  BankData::Typed typedEntry() const;
  QString accountKey() const { return account_ ? account_->key : QString(); }

  std::optional<BankData::Account> account_;
  std::vector<BankData::Entry> shown_;  // the grid's rows below the heading
  Money taxes_;                         // what D12 shows
  bool nextEntry_ = false;              // the focus going to the next entry
};
