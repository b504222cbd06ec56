#pragma once
// The stock reports and price lists: prints the stock, the items below their minimum, by group or brand, a product's exits and three price lists.
// A stock form hands the product, group or brand through setChoice; without one it is typed.
#include "PrintDialog.h"

class IMPEESTO : public PrintDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPEESTO";
  IMPEESTO();
  void Form_Load() override;
  void Form_Activate() override;

  // The product code, group or brand the chosen option prints.
  void setChoice(const QString& value) { E1->setText(value); }
  void imprime();  // "&Imprime"

  ComboBox* Combo1;
  TextBox* E1;  // product code, group or brand
  ToolButton *SSCommand7, *SSCommand1, *SSCommand5;
};
