// The bank slip and its instruction lines, and the payment-method register,
// driven as the operator does: the value and document fields take typing,
// the tax number is checked and laid out, the feed holds the one slip
// printed, the defaults are kept; methods added once, case-blind.
#include "billing/Blo.h"
#include "billing/Blo2.h"
#include "billing/SlipData.h"
#include "billing/c3.h"
#include "shell/forms/AmountBox.h"
#include "shell/report/Report.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QTimer>

using formtest::click;
using formtest::focus;
using formtest::leave;
using formtest::messages;
using formtest::retype;
using formtest::settle;

namespace {

using formtest::menu;

class SlipTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(10, 0)));
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A12, A13, A14, A23) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {"0001", QString("ZÉ D'ÁVILA LTDA"), "RUA DAS FLORES", "100", "JOINVILLE", "SC", "89200-000",
               "11222333/0001-81"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A12, A13, A14, A23) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {"0002", "ANA SOUZA", "AV. BRASIL", "SANTOS", "SP", "1100", "11222333/0001-00"});
    pdf = folder.file("boleto.pdf");
    Report::printer().setOutputFormat(QPrinter::PdfFormat);
    Report::printer().setOutputFileName(pdf);
  }
  void TearDown() override {
    Report::printer().setOutputFileName(QString());
    FormTest::TearDown();
  }
  Blo2* open() { return f = formtest::show<Blo2>(); }
  void print() {
    QFile::remove(pdf);
    menu(f->menu, "&Imprime");
  }
  std::vector<Row> feed() { return SlipData::feed(); }

  Blo2* f = nullptr;
  QString pdf;
};

TEST_F(SlipTest, OpensWithTodayZeroAndTheStoredLines) {
  open();
  EXPECT_EQ(f->A7->Text(), "19/03/2026");
  EXPECT_EQ(f->A8->Text(), "19/03/2026");
  EXPECT_EQ(f->A10->Text(), "0,00");
  EXPECT_EQ(f->LOCAL1->text(), QString("QUALQUER BANCO ATÉ O VENCIMENTO"));
  EXPECT_EQ(f->A11->text(), SlipData::defaults()->value(0));
  EXPECT_EQ(f->A15->text(), SlipData::defaults()->value(4));
  EXPECT_EQ(f->A1->list(), QStringList({"ANA SOUZA", QString("ZÉ D'ÁVILA LTDA")}));
  EXPECT_FALSE(f->NP->isVisible());
  EXPECT_FALSE(f->GRID->isVisible());
}

TEST_F(SlipTest, ValueAndDocumentTakeTypingAndThePayerFillsFromTheRegister) {
  open();
  retype(f->A1, QString("ZÉ D'ÁVILA LTDA"));
  leave();
  EXPECT_EQ(f->A2->text(), "RUA DAS FLORES - 100");
  EXPECT_EQ(f->A4->text(), "JOINVILLE");
  EXPECT_EQ(f->A5->text(), "SC");
  EXPECT_EQ(f->A3->text(), "89200-000");
  EXPECT_EQ(f->A16->Text(), "11222333/0001-81");  // the stored CNPJ in the company layout
  retype(f->A9, "4521/A");
  leave();
  EXPECT_EQ(f->A9->text(), "4521/A");
  retype(f->A10, "1234.5x");  // a point arrives as the comma, letters are dropped
  leave();
  EXPECT_EQ(f->A10->Text(), "1234,5");
  retype(f->A10, "");
  leave();
  EXPECT_EQ(f->A10->Text(), "0,00");
  // A customer without a number: the street and " - ".
  retype(f->A1, "ANA SOUZA");
  leave();
  EXPECT_EQ(f->A2->text(), "AV. BRASIL - ");
}

// Two customers of one name: the payer is the one of the lowest code, as
// every other lookup by name takes it, whichever row the file holds first.
TEST_F(SlipTest, APayerWhoseNameRepeatsIsTheCustomerOfTheLowestCode) {
  {
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A12) VALUES (?, ?, ?, ?)",
              {"0009", QString("TRANSPORTES IRMÃOS"), "RUA NOVE", "TORRES"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A12) VALUES (?, ?, ?, ?)",
              {"0003", QString("transportes irmãos"), QString("RUA TRÊS"), "LAPA"});
  }
  open();
  retype(f->A1, QString("TRANSPORTES IRMÃOS"));
  leave();
  EXPECT_EQ(f->A2->text(), QString("RUA TRÊS - "));
  EXPECT_EQ(f->A4->text(), "LAPA");
}

