#pragma once
// The freight letter: the contract with a hired carrier - hirer, carrier, driver, vehicle, service, freight, advance and balance.
#include "LetterData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

#include <utility>

class QMenuBar;

class CARTA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CARTA";
  CARTA();

  void Form_Load() override;
  // The balance, the dates and the empty values as leaving their fields
  // would leave them; every save runs it first.
  void updateDerived() override;

  void grava();
  void novo();
  void exclui();
  void imprime();
  void volta() { Unload(); }

  void primeiro();
  void anterior();
  void proximo();
  void ultimo();

  // Hirer, driver, service.
  ComboBox *A1, *A9;
  TextBox *A2, *A3, *A4, *A10, *A11;
  MaskEdBox* A12;
  MemoBox* A21;
  TextBox *A27, *A28;
  // Hired carrier, vehicle, arrival, price.
  ComboBox *A5, *A13;
  TextBox *A6, *A7, *A14, *A15, *A16, *A17, *A18, *A19, *A20, *A23;
  MaskEdBox *A8, *A22;
  AmountBox *A24, *A25, *A26;
  // Code and emission date.
  TextBox* F1;
  MaskEdBox* F2;
  Label* TL;

  ToolButton *SSCommand1, *SSCommand2, *SSCommand5, *Command1, *SSCommand8;
  ToolButton *Command11, *Command13, *Command14, *Command12;
  QAction *saveAction = nullptr, *newAction = nullptr, *deleteAction = nullptr, *printAction = nullptr,
          *backAction = nullptr;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void declareFields();
  void wire();

  void fillLists();
  void showNextCode();
  void show(const LetterData::Row& row);
  void carregaCodigo(const QString& typed);
  void showNavigated(const LetterData::Row& row);

  void lookupHirer();
  void lookupCarrier();
  void lookupDriver();
  void lookupVehicle();

  void computeBalance();
  void checkDate(MaskEdBox* box, bool emptyStays);

  QWidget* client_ = nullptr;
  QStringList header_;      // X1..X4, built when the form opens
  QString proposed_;        // the next code the form offered
  QString storedCode_;      // the code of the stored letter shown; empty for a new one
  std::pair<QString, QString> balanceOf_;  // freight and advance the balance stands for
};
