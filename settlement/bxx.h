#pragma once
// The settlement dialog of a ledger (bxx payables, bxx1 receivables): shows
// one account with its days late, works out the interest, and settles it
// into the cash book (reopening the rest of a receivable received short),
// corrects it or deletes it.
#include "SettlementData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class SettlementDialog : public RegisterForm {
  Q_OBJECT
 public:
  SettlementDialog(const char* name, SettlementData::Ledger ledger);

  void Form_Load() override;
  void Form_Activate() override;

  // Shows the dialog modal on the account of a code ("000042"); the account
  // loads as the dialog takes the keyboard.
  void abre(const QString& code);
  // Loads the account whose code NN holds.
  void carrega();

  // Leaving the rate: the interest of the days late on the account's value,
  // and the value of the operation with it.
  void juros();
  // Leaving the value of the operation: paid above the value, the rest is
  // the interest.
  void operacao();
  // A save first brings the dates, the interest and the value of the
  // operation up to date, as leaving their fields would.
  void updateDerived() override;

  // Commands.
  void confirma();
  void altera();
  void apaga();
  void volta() { Unload(); }

  SettlementData::Ledger ledger() const { return ledger_; }

  Label* Label1;  // "Baixa"
  TextBox* NN;    // the account's code
  TextBox* TT;    // state title, out of sight
  ComboBox* D1;   // "OPERAÇÃO:"
  MaskEdBox *D2, *D3, *PG;
  TextBox* D4;
  ComboBox* D7;
  AmountBox* D5;
  ComboBox* D6;
  AmountBox* VP;
  ComboBox* D8;
  TextBox* DVP;
  TextBox* D9;
  TextBox* G1;
  AmountBox *G2, *G3;
  ToolButton *SSCommand4, *SSCommand1, *SSCommand3, *SSCommand2;  // Confirma, Altera, Apaga, Volta

 private:
  void build();
  void declareFields();
  void wire();
  // The first refusal among these fields of the account, then of the
  // payment, shown; false then.
  bool accepts(const QStringList& account, const QStringList& payment = {});
  bool read(SettlementData::Account* a);
  // Runs a command on the account; false when it was refused or failed
  // (said to the operator, but for a missing account when `quietWhenMissing`).
  bool run(const std::function<void()>& command, bool quietWhenMissing = false);

  SettlementData::Ledger ledger_;
  FieldTable account_;  // what the account row holds
  FieldTable payment_;  // what a settlement adds to it
  QString rateDone_;    // G2 as its interest was last worked out
  QString paidDone_;    // VP as it was last compared
};

class bxx : public SettlementDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "bxx";
  bxx() : SettlementDialog(kName, SettlementData::Ledger::Payables) {}
};

class bxx1 : public SettlementDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "bxx1";
  bxx1() : SettlementDialog(kName, SettlementData::Ledger::Receivables) {}
};
