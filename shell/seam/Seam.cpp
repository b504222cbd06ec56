/*
 * Routes the free functions for boxes, the pointer and file picking to one current Seam, and
 * implements the Qt version of it. The first seam() call with nothing set installs a static
 * QtSeam; setSeam swaps in another object for the calls that follow. QtSeam's dialogs block until
 * the person answers. Printing splits by output format: native jobs go through Spooler::submit,
 * others are only painted. Mail goes to an outbox folder when one is configured, else to the
 * desktop's client.
 */
#include "Seam.h"
#include "QtSeam.h"
#include "Spooler.h"

#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>
#include <QUuid>

namespace {
Seam* current = nullptr;
}

Seam& seam() {
  // Created on first use, so a seam set beforehand keeps the Qt one from being built. After
  // setSeam(nullptr) the next call returns to this same static object, its pointer state kept.
  if (!current) {
    static QtSeam desktop;
    current = &desktop;
  }
  return *current;
}

void setSeam(Seam* s) { current = s; }

QString programTitle() { return QStringLiteral("Caminova"); }

// An empty title is filled in before the seam is called, so a replacement seam receives the title
// the person would see. InputBox and SecretBox pass an empty title on as it is.
Answer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  return seam().message(text, buttons, icon, title.isEmpty() ? programTitle() : title);
}
std::optional<QString> SecretBox(const QString& prompt, const QString& title) {
  return seam().secret(prompt, title);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& initial) {
  return seam().input(prompt, title, initial);
}
void SetPointer(Pointer p) { seam().setPointer(p); }
QStringList OpenFilesBox(const QString& title, const QString& folder, const QString& filter) {
  return seam().openFiles(title, folder, filter);
}

// ------------------------------------------------------------------ QtSeam

Answer QtSeam::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  // A message box always shows the normal pointer, even while the window
  // behind it is busy.
  const bool busy = pointer_ == Pointer::Hourglass;
  if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title.isEmpty() ? programTitle() : title);
  box.setText(text);
  switch (icon) {
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const int r = box.exec();
  // Takes off the arrow pushed above, which uncovers the wait cursor beneath it; pointer_ is not
  // touched.
  if (busy) QGuiApplication::restoreOverrideCursor();
  switch (r) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Reached by Ok and by a result that names none of the buttons above; in a Yes/No box that
    // counts as No, so it is not taken for consent.
    default: return buttons == MsgButtons::YesNo ? Answer::No : Answer::Ok;
  }
}

std::optional<QString> QtSeam::input(const QString& prompt, const QString& title, const QString& initial) {
  bool ok = false;
  const QString t = QInputDialog::getText(QApplication::activeWindow(),
                                          title.isEmpty() ? programTitle() : title, prompt,
                                          QLineEdit::Normal, initial, &ok);
  // The flag, not the text, tells the two outcomes apart: accepting an empty box gives an empty
  // string, cancelling gives nullopt.
  if (!ok) return std::nullopt;
  return t;
}

std::optional<QString> QtSeam::secret(const QString& prompt, const QString& title) {
  bool ok = false;
  const QString t = QInputDialog::getText(QApplication::activeWindow(),
                                          title.isEmpty() ? programTitle() : title, prompt,
                                          QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return t;
}

QStringList QtSeam::openFiles(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, filter);
}

void QtSeam::setPointer(Pointer p) {
  // The pointer is one state, not a stack: set and reset from any form.
  if (p == pointer_) return;
  pointer_ = p;
  // Qt stacks override cursors. Hourglass pushes one; Normal pops until the stack is empty, so
  // overrides pushed elsewhere go too.
  if (p == Pointer::Hourglass) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

bool QtSeam::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

bool QtSeam::openPath(const QString& path) {
  // fromLocalFile takes the path literally, so a '#' or '?' in a file name does not start a
  // fragment or a query.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtSeam::startDetached(const QString& program, const QStringList& args) {
  // Checked as a path, without a search of PATH: a bare name counts only if it is in the current
  // directory.
  if (!QFileInfo(program).isExecutable()) return false;
  return QProcess::startDetached(program, args);
}

bool QtSeam::choosePrinter(QPrinter& printer) {
  QPrintDialog dlg(&printer, QApplication::activeWindow());
  return dlg.exec() == QDialog::Accepted;
}

bool QtSeam::print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) {
  // A PDF file is written where it is painted; a system printer's job goes
  // to its spooler, whose answer Qt does not pass on.
  if (printer.outputFormat() != QPrinter::NativeFormat) return paint(&printer);
  // submit asks the queue first, runs the lambda before it returns and then reads the spooler's
  // status, so the captured references outlive their use.
  return Spooler::submit(printer.printerName(), [&] { return paint(&printer); }, error);
}

