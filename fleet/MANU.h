#pragma once
// The vehicle maintenance window: the last part changes of each plate and its maintenance history.
#include "fleet/MaintenanceData.h"
#include "shell/forms/RegisterForm.h"

class MANU : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "MANU";
  MANU();

  void Form_Load() override;

  void gravaTrocas();    // first "< GRAVA"
  void editaTrocas();    // double click on the component-change list
  void excluiTrocas();   // "&Exclui" or Delete on the component-change list
  void gravaHistorico(); // second "< GRAVA"
  void exclui();         // "< EXCLUI"
  void escolheNota();    // double click on the history list
  void relatorio();
  void mostraHistorico();

  ComboBox* T1;
  TextBox *T2, *T3, *T4, *T5, *NN;
  MemoBox* memo;
  FlexGrid *Grid1, *Grid2;
  CommandButton *Command1, *Command3, *Command4, *Command5, *Command2, *Command6;

 private:
  void fillChanges();
  MaintenanceData::Note picked_;
  QString editing_;  // the plate whose row is being corrected
};
