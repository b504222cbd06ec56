#pragma once
// What the order, service-order and stock print dialogs share: their
// picture buttons, the printer notice, the two print controls (preview
// window and printer), the preview question and the printer selection.
#include "PrintFeeds.h"
#include "shell/forms/Form.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"

#include <optional>

class PrintDialog : public Form {
  Q_OBJECT
 public:
  PrintDialog(const QString& name, const QString& caption, int widthTw, int heightTw);

  // The print controls: Report1 shows the preview window, Report2 prints.
  Report::Job Report1;
  Report::Job Report2;

  // "&Seleciona": the printer later prints go to.
  void seleciona() { Report::selectPrinter(); }

 protected:
  ToolButton* button(int left, int top, int width, int height, const QString& caption, Toolbar::Picture picture);
  Label* notice(int left, int top, int width);
  // "Deseja visualizar a impressão?": true for the preview, false for the
  // printer, none when cancelled (only with `cancel`).
  static std::optional<bool> askPreview(bool cancel = false);
  // Runs a template over a feed on the chosen control; a failed run says so.
  void runReport(bool preview, const QString& dataFile, const QString& templateName, const QString& title);
  // The company heading, read when the dialog opens.
  PrintFeeds::Company company_;
  void readCompany();
};
