#pragma once
// The road manifest: the issued freight bills one vehicle carries on one
// trip, under the trip's header; saving it marks its bills "EM CURSO".
#include "ManifestData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class QMenuBar;

class ROMA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ROMA";
  ROMA();

  void Form_Load() override;
  // Clears the window for a new manifest and proposes the next number.
  void limpa();

  // Commands of the toolbar and the menu bar.
  void grava();
  void exclui();
  void imprime();
  void volta() { Unload(); }
  // A save from the menu or its key leaves no field: the line still being
  // typed in the freight value is added first, as leaving that box adds it.
  void updateDerived() override;

  // Shows the stored manifest of that number (Command4, a search result).
  void carrega(const QString& number);
  // "Busca Conhecimentos": the bills not on their way, in Grid6.
  void buscaConhecimentos();
  // The searches of the "Pesquisa" page and its period list.
  void buscaNota();
  void buscaPeriodo();
  void listaPeriodo();

  // The manifest as the window shows it: the header fields (A2 as its
  // eight typed digits) and the item lines, for the print dialog.
  ManifestData::Manifest onScreen() const;

  // Header, page "Parte 1".
  TextBox *A1, *A20, *A21, *A22, *A23, *A7, *A24, *A26, *A27, *A28, *A29, *A30, *A31, *A32, *A33, *A34, *A35,
      *A5, *A36;
  MaskEdBox* A2;
  ComboBox *A3, *A4, *A6, *A25;
  ToolButton* Command4;
  // Items, page "Parte 2".
  ComboBox* A8;
  TextBox *A9, *A10, *A11, *A12, *A13, *A15;
  AmountBox *A14, *A16;
  FlexGrid *Grid1, *Grid6;
  CommandButton* Command5;
  // Page "Pesquisa".
  MaskEdBox *KK1, *KK2;
  TextBox* Text1;
  ToolButton *Command2, *Command9, *Command12;
  FlexGrid* Grid7;
  // The company header written into every row, built when the window opens.
  TextBox *X1, *X2, *X3, *X4;
  TabControl* SSTab1;
  ToolButton *SSCommand1, *SSCommand2, *Command1, *SSCommand5, *SSCommand8;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void wire();
  void fillOffered();
  void proposeNumber();
  void leaveNumber();
  void leaveDriver();
  void leaveBill();
  void addItem();
  void removeItem();
  void pickBill();
  void pickResult();
  void showListed(const std::vector<ManifestData::Listed>& lines);
  // Why the bill may not go on this manifest ("" when it may).
  QString refusalFor(const QString& bill);
  bool onGrid(const QString& bill) const;

  QString proposed_;  // the number the window proposed for a new manifest
};
