#pragma once
// The driver reports dialog: the list of every driver or the record of the driver named.
#include "shell/forms/Form.h"
#include "shell/report/Report.h"

class Motoimpe : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Motoimpe";
  Motoimpe();
  void Form_Load() override;

  // The driver whose record "RELATÓRIO POR MOTORISTA" prints: the name on
  // the driver window, handed over when it opens the dialog.
  void forDriver(const QString& name) { driverName_ = name; }

  // "Imprimir".
  void imprime();

  // The job of the chosen report for a driver name (no window needed).
  static Report::Job summaryJob();
  static Report::Job driverJob(const QString& name);

  OptionButton* Option1;
  OptionButton* Option2;
  CommandButton* Command1;
  CommandButton* SSCommand4;
  Label* Label1;

 private:
  QString driverName_;
};
