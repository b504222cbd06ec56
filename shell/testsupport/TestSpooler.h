#pragma once
// A print spooler of the test's own: a CUPS daemon started with its own
// configuration, socket, spool and logs under a temporary folder, its queues
// added by the test, and this process (with the programs it starts, `lp`)
// pointed at it. The object stops the daemon and points the process back at
// the system's spooler.
//
//   TestSpooler spooler;
//   QString why;
//   if (!spooler.start(&why)) GTEST_SKIP() << why.toStdString();
//   ASSERT_TRUE(spooler.addQueue("RECUSA", "file:///dev/null"));
//   ASSERT_TRUE(spooler.reject("RECUSA"));
#include "ScriptedSeam.h"
#include "shell/seam/QtSeam.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestSpooler {
 public:
  TestSpooler();
  ~TestSpooler();
  TestSpooler(const TestSpooler&) = delete;
  TestSpooler& operator=(const TestSpooler&) = delete;

  // Starts the daemon; false, with the reason, where none can run here (no
  // CUPS installed, or it does not come up within a few seconds).
  bool start(QString* whyNot);
  // A queue whose jobs go to the device ("socket://127.0.0.1:9100" for a
  // network printer's port, "file:///dev/null"): with no driver, a raw
  // queue, every job passed to the device as it came.
  bool addQueue(const QString& name, const QString& deviceUri);
  // A queue that writes each job as a PDF file into pdfFolder() (the
  // cups-pdf printer). Its backend runs only under a daemon started as
  // root: false, with the reason, where it cannot be set up.
  bool addPdfQueue(const QString& name, QString* whyNot);
  // The queue turns to rejecting jobs (`cupsreject`).
  bool reject(const QString& name);
  // The queue is removed (`lpadmin -x`).
  bool remove(const QString& name);
  QString pdfFolder() const;
  // The PDF files the PDF queue wrote, once there are `count` of them and
  // the last stopped growing, or when `ms` ran out; sorted by name.
  QStringList waitForPdfs(int count, int ms) const;
  // The daemon's log, for a failing test's message.
  QString log() const;

 private:
  bool admin(const QString& program, const QStringList& args);

  QTemporaryDir dir_;
  QProcess daemon_;
  QString socket_;
  QString pdfConfig_;  // the PDF queue's own configuration file in /etc/cups
  QByteArray oldServer_;
  bool hadServer_ = false;
  bool started_ = false;
};

// A network printer's port (AppSocket): listens on a free port of this
// machine for the jobs of a queue whose device is uri().
class PrinterPort {
 public:
  PrinterPort();
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  bool listening() const { return fd_ >= 0; }
  QString uri() const;
  // The bytes of the next job: one connection read until the sender closes
  // it; what came when `ms` ran out.
  QByteArray receive(int ms);
  // Whether a job came within `ms`.
  bool anyWithin(int ms);

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The scripted seam printing for real: answers come from the script and
// messages are recorded, but jobs and raw prints go to the spooler as the
// program's own seam sends them (recorded too). With `desktopPreview` the
// preview is the program's own window too (a test drives it).
class SpoolingSeam : public ScriptedSeam {
 public:
  bool desktopPreview = false;
  bool preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
               QString* error) override {
    if (!desktopPreview) return ScriptedSeam::preview(title, printer, paint, error);
    previews << title;
    return desktop_.preview(title, printer, paint, error);
  }
  bool print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) override {
    prints << printer.docName();
    return desktop_.print(printer, paint, error);
  }
  bool rawPrint(const QString& device, const QByteArray& bytes) override {
    rawPrints.emplace_back(device, bytes);
    return desktop_.rawPrint(device, bytes);
  }

 private:
  QtSeam desktop_;
};
