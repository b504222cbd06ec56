#pragma once
// The trade-bill window ("Duplicata"): issues, finds, changes, deletes and
// prints trade bills; the first save of a bill opens its receivable.
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class DUPLI : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "DUPLI";
  DUPLI();
  void Form_Load() override;

  // The bill search hands the number picked: it lands in "FATURA Nº:" with
  // the focus, and leaving the field loads the bill.
  static void entrega(const QString& number);
  void recebeNumero(const QString& number);

  // Commands.
  void inclui();
  void novo();
  void altera();
  void apaga();
  void imprime();
  void busca();
  void volta() { Unload(); }

  // Leaving "DUPLICATA VALOR:" writes the value in words; a save does it
  // too when the value changed since, and corrects the due date and the
  // tax number as leaving them would.
  void updateDerived() override;

  TextBox* A1;      // "FATURA Nº:"
  AmountBox* A2;    // "FATURA VALOR:"
  TextBox* A3;      // "DUPLICATA Nº:"
  AmountBox* A4;    // "DUPLICATA VALOR:"
  MaskEdBox* A5;    // "VENCIMENTO:"
  TextBox *A6, *A7, *A8;
  ComboBox* A9;     // "NOME DO SACADO:"
  TextBox *A10, *A11, *A12, *A13, *A14, *A15, *A16, *A17;
  MemoBox* OBE;
  TextBox *R15, *R16, *R17, *R18, *R19, *R20;  // the company header, never shown

  ToolButton* SSCommand1;  // "&Inclui"
  ToolButton* SSCommand2;  // "&Novo"
  ToolButton* SSCommand4;  // "Al&tera"
  ToolButton* Command1;    // "&Apaga"
  ToolButton* SSCommand7;  // "I&mprime"
  ToolButton* SSCommand6;  // "&Busca"
  ToolButton* SSCommand5;  // "&Volta"

  // The code of the receivable the last save opened ("" before any).
  QString receivable() const { return receivable_; }

 private:
  void build();
  void declareFields();
  void wire();
  void loadBill(const QString& number);
  void fillDrawee();
  void writeWords();
  bool refused();
  void tellReceivableKept(const QString& code);

  QString wordsFor_;  // the value the words in A16 were written for
  QString receivable_;
};
