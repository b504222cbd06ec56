#pragma once
// The customer search: finds customers by salesperson, region or class for the customer form.
// A kind and one value of its option list list every customer holding that
// value; a double click puts the customer on the customer form (MostraCliente).
#include "CustomerData.h"
#include "shell/forms/Form.h"

class BUSCADA : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "BUSCADA";
  BUSCADA();

  void Form_Load() override;

  // The steps the events run.
  void reinicia();     // entering A26
  void listaValores(); // leaving A26
  void busca();        // leaving A18
  void escolhe();      // double click on the grid
  void carrega();      // entering ws

  ComboBox* A26;
  ComboBox* A18;
  TextBox* NN;
  ToolButton* SSCommand8;
  TextBox* ws;
  FlexGrid* Grid1;

  // Rows the grid is first filled with, and added each time it is scrolled
  // to its end.
  static constexpr int kFirstRows = 200;
  static constexpr int kMoreRows = 500;

 private:
  // Adds up to n customers of the listing to the grid; true while more are left.
  bool addRows(CustomerData::Listing& listing, int n);
};
