#pragma once
// A seam for tests: answers come from a script, and everything shown or
// sent is recorded.
#include "shell/seam/Seam.h"

#include <QPrinter>
#include <deque>
#include <vector>

struct ShownMessage {
  QString text;
  MsgButtons buttons;
  MsgIcon icon;
  QString title;
};

class ScriptedSeam : public Seam {
 public:
  // Answers for the next message boxes, in order; when none is left a box
  // is answered with OK, or No for a question.
  std::deque<Answer> answers;
  // Typed texts for the next input boxes; a null QString cancels the box.
  std::deque<QString> inputs;
  bool printerChoice = true;
  // Files picked in the next open-file dialogs, in order; when none is left
  // the dialog is cancelled.
  std::deque<QStringList> pickedFiles;

  std::vector<ShownMessage> messages;
  QStringList prompts;
  QStringList fileDialogs;  // titles
  QStringList urls;
  QStringList paths;
  QStringList started;
  std::vector<MailMessage> mails;
  std::vector<std::pair<QString, QByteArray>> rawPrints;
  QStringList previews;   // titles
  QStringList prints;     // document names of the jobs handed to the printer
  // The spooler's reason for refusing the next jobs; empty: it takes them
  // (painted on the printer as it is set, a PDF file in tests). A refused
  // job is not painted.
  QString spoolerRefusal;
  int printerDialogs = 0;
  bool startSucceeds = true;
  bool rawPrintSucceeds = true;
  // Where previews are written as PDF files (empty: not rendered).
  QString previewPdf;

  Answer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
  QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override;
  void setPointer(Pointer p) override { pointer_ = p; }
  Pointer pointer() const override { return pointer_; }
  bool openUrl(const QString& url) override { urls << url; return true; }
  bool openPath(const QString& path) override { paths << path; return true; }
  bool startDetached(const QString& program, const QStringList& args) override;
  bool choosePrinter(QPrinter& /*printer*/) override { ++printerDialogs; return printerChoice; }
  bool print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) override;
  bool preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
               QString* error) override;
  bool sendMail(const MailMessage& mail) override { mails.push_back(mail); return true; }
  bool rawPrint(const QString& device, const QByteArray& bytes) override {
    if (!rawPrintSucceeds) return false;  // a printer that cannot be opened takes nothing
    rawPrints.emplace_back(device, bytes);
    return true;
  }

  QStringList messageTexts() const;
  QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }
  void clear();

 private:
  Pointer pointer_ = Pointer::Normal;
};
