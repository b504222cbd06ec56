#pragma once
// The titled service-order print: prints one service order with its item lines under a title the operator types.
// A service-order form hands the order through setServiceOrder; without one the code is typed.
#include "PrintDialog.h"

class Impeos2 : public PrintDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Impeos2";
  Impeos2();
  void Form_Load() override;

  void setServiceOrder(const PrintFeeds::ServiceOrder& so);
  void imprime();  // "&Ord. Serv."

  TextBox* TT;        // the title
  TextBox* codigo;    // the order code
  MaskEdBox* A3;      // the order's date
  MaskEdBox* t16;     // its second date
  ToolButton *SSCommand2, *SSCommand3, *SSCommand4;

 private:
  PrintFeeds::ServiceOrder order_;
  PrintFeeds::Texts texts_;
};