TEST_F(SlipTest, PrintWritesTheOneSlipOfTheFeed) {
  open();
  retype(f->A1, QString("ZÉ D'ÁVILA LTDA"));
  leave();
  retype(f->A6, "10042026");
  retype(f->A9, "778");
  retype(f->D1, "DM");
  retype(f->D2, "N");
  retype(f->A10, "1234,5");
  leave();
  print();
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
  EXPECT_EQ(testSeam().printerDialogs, 1);
  std::vector<Row> rows = feed();
  ASSERT_EQ(rows.size(), 1u);
  const Row& r = rows[0];
  EXPECT_EQ(r["b1"], QString("QUALQUER BANCO ATÉ O VENCIMENTO"));
  EXPECT_EQ(r["B2"], "10/04/2026");
  EXPECT_EQ(r["B3"], "19/03/2026");
  EXPECT_EQ(r["b4"], "778");
  EXPECT_EQ(r["B5"], "DM");
  EXPECT_EQ(r["B7"], "19/03/2026");
  EXPECT_EQ(r["B8"], "1.234,50");
  EXPECT_EQ(r["B9"], f->A11->text());
  EXPECT_EQ(r["B14"], QString("ZÉ D'ÁVILA LTDA"));
  EXPECT_EQ(r["B15"], "11.222.333/0001-81");
  EXPECT_EQ(r["B16"], "RUA DAS FLORES - 100");
  EXPECT_EQ(r["B17"], "89.200-000");
  EXPECT_EQ(r["B18"], "JOINVILLE     SC");
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QString("ZÉ D'ÁVILA LTDA"))) << text.toStdString();
  EXPECT_TRUE(text.contains("1.234,50"));

  // Printed again with a short postal code: still one row, no B17.
  retype(f->A3, "8920");
  leave();
  print();
  rows = feed();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].isNull("B17"));
}

TEST_F(SlipTest, TaxNumberIsCheckedOnLeavingAndStopsABadSlip) {
  struct Case {
    const char* digits;
    const char* b15;      // what the feed prints; null: the slip is refused
    const char* message;  // the refusal
  };
  const Case cases[] = {
      {"", "", nullptr},
      {"11222333000181", "11.222.333/0001-81", nullptr},
      {"52998224725", "529.982.247-25", nullptr},
      {"1122233300018", nullptr, "O CNPJ deve ter 14 dígitos e o CPF 11. Verifique o número."},
      {"112223330001", nullptr, "O CNPJ deve ter 14 dígitos e o CPF 11. Verifique o número."},
  };
  open();
  retype(f->A6, "10042026");
  leave();
  for (const Case& c : cases) {
    testSeam().clear();
    SlipData::writeFeed(Row());
    retype(f->A16, c.digits);
    leave();
    EXPECT_EQ(SlipData::digitsOf(f->A16->ClipText()), c.digits);  // a right count passes its check
    print();
    const std::vector<Row> rows = feed();
    if (c.b15) {
      EXPECT_TRUE(messages().isEmpty()) << c.digits;
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0]["B15"], c.b15) << c.digits;
      EXPECT_EQ(rows[0].isNull("B15"), QString(c.b15).isEmpty()) << c.digits;
      EXPECT_FALSE(rows[0]["B14"].isNull());
    } else {
      EXPECT_EQ(messages(), QStringList{QString(c.message)}) << c.digits;
      EXPECT_TRUE(rows[0]["B14"].isEmpty()) << c.digits;  // the feed still holds the blank row
      EXPECT_EQ(testSeam().printerDialogs, 0);
      EXPECT_TRUE(f->A16->hasFocus());
    }
  }

  // Eleven or fourteen digits that fail their check are emptied on leaving.
  for (const char* bad : {"52998224724", "11222333000182"}) {
    retype(f->A16, bad);
    leave();
    EXPECT_EQ(f->A16->ClipText().trimmed(), "") << bad;
    EXPECT_TRUE(f->A16->hasFocus());
  }

  // A stored CNPJ that fails its check arrives from the register unchecked:
  // the slip is refused with a message, the number kept to be put right.
  testSeam().clear();
  retype(f->A1, "ANA SOUZA");
  leave();
  print();
  EXPECT_EQ(messages(), QStringList{QString("O CNPJ digitado não é válido. Verifique o número.")});
  EXPECT_EQ(f->A16->ClipText(), "11222333000100");
  EXPECT_EQ(testSeam().printerDialogs, 0);
}

TEST_F(SlipTest, ADueDateIsAskedForOnLeavingAndAtPrint) {
  open();
  focus(f->A6);
  leave();
  EXPECT_EQ(messages(), QStringList{QString("O dia do vencimento não pode ficar em branco.")});
  // An invalid document date becomes today.
  retype(f->A7, "31022026");
  leave();
  EXPECT_EQ(f->A7->Text(), "19/03/2026");
  testSeam().clear();
  print();
  EXPECT_EQ(messages(), QStringList{QString("O dia do vencimento não pode ficar em branco.")});
  EXPECT_TRUE(feed().empty());
}

