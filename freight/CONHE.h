#pragma once
// The freight bill ("Conhecimento"): issues, stores, finds and prints the carrier's transport document.
#include "shell/forms/AmountBox.h"
#include "FreightData.h"
#include "shell/forms/RegisterForm.h"

#include <QVector>

class FreightSearch;
class QAction;
class QMenuBar;

class CONHE : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CONHE";
  CONHE();
  void Form_Load() override;

  // Clears the form for a new bill under the next number.
  void limpa();
  // Shows the stored bill of that number; a number not stored changes nothing.
  void CarregaConhecimento(const QString& number);
  // A bill picked from the search page: shown, and the focus moved on from
  // its number as if the operator had typed it.
  void pick(const QString& number);

  // The total and the ICMS value brought up to date with the figures they
  // are computed from, as leaving their fields would (every save runs it).
  void updateDerived() override;

  // The field a column of the bill is stored from and loaded into.
  QWidget* fieldFor(const QString& column) const;

  // The commands of the toolbar and the menu.
  void grava();
  void novo() { limpa(); }
  void imprime();
  void exclui();
  void volta() { Unload(); }

  // Navigation in number order.
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();

  // Toolbar, menu (the same commands)
  ToolButton* SSCommand1 = nullptr;  // save
  ToolButton* SSCommand2 = nullptr;  // new
  ToolButton* Command1 = nullptr;    // print
  ToolButton* SSCommand5 = nullptr;  // delete
  ToolButton* SSCommand8 = nullptr;  // close
  QMenuBar* menu = nullptr;
  QAction* saveAction = nullptr;    // &Grava
  QAction* newAction = nullptr;     // &Novo
  QAction* printAction = nullptr;   // &Imprime
  QAction* deleteAction = nullptr;  // &Exclui
  QAction* backAction = nullptr;    // &Volta

  // Header
  ComboBox* C1 = nullptr;
  MaskEdBox* C2 = nullptr;
  TextBox* C3 = nullptr;
  ComboBox* C4 = nullptr;
  TextBox* C5 = nullptr;
  TabControl* SSTab1 = nullptr;

  // Parte 1
  ComboBox* C57 = nullptr;
  ComboBox* C6 = nullptr;
  TextBox *C7 = nullptr, *C8 = nullptr, *C9 = nullptr, *Text2 = nullptr, *c10 = nullptr, *C11 = nullptr,
          *C18 = nullptr;
  ComboBox* C12 = nullptr;
  TextBox *C13 = nullptr, *C14 = nullptr, *C15 = nullptr;
  ComboBox* C16 = nullptr;
  TextBox* C17 = nullptr;
  ComboBox* C19 = nullptr;
  TextBox *C20 = nullptr, *C21 = nullptr, *C22 = nullptr, *Text3 = nullptr, *c23 = nullptr, *C24 = nullptr;
  ComboBox* C25 = nullptr;
  ComboBox* C26 = nullptr;
  TextBox *C27 = nullptr, *C28 = nullptr, *C29 = nullptr, *C30 = nullptr, *C31 = nullptr;
  CommandButton* Command6 = nullptr;  // "<Busca" sender by CNPJ
  CommandButton* Command7 = nullptr;  // "<Busca" recipient by CNPJ
  CommandButton* Command8 = nullptr;  // "<" own company as consignee
  CommandButton* Command2 = nullptr;  // "AVANÇA >"
  ToolButton* Command11 = nullptr;    // first
  ToolButton* Command13 = nullptr;    // previous
  ToolButton* Command14 = nullptr;    // next
  ToolButton* Command12 = nullptr;    // last
  Label* TL = nullptr;                // count of bills

  // Parte 2
  ComboBox* C32 = nullptr;
  TextBox* C33 = nullptr;
  ComboBox* C34 = nullptr;
  TextBox *C35 = nullptr, *C36 = nullptr, *C37 = nullptr;
  AmountBox* C38 = nullptr;
  MaskEdBox* C40 = nullptr;
  TextBox* C39 = nullptr;
  ComboBox* TEXT1 = nullptr;
  TextBox *C41 = nullptr, *C42 = nullptr;
  AmountBox *C43 = nullptr, *C44 = nullptr, *c45 = nullptr, *c46 = nullptr, *c47 = nullptr, *c48 = nullptr,
            *c49 = nullptr, *total = nullptr;
  AmountBox *C50 = nullptr, *C51 = nullptr, *C52 = nullptr, *C53 = nullptr, *C54 = nullptr;
  TextBox *C55 = nullptr, *C56 = nullptr, *c70 = nullptr, *c71 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
  TextBox *C60 = nullptr, *C61 = nullptr, *C62 = nullptr;
  Label* Image1 = nullptr;  // cargo-nature list maintenance
  Label* Image2 = nullptr;  // packing-kind list maintenance

  // Pesquisa: the period lists of the register and their report.
  FreightSearch* search = nullptr;

  QWidget* page1 = nullptr;
  QWidget* page2 = nullptr;
  QWidget* page3 = nullptr;

 private:
  void build();
  void buildPage1(QWidget* p);
  void buildPage2(QWidget* p);
  void buildPage3(QWidget* p);
  void declareFields();
  void wire();
  void setTabOrder(const QVector<QWidget*>& order);

  void showRow(const FreightData::Row& row);
  void numberAndCount();

  // Leave logic. The computations show a figure past what an amount holds
  // only when `report` is set; the save refuses it in any case.
  void computeTotal(bool report = true);
  void computeIcms(bool report = true);
  void enterBase();
  void lookupSender();
  void lookupConsignee();
  void lookupRecipient();
  void lookupRedispatch();
  void senderByCnpj();
  void recipientByCnpj();
  void companyAsConsignee();
  void lookupPlate();
  void lookupDriver();
  void editList(ComboBox* combo, const OptionLists::List& list, const QString& prompt);

  QVector<AmountBox*> amounts_;
  QString proposed_;      // the number the form proposed for a new bill
  QString storedNumber_;  // the number of the stored bill on the form; empty for a new bill
  // Typed since the total / the ICMS value was last computed: a save
  // computes it first. A total or tax value typed by hand is the operator's.
  bool totalStale_ = false;
  bool icmsStale_ = false;
  // The ICMS base is the operator's: typed for this bill, or stored with it.
  // Until then a new bill's base follows the freight total.
  bool baseTyped_ = false;
};
