#pragma once
// Shared set-up of the freight print tests: a program folder with a company,
// bills stored as the freight-bill form stores them, and the report text.
#include "freight/print/Register.h"
#include "shell/data/Dates.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QFile>

#include <optional>

namespace printtest {

using formtest::settle;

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

class Fixture : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    registerFreightPrintForms();
    Clock::setFixed(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
    pdf = folder.path() + "/out.pdf";
    testSeam().previewPdf = pdf;
    Database co = folder.open("C15.Mdb");
    co.Execute("UPDATE C15 SET NOME = ?, \"END\" = ?, BAIRRO = ?, CIDADE = ?, UF = ?, CNPJ = ?, FONE = ?",
               {"CAMINOVA TRANSPORTES LTDA", "RUA DO PORTO 5", "CENTRO", "JOINVILLE", "SC", "11.222.333/0001-81",
                "(47) 3333-4444"});
  }
  void TearDown() override {
    testSeam().previewPdf.clear();
    FormTest::TearDown();
  }
  void add(const Bill& b) {
    Database db = folder.open("conhe.mdb");
    const QDate d = Dates::parse(QString::fromLatin1(b.date));
    db.Execute("INSERT INTO conhe (C3, c2, c1, C6, C54, C37, C38, C19, text8) VALUES (?,?,?,?,?,?,?,?,?)",
               {b.number, d.isValid() ? Param(d) : Param(), QString(b.status), QString(b.sender),
                b.delivery ? Param(Money::parseOrZero(b.delivery)) : Param(), b.invoice,
                Money::parseOrZero(b.invoice), QString(b.recipient), Money::parseOrZero(b.total)});
  }
  // The text of the last report, which is then removed.
  QString printed() {
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    return text;
  }

  QString pdf;
};

}  // namespace printtest
