#pragma once
// The option-list editor: its title (TT) picks the list file it keeps; the
// three lists of the customer form follow what it adds and removes.
#include "shell/forms/Form.h"

class c1 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c1";
  c1();

  void Form_Load() override;
  void Form_Activate() override;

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
