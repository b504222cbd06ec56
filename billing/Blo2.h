#pragma once
// The bank slip ("Boleto"): the payer, dates, value and instructions of one
// slip, printed onto the bank's own stationery through the one-row feed
// bloqueto.mdb and the template BLOQUETO.rpt.
#include "shell/forms/RegisterForm.h"

class AmountBox;

class Blo2 : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Blo2";
  Blo2();
  void Form_Load() override;
  // "&Imprime": checks the slip, fills the feed and prints it.
  void imprime();
  // "&Configura": the default instruction lines, modal.
  void configura();

  ComboBox* A1;
  TextBox *A2, *A3, *A4, *A5, *A9, *D1, *D2, *LOCAL1;
  MaskEdBox *A16, *A6, *A7, *A8;
  AmountBox* A10;
  TextBox *A11, *A12, *A13, *A14, *A15;
  TextBox* NP;      // order number, never shown
  FlexGrid* GRID;   // the order's instalments, never shown
  QMenuBar* menu = nullptr;

 private:
  void build();
  void fillPayer();
  void leaveTaxNumber();
  // The tax number's digits under one of its three layouts.
  void layoutTaxNumber(const QString& mask);
  // Stops the print with a message, the focus on the field.
  bool refuse(QWidget* field, const QString& message);
  void loadOrder();
  void pickInstalment();
};
