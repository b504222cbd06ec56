/*
 * Checks the printed driver and vehicle reports by reading back the text of the PDF that a preview
 * produces. The fixture pins the clock, points the preview at a PDF in the test's own folder and
 * stores three drivers. Each test then shows a form, prints from it by click or by a direct call,
 * and looks for texts, their order or their column in what printed() returns. Messages collect in
 * testSeam(), so a test can ask for an exact refusal or for none at all.
 */
#include "drivers/Motoimpe.h"
#include "drivers/Motorista.h"
#include "drivers/veiculo.h"
#include "shell/data/Clock.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using formtest::settle;

namespace {

class DriverReportsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Pins the clock, so that nothing taken from it can differ from one run to the next.
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    pdf = folder.path() + "/out.pdf";
    testSeam().previewPdf = pdf;
    Database m = folder.open("moto.mdb");
    // The nine names pair with the nine values below in this order: A1 takes the name, A24 the
    // CPF, A31 and A2 the two plates, A36 the note. A column added here needs a placeholder and a
    // value in both inserts.
    const QString cols = "CODIGO, A1, A24, A12, A13, A31, A2, A19, A36";
    m.Execute("INSERT INTO CADA (" + cols + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"0001", "JOÃO D'ÁVILA", "529.982.247-25", "CAMPINAS", "SP", "ABC-1234", "XYZ-9876", "SCANIA R440",
               "Prefere viagens curtas"});
    // ANA PAULA comes after driver 0001 by code but before him by name, which lets a test tell
    // name order from code order. Her A2 and A36 are empty.
    m.Execute("INSERT INTO CADA (" + cols + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"0002", "ANA PAULA", "111.111.111-11", "SANTOS", "SP", "DEF-5678", "", "VOLVO FH", ""});
    // This name is JOÃO D'ÁVILA cut at the apostrophe. A lookup that mishandled the quote could
    // find this driver instead, so he must stay out of the other one's record.
    m.Execute("INSERT INTO CADA (CODIGO, A1) VALUES (?, ?)", {"0003", "JOÃO D"});
  }
  // Takes back the path this fixture put into the seam, so it is not left behind for whatever runs
  // next.
  void TearDown() override {
    testSeam().previewPdf.clear();
    FormTest::TearDown();
  }
  // Consumes the print: the file is removed once read, so call this once per print and keep the
  // result. A second print in the same test can then not be mistaken for the first.
  QString printed() {
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    return text;
  }
  // The dialog as the driver window opens it, with the name on that window.
  Motoimpe* openDialog(const QString& driverName) {
    // The name passes through the A1 control, so forDriver() receives what that control gives
    // back, not the literal.
    Motorista* m = formtest::show<Motorista>();
    m->A1->setText(driverName);
    Motoimpe* d = formtest::show<Motoimpe>();
    d->forDriver(m->A1->Text());
    return d;
  }

  // Set in SetUp(). The seam and printed() must use the same path, or the tests would read a file
  // that no preview writes.
  QString pdf;
};

TEST_F(DriverReportsTest, SummaryListsEveryDriverAlsoAfterOneDriversRecord) {
  Motoimpe* d = openDialog(QString::fromUtf8("JOÃO D'ÁVILA"));
  EXPECT_TRUE(d->Option1->isChecked());
  EXPECT_TRUE(d->SSCommand4->hasFocus());

  // The single record is printed first on purpose: a driver selection left over from it would show
  // in the list printed next from the same dialog.
  d->Option2->setChecked(true);
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString one = printed();
  EXPECT_TRUE(one.contains("FICHA DO MOTORISTA"));
  EXPECT_TRUE(one.contains(QString::fromUtf8("JOÃO D'ÁVILA")));
  EXPECT_TRUE(one.contains("SCANIA R440"));
  EXPECT_TRUE(one.contains("Prefere viagens curtas"));
  EXPECT_FALSE(one.contains("ANA PAULA"));
  EXPECT_FALSE(one.contains("Código: 0003"));  // "JOÃO D" is another driver

  d->Option1->setChecked(true);
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString all = printed();
  EXPECT_TRUE(all.contains(QString::fromUtf8("RELAÇÃO DE MOTORISTAS")));
  // In name order, with CPF, city and plates.
  const int ana = all.indexOf("ANA PAULA");
  const int joao = all.indexOf(QString::fromUtf8("JOÃO D'ÁVILA"));
  // indexOf() gives -1 for a missing text. Without these two checks a missing ANA PAULA would pass
  // the order test below, as -1 is less than the other position.
  ASSERT_GE(ana, 0);
  ASSERT_GE(joao, 0);
  EXPECT_LT(ana, joao);
  EXPECT_TRUE(all.contains("529.982.247-25"));
  EXPECT_TRUE(all.contains("CAMPINAS SP"));
  EXPECT_TRUE(all.contains("DEF-5678"));
  // The count includes "JOÃO D", who was stored with nothing but a code and a name.
  EXPECT_TRUE(all.contains("Total: 3 motorista(s)"));
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_TRUE(d->isVisible());  // the dialog stays open after printing
}

