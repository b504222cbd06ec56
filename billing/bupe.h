#pragma once
// The period search with tax totals ("Busca"): the services of LACADOR.Mdb
// dated in a period, with their count and the totals of value and ICMS,
// printed through the feed bupe.Mdb and the template TRANS.rpt.
#include "shell/forms/RegisterForm.h"

class bupe : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "bupe";
  bupe();
  void Form_Load() override;
  // Lists the period (leaving the last day).
  void busca();
  // "&Imprime": the list shown, through the feed, to the preview.
  void imprime();

  MaskEdBox *A1, *A2;
  FlexGrid* Grid1;
  ToolButton *SSCommand5, *SSCommand3;
  Label *A17, *T1, *T2;

 private:
  void pick();
};
