#pragma once
// The freight-bill print dialog ("Impressão -> Conhecimento"): prints the
// stored bill whose number the freight-bill form shows, as saved, through
// its template to the preview window; the printer can be chosen first.
#include "shell/forms/Form.h"

class imco : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "imco";
  imco();
  void Form_Load() override;

  // Prints the bill of the number in the freight-bill form; a number that
  // is not stored prints a document without a bill. False when the report
  // could not be produced (the failure has been shown).
  bool imprime();

  Label* Image1 = nullptr;
  ComboBox* tp = nullptr;             // print model; every model prints alike
  CommandButton* Command1 = nullptr;  // print
  CommandButton* Command2 = nullptr;  // printer selection
  ToolButton* SSCommand4 = nullptr;   // close
};
