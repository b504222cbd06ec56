/*
 * Builds the common part of the accounts report dialogs and carries out their printing. A derived
 * dialog calls boundedPeriod for the dates, refill to write the feed, and printFeed only after
 * refill has returned true, because the print job reads whatever the feed holds at that moment.
 * The title lives in the label TT alone: it is what the operator sees, what selects the report and
 * what the print job is headed with.
 */
#include "ImpeconDialog.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"


ImpeconDialog::ImpeconDialog(const char* name, int widthTw, int heightTw, const QString& instruction)
    : Form(QString::fromLatin1(name), QStringLiteral("Impressão"), widthTw, heightTw) {
  auto* frame = make<QFrame>(120, 1320, widthTw - 330, 1860);
  frame->setFrameShape(QFrame::Box);
  Label* heading = label(QStringLiteral("Impressão"), 240, 360, 2670, 630);
  heading->setFont(Layout::font(20, true));
  TT = label(QString(), 360, 1440, 5415, 255);
  TT->setFont(Layout::font(8.25, true));
  label(QStringLiteral("DATA INICIAL:"), 360, 1800, 1335, 225);
  label(QStringLiteral("DATA FINAL:"), 1800, 1800, 1335, 225);
  A2 = make<MaskEdBox>(360, 2040, 1095, 315);
  A3 = make<MaskEdBox>(1800, 2040, 1095, 315);
  for (MaskEdBox* b : {A2, A3}) b->setMask(QStringLiteral("##/##/####"));
  Label* foot = label(instruction, 120, 3480, 5895, 255);
  foot->setFont(Layout::font(7, true));

  // The destinations are set once here; printFeed fills in the other settings of the job it picks
  // before each run.
  Report1.destination = Report::Destination::Preview;
  Report2.destination = Report::Destination::Printer;
}

void ImpeconDialog::setTitle(const QString& title) { TT->setText(title); }
QString ImpeconDialog::title() const { return TT->text(); }

void ImpeconDialog::Form_Activate() {
  SetPointer(Pointer::Normal);
  A2->setFocus(Qt::OtherFocusReason);
}

ToolButton* ImpeconDialog::pictureButton(int left, const QString& caption, Toolbar::Picture icon) {
  ToolButton* b = Toolbar::captionedButton(this, nullptr, left, 240, 735, 975, icon, caption, 28, true);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

// The fallbacks write into the boxes before they are read, so the bounds and the heading texts
// come from the same dates the operator then sees. Two empty boxes give 30/12/1900 to 30/12/2099.
AccountReports::Period ImpeconDialog::boundedPeriod() {
  DateBox::fallbackIfNoDate(A2, QStringLiteral("30/12/1900"));
  DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099"));
  AccountReports::Period p;
  p.from = Dates::parse(A2->ClipText());
  p.to = Dates::parse(A3->ClipText());
  p.fromText = AccountReports::headingDate(A2->ClipText());
  p.toText = AccountReports::headingDate(A3->ClipText());
  return p;
}

// The pointer goes back to normal whether the fill succeeded or failed, and the caller learns
// which from the result.
bool ImpeconDialog::refill(const std::function<void()>& fill) {
  SetPointer(Pointer::Hourglass);
  const bool done = Failures::attempt(fill, Failures::printing());
  SetPointer(Pointer::Normal);
  return done;
}

void ImpeconDialog::printFeed(const QString& templateName, MsgButtons buttons) {
  SetPointer(Pointer::Normal);
  const Answer a = MsgBox(QStringLiteral("Deseja visualizar a impressão?"), buttons, MsgIcon::Question);
  // Anything other than Yes or No leaves both jobs as they were.
  if (a != Answer::Yes && a != Answer::No) return;
  Report::Job& job = a == Answer::Yes ? Report1 : Report2;
  job.dataFile = AccountReports::kFeed;
  job.templateName = templateName;
  job.title = title();
  if (a == Answer::Yes) SetPointer(Pointer::Hourglass);
  // The result is kept until the pointer is normal again, so a failure message does not appear
  // under the hourglass of a preview.
  const bool ok = Report::run(job);
  SetPointer(Pointer::Normal);
  Failures::printed(ok);
}
