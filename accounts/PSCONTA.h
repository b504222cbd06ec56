#pragma once
// The customer name search of the payables window: finds customers by any
// part of their name and hands the one picked, with its phone, to Contas.
#include "shell/forms/Form.h"

class PSCONTA : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PSCONTA";
  PSCONTA();

  void Form_Load() override;
  void Form_Activate() override;

  // Lists the customers whose name holds the text of NOME.
  void pesquisa();
  // Hands the customer named in Text1 to the payables window.
  void entrega();

  TextBox* NOME;
  ListBox* RESU;
  CommandButton* Command1;  // "&VOLTA"
  TextBox* Text1;           // the name picked (out of sight)
  TextBox* Text2;           // out of sight, no use

 private:
  void escolhe();
};
