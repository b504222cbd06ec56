#pragma once
// The receipt window ("Recibo"): issues, finds, changes, deletes and prints
// the carrier's payment receipts.
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class RECIBO : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "RECIBO";
  RECIBO();
  void Form_Load() override;

  // The receipt search hands the number picked: it lands in "NÚMERO:" with
  // the focus, and leaving the field loads the receipt.
  static void entrega(const QString& number);
  void recebeNumero(const QString& number);

  // Starts a new receipt.
  void limpa();
  void inclui();
  void altera();
  void apaga();
  void busca();
  void imprime();
  void volta() { Unload(); }

  // A save writes the words of an amount changed since they were written,
  // and pads the number, as leaving those fields does.
  void updateDerived() override;

  TextBox* R1;      // "NÚMERO:"
  ComboBox* R2;     // "RECEBEMOS DE:"
  TextBox* R3;      // "CNPJ/CPF:"
  MaskEdBox* R4;    // "DATA:"
  TextBox *R5, *R6, *R7;
  ComboBox* R8;     // "UF:"
  AmountBox* R9;    // "A IMPORTÂNCIA DE:"
  TextBox* R10;     // the amount in words
  MemoBox* R11;     // "REFERENTE:"
  TextBox* R12;     // "BANCO / Nº CHEQUE"
  ComboBox* R13;    // "RECEBIDO POR:"
  TextBox *R15, *R16, *R17, *R18, *R19, *R20, *R21;  // the company data, never shown

  ToolButton* SSCommand1;  // "&Inclui"
  ToolButton* SSCommand2;  // "&Limpa"
  ToolButton* SSCommand4;  // "A&ltera"
  ToolButton* SSCommand5;  // "&Apaga"
  ToolButton* SSCommand6;  // "&Busca"
  ToolButton* SSCommand7;  // "I&mprime"
  ToolButton* SSCommand8;  // "&Volta"

 private:
  void build();
  void declareFields();
  void wire();
  void loadReceipt(const QString& typed);
  void fillPayer();
  void writeWords();
  bool refused();

  QString wordsFor_;
};