// The column a text starts at on its line of the laid-out page text.
int columnOf(const QString& page, const QString& text) {
  // Only the first occurrence counts, so the text should be one that does not appear earlier on
  // the page.
  const int at = page.indexOf(text);
  if (at < 0) return -1;
  // In "AB\n  CPF:" the label is at 5 and the line break before it at 2, so the column is 5 - (2 +
  // 1) = 2. On the first line lastIndexOf() gives -1 and the line start becomes 0.
  return at - (page.lastIndexOf('\n', at) + 1);
}

TEST_F(DriverReportsTest, ListColumnsAndRecordLabelsStayInLine) {
  Database m = folder.open("moto.mdb");
  // SEGUNDOFIM stands at the very end of the long name, so finding it in the print proves that the
  // tail was not cut off.
  m.Execute("UPDATE CADA SET A1 = ?, A5 = ?, A16 = ?, A3 = ?, A9 = ?, A11 = ?, A14 = ?, A34 = ?, A4 = ?, A26 = ? "
            "WHERE CODIGO = '0001'",
            {QString::fromUtf8("JOÃO D'ÁVILA DE ALBUQUERQUE CAVALCANTI MARANHÃO NETO SEGUNDOFIM"), "(19) 99999-8888",
             "12.345.678-9", "01/02/2020", "RUA DAS PALMEIRAS 100", "CENTRO", "13000-000", "03/04/1980", "AB123",
             "123.45678.90-1"});
  Motoimpe* d = openDialog(QString());
  d->Option1->setChecked(true);
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString all = printed();
  // Tractor and trailer plates apart, a long name in full on two lines.
  EXPECT_TRUE(all.contains(QRegularExpression("ABC-1234 +XYZ-9876"))) << all.toStdString();
  // U+2026 is the ellipsis; finding one would mean that a text was shortened to fit its column.
  EXPECT_FALSE(all.contains(QChar(0x2026)));
  EXPECT_TRUE(all.contains("SEGUNDOFIM"));
  // The code must be the first text on its line, with the name following on that same line.
  EXPECT_TRUE(all.contains(QRegularExpression("\\n\\s*0002 +ANA PAULA")));

  d = openDialog(QString::fromUtf8("JOÃO D'ÁVILA DE ALBUQUERQUE CAVALCANTI MARANHÃO NETO SEGUNDOFIM"));
  d->Option2->setChecked(true);
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString card = printed();
  ASSERT_TRUE(card.contains("FICHA DO MOTORISTA"));
  // Labels of one column start together, on every line.
  for (const QStringList& column : {QStringList{"CPF:", "Endereço:", "Cidade:", "Nascimento:", "Carteira:"},
                                    QStringList{"RG.:", "Fone:", "Nr. de INSS:"},
                                    QStringList{"Cadastro:", "Bairro:", "CEP:"}}) {
    const int first = columnOf(card, QString::fromUtf8(column[0].toUtf8()));
    // Stops here if the first label is missing. Otherwise a column whose labels were all absent
    // would compare -1 with -1 and pass as aligned.
    ASSERT_GE(first, 0) << column[0].toStdString();
    for (const QString& label : column) EXPECT_EQ(columnOf(card, label), first) << label.toStdString();
  }
}