bool QtSeam::preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
                     QString* error) {
  QPrintPreviewDialog dlg(&printer, QApplication::activeWindow());
  dlg.setWindowTitle(title);
  bool ok = true;
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
    // The preview draws its pages through a picture engine of its own; its
    // print button paints on the printer itself, a job for the spooler.
    const bool printing = p->paintEngine() && p->paintEngine()->type() != QPaintEngine::Picture;
    // The painting stands left of &&, so it runs even after an earlier failure, and ok stays false
    // once one pass has failed. The handler runs for every paintRequested signal, on screen or to
    // the printer.
    ok = (printing ? print(*p, paint, error) : paint(p)) && ok;
  });
  dlg.resize(1000, 760);
  dlg.exec();
  return ok;
}

bool QtSeam::sendMail(const MailMessage& mail) {
  // With an outbox folder set, every message is written there as a file the
  // mail client can send; otherwise the desktop's mail client is asked.
  const QString outbox = Settings::value(QStringLiteral("Correio/Saida")).toString();
  if (!outbox.isEmpty()) {
    QDir().mkpath(outbox);
    // The time sorts the files to the second; eight random hex digits keep apart messages written
    // within the same second.
    const QString name = QDir(outbox).filePath(
        Clock::now().toString(QStringLiteral("yyyyMMdd-hhmmss-")) +
        QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".eml"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray boundary = "caminova-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray out;
    out += "To: " + mail.to.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    out += "Subject: =?UTF-8?B?" + mail.subject.toUtf8().toBase64() + "?=\r\n";
    out += "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + mail.body.toUtf8() + "\r\n";
    for (const QString& a : mail.attachments) {
      QFile af(a);
      if (!af.open(QIODevice::ReadOnly)) return false;
      out += "--" + boundary + "\r\nContent-Type: application/octet-stream; name=\"" +
             QFileInfo(a).fileName().toUtf8() + "\"\r\nContent-Transfer-Encoding: base64\r\n"
             "Content-Disposition: attachment; filename=\"" + QFileInfo(a).fileName().toUtf8() + "\"\r\n\r\n";
      const QByteArray b64 = af.readAll().toBase64();
      // Base64 is cut into the 76 characters MIME allows on a line: 75 bytes give 100 characters,
      // written as a line of 76 and one of 24. An empty attachment adds no line.
      for (int i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return f.write(out) == out.size();
  }
  QStringList args;
  args << QStringLiteral("--utf8") << QStringLiteral("--subject") << mail.subject
       << QStringLiteral("--body") << mail.body;
  for (const QString& a : mail.attachments) args << QStringLiteral("--attach") << a;
  args << mail.to;
  // The arguments go as a list with no shell between, so spaces and quotes in the subject or body
  // need no escaping. True means that xdg-email started, not that a mail was sent.
  return QProcess::startDetached(QStringLiteral("xdg-email"), args);
}

bool QtSeam::rawPrint(const QString& device, const QByteArray& bytes) {
  if (device.startsWith(QLatin1Char('/'))) {
    QFile f(device);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return f.write(bytes) == bytes.size();
  }
  // A print queue name, or none for the default printer's queue: sent raw
  // through the spooler, whose answer is lp's exit status (a queue that
  // rejects jobs or does not exist fails it).
  QStringList args;
  if (!device.isEmpty()) args << QStringLiteral("-d") << device;
  args << QStringLiteral("-o") << QStringLiteral("raw");
  QProcess lp;
  lp.start(QStringLiteral("lp"), args);
  if (!lp.waitForStarted(3000)) return false;
  lp.write(bytes);
  // lp is given no file name, so it reads the job from standard input until that ends. Without
  // this close it would wait for more bytes and the ten-second wait below would run out.
  lp.closeWriteChannel();
  return lp.waitForFinished(10000) && lp.exitCode() == 0;
}
