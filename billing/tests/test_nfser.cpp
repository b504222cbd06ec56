// The service invoice: its start, the sum of the line totals, the line
// prefill and the customer lookup, saving under a number that never lands
// on another invoice, navigation, delete, and the dot-matrix print against
// its golden bytes (made by data/nfser.py from the layout rules).
#include "billing/InvoiceData.h"
#include "billing/NFSER.h"
#include "shell/forms/AmountBox.h"
#include "shell/testsupport/FormTesting.h"

#include <QFile>
#include <QMenuBar>

using formtest::click;
using formtest::focus;
using formtest::leave;
using formtest::messages;
using formtest::retype;
using formtest::settle;

namespace {

using formtest::menu;

class NfserTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(10, 0)));
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A4, A9, A10, A12, A13, A14, A23, A25) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"0001", QString("ZÉ D'ÁVILA TRANSPORTES LTDA"), "48 3333-0000", QString("RUA DAS ACÁCIAS"), "1500", QString("SÃO JOSÉ"),
               "SC", "88100-000", "12.345.678/0001-95", "254.123.456"});
    c.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0002', 'ANA')");
  }
  NFSER* open() { return f = formtest::show<NFSER>(); }
  void store(const char* cd, const char* customer, const char* value = "0,00") {
    Row r;
    for (const QString& col : InvoiceData::columns()) r.set(col, QString());
    r.set("CD", cd);
    r.set("n4", customer);
    r.set("n25", value);
    r.set("n30", value);
    r.set("c31", "EMITIDA");
    InvoiceData::save(r, QString());
  }
  QString stored(const char* cd, const char* col) {
    return folder.open("ser.Mdb").scalar(QStringLiteral("SELECT %1 FROM ser WHERE CD = ?").arg(col), {cd}).toString();
  }
  int rows() { return folder.open("ser.Mdb").scalar("SELECT count(*) FROM ser").toInt(); }
  NFSER* f = nullptr;
};

TEST_F(NfserTest, StartsANewInvoiceUnderTheNextNumber) {
  store("0012", "ANA");
  store("0003", "ANA");
  open();
  EXPECT_EQ(f->CD->text(), "0013");
  EXPECT_EQ(f->TL->text(), "2");
  EXPECT_EQ(f->N3->text(), "19/03/2026");
  EXPECT_EQ(f->N25->Text(), "0,00");
  EXPECT_EQ(f->N30->Text(), "0,00");
  EXPECT_EQ(f->c31->Text(), "EMITIDA");
  EXPECT_EQ(f->Combo1->Text(), "MODELO 01");
  EXPECT_EQ(f->N4->list(), QStringList({"ANA", QString("ZÉ D'ÁVILA TRANSPORTES LTDA")}));
  QStringList entries;
  for (QAction* a : f->menu->actions()) entries << a->text();
  EXPECT_EQ(entries, QStringList({"Grava", "Novo", "Imprime", "Exclui", "Volta"}));
  settle();
  EXPECT_TRUE(f->N1->hasFocus());
}

TEST_F(NfserTest, TheSumAddsTheLineTotals) {
  struct Case {
    QStringList totals;  // N21..N24 as typed
    const char* sum;
    QStringList after;   // N21..N24 after the sum
  };
  const Case cases[] = {
      {{"", "", "", ""}, "0,00", {"", "", "", ""}},
      {{"1000,5", "2,25", "", ""}, "1.002,75", {"1000,5", "2,25", "", ""}},
      {{"0", "0,00", "10", ""}, "10,00", {"", "0,00", "10", ""}},
      {{"1234,5", "", "", ""}, "1.234,50", {"1234,5", "", "", ""}},
      // Each line counts to the cent, as it is shown and stored once left.
      {{"0,005", "0,005", "", ""}, "0,02", {"0,005", "0,005", "", ""}},
      {{"999999,99", "0,01", "1", "1"}, "1.000.002,00", {"999999,99", "0,01", "1", "1"}},
  };
  open();
  TextBox* boxes[] = {f->N21, f->N22, f->N23, f->N24};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) boxes[i]->setText(c.totals[i]);
    click(f->Command4);
    EXPECT_EQ(f->N25->Text(), c.sum) << c.totals.join('|').toStdString();
    EXPECT_EQ(f->N30->Text(), c.sum);
    QStringList after;
    for (TextBox* b : boxes) after << b->text();
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(f->N26->hasFocus());
  }
  EXPECT_TRUE(messages().isEmpty());
  // A lone comma (the key filter lets it through) is no amount: said, no sum.
  f->N21->setText(",");
  click(f->Command4);
  EXPECT_EQ(messages(), QStringList{QString("O campo [VL. TOTAL], não contém um valor válido.")});
  EXPECT_EQ(f->N25->Text(), "1.000.002,00");
  EXPECT_TRUE(f->N21->hasFocus());
}

