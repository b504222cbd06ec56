#pragma once
// The module password prompt: asks for a guarded module's password and opens the module when it matches.
// The module's form opens modal over the prompt, which closes once that form
// has closed. The column it checks is handed in by the gate and kept here, out
// of the operator's reach.
#include "shell/forms/Form.h"

class senhax : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "senhax";
  senhax();

  void setColumn(const QString& column) { column_ = column; }
  QString column() const { return column_; }

  TextBox* SENHA;
  CommandButton* Command4;
  Label* Label1;

  // "ENTRAR >>": checks the typed password against the row read afresh.
  void Command4_Click();

 private:
  QString column_;
};
