#pragma once
// Company data: where the operator keeps the carrier's own record (C15), printed on the documents.
// The record is stored when the form closes, and also when the program ends
// with the form still open, so no edit is lost; only changed fields are written.
#include "shell/data/Row.h"
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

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
  // Writes the changed fields into the record; false when the write failed.
  bool store();

 private:
  // What a store writes: the fields as the table reads them, the CNPJ only
  // when it is complete and sound.
  Row toStore() const;
  FieldTable fields_;
  Row baseline_;            // what toStore() gave as loaded or last stored
  bool lockedOut_ = false;  // the last write failed on a lock
};
