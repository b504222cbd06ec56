#pragma once
// The driver register: hired drivers, their references, tractor, trailer and owner.
#include "DriverData.h"
#include "shell/forms/RegisterForm.h"

#include <QHash>

class QMenuBar;

class Motorista : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Motorista";
  Motorista();

  void Form_Load() override;
  // Prepares the window for a new driver.
  void limpa();

  // Commands of the toolbar and the menu bar.
  void grava();
  void novo() { limpa(); }
  void exclui();
  void relatorio();
  void volta() { Unload(); }

  // Navigation in code order.
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();

  TextBox* NN;
  MaskEdBox* A24;
  ComboBox* A1;
  TextBox* A16;
  MaskEdBox* A3;
  TextBox *A9, *A11, *A12;
  ComboBox* A13;
  MaskEdBox *A14, *A34;
  TextBox *A5, *A4, *A26, *A27, *A30, *A28, *A29;
  MaskEdBox* A31;
  TextBox *A19, *A7, *A8, *A17, *V1;
  MaskEdBox* A2;
  ComboBox* A35;
  MaskEdBox* A21;
  TextBox *A10, *A6, *V2, *A25;
  MaskEdBox *A15, *A23;
  ComboBox *A38, *A22, *A18;
  MemoBox* A36;
  CommandButton* Command1;
  TabControl* SSTab1;
  ToolButton *SSCommand1, *SSCommand2, *SSCommand5, *SSCommand4, *SSCommand8;
  CommandButton *Command11, *Command13, *Command14, *Command12;
  Label* TL;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void wire();
  void declareFields();
  void refreshList();
  void showCount();
  void mostra(const Drivers::Row& row, bool withCode);
  void loadCode(const QString& code);
  // A lookup by CPF or name found the driver `row` (or nobody).
  void found(const std::optional<Drivers::Row>& row, const QString& column);
  void typedOverStored(const QString& column);
  void leaveCpf();
  void leaveName();
  void leavePlate(MaskEdBox* plate);
  void leaveDate(MaskEdBox* date);
  void openCpfSite();
  // What leaving the CPF and the dates does to them, once more before a
  // save that may not have left them.
  void applyLeaveRules();
  QString cpfRefusal();

  // Texts of lookup fields the operator chose to keep on the driver shown
  // (column to text), so passing through them again asks nothing.
  QHash<QString, QString> corrections_;
};
