#pragma once
// The help program's window: pick or type a topic and read its text; F12
// opens the topic editor, Esc ends the program.
#include "shell/forms/Form.h"

class Ajuda : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Ajuda";
  Ajuda();

  Label* Image6;
  Label* Label7;
  ComboBox* A1;
  ToolButton* Command1;
  MemoBox* Text1;

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  // Shows the text kept for the wording in A1; leaves the text area as it
  // is when there is none.
  void lookUp();
};