TEST_F(SlipTest, InstructionDefaultsShowTheNextTimeTheSlipOpens) {
  open();
  const QString before = f->A11->text();
  bool ran = false;
  QTimer::singleShot(0, [&] {
    Blo* b = Forms::find<Blo>();
    ASSERT_TRUE(b && b->isVisible());
    EXPECT_EQ(b->A11->text(), before);
    retype(b->A11, "NOVA LINHA");
    retype(b->A15, "");
    menu(b->menu, "&Confirma");
    EXPECT_EQ(messages(), QStringList{QString("Operação Realizada com sucesso")});
    EXPECT_EQ(b->A11->text(), "NOVA LINHA");  // the form stays, as typed
    ran = true;
    b->Unload();
  });
  menu(f->menu, "&Configura");
  EXPECT_TRUE(ran);
  EXPECT_EQ(f->A11->text(), before);  // the slip open keeps its lines
  EXPECT_EQ(folder.open("BLO.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 1);
  Forms::unloadAll();
  open();
  EXPECT_EQ(f->A11->text(), "NOVA LINHA");
  EXPECT_EQ(f->A15->text(), "");
}

// ------------------------------------------------------ payment methods

class PaymentTest : public FormTest {
 protected:
  c3* open() { return f = formtest::show<c3>(); }
  int rows() { return folder.open("C11.Mdb").scalar("SELECT count(*) FROM A1").toInt(); }
  void addStored(const char* name, const char* parcels) {
    folder.open("C11.Mdb").Execute("INSERT INTO A1 (A1, a2, a3, a4, a5, a6, a7) VALUES (?, ?, '030', 'CAIXA', "
                                   "'030', 'CONTAS', 'SIM')",
                                   {QString(name), parcels});
  }
  QStringList shown() const {
    return {f->A2->Text(), f->A3->Text(), f->A4->Text(), f->A5->Text(), f->A6->Text(), f->A7->Text()};
  }
  c3* f = nullptr;
};

TEST_F(PaymentTest, OpensWithTheNamesAndTheNewMethodValues) {
  addStored("BOLETO", "02");
  addStored(u8"CARTÃO", "03");
  open();
  EXPECT_EQ(f->TT->text(), "Cadastro de Forma de Pagamento.");
  EXPECT_EQ(f->A1->list(), QStringList({"BOLETO", QString("CARTÃO")}));
  EXPECT_EQ(shown(), QStringList({"00", "000", QString("NÃO"), "000", QString("NÃO"), QString("NÃO")}));
  // Looked up case-blind; a name not stored keeps the fields.
  retype(f->A1, QString("cartão"));
  leave();
  EXPECT_EQ(shown(), QStringList({"03", "030", "CAIXA", "030", "CONTAS", "SIM"}));
  retype(f->A1, "PIX");
  leave();
  EXPECT_EQ(shown(), QStringList({"03", "030", "CAIXA", "030", "CONTAS", "SIM"}));
}

TEST_F(PaymentTest, AddsOnceAndDeletesWithoutAsking) {
  addStored(u8"CARTÃO", "03");
  open();
  retype(f->A1, QString("D'OURO"));
  retype(f->A2, "3");
  leave();
  EXPECT_EQ(f->A2->Text(), "03");
  EXPECT_EQ(f->A7->Text(), "SIM");
  retype(f->A4, "");
  leave();
  EXPECT_EQ(f->A4->Text(), QString("NÃO"));
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList{QString("Inclusão realizada com sucesso.")});
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(folder.open("C11.Mdb").scalar("SELECT a2 || a7 FROM A1 WHERE A1 = ?", {QString("D'OURO")}).toString(), "03SIM");
  EXPECT_TRUE(f->A1->list().contains(QString("D'OURO")));
  EXPECT_EQ(f->A1->Text(), "");
  EXPECT_TRUE(f->A1->hasFocus());

  // The same name in another case writes nothing and says nothing.
  testSeam().clear();
  retype(f->A1, QString("cartÃo"));
  retype(f->A2, "00");
  leave();
  click(f->Command1);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(folder.open("C11.Mdb").scalar("SELECT a2 FROM A1 WHERE A1 = ?", {QString("CARTÃO")}).toString(), "03");

  // Deleted at once; a name not stored does nothing.
  click(f->Command2);
  EXPECT_EQ(messages(), QStringList{QString("Exclusão realizada com sucesso.")});
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(f->A1->list().contains(QString("CARTÃO")));
  testSeam().clear();
  retype(f->A1, "PIX");
  click(f->Command2);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(rows(), 1);
}

TEST_F(PaymentTest, AFailedAddIsReported) {
  open();
  retype(f->A1, "PIX");
  leave();
  folder.remove("C11.Mdb");
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList{QString("Operação não realizada.")});
  EXPECT_EQ(f->A1->Text(), "PIX");
}

}  // namespace
