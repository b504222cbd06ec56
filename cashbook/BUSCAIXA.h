#pragma once
// The cash search: the entries of a period with their debit and credit
// totals and balance, corrected in place in the grid, and the wipe of the
// whole cash book behind the access code.
#include "CashData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

#include <QTableView>

class CashEntriesModel;

class BUSCAIXA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUSCAIXA";
  BUSCAIXA();
  ~BUSCAIXA() override;

  void Form_Load() override;
  // The period search, after "Confirma consulta?".
  void consulta();
  void zera();
  void zeraContas();
  void zeraBanco();
  // Another operator changed the entries of the book already listed: the
  // operator is asked whether to read the list again.
  void releia();
  static inline const QString kBookChanged = QStringLiteral(
      "O caixa foi alterado depois que esta lista foi lida, e algum lançamento pode não estar no seu lugar na "
      "lista. Deseja ler a lista de novo?");

  MaskEdBox *A2, *A3;
  QTableView* DBGrid1;
  AmountBox *A7, *A8, *A9;
  CommandButton* Command6;
  ToolButton* SSCommand1;
  ComboBox* Combo2;
  Label* ordenar;
  CommandButton *Command3, *Command4, *Command5;
  QAbstractItemModel* model() const;

 private:
  void build();
  void totals();
  void sort();
  QDate from() const;
  QDate to() const;

  CashEntriesModel* model_;
};
