#pragma once
// The agenda search: the appointments of a period, of one group or all,
// listed and printed.
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

class AGENDA3 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AGENDA3";
  AGENDA3();
  void Form_Load() override;

  // Lists the period, of the group typed when `byGroup`.
  void pesquisa(bool byGroup);
  void imprime();
  // The lines listed.
  QStringList lines() const;

  MaskEdBox *A1, *A2;
  ComboBox* A3;
  Label* nr;
  FlexGrid* Grid1;
  CommandButton *Command9, *Command1;
  ToolButton *SSCommand7, *SSCommand8;

 private:
  void calendario(MaskEdBox* box);
  FieldTable fields_;
};
