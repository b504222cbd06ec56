#pragma once
// The report choosers of the ledger forms: a list of the accounts reports;
// Enter on one opens the report dialog with the report's title.
// `Impecon` leads from the payables, `Impecon1` from the receivables.
#include "shell/forms/Form.h"

class ImpeconChooser : public Form {
  Q_OBJECT
 public:
  void Form_Load() override;
  void Form_Activate() override;
  // Enter in the list: the chosen report's dialog, with its title.
  void escolhe();

  ComboBox* Combo1;
  ToolButton* SSCommand5;  // "&Volta"

 protected:
  ImpeconChooser(const char* name, bool receivables);

 private:
  bool receivables_;
};

class Impecon : public ImpeconChooser {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Impecon";
  Impecon() : ImpeconChooser(kName, false) {}
};

class Impecon1 : public ImpeconChooser {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Impecon1";
  Impecon1() : ImpeconChooser(kName, true) {}
};
