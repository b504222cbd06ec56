#pragma once
// The holiday register: days of the year (day and month) with a description.
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

#include <vector>

class AGENDA2 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AGENDA2";
  AGENDA2();
  void Form_Load() override;

  MaskEdBox* a1;
  TextBox* Text1;
  FlexGrid* Grid1;
  CommandButton* Command1;

 private:
  void append(const QString& ddmm, const QString& text);
  void adiciona();
  void apaga();
  FieldTable fields_;
  std::vector<std::pair<QString, QString>> shown_;  // the stored key and text of each grid line
};
