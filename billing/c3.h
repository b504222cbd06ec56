#pragma once
// The payment-method register ("Cadastro"): each method's name with its
// instalment terms, added, looked up and deleted in C11.Mdb.
#include "shell/forms/RegisterForm.h"

class c3 : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c3";
  c3();
  void Form_Load() override;
  // "&Inclui": adds the method unless its name is stored.
  void inclui();
  // "&Apaga": deletes the method of the name, without asking.
  void apaga();

  Label* TT;
  ComboBox* A1;
  MaskEdBox *A2, *A3, *A5;
  ComboBox *A4, *A6, *A7;
  CommandButton *Command1, *Command2, *Command3;

 private:
  void lookup();
  // A7 follows the number of instalments: "NÃO" for "00", else "SIM".
  void followInstalments();
  // The fields of a new method, the focus in the name.
  void reset();
};
