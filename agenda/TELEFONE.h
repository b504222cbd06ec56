#pragma once
// The phone book: contacts with phones, e-mail, address and notes, searched
// by name, nickname or first phone.
#include "shell/forms/RegisterForm.h"

class QAction;
class QMenuBar;

class TELEFONE : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "TELEFONE";
  TELEFONE();
  void Form_Load() override;

  void grava();
  void novo();
  void exclui();
  // Prints every contact (telefone.rpt); no command reaches it.
  void imprime();
  // Lists the contacts whose column begins with the search box's text.
  void pesquisa(TextBox* box);
  void mostraTelefone();

  TabControl* SSTab1;
  TextBox *Text1, *Text2, *Text3;
  FlexGrid* DBGrid1;
  CommandButton *Command2, *Command3;
  TextBox *A1, *A2, *A3, *A4, *A5, *A6, *A7, *A8, *A9, *A10, *A11, *A12, *A13, *A14, *A15;
  MemoBox* A16;
  Label* id;
  QMenuBar* menu = nullptr;
  QAction* imprimeAction = nullptr;

 private:
  void build();
  void fillList(const std::vector<Row>& rows);
  void showNextId();
};
