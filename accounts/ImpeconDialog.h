#pragma once
// What the three accounts report dialogs share: the title the chooser
// writes, the two period boxes, the picture buttons, and the print of the
// refilled feed to the preview or the printer.
#include "AccountReports.h"
#include "shell/forms/Form.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <functional>

class ImpeconDialog : public Form {
  Q_OBJECT
 public:
  // The report's title: the chooser that opens the dialog writes it before
  // showing it, and it selects what "&Imprime" prints.
  void setTitle(const QString& title);
  QString title() const;

  Label* TT;
  MaskEdBox* A2;  // "DATA INICIAL:"
  MaskEdBox* A3;  // "DATA FINAL:"

  // The two print controls: the preview window and the printer.
  Report::Job Report1;
  Report::Job Report2;

 protected:
  ImpeconDialog(const char* name, int widthTw, int heightTw, const QString& instruction);

  void Form_Activate() override;

  // A picture button of the dialog's top row (caption under the picture).
  ToolButton* pictureButton(int left, const QString& caption, Toolbar::Picture icon);

  // The period of the two boxes, both bounds replaced first when they are
  // not dates ("30/12/1900", "30/12/2099"), as every print does.
  AccountReports::Period boundedPeriod();

  // Empties and refills the feed; false, with the failure shown, when the
  // feed or the ledger could not be read or written.
  static bool refill(const std::function<void()>& fill);
  // "Deseja visualizar a impressão?": Yes previews the feed through the
  // template, No prints it, Cancel (where offered) runs nothing. A template
  // or printer that fails says so and the dialog stays open.
  void printFeed(const QString& templateName, MsgButtons buttons);
};
