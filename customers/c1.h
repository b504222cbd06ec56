#pragma once
// The option-list editor: keeps one list of options (salespeople, regions,
// classifications). Its title (TT) picks the list file; the customer form's
// lists follow what it adds and removes.
#include "shell/forms/Form.h"

class c1 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c1";
  c1();

  void Form_Load() override;
  void Form_Activate() override;

  // Shows the editor modally for the list of this title.
  void abreLista(const QString& title);

  // "&Inclui", "&Apaga".
  void inclui();
  void apaga();

  Label* TT;
  Label* Label2;
  ComboBox* NOME;
  CommandButton* Command1;
  CommandButton* Command2;
  CommandButton* Command3;
  TextBox* Text1;

 private:
  void carregaLista();
};
