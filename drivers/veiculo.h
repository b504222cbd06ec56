#pragma once
// The vehicle register: vehicles by plate, with model, year, colour, RENAVAM, chassis and a note.
#include "VehicleData.h"
#include "shell/forms/RegisterForm.h"

class QMenuBar;

class veiculo : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "veiculo";
  veiculo();

  void Form_Load() override;
  // Empties the fields, rebuilds the grid and puts the focus on the plate.
  void limpa();

  void grava();
  void novo() { limpa(); }
  void exclui();
  void relatorio();
  void volta() { Unload(); }

  MaskEdBox* X1;
  TextBox *X2, *X3, *X4, *X5, *X6;
  MemoBox* X7;
  FlexGrid* Grid1;
  ToolButton *SSCommand1, *SSCommand2, *SSCommand5, *Command1, *Command2;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void fillGrid();
  void loadPlate();
  void pickFromGrid();
};