TEST_F(NfserTest, FieldsPrefillLookUpAndFilterKeys) {
  open();
  // Entering a line total copies its unit value, each time.
  retype(f->N17, "300.5,7");
  EXPECT_EQ(f->N17->text(), "300,57");
  leave();
  EXPECT_TRUE(f->N21->hasFocus());
  EXPECT_EQ(f->N21->text(), "300,57");
  retype(f->N21, "400");
  leave();
  focus(f->N21);
  EXPECT_EQ(f->N21->text(), "300,57");
  focus(f->N22);
  EXPECT_EQ(f->N22->text(), "");
  // Letters go into the tax fields; Enter in the last total moves to the sum.
  retype(f->N27, "ISENTO");
  EXPECT_EQ(f->N27->text(), "ISENTO");
  focus(f->N24);
  formtest::press(f->N24);
  settle();
  EXPECT_TRUE(f->Command4->hasFocus());

  retype(f->N12, "DEPÓSITO 2");
  retype(f->N4, QString("ZÉ D'ÁVILA TRANSPORTES LTDA"));
  leave();
  EXPECT_EQ(f->N5->text(), QString("RUA DAS ACÁCIAS 1500"));
  EXPECT_EQ(f->N6->text(), QString("SÃO JOSÉ"));
  EXPECT_EQ(f->N7->Text(), "SC");
  EXPECT_EQ(f->N8->text(), "88100-000");
  EXPECT_EQ(f->N9->text(), "48 3333-0000");
  EXPECT_EQ(f->N10->text(), "12.345.678/0001-95");
  EXPECT_EQ(f->N11->text(), "254.123.456");
  EXPECT_EQ(f->N12->text(), "O mesmo.");
  // A name the register lacks keeps the block; one without address gives a blank.
  retype(f->N4, "NINGUEM");
  leave();
  EXPECT_EQ(f->N6->text(), QString("SÃO JOSÉ"));
  retype(f->N4, "ANA");
  leave();
  EXPECT_EQ(f->N5->text(), " ");
  // The number takes digits only.
  retype(f->CD, "7a-");
  EXPECT_EQ(f->CD->text(), "7");
}

TEST_F(NfserTest, SaveStoresUnderAPaddedNumberNeverOverAnother) {
  open();
  retype(f->N1, "SERVICO");
  menu(f->menu, "Grava");
  EXPECT_EQ(messages(), QStringList{QString("Nome não digitado.")});
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(f->N4->hasFocus());

  testSeam().clear();
  retype(f->N4, "ANA");
  retype(f->N21, "10");
  click(f->SSCommand1);  // the save sums the lines first
  EXPECT_EQ(messages(), QStringList{QString("Nota gravada com sucesso.")});
  EXPECT_EQ(stored("0001", "n1"), "SERVICO");
  EXPECT_EQ(stored("0001", "n25"), "10,00");
  EXPECT_EQ(stored("0001", "data"), "2026-03-19");
  EXPECT_EQ(f->TL->text(), "0");  // the count changes with Novo or a delete

  // Saved again, the invoice is rewritten; a value typed over the sum stays.
  testSeam().clear();
  f->N30->setValue("9,50");
  click(f->SSCommand1);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(stored("0001", "n30"), "9,50");

  // Another window took the next number meanwhile: this one goes past it.
  menu(f->menu, "Novo");
  EXPECT_EQ(f->CD->text(), "0002");
  EXPECT_EQ(f->TL->text(), "1");
  store("0002", "BETO");
  testSeam().clear();
  retype(f->N4, "CARLA");
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({QString("O número 0002 já pertence a outra nota: esta nota foi gravada com o número 0003."),
                                     QString("Nota gravada com sucesso.")}));
  EXPECT_EQ(stored("0002", "n4"), "BETO");
  EXPECT_EQ(stored("0003", "n4"), "CARLA");
  EXPECT_EQ(f->CD->text(), "0003");

  // A number typed and saved from the menu, unpadded and never loaded: padded,
  // and stored apart from the invoice of that number.
  testSeam().clear();
  focus(f->CD);
  formtest::keys(f->CD, "2");
  f->CD->setText("2");
  menu(f->menu, "Grava");
  EXPECT_EQ(stored("0002", "n4"), "BETO");
  EXPECT_EQ(stored("0004", "n4"), "CARLA");
  EXPECT_EQ(rows(), 4);
}

