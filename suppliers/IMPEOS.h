#pragma once
// The receipt and service-order print: prints the receipt or the service order of one service order.
// A service-order form hands the order through setServiceOrder; without one the code is typed.
#include "PrintDialog.h"

class IMPEOS : public PrintDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "IMPEOS";
  IMPEOS();
  void Form_Load() override;

  void setServiceOrder(const PrintFeeds::ServiceOrder& so);
  void comprovante();    // "&Comprovante"
  void ordemServico();   // "&Ord. Serv."

  TextBox* codigo;  // the order code
  MaskEdBox* A3;    // the order's date
  ToolButton *SSCommand2, *SSCommand7, *SSCommand3, *SSCommand5;

 private:
  PrintFeeds::ServiceOrder current() const;
  PrintFeeds::ServiceOrder order_;
  PrintFeeds::Texts texts_;
};
