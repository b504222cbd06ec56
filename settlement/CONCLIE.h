#pragma once
// One customer's open accounts in the payables ledger over a range of due
// dates (CONCLIE), with a total for each kind, and its name picker (PESCLI),
// which finds customers by a part of the name and hands the one chosen back.
#include "SettlementData.h"
#include "shell/forms/Form.h"
#include "shell/forms/NamePicker.h"

class CONCLIE : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CONCLIE";
  CONCLIE();

  void Form_Load() override;

  // The listing of the customer in D9 (leaving D9).
  void lista();
  // Opens the name picker.
  void busca();
  // The name picked in PESCLI: into D9, which takes the focus.
  void recebeCliente(const QString& name);

  MaskEdBox* A2;  // "DATA INICIAL:"
  MaskEdBox* A3;  // "DATA FINAL:"
  TextBox* D9;    // "SELECIONE O CLIENTE:"
  CommandButton* SSCommand2;  // "&Volta"
  CommandButton* SSCommand1;  // "&Busca"
  Label* D11;     // "TOTAL PAGAR:"
  Label* D12;     // "TOTAL RECEBER:"
  FlexGrid* Grid1;

 private:
  void checkBounds();
};

// The name picker over the customer register, handing the name picked to
// CONCLIE's customer box.
class PESCLI : public NamePicker {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PESCLI";
  PESCLI();
};
