#pragma once
// The loading-order window ("Ordem de Carregamento"): issues, finds, pages
// through, changes, deletes and prints the orders to load a vehicle for a
// customer, filling customer, vehicle and driver data from the registers.
#include "shell/data/Row.h"
#include "shell/forms/RegisterForm.h"

class QAction;
class QMenuBar;

class Ordem : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Ordem";
  Ordem();
  void Form_Load() override;

  // Clears the window for a new order under the next number; the lists and
  // the company header stay.
  void NovaOrdem();
  // Shows the stored order of that number (as leaving "NÚMERO:" does: the
  // number padded to four digits); a number not stored changes nothing else.
  void CarregaOrdem(const QString& number);

  // Commands of the toolbar and the menu.
  void grava();
  void novo();
  void exclui();
  void imprime();
  void pesquisa();
  void volta() { Unload(); }

  // Navigation in number order.
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();

  // A number picked in a search. `loadAtOnce` false: it lands in "NÚMERO:",
  // which takes the focus, and leaving it loads the order; true: the order
  // is loaded at once and the focus goes to the customer. When the window
  // is not open it is opened first.
  static void entrega(const QString& number, bool loadAtOnce);

  // The company header every saved order carries (X1 to X4).
  const Row& companyHeader() const { return header_; }
  // Corrections that leaving the fields makes, run before every save.
  void updateDerived() override;

  // Toolbar and menu
  ToolButton *SSCommand1 = nullptr, *SSCommand2 = nullptr, *SSCommand5 = nullptr, *Command1 = nullptr,
             *SSCommand3 = nullptr, *SSCommand8 = nullptr;
  QAction *saveAction = nullptr, *newAction = nullptr, *deleteAction = nullptr, *printAction = nullptr,
          *searchAction = nullptr, *backAction = nullptr;
  QMenuBar* menu = nullptr;

  // Header and navigation
  TextBox* O1 = nullptr;
  MaskEdBox* O26 = nullptr;
  CommandButton *Command11 = nullptr, *Command13 = nullptr, *Command14 = nullptr, *Command12 = nullptr;
  Label* TL = nullptr;

  // Customer
  ComboBox* O5 = nullptr;
  TextBox *O6 = nullptr, *O4 = nullptr, *O7 = nullptr, *O2 = nullptr, *O3 = nullptr;
  // Vehicle and owner
  MaskEdBox* O10 = nullptr;
  TextBox *O17 = nullptr, *O11 = nullptr, *O12 = nullptr, *K3 = nullptr, *TT5 = nullptr, *TT6 = nullptr,
          *K4 = nullptr, *O8 = nullptr, *K1 = nullptr, *K2 = nullptr;
  // Driver
  ComboBox* O18 = nullptr;
  TextBox* TT1 = nullptr;
  MaskEdBox* O13 = nullptr;
  // Cargo
  TextBox *O9 = nullptr, *O19 = nullptr, *TT2 = nullptr, *TT3 = nullptr, *O21 = nullptr, *TT4 = nullptr;

 private:
  void build();
  void wire();
  void mostra(const Row& row);
  void numberAndCount();
  void showNavigated(const Row& row);
  void lookupCustomer();
  void lookupPlate();
  void lookupDriver();
  void receive(const QString& number, bool loadAtOnce);

  Row header_;
  QString proposed_;      // the number proposed for a new order
  QString storedNumber_;  // the number of the stored order on the window; empty for a new one
  bool picked_ = false;   // the search handed a number back
};
