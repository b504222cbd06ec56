#pragma once
// Company data: the single row of C15, printed on the documents. The row is
// stored when the form closes, and also when the program ends with the form
// still open, so no edit is lost.
#include "shell/forms/Form.h"

#include <map>

class CADEMPE : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CADEMPE";
  CADEMPE();

  TextBox* A1;   // NOME
  TextBox* A4;   // FONE
  TextBox* A6;   // FAX
  TextBox* A9;   // END
  TextBox* A11;  // BAIRRO
  TextBox* A12;  // CIDADE
  ComboBox* A13; // UF
  TextBox* A15;  // EMAIL
  MaskEdBox* A14; // CEP
  MaskEdBox* A23; // CNPJ
  ToolButton* SSCommand5;

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  // Writes the changed fields into the row; false when the write failed.
  bool store();

 private:
  std::map<QString, QString> fieldValues() const;
  std::map<QString, QString> baseline_;  // column -> value as loaded or last stored
  bool lockedOut_ = false;  // the last write failed on a lock
};
