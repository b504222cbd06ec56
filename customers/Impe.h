#pragma once
// The customer reports: prints customer lists, the record card, an address and labels.
// The choice comes from what the customer form shows (Cadastro::reportChoice).
#include "ReportFeed.h"
#include "shell/forms/Form.h"
#include "shell/report/Report.h"

class Impe : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Impe";
  Impe();

  void Form_Load() override;
  void Form_Activate() override;

  void imprime();    // "&Imprime"
  void seleciona();  // "&Seleciona"

  ComboBox* Combo1;
  ToolButton* SSCommand7;
  ToolButton* SSCommand1;
  ToolButton* SSCommand5;

  // The two print controls: the preview window and the printer.
  Report::Job Report1;
  Report::Job Report2;

 private:
  bool run(Report::Job& job, const QString& templateName, const QString& dataFile, const QString& selection,
           const Params& params);
};
