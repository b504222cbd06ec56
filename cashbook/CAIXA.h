#pragma once
// The cash book: the day's movement with its debits, credits and balance,
// new entries and deletes, the listings by date and in full, the day's
// print, and the doors to opening, closing, search and the chart of accounts.
#include "CashData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

#include <vector>

class CAIXA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CAIXA";
  // The most rows a listing shows.
  static constexpr int kMaxRows = 32766;
  CAIXA();

  void Form_Load() override;
  // Lists today's entries again with the day's figures and the book's balance.
  void carrega();

  // The chart-of-accounts item chosen for the next entry, and putting the
  // operator there to choose one (the period print asks for it).
  QString chosenItem() const { return Combo1->currentText(); }
  void askForItem();

  void grava();
  void exclui();
  void porData();
  void verTodos();
  void imprime();
  void abreCaixa();
  void fechaCaixa();
  void busca();
  void plano();

  ToolButton *Command16 = nullptr, *Command23 = nullptr, *Command11 = nullptr, *Command7 = nullptr;
  CommandButton *Command1, *Command2, *Command6, *Command3, *Command4, *Command5;
  ComboBox* A2;
  TextBox* A3;
  ComboBox* A4;
  AmountBox* A5;
  TextBox* A6;
  ComboBox* Combo1;
  FlexGrid* Grid1;
  TextBox* NN;
  MaskEdBox* A1;
  Label *A7, *A8, *A9, *AX;
  TextBox* BARRA;
  Label* NOME;

 private:
  void build();
  void header();
  void list(const std::vector<CashData::Stored>& rows);
  void figures(const std::optional<CashData::Totals>& listed, std::optional<Money> balance);
  // Lists the rows with the figures of their totals; false when the totals
  // could not be read or held (the failure told).
  bool listWithTotals(const std::vector<CashData::Stored>& rows, const std::function<CashData::Totals()>& totals);
  void pick();
  void fillLists();
  void readCompany();
  QDate dateField() const;

  std::vector<CashData::Stored> shown_;
  // Whether the window has told, since it opened, that the balance of the
  // whole book (kept out of sight) is too large for an amount.
  bool bookTooLargeTold_ = false;
};
