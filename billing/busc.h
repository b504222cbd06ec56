#pragma once
// The contracts search ("Busca Contratos"): every contract entry of
// CONTRA.Mdb in due-date order with the number of lines and their total,
// narrowed to one customer or one serial number; a double click picks a
// contract number.
#include "shell/forms/Form.h"

class busc : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "busc";
  busc();
  void Form_Load() override;
  // The contract number the last double click picked ("" when none).
  QString escolhido() const { return picked_; }

  ComboBox* C1;
  TextBox* C9;
  FlexGrid* Grid1;
  CommandButton* Command1;
  TextBox *TL1, *TL2;

 private:
  enum class By { All, Customer, Serial };
  void fill(By by);
  void pick();

  QString picked_;
};
