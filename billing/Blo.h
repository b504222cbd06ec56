#pragma once
// The bank slip's five default instruction lines ("Bloqueto"): edited here
// and stored as the one row of BLO.Mdb, which the slip starts from.
#include "shell/forms/RegisterForm.h"

class Blo : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Blo";
  Blo();
  void Form_Load() override;
  // Stores the five lines ("&Confirma").
  void confirma();

  TextBox *A11, *A12, *A13, *A14, *A15;
  QMenuBar* menu = nullptr;
};
