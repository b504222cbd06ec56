/*
 * Stands in for the desktop: each call first records what it was given, then takes its reply from
 * the front of a queue the test filled, or falls back to a fixed default when the queue is empty.
 * Printing and previewing can run the caller's paint function for real, so a test can examine the
 * resulting file.
 */
#include "ScriptedSeam.h"

Answer ScriptedSeam::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  messages.push_back({text, buttons, icon, title});
  if (!answers.empty()) {
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  // An unscripted question is declined, so nothing is confirmed that the test did not ask for.
  return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? Answer::No : Answer::Ok;
}

std::optional<QString> ScriptedSeam::input(const QString& prompt, const QString&, const QString& initial) {
  prompts << prompt;
  if (!inputs.empty()) {
    const QString v = inputs.front();
    inputs.pop_front();
    // Null and empty differ here: a null text cancels the box, an empty one is returned as typed.
    if (v.isNull()) return std::nullopt;
    return v;
  }
  // With nothing scripted the box is accepted with its initial text unchanged.
  return initial;
}

QStringList ScriptedSeam::openFiles(const QString& title, const QString&, const QString&) {
  fileDialogs << title;
  if (pickedFiles.empty()) return {};
  const QStringList picked = pickedFiles.front();
  pickedFiles.pop_front();
  return picked;
}

bool ScriptedSeam::startDetached(const QString& program, const QStringList& args) {
  started << (args.isEmpty() ? program : program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
  return startSucceeds;
}

bool ScriptedSeam::print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) {
  prints << printer.docName();
  // The refusal comes before painting, but the job's name has already been recorded.
  if (!spoolerRefusal.isEmpty()) {
    if (error) *error = spoolerRefusal;
    return false;
  }
  return paint(&printer);
}

bool ScriptedSeam::preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
                           QString*) {
  previews << title;
  // Without a file to write, the preview counts as shown and paint is not called.
  if (previewPdf.isEmpty()) return true;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(previewPdf);
  return paint(&printer);
}

QStringList ScriptedSeam::messageTexts() const {
  QStringList out;
  for (const auto& m : messages) out << m.text;
  return out;
}

// Empties the scripts and records for the next part of a test. printerChoice, startSucceeds,
// previewPdf and the pointer keep their values.
void ScriptedSeam::clear() {
  answers.clear();
  inputs.clear();
  messages.clear();
  pickedFiles.clear();
  prompts.clear();
  fileDialogs.clear();
  urls.clear();
  paths.clear();
  started.clear();
  mails.clear();
  rawPrints.clear();
  previews.clear();
  prints.clear();
  spoolerRefusal.clear();
  printerDialogs = 0;
  rawPrintSucceeds = true;
}
