#pragma once
// The exchange of registers between head office and branches: the address list, the two sends by mail and the merge of received files.
#include "ExchangeData.h"
#include "shell/forms/RegisterForm.h"


class QMenuBar;

class ATU : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ATU";
  ATU();

  void Form_Load() override;
  // ">Opções" / "Grava e-mails": stores the nine addresses as typed.
  void gravaEmails();
  // The upper "> ENVIAR DADOS": from a branch to the head office.
  void enviaMatriz() { envia(ExchangeData::Send::BranchToHead); }
  // The lower one: from the head office to the branches.
  void enviaFiliais() { envia(ExchangeData::Send::HeadToBranches); }
  // "&Atualiza": the operator picks the received files, which are merged.
  void atualiza();
  // Merges these received files (full paths), as "&Atualiza" does after the pick.
  void atualiza(const QStringList& picked);
  void site();

  TextBox *E1, *E2, *E3, *E4, *E5, *E6, *E7, *E8, *E9;
  CommandButton *Command1, *Command2;
  ToolButton *Command3, *Command4, *Command5;
  Label* QTDE;  // rows read by the last merge
  QMenuBar* menu = nullptr;

 private:
  void envia(ExchangeData::Send s);
};
