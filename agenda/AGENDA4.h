#pragma once
// Automatic scheduling: a series of equal appointments on a weekday or a day
// of the month, from a base date on.
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

class AGENDA4 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AGENDA4";
  AGENDA4();
  void Form_Load() override;

  // Runs option 1 (weekday) or option 2 (day of the month).
  void porSemana();
  void porMes();

  MaskEdBox* a1;
  ComboBox *C1, *C3, *C4, *C5, *D1, *D3, *D4, *D5;
  TextBox *C2, *D2, *CC;
  CommandButton *SSCommand8, *Command1, *Command2;

 private:
  void run(bool weekly);
  FieldTable fields_;
};