TEST_F(DriverReportsTest, OneDriversRecordNeedsANameOnTheDriverWindow) {
  Motoimpe* d = openDialog(QString());
  d->Option2->setChecked(true);
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Selecione o motorista na tela de cadastro antes da impressão."}));
  // The refusal comes before any printing, so no file may have been written.
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(Forms::find<Motoimpe>(), nullptr);  // the refusal closes the dialog

  // A name no driver has prints a record without any driver.
  d = openDialog("NINGUEM");
  d->Option2->setChecked(true);
  d->imprime();
  const QString none = printed();
  EXPECT_TRUE(none.contains("FICHA DO MOTORISTA"));
  EXPECT_FALSE(none.contains("Código:"));
}

TEST_F(DriverReportsTest, ThePrintCommandOfTheDriverWindowHandsItsNameToTheDialog) {
  Motorista* m = formtest::show<Motorista>();
  m->A1->setText(QString::fromUtf8("JOÃO D'ÁVILA"));
  // The timer is queued before the click because the click returns only after the modal dialog has
  // closed; the dialog's own event loop runs the lambda. The ASSERT in there leaves just the
  // lambda, so shown stays false if no dialog was found.
  bool shown = false;
  // The dialog is modal: print from it while it is up, then close it.
  QTimer::singleShot(0, [&] {
    Motoimpe* d = Forms::find<Motoimpe>();
    ASSERT_NE(d, nullptr);
    shown = d->isVisible();
    d->Option2->setChecked(true);
    d->imprime();
    // Without this the modal dialog would stay up and the click below would not return.
    d->Unload();
  });
  formtest::click(m->SSCommand4);
  EXPECT_TRUE(shown);
  const QString one = printed();
  EXPECT_TRUE(one.contains("FICHA DO MOTORISTA"));
  EXPECT_TRUE(one.contains("SCANIA R440"));
  EXPECT_TRUE(m->isVisible());
}

TEST_F(DriverReportsTest, VehicleListPrintsEveryVehicleInPlateOrder) {
  Database v = folder.open("veiculo.Mdb");
  // There is no column list, so the seven values follow the table's own column order. The later
  // plate goes in first, so plate order differs from insertion order.
  v.Execute("INSERT INTO veiculo VALUES (?, ?, ?, ?, ?, ?, ?)", {"XYZ-9876", "RANDON SR", "18", "CINZA", "111", "9BR1", ""});
  v.Execute("INSERT INTO veiculo VALUES (?, ?, ?, ?, ?, ?, ?)", {"ABC-1234", "SCANIA R440", "19", "BRANCA", "222", "9BS2", "x"});
  veiculo* f = formtest::show<veiculo>();
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  settle();
  const QString text = printed();
  EXPECT_TRUE(text.contains(QString::fromUtf8("RELAÇÃO DE VEÍCULOS")));
  const int abc = text.indexOf("ABC-1234");
  const int xyz = text.indexOf("XYZ-9876");
  ASSERT_GE(abc, 0);
  ASSERT_GE(xyz, 0);
  EXPECT_LT(abc, xyz);
  EXPECT_TRUE(text.contains("SCANIA R440"));
  EXPECT_TRUE(text.contains("9BR1"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("Total: 2 veículo(s)")));
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(DriverReportsTest, AMissingTemplateIsReportedAndTheDialogStaysUsable) {
  // The dialog opens with Option1 chosen, so the first imprime() prints the list and needs this
  // template. The record of Option2 still prints afterwards and so does not depend on it.
  folder.remove("moto.rpt");
  Motoimpe* d = openDialog("ANA PAULA");
  d->imprime();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Operação não realizada. Verifique a impressora."}));
  EXPECT_TRUE(d->isVisible());
  d->Option2->setChecked(true);
  d->imprime();
  EXPECT_TRUE(printed().contains("ANA PAULA"));
}

}  // namespace
