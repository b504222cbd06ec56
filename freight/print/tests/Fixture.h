#pragma once
// Shared set-up of the freight print tests: a program folder with a company,
// bills stored as the freight-bill form stores them, and the report text.
#include "freight/print/Register.h"
#include "shell/forms/Form.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace printtest {

inline QString u(const char* s) { return QString::fromUtf8(s); }

inline void settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// The text of a PDF, laid out.
inline QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Bill {
  const char* number;
  const char* date;  // dd/mm/yyyy, or "" for none
  const char* status;
  const char* sender;
  const char* delivery;  // nullptr: never written
  const char* invoice;
  const char* recipient;
  const char* total = "0,00";
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerFreightPrintForms();
    testSeam().clear();
    Clock::setFixed(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
    pdf = folder.path() + "/out.pdf";
    testSeam().previewPdf = pdf;
    Database co = folder.open("C15.Mdb");
    co.Execute("UPDATE C15 SET NOME = ?, \"END\" = ?, BAIRRO = ?, CIDADE = ?, UF = ?, CNPJ = ?, FONE = ?",
               {"CAMINOVA TRANSPORTES LTDA", "RUA DO PORTO 5", "CENTRO", "JOINVILLE", "SC", "11.222.333/0001-81",
                "(47) 3333-4444"});
  }
  void TearDown() override {
    Forms::unloadAll();
    testSeam().previewPdf.clear();
    Clock::setFixed(QDateTime());
  }
  void add(const Bill& b) {
    Database db = folder.open("conhe.mdb");
    const QDate d = Dates::parse(QString::fromLatin1(b.date));
    db.Execute("INSERT INTO conhe (C3, c2, c1, C6, C54, C37, C38, C19, text8) VALUES (?,?,?,?,?,?,?,?,?)",
               {b.number, d.isValid() ? Param(d) : Param(), u(b.status), u(b.sender),
                b.delivery ? Param(Money::parseOrZero(b.delivery)) : Param(), b.invoice,
                Money::parseOrZero(b.invoice), u(b.recipient), Money::parseOrZero(b.total)});
  }
  // The text of the last report, which is then removed.
  QString printed() {
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    return text;
  }

  ProgramFolder folder;
  QString pdf;
};

}  // namespace printtest
