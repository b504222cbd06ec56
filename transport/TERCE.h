#pragma once
// The redispatch statement: a redispatch company's freight bills of a period, its share of each, totals and print.
#include "RedispatchData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

class TERCE : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "TERCE";
  TERCE();

  void Form_Load() override;

  // "< CARREGA": the company's bills of the period into the grid, with the totals.
  void carrega();
  // "> IMPRIME": the printer, then the statement through its report feed.
  void imprime();

  ComboBox* C57;
  MaskEdBox *D1, *D2;
  CommandButton *Command3, *Command1;
  FlexGrid* Grid1;
  Label *V1, *V2;
  AmountBox *T1, *T2, *T5, *T3;
  MemoBox* Text1;

 private:
  void build();
  void wire();
  void clearGrid();
  // T3 = T1 + T2 + T5.
  void computeGrandTotal();

  FieldTable fields_;
};
