/*
 * Builds the controls the print dialogs share and sends a filled feed to the preview or the
 * printer. The constructor fixes each job's destination once, so the answer from askPreview only
 * has to choose between the two jobs in runReport. readCompany has to run before company_ can give
 * a heading.
 */
#include "PrintDialog.h"

#include "shell/forms/Failures.h"
#include "shell/forms/Toolbar.h"
#include "shell/seam/Seam.h"

PrintDialog::PrintDialog(const QString& name, const QString& caption, int widthTw, int heightTw)
    : Form(name, caption, widthTw, heightTw) {
  Report1.destination = Report::Destination::Preview;
  Report2.destination = Report::Destination::Printer;
}

ToolButton* PrintDialog::button(int left, int top, int width, int height, const QString& caption,
                                Toolbar::Picture picture) {
  ToolButton* b = Toolbar::captionedButton(this, nullptr, left, top, width, height, picture, caption, 28, true);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

Label* PrintDialog::notice(int left, int top, int width) {
  Label* l = label(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), left, top, width, 180);
  l->setFont(Layout::font(7, true));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor(192, 0, 0));
  l->setPalette(p);
  return l;
}

std::optional<bool> PrintDialog::askPreview(bool cancel) {
  const Answer a = MsgBox(QStringLiteral("Deseja visualizar a impressão?"),
                          cancel ? MsgButtons::YesNoCancel : MsgButtons::YesNo, MsgIcon::Question);
  // Cancel gives no value, which a caller must tell apart from false: false means print.
  if (a == Answer::Cancel) return std::nullopt;
  return a == Answer::Yes;
}

void PrintDialog::runReport(bool preview, const QString& dataFile, const QString& templateName,
                            const QString& title) {
  // A reference, so the member job itself keeps the file, template and title of its last run.
  Report::Job& job = preview ? Report1 : Report2;
  job.dataFile = dataFile;
  job.templateName = templateName;
  job.title = title;
  const bool ran = Report::run(job);
  // The pointer is restored before the outcome is reported, whether the run worked or not.
  SetPointer(Pointer::Normal);
  Failures::printed(ran);
}

void PrintDialog::readCompany() {
  // Without a company row, or without its file, the heading stays empty:
  // only a lock is said.
  Failures::attempt([this] { company_ = PrintFeeds::company(); }, Failures::lockedOnly());
}
