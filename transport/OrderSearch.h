#pragma once
// The two order searches: "Pesquisa Ordem de Carregamento" (ordempes), the
// orders of a period by their date, opened from the order window's search;
// and "Busca Ordem de Coleta" (buOre), the orders of a period by their
// collection date with their freight paid or to pay, printed as a list.
// Both hand the order picked to the order window.
#include "shell/forms/Form.h"

class ordempes : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ordempes";
  ordempes();
  void Form_Load() override;
  // Lists the orders of the period typed.
  void busca();

  MaskEdBox* A2 = nullptr;  // first day
  MaskEdBox* A3 = nullptr;  // last day
  ToolButton* Command1 = nullptr;
  FlexGrid* Grid1 = nullptr;
  Label* Label1 = nullptr;
  CommandButton* SSCommand5 = nullptr;

 private:
  void pick(int row);
};

class buOre : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "buOre";
  buOre();
  void Form_Load() override;
  // Lists the orders whose collection date lies in the period.
  void busca();
  // Prints the list shown through ordem.rpt.
  void imprime();

  MaskEdBox* A1 = nullptr;  // first day
  MaskEdBox* a2 = nullptr;  // last day; leaving it searches
  FlexGrid* Grid1 = nullptr;
  Label* A17 = nullptr;  // orders listed
  CommandButton* SSCommand3 = nullptr;  // "&Imprime"
  CommandButton* SSCommand5 = nullptr;  // "&Volta"

 private:
  void pick(int row);
  void checkFirst();
  void checkLast();
};
