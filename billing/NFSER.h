#pragma once
// The service invoice ("Nota Serviço"): invoices issued and kept in ser.Mdb
// under a four-digit number, with navigation, the sum of the service lines
// and the dot-matrix print onto the invoice stationery.
#include "shell/forms/RegisterForm.h"

class AmountBox;

class NFSER : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "NFSER";
  NFSER();
  void Form_Load() override;

  // Clears the window for a new invoice under the next number.
  void limpa();
  void grava();
  void exclui();
  // The dot-matrix print of the invoice shown ("MODELO 01" only).
  void imprime();
  // "> SOMAR": the line totals into the services and invoice values.
  void somar();
  void primeira();
  void anterior();
  void proxima();
  void ultima();

  // A save also sums the lines when they changed since the last sum.
  void updateDerived() override;


  TextBox* CD;
  TextBox *N1, *N2, *N3, *N5, *N6, *N8, *N9, *N10, *N11, *N12;
  ComboBox *N4, *N7;
  TextBox *N13, *N14, *N15, *N16, *N17, *N18, *N19, *N20, *N21, *N22, *N23, *N24;
  AmountBox *N25, *N30;
  TextBox *N26, *N27, *N28, *N29;
  ComboBox *c31, *Combo1;
  CommandButton* Command4;
  ToolButton *SSCommand1, *SSCommand2, *Command2, *Command1, *SSCommand8;
  ToolButton *Command11, *Command13, *Command14, *Command12;
  Label* TL;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void loadNumber(const QString& typed);
  // Shows a stored invoice, all of it.
  void show(const Row& invoice);
  void lookupCustomer();
  // The number rule: the next number into CD, the row count into TL.
  void number();
  // Sums the line totals; false (nothing written) when one is no amount.
  bool sum(bool report);
  QStringList lineTotals() const;

  QString stored_;           // number of the stored invoice shown; "" for a new one
  QStringList summedLines_;  // line totals as they were at the last sum or load
};
