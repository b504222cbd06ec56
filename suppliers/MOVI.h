#pragma once
// The stock movement window: records goods in and out against the product list and keeps each product's stock.
#include "StockData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"
#include "shell/report/Report.h"

class QMenuBar;
class QAction;

class MOVI : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "MOVI";
  MOVI();

  void Form_Load() override;

  // Commands of the menu.
  void grava();
  void novo();
  void exclui();
  void volta() { Unload(); }
  // "< LANÇA": the item line typed into the grid.
  void lanca();
  // A double click on the item grid and on the movement list.
  void removeLinha();
  void carregaMovimento();

  // The prints of the movement report: goods in, goods out, every
  // movement, the movements of the supplier in A5.
  void imprimeEntradas();
  void imprimeSaidas();
  void imprimeTudo();
  void imprimeFornecedor();

  // A save stores what leaving the header fields makes of them.
  void updateDerived() override;

  ComboBox* A1;
  MaskEdBox* a2;
  Label* a3;
  TextBox* a4;
  ComboBox* A5;
  AmountBox* a6;
  ComboBox* p1;
  Label *p2, *es;
  TextBox* p3;
  AmountBox* p4;
  Label* p5;
  ComboBox* p6;
  Label* p6Caption;
  CommandButton* Command1;
  FlexGrid* Grid1;
  FlexGrid* Grid2;
  QMenuBar* menu = nullptr;
  QAction *saveAction, *newAction, *deleteAction, *backAction;

  // The print control: the preview window.
  Report::Job Report1;

 private:
  void build();
  void wire();
  void fillList();
  void setNumber();
  void resetHeader();
  void lookUpProduct();
  void subtotal();
  void print(const QString& selection, const Params& params, const QString& title);
  StockData::Movement shown() const;

  bool isNew_ = true;  // the form holds a movement not yet stored
};
