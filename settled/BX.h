#pragma once
// The account view of one settled account, with its settlement (pay date,
// amount paid, payment document) and its reversal ("&Estornar").
//
// The settled-accounts searches open it on a double click with
// mostra(ledger, code): the view loads that account of that ledger and is
// shown modal. Nothing is handed back.
#include "SettledData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class BX : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BX";
  BX();
  void Form_Load() override;

  // Loads the account of that code of the ledger and shows the view modal.
  void mostra(SettledData::Ledger ledger, const QString& code);
  // The same without showing it (the caller shows it).
  void abre(SettledData::Ledger ledger, const QString& code);

  void estorna();  // "&Estornar"
  // "&Volta": the open-accounts searches forget their looked-up code, then
  // the view closes.
  void volta();

  TextBox* NN = nullptr;    // the account number
  ComboBox* D1 = nullptr;   // "OPERAÇÃO:"
  MaskEdBox* D2 = nullptr;  // "DATA EMISSÃO:"
  TextBox* D4 = nullptr;    // "Nº DOC.:"
  MaskEdBox* D3 = nullptr;  // "DATA VENC.:"
  MaskEdBox* PG = nullptr;  // "DT.BAIXA:"
  ComboBox* D7 = nullptr;   // "TIPO:"
  AmountBox* D5 = nullptr;  // "VALOR:"
  ComboBox* D6 = nullptr;   // "HISTÓRICO:"
  AmountBox* VP = nullptr;  // "VLR. OPERAÇÃO:"
  ComboBox* D8 = nullptr;   // "PLANO DE CONTA:"
  TextBox* DVP = nullptr;   // "Nº DOC:"
  ComboBox* D9 = nullptr;   // "CLIENTE:"
  TextBox* G1 = nullptr;    // "DIAS ATRASO"
  AmountBox* G2 = nullptr;  // "JUROS P/ DIA"
  AmountBox* G3 = nullptr;  // "VALOR JUROS"
  TextBox* TT = nullptr;    // "CONTA PAGA." / "CONTA RECEBIDA."
  ToolButton* SSCommand1 = nullptr;  // "&Estornar"
  ToolButton* SSCommand2 = nullptr;  // "&Volta"

  SettledData::Ledger ledger() const { return ledger_; }

 private:
  void build();
  void load();
  void interest();   // leaving G2
  void leavePaid();  // leaving VP

  SettledData::Ledger ledger_ = SettledData::Ledger::Receivables;
};
