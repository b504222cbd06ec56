#pragma once
// The backup of the program folder: every file copied into a folder of the day, which it offers to open.
#include "shell/forms/Form.h"

class AUTO : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AUTO";
  AUTO();

  void Form_Load() override;
  // Runs the backup ("Realiza BACKUP ").
  void realiza();

  TextBox *Text1, *Text2, *QTDE;
  Label* Label4;
  CommandButton *Command1, *Command2;
};