TEST_F(NfserTest, LoadAndNavigateShowWholeInvoices) {
  store("0001", "ANA", "1,00");
  store("0002", "BETO", "2,00");
  store("0005", "CARLA", "5,00");
  open();
  // Previous and Next from the new number change nothing.
  retype(f->N1, "DIGITADO");
  click(f->Command14);
  click(f->Command13);
  EXPECT_EQ(f->CD->text(), "0006");
  EXPECT_EQ(f->N1->text(), "DIGITADO");

  click(f->Command11);
  EXPECT_EQ(f->CD->text(), "0001");
  EXPECT_EQ(f->N4->Text(), "ANA");
  EXPECT_EQ(f->N1->text(), "");
  click(f->Command13);
  EXPECT_EQ(f->CD->text(), "0001");
  click(f->Command14);
  EXPECT_EQ(f->N4->Text(), "BETO");
  click(f->Command14);
  EXPECT_EQ(f->CD->text(), "0005");
  EXPECT_EQ(f->N25->Text(), "5,00");
  click(f->Command14);
  EXPECT_EQ(f->CD->text(), "0005");
  click(f->Command12);
  EXPECT_EQ(f->N4->Text(), "CARLA");
  EXPECT_EQ(f->TL->text(), "3");

  // A typed number is padded and loads its invoice.
  retype(f->CD, "2");
  leave();
  EXPECT_EQ(f->CD->text(), "0002");
  EXPECT_EQ(f->N4->Text(), "BETO");
  // One not stored keeps the fields.
  retype(f->CD, "9");
  leave();
  EXPECT_EQ(f->CD->text(), "0009");
  EXPECT_EQ(f->N4->Text(), "BETO");
  EXPECT_EQ(f->Combo1->Text(), "MODELO 01");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NfserTest, DeleteAsksThenClears) {
  store("0001", "ANA");
  store("0002", "BETO");
  open();
  click(f->Command12);
  testSeam().answers = {Answer::No};
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList{QString("Confirma exclusão?")});
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(f->N4->Text(), "BETO");
  testSeam().answers = {Answer::Yes};
  click(f->Command1);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(f->CD->text(), "0002");
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(f->N4->Text(), "");
  // The new invoice shown is not stored: the question, then only a clear window.
  testSeam().answers = {Answer::Yes};
  click(f->Command1);
  EXPECT_EQ(rows(), 1);
}

