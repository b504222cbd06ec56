#pragma once
// Support options: opens the operating tips and shows where the program is installed.
// The tips (ajuda.txt) open in the desktop's text editor.
#include "shell/forms/Form.h"

class AJUDA : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AJUDA";
  AJUDA();

  OptionButton* Option1;
  Label* PASTA;
  CommandButton* SSCommand2;
  ToolButton* Command5;

  // "&AVANÇAR >>".
  void SSCommand2_Click();

 private:
  QString tips_;
};
