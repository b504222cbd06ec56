#pragma once
// The order print: prints one order on a full or a half sheet with the company heading.
// An order form hands the order through setOrder; without one the order code is typed.
#include "PrintDialog.h"

class IMPEPED : public PrintDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPEPED";
  IMPEPED();
  void Form_Load() override;

  // The order to print: its code, header fields, combo text, date and lines.
  void setOrder(const PrintFeeds::Order& order);
  void imprime();  // "&Imprime"

  OptionButton* A1;  // full sheet
  OptionButton* a2;  // half sheet
  TextBox* NP;       // the order code
  MaskEdBox* A3;     // the order's date
  ToolButton *SSCommand2, *SSCommand3, *SSCommand4;

 private:
  PrintFeeds::Order order_;
};