QByteArray fixture() {
  QFile file(QStringLiteral(CN_NFSER_FIXTURE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Line values typed with a fraction of a cent (a typed point is the
// decimal comma) are held to the cent once left, rounded once; the sum adds
// those cents, and the file and the print hold the same figures.
TEST_F(NfserTest, LineValuesAreHeldAsShownAndTheSumFileAndPrintAgree) {
  open();
  retype(f->N4, "ANA");
  for (TextBox* b : {f->N17, f->N21, f->N18, f->N22}) {
    retype(b, "10.005");
    leave();
    EXPECT_EQ(b->text(), "10,01");
  }
  click(f->Command4);
  EXPECT_EQ(f->N25->Text(), "20,02");
  EXPECT_EQ(f->N30->Text(), "20,02");
  click(f->SSCommand1);
  const QString cd = f->CD->text();
  EXPECT_EQ(stored(cd.toUtf8().constData(), "n21"), "10,01");
  EXPECT_EQ(stored(cd.toUtf8().constData(), "n25"), "20,02");
  testSeam().clear();
  click(f->Command2);
  ASSERT_EQ(testSeam().rawPrints.size(), 1u);
  const QByteArray bytes = testSeam().rawPrints[0].second;
  EXPECT_EQ(bytes.count("10,01"), 4) << bytes.toStdString();
  EXPECT_EQ(bytes.count("20,02"), 2) << bytes.toStdString();
}

TEST_F(NfserTest, DotMatrixPrintIsTheExactStream) {
  open();
  const std::pair<QWidget*, const char*> texts[] = {
      {f->N1, "PRESTAÇÃO DE SERVIÇOS"}, {f->N2, "TRANSPORTE E ARMAZENAGEM"}, {f->N3, "19/03/2026"},
      {f->N4, "ZÉ D'ÁVILA TRANSPORTES LTDA"}, {f->N5, "RUA DAS ACÁCIAS 1500"}, {f->N6, "SÃO JOSÉ"}, {f->N7, "SC"},
      {f->N8, "88100-000"}, {f->N9, "48 3333-0000"}, {f->N10, "12.345.678/0001-95"}, {f->N11, "254.123.456"},
      {f->N12, "O mesmo."}, {f->N14, "CARGA E DESCARGA NO ARMAZÉM — PREÇO FIXO"}, {f->N15, "ESTADIA"},
      {f->N17, "1000,5"}, {f->N18, "2,25"}, {f->N21, "1000,5"}, {f->N22, "2,25"}, {f->N25, "1234,5"},
      {f->N26, "20/04/2026"}, {f->N27, "1,5"}, {f->N28, "R$ 15,00"}, {f->N29, "BASE ÚNICA"}, {f->N30, "1234,5"}};
  for (const auto& [w, t] : texts) FieldTable::setTextOf(w, QString(t));
  f->N13->setText(QString(89, 'D'));
  click(f->Command2);
  EXPECT_EQ(messages(), QStringList{"Somente para impressora matricial."});
  ASSERT_EQ(testSeam().rawPrints.size(), 1u);
  EXPECT_EQ(testSeam().rawPrints[0].first, "");
  const QByteArray bytes = testSeam().rawPrints[0].second;
  EXPECT_EQ(bytes, fixture());
  EXPECT_EQ(bytes.count("\r\n"), 57);  // 56, and one more for the description reaching its next stop

  // The second model prints nothing and says nothing.
  testSeam().clear();
  f->Combo1->setText("MODELO 02");
  click(f->Command2);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(testSeam().rawPrints.empty());
}

TEST_F(NfserTest, PrintGoesToTheSetPrinterAndAFailingOneIsReported) {
  folder.write("caminova.ini", "[Romaneio]\nImpressoraMatricial=/dev/usb/lp0\n");
  open();
  menu(f->menu, "Imprime");
  ASSERT_EQ(testSeam().rawPrints.size(), 1u);
  EXPECT_EQ(testSeam().rawPrints[0].first, "/dev/usb/lp0");
  const QByteArray bytes = testSeam().rawPrints[0].second;
  EXPECT_EQ(bytes.count("\r\n"), 56);
  EXPECT_EQ(bytes.count("\x1b\x0f  "), 55);
  EXPECT_TRUE(bytes.contains(QByteArray("\x1b\x0f  ") + QByteArray(125, ' ') + "0,00\r\n"));

  testSeam().clear();
  testSeam().rawPrintSucceeds = false;
  menu(f->menu, "Imprime");
  EXPECT_EQ(messages(), QStringList({"Somente para impressora matricial.",
                                     QString("Operação não realizada. Verifique a impressora.")}));
  EXPECT_TRUE(f->isVisible());
}

}  // namespace
