/*
 * Answers the program's calls to the person and the desktop with Qt dialogs, desktop services, the
 * print spooler and external programs. Callers hold it as a Seam, so another implementation can
 * stand in its place. Its one piece of state is the pointer last set, which message boxes consult.
 */
#pragma once
#include "Seam.h"

// The desktop's own dialogs and services.
class QtSeam : public Seam {
 public:
  Answer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
  std::optional<QString> secret(const QString& prompt, const QString& title) override;
  QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override;
  void setPointer(Pointer p) override;
  Pointer pointer() const override { return pointer_; }
  bool openUrl(const QString& url) override;
  bool openPath(const QString& path) override;
  bool startDetached(const QString& program, const QStringList& args) override;
  bool choosePrinter(QPrinter& printer) override;
  bool print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) override;
  bool preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
               QString* error) override;
  bool sendMail(const MailMessage& mail) override;
  bool rawPrint(const QString& device, const QByteArray& bytes) override;

 private:
  // Written by setPointer alone, which ignores a repeated value: Hourglass set twice still pushes
  // one cursor.
  Pointer pointer_ = Pointer::Normal;
};
