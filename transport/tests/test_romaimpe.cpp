// The manifest's print dialog: the dot-matrix text against its fixture,
// the question, the printer setting and a printer that fails; the report
// template of one stored manifest.
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/TestSpooler.h"
#include "transport/ManifestData.h"
#include "transport/ROMA.h"
#include "transport/ROMAIMPE.h"

#include <QFile>
#include <QTimer>

using formtest::settle;

namespace {

// The two models draw on different sources. Model 2 prints what the window holds at that moment,
// so its tests fill the boxes and save nothing; model 1 reads the stored manifest of the number,
// so its test saves first.
class RomaimpeTest : public FormTest {
 protected:
  // The manifest window holding the manifest of the fixture (built by
  // data/modelo02.py): accents, a long insurer, city and destination.
  ROMA* fill() {
    ROMA* f = formtest::show<ROMA>();
    // These values must agree with the script that builds the fixture: the output is compared byte
    // by byte, so a change here needs the same change there.
    const std::pair<TextBox*, const char*> texts[] = {
        {f->A20, "SEGURADORA PORTO SEGURO CIA DE SEGUROS GERAIS DO BRASIL S.A."},
        {f->A21, "778.112/2025"}, {f->A22, "MDF-00042"}, {f->A23, "04512345678"}, {f->A7, "SCANIA R440"},
        {f->A24, "ABC-1234"}, {f->A26, "RUA DAS ACÁCIAS, 1500"}, {f->A27, "FLORIANÓPOLIS"}, {f->A28, "SC"},
        {f->A36, "CARGA FRÁGIL – NÃO EMPILHAR ≤ 3"}, {f->A30, "1234567890"}, {f->A29, "12.345.678/0001-95"},
        {f->A31, "RG 12.345.678-9"}, {f->A32, "08:00"}, {f->A33, "15/03/2025"}, {f->A34, "18:30"},
        {f->A35, "16/03/2025"}, {f->A5, "LACRE 99"}};
    for (const auto& [box, text] : texts) box->setText(QString(text));
    f->A3->setText(QString("TRANSPORTADORA SÃO JOÃO LTDA"));
    f->A4->setText(QString("DISTRIBUIDORA AÇAÍ DO PARÁ"));
    f->A6->setText(QString("JOSÉ ANTÔNIO DA CONCEIÇÃO"));
    f->A25->setText(QString("JOSÉ ANTÔNIO"));
    f->A2->setValue("15/03/2025");
    // The second item has an empty cell and a zero freight, so blank columns in the print are
    // covered as well.
    const std::vector<QStringList> items = {
        {"000101", "4521/4522", QString("MERCADO BOM PREÇO LTDA"), QString("SUPERMERCADOS ÁGUA AZUL"), "SP",
         QString("SÃO JOSÉ DO RIO PRETO"), "1500", "12", "1.275,40"},
        {"000102", "778", "ANA", QString("JOÃO"), "PR", "LAPA", "80", "", "0,00"}};
    // The rows must exist before their cells are set; the extra one is for the headings, which is
    // why item r goes to row r + 1.
    f->Grid1->setRows(1 + int(items.size()));
    for (int r = 0; r < int(items.size()); ++r)
      for (int c = 0; c < 9; ++c) f->Grid1->setTextMatrix(r + 1, c, items[r][c]);
    return f;
  }
  // Opens the dialog from the window's print button, as the operator does,
  // and runs `inside` while it is up.
  void throughPrintButton(ROMA* f, const std::function<void(ROMAIMPE*)>& inside) {
    bool ran = false;
    // Queued before the click, so that it runs from the event loop while the dialog is up.
    QTimer::singleShot(0, [&] {
      ROMAIMPE* d = Forms::find<ROMAIMPE>();
      ASSERT_TRUE(d && d->isVisible());
      inside(d);
      // A failed ASSERT leaves only this lambda, not the test. The flag then stays false, and the
      // check after the click reports that the steps did not run.
      ran = true;
      d->Unload();
    });
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    settle();
    EXPECT_TRUE(ran);
  }
  // The text is set directly, so a test can also try models that the list does not offer.
  static void print(ROMAIMPE* d, const QString& model) {
    d->tp->setText(model);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    settle();
  }
};

QByteArray fixture() {
  // The path is a macro set by the build. The file is opened without text mode, so its line ends
  // stay as they are.
  QFile f(QStringLiteral(CN_MODELO02_FIXTURE));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

TEST_F(RomaimpeTest, Model2IsTheDotMatrixStreamAfterTheQuestion) {
  ROMA* f = fill();
  throughPrintButton(f, [&](ROMAIMPE* d) {
    EXPECT_EQ(d->tp->Text(), "MODELO 01");
    EXPECT_EQ(d->tp->list(), (QStringList{"MODELO 01", "MODELO 02"}));

    // With No as the answer the question is the only thing that happens; nothing reaches the
    // printer.
    testSeam().answers = {Answer::No};
    print(d, "MODELO 02");
    EXPECT_EQ(formtest::messages(), QStringList{QString("Confirma impressão modelo 2 - Somente para impressora matricial?")});
    EXPECT_TRUE(testSeam().rawPrints.empty());

    testSeam().answers = {Answer::Yes};
    print(d, "MODELO 02");
    ASSERT_EQ(testSeam().rawPrints.size(), 1u);
    EXPECT_EQ(testSeam().rawPrints[0].first, "");  // delivered empty: the default printer's queue
    EXPECT_EQ(testSeam().rawPrints[0].second, fixture());

    // Any other model text prints nothing and says nothing.
    testSeam().clear();
    // The model is compared exactly: another case, a trailing blank, an unknown model or no text
    // at all ends without a question or a print.
    for (const char* other : {"modelo 02", "MODELO 02 ", "MODELO 03", ""}) print(d, other);
    EXPECT_TRUE(testSeam().messages.empty());
    EXPECT_TRUE(testSeam().rawPrints.empty());
    EXPECT_TRUE(testSeam().previews.empty());
  });
}

TEST_F(RomaimpeTest, Model2GoesToTheSetPrinterAndAFailingOneIsReported) {
  // Written before the dialog prints, so that the setting is there when it is read. The value is
  // passed on unchanged as the print target.
  folder.write("caminova.ini", "[Romaneio]\nImpressoraMatricial=/dev/usb/lp0\n");
  ROMA* f = fill();
  // Hands the window's content to the dialog without the print button, so that the dialog stays
  // open for several prints in a row.
  Forms::get<ROMAIMPE>()->mostra(f->onScreen());
  ROMAIMPE* d = formtest::show<ROMAIMPE>();
  testSeam().answers = {Answer::Yes};
  print(d, "MODELO 02");
  ASSERT_EQ(testSeam().rawPrints.size(), 1u);
  EXPECT_EQ(testSeam().rawPrints[0].first, "/dev/usb/lp0");

  testSeam().clear();
  // Set after clear(), which puts it back to succeeding; that is also why the print without items
  // further down works again.
  testSeam().rawPrintSucceeds = false;
  testSeam().answers = {Answer::Yes};
  print(d, "MODELO 02");
  // Message 0 is the question and message 1 the failure. value() gives an empty text if the second
  // is missing, so the check fails instead of crashing.
  EXPECT_EQ(formtest::messages().value(1), QString("Operação não realizada. Verifique a impressora."));
  EXPECT_TRUE(testSeam().rawPrints.empty());

  // A manifest without items prints the header block and the closing lines.
  testSeam().clear();
  f->Grid1->setRows(1);
  // The grid was changed after the first hand-over, so the dialog is given the content again.
  d->mostra(f->onScreen());
  testSeam().answers = {Answer::Yes};
  print(d, "MODELO 02");
  ASSERT_EQ(testSeam().rawPrints.size(), 1u);
  const QByteArray bytes = testSeam().rawPrints[0].second;
  EXPECT_EQ(bytes.count("\r\n"), 18 + 4 + 3);  // lines 1-18, four values pushed down, three empty
  EXPECT_TRUE(bytes.endsWith(" \r\n\r\n\r\n\r\n"));
  // An escape byte starts a printer control sequence; without item lines none is sent.
  EXPECT_FALSE(bytes.contains('\x1b'));
}

TEST_F(RomaimpeTest, Model2ReachesARawNetworkQueueByteForByteAndARefusingOneIsReported) {
  TestSpooler spooler;
  QString why;
  // Where no print spooler can be started the test is skipped, not failed.
  if (!spooler.start(&why)) GTEST_SKIP() << why.toStdString();
  PrinterPort port;
  ASSERT_TRUE(port.listening());
  ASSERT_TRUE(spooler.addQueue("MATRICIAL", port.uri()));
  folder.write("caminova.ini", "[Romaneio]\nImpressoraMatricial=MATRICIAL\n");
  SpoolingSeam seam;
  // From here prints go to the real spooler and not into the recorded list. The seam is a local
  // object, so the shared one is set back at the end.
  setSeam(&seam);
  ROMA* f = fill();
  Forms::get<ROMAIMPE>()->mostra(f->onScreen());
  ROMAIMPE* d = formtest::show<ROMAIMPE>();

  seam.answers = {Answer::Yes};
  print(d, "MODELO 02");
  EXPECT_EQ(seam.messageTexts(), QStringList{QString("Confirma impressão modelo 2 - Somente para impressora matricial?")});
  // The spooler delivers in its own time, so the port waits for the job; the spooler's log is
  // shown if the bytes differ.
  EXPECT_EQ(port.receive(20000), fixture()) << spooler.log().toStdString();

  ASSERT_TRUE(spooler.reject("MATRICIAL"));
  seam.clear();
  seam.answers = {Answer::Yes};
  print(d, "MODELO 02");
  EXPECT_EQ(seam.messageTexts().value(1), QString("Operação não realizada. Verifique a impressora."));
  EXPECT_FALSE(port.anyWithin(500));
  setSeam(&testSeam());
}

TEST_F(RomaimpeTest, Model1PrintsTheStoredManifestOfTheNumber) {
  ManifestData::Manifest m;
  m.header.set("A1", "00007");
  m.header.set("A2", "15/03/2025");
  m.header.set("X1", "TRANSPORTES CAMINHO LTDA");
  m.header.set("A3", QString("TRANSPORTADORA SÃO JOÃO LTDA"));
  // Long values whose last words are checked in the print, so text cut off at the edge of its
  // field would show.
  m.header.set("A4", QString("DISTRIBUIDORA AÇAÍ DO PARÁ E REGIÃO METROPOLITANA DE BELÉM"));
  m.header.set("A26", QString("RUA DAS ACÁCIAS, 1500, BLOCO C, APARTAMENTO 1201, JARDIM DAS FLORES"));
  m.header.set("A36", QString("CARGA FRÁGIL"));
  m.items = {{"000101", "4521/4522", QString("MERCADO BOM PREÇO"), QString("SUPERMERCADOS ÁGUA AZUL"), "SP",
              QString("SÃO JOSÉ DO RIO PRETO"), "1500", "12", "1.275,40"},
             {"000102", "778", "ANA", QString("JOÃO"), "PR", "LAPA", "80", "1", "100,00"}};
  ManifestData::save(m, ManifestData::SaveMode::AddNew, "00007");
  // A second manifest with the same header but another bill, 000109, which must not appear in the
  // print of 00007.
  ManifestData::Manifest other = m;
  other.header.set("A1", "00008");
  other.items = {{"000109", "999", "X", "Y", "PR", "LAPA", "1", "1", "1,00"}};
  ManifestData::save(other, ManifestData::SaveMode::AddNew, "00008");

  ROMA* f = formtest::show<ROMA>();
  // Only the number is put in the window and nothing is loaded, so the printed content can come
  // only from the stored manifest.
  f->A1->setText("00007");
  const QString pdf = folder.path() + "/romaneio.pdf";
  testSeam().previewPdf = pdf;
  throughPrintButton(f, [&](ROMAIMPE* d) { print(d, "MODELO 01"); });
  testSeam().previewPdf.clear();
  // Runs of blanks and line breaks become single blanks, so a phrase that wraps in the PDF is
  // still found.
  const QString text = pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains(QString("ROMANEIO DE CARGA Nº 00007"))) << text.toStdString();
  EXPECT_TRUE(text.contains("TRANSPORTES CAMINHO LTDA"));
  EXPECT_TRUE(text.contains(QString("REGIÃO METROPOLITANA DE BELÉM")));
  EXPECT_TRUE(text.contains(QString("JARDIM DAS FLORES")));
  EXPECT_TRUE(text.contains(QString("SÃO JOSÉ DO RIO PRETO")));
  EXPECT_TRUE(text.contains("000101"));
  EXPECT_TRUE(text.contains("000102"));
  EXPECT_FALSE(text.contains("000109"));
  EXPECT_TRUE(text.contains("2 conhecimento(s)"));
  // The freight total of both items: 1.275,40 + 100,00.
  EXPECT_TRUE(text.contains("1.375,40"));
  // Unlike model 2, this model asks nothing before it prints.
  EXPECT_TRUE(testSeam().messages.empty());
}

}  // namespace
