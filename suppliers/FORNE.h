#pragma once
// The supplier register window: keeps the suppliers with their contact persons.
#include "SupplierData.h"
#include "shell/forms/RegisterForm.h"

class QMenuBar;
class QAction;

class FORNE : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "FORNE";
  FORNE();

  void Form_Load() override;

  // Commands (menu, picture buttons and F1 to F5).
  void grava();
  void novo();
  void exclui();
  void volta() { Unload(); }
  // Loads the supplier whose code stands in A1, with its contacts.
  void BUSCA();

  // Navigation in code order and the lookup by company name.
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();
  void buscaNome();

  // Contacts: "<<" adds the typed contact, a double click removes one.
  void lancaContato();
  void removeContato();
  // The contacts the grid holds, in grid order.
  SupplierData::Contacts gridContacts() const;

  // A save stores what leaving the date and phone fields makes of them.
  void updateDerived() override;

  ComboBox* A2;
  TextBox* A3;
  MaskEdBox* A4;
  TextBox *A5, *A6, *A7;
  MaskEdBox* A8;
  TextBox *A9, *A10, *A11;
  ComboBox* A20;
  TextBox *A14, *A15, *A16, *A17, *A18, *A19, *A21;
  ComboBox* A24;
  TextBox* A1;
  MemoBox* A34;
  TextBox *A31, *A32;
  MaskEdBox* A33;
  CommandButton* Command1;
  FlexGrid* Grid1;
  Label* nr;

  ToolButton *SSCommand1, *SSCommand2, *SSCommand5, *SSCommand8;
  ToolButton *Command9, *Command10, *Command11, *Command12;
  QMenuBar* menu = nullptr;
  QAction *c1, *c2, *c3, *c4, *c5;

  // The masks of the tax number: while typed, an accepted CPF or CNPJ, and
  // a stored one.
  static QString typingMask() { return QStringLiteral("##############"); }

  // A phone as leaving its field leaves it: nine or ten digits become
  // "(dd)ddd-dddd" or "(dd)dddd-dddd"; any other count stays as typed.
  static QString formatPhone(const QString& text);

 private:
  void build();
  void declareFields();
  void wire();
  void fillNames();
  void showCount();
  void clearGrid();
  void showContacts(const SupplierData::Contacts& contacts);
  // Shows a supplier; `moved` for the moves, whose A8 takes the typing mask
  // when the stored number is neither a CPF nor a CNPJ.
  void show(const SupplierData::Supplier& s, bool moved);
  void showTaxNumber(const QString& digits, bool moved);
  void enterTaxNumber();
  void leaveTaxNumber();
  QString taxRefusal() const;

  QWidget* client_ = nullptr;
  QString nameKept_;  // a name typed over the supplier shown that the operator chose to keep
};
