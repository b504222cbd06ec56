/*
 * Drives the windows DUPLI and BUDP as an operator would, by keys, clicks and focus changes, then
 * compares the widgets with the rows stored in DP.Mdb and recebe.Mdb. The fixture fixes the clock
 * and seeds one customer and the company header, so the expected dates and address lines follow
 * from that seed. typeBill and printList carry the steps that several tests share. Messages,
 * answers to questions and previews go through testSeam(), which has to be prepared before the
 * click that uses it and cleared when only later messages should count. The Words tests need no
 * window and check plain text conversion.
 */
#include "billing/BUDP.h"
#include "billing/DUPLI.h"
#include "billing/Words.h"
#include "shell/AbreModulo.h"
#include "shell/ModuleTable.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QClipboard>
#include <QTimer>

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;

namespace {

TEST(Words, AmountsOfTheBillAndTheReceipt) {
  struct Case { const char* typed; const char* words; };
  // One digit after the comma means tens of cents: "1234,5" reads as fifty centavos. A leading one
  // of reais is spelled "Hum" but one cent is "Um", and a zero reais part is left out. Empty and
  // unreadable input both give empty words, not an error.
  const Case cases[] = {
      {"1234,56", "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."},
      {"1234,5", "Hum mil,duzentos e trinta e quatro reais e cinquenta centavos."},
      {"1000", "Hum mil reais."},
      {"1,00", "Hum real."},
      {"0,50", "Cinquenta centavos."},
      {",5", "Cinquenta centavos."},
      {"0,01", "Um centavo."},
      {"2000000", "Dois milhões reais."},
      {"", ""},
      {"abc", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Words::ofAmount(c.typed), QString::fromUtf8(c.words)) << c.typed;
  EXPECT_EQ(Words::forTradeBill("1234,5"),
            QString::fromUtf8("(Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.')"));
  EXPECT_EQ(Words::forReceipt("1000"), QString::fromUtf8("( Hum mil reais.' )."));
  // Without an amount the receipt keeps its frame, so the result is the bare brackets and quote,
  // not an empty string.
  EXPECT_EQ(Words::forReceipt(""), "( ' ).");
}

TEST(Words, TaxNumberLayouts) {
  EXPECT_EQ(Words::cpfLayout("52998224725"), "529.982.247-25");
  // The digits decide the layout, whatever punctuation is already there: 14 digits become
  // 2.3.3/4-2, and 11 digits become 3.3.3-2.
  EXPECT_EQ(Words::taxNumberLayout("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(Words::taxNumberLayout("11222333/0001-81"), "11.222.333/0001-81");
  EXPECT_EQ(Words::taxNumberLayout("529.982.247-25"), "529.982.247-25");
}

class DupliTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The fixed day is what the tests expect as the issue date, as the search's default bounds and
    // as the replacement for an impossible due date.
    Clock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    // A23 is NULL and A24 holds bare digits, so the bill has to fall back to the second number and
    // lay it out itself.
    folder.open("CADA.Mdb").Execute(
        "INSERT INTO CADA (CODIGO, A1, A4, A9, A11, A12, A13, A14, A23, A24, A25) "
        "VALUES ('0001', 'ALFA TRANSPORTES LTDA', '41 3333-0000', 'RUA DAS FLORES 10', 'CENTRO', 'CURITIBA', 'PR', "
        "'80000-000', NULL, '52998224725', 'ISENTO')");
    // An UPDATE only works because C15 already holds a row; on an empty table it would change
    // nothing and the header checks would fail.
    folder.open("C15.Mdb").Execute(
        "UPDATE C15 SET NOME = 'CAMINOVA TRANSPORTES', FONE = '41 3030-3030', \"END\" = 'AV BRASIL 100', "
        "COMP = NULL, CIDADE = 'CURITIBA', UF = 'PR', CNPJ = '11.222.333/0001-81'");
  }
  // This CADA is the receivables table in recebe.Mdb, not the customer table of the same name in
  // CADA.Mdb.
  int receivables() { return folder.open("recebe.Mdb").scalar("SELECT count(*) FROM CADA").toInt(); }
  // The list of February's bills as printed, from the search window.
  QString printList() {
    BUDP* s = formtest::show<BUDP>();
    retype(s->A2, "01022024");
    retype(s->A3, "29022024");
    const QString list = folder.file("d.pdf");
    // The target has to be set before the click, because the preview is written there and read
    // back right after.
    testSeam().previewPdf = list;
    click(s->Command1);
    return pdfText(list).simplified();
  }
  int bills() { return folder.open("DP.Mdb").scalar("SELECT count(*) FROM DP").toInt(); }

  // A bill as the operator types it, field after field.
  DUPLI* typeBill(const QString& value = "1234,5", const QString& due = "15022024") {
    // The first checks pin the tab order, since each Enter below acts on whichever box has the
    // focus. With the defaults the bill is worth 1.234,50 and falls due on 15/02/2024.
    DUPLI* f = formtest::show<DUPLI>();
    EXPECT_TRUE(f->A1->hasFocus());
    leave(Qt::Key_Return);  // A1 -> A2
    leave(Qt::Key_Return);  // A2 -> A3, which takes the number
    EXPECT_EQ(f->A3->text(), f->A1->text());
    retype(f->A4, value);
    leave(Qt::Key_Return);  // Enter in the value goes to the due date
    EXPECT_TRUE(f->A5->hasFocus());
    formtest::keys(f->A5, due);
    retype(f->A9, "alfa");  // completed from the list
    leave(Qt::Key_Return);
    return f;
  }
};

TEST_F(DupliTest, IssuesABillWithItsReceivable) {
  DUPLI* f = typeBill();
  EXPECT_EQ(f->A1->text(), "0001");
  EXPECT_EQ(f->A9->Text(), "ALFA TRANSPORTES LTDA");
  // Street and district are joined by four blanks, and so are city and state below.
  EXPECT_EQ(f->A10->text(), "RUA DAS FLORES 10    CENTRO");
  EXPECT_EQ(f->A11->text(), "CURITIBA    PR");
  EXPECT_EQ(f->A13->text(), "CURITIBA    PR");
  EXPECT_EQ(f->A12->text(), "80000-000");
  EXPECT_EQ(f->A14->text(), "529.982.247-25");  // no CNPJ: the CPF, laid out
  EXPECT_EQ(f->A15->text(), "ISENTO");
  EXPECT_EQ(f->A17->text(), "41 3333-0000");
  EXPECT_EQ(f->A16->text(),
            QString::fromUtf8("(Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.')"));
  EXPECT_EQ(f->R18->text(), QString::fromUtf8("Endereço: AV BRASIL 100"));  // no complement: the street

  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Operação realizada com sucesso.")}));
  EXPECT_EQ(f->receivable(), "000001");
  // D5 holds the amount in ten-thousandths: 1234,50 is stored as 12345000. Joining the columns
  // checks them in one go, and a NULL in one of them would turn the whole text NULL and fail the
  // test.
  EXPECT_EQ(folder.open("recebe.Mdb")
                .scalar("SELECT D1 || '|' || D2 || '|' || D3 || '|' || D4 || '|' || D5 || '|' || D6 || '|' || D9 || "
                        "'|' || BX FROM CADA")
                .toString(),
            "Receber|2024-01-10|2024-02-15|1|12345000|Duplicata|ALFA TRANSPORTES LTDA|A");
  EXPECT_EQ(f->A1->text(), "0001");  // the window keeps the bill

  // Saved again: refused, no second receivable.
  testSeam().clear();
  // The window still shows the stored bill, so this click tries the same number again. The counts
  // below show that neither table gained a row.
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Duplicata já incluida.")}));
  EXPECT_EQ(receivables(), 1);
  EXPECT_EQ(bills(), 1);
}

TEST_F(DupliTest, ChangeAndDeleteTellTheReceivableStays) {
  DUPLI* f = typeBill();
  click(f->SSCommand1);
  retype(f->A4, "99,00");
  click(f->SSCommand4);  // the button takes the focus: the words follow the new value
  EXPECT_EQ(f->A16->text(), QString::fromUtf8("(Noventa e nove reais.')"));
  // mid(1) skips the message of the first save, because the seam was not cleared in between.
  EXPECT_EQ(testSeam().messageTexts().mid(1),
            QStringList({QString::fromUtf8("Operação realizada com sucesso."),
                         QString::fromUtf8("A conta a receber desta duplicata não foi alterada.")}));
  // The bill keeps its value as formatted text, unlike the scaled integer of the receivable.
  EXPECT_EQ(folder.open("DP.Mdb").scalar("SELECT A4 || '|' || A16 FROM DP").toString(),
            QString::fromUtf8("99,00|(Noventa e nove reais.')"));
  // Still the 1234,50 of the first save, although the bill now says 99,00.
  EXPECT_EQ(folder.open("recebe.Mdb").scalar("SELECT D5 FROM CADA").toLongLong(), 12345000);

  // No: nothing goes.
  testSeam().clear();
  // The answer is queued first, since the question comes up while the click is being handled.
  testSeam().answers = {Answer::No};
  click(f->Command1);
  EXPECT_EQ(bills(), 1);
  EXPECT_EQ(f->A1->text(), "0001");
  // Yes: the bill goes, the receivable stays, a new bill is proposed.
  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  click(f->Command1);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString::fromUtf8("Deseja realmente apagar este registro?"),
                         QString::fromUtf8("A conta a receber desta duplicata não foi alterada.")}));
  EXPECT_EQ(bills(), 0);
  EXPECT_EQ(receivables(), 1);
  // With the table empty the next number is 0001 again, so the number alone cannot tell a new bill
  // from the deleted one. The zero value and the empty drawee below do.
  EXPECT_EQ(f->A1->text(), "0001");
  EXPECT_EQ(f->A4->Text(), "0,00");
  EXPECT_EQ(f->A9->Text(), "");
  EXPECT_EQ(f->R15->text(), "CAMINOVA TRANSPORTES");  // the header stays
}

// Each step repairs only the field just refused, so the messages also pin the order of the checks:
// drawee, value, then number.
TEST_F(DupliTest, RefusalsWriteNothing) {
  DUPLI* f = formtest::show<DUPLI>();
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Nome do sacado não pode ficar em branco."));
  EXPECT_TRUE(f->A9->hasFocus());
  f->A9->setText("ALFA TRANSPORTES LTDA");
  // typeBill is not used here, so the number that walking through the boxes would put in A3 is set
  // by hand.
  f->A3->setText("0001");
  click(f->SSCommand1);  // the value is still 0,00
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("O campo [DUPLICATA VALOR], não contém um valor válido."));
  EXPECT_TRUE(f->A4->hasFocus());
  retype(f->A4, "10");
  f->A3->setText("1A");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("O campo [DUPLICATA Nº], deve ser um número."));
  // Counted after all three refusals, so a bill or receivable written by one of them would show
  // here.
  EXPECT_EQ(bills(), 0);
  EXPECT_EQ(receivables(), 0);

  // An impossible due date becomes today's on leaving, and at the save.
  retype(f->A5, "31022024");
  leave();
  EXPECT_EQ(f->A5->Text(), "10/01/2024");
}

TEST_F(DupliTest, TheSearchHandsTheBillBack) {
  // Due on the fixed day, because the search opens with both bounds on that day and filters by due
  // date.
  DUPLI* f = typeBill("10,00", "10012024");
  click(f->SSCommand1);
  click(f->SSCommand2);  // a new bill
  EXPECT_EQ(f->A1->text(), "0002");
  // A marker that loading the bill overwrites; it shows below that the pick alone loads nothing.
  f->A2->setValue("55");

  BUDP* s = formtest::show<BUDP>();
  EXPECT_EQ(s->A2->Text(), "10/01/2024");
  EXPECT_EQ(s->A3->Text(), "10/01/2024");
  formtest::focus(s->A3);
  leave();  // leaving the last day searches
  // Rows counts the heading, so two means one bill. The check is an ASSERT because the cells of
  // row 1 are read next.
  ASSERT_EQ(s->Grid1->Rows(), 2);
  EXPECT_EQ(s->Grid1->TextMatrix(1, 0), "10/01/2024");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 1), "ALFA TRANSPORTES LTDA");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 2), "10,00");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 3), "0001");

  // A drawee with no bill clears the list.
  retype(s->A9, "NINGUEM");
  leave();
  EXPECT_EQ(s->Grid1->Rows(), 1);
  retype(s->A9, "ALFA TRANSPORTES LTDA");
  leave();
  ASSERT_EQ(s->Grid1->Rows(), 2);

  // The heading is no pick.
  emit s->Grid1->cellClicked(0, 3);
  settle();
  EXPECT_TRUE(s->isVisible());
  // The clicked cell holds the drawee, yet 0001 comes back: the number is taken from the row, not
  // from the cell.
  emit s->Grid1->cellClicked(1, 1);
  settle();
  // The pick closes the search, so the checks go on through f alone.
  EXPECT_EQ(Forms::find<BUDP>(), nullptr);
  EXPECT_TRUE(formtest::present(f));  // the bill window is active again once the search is gone
  EXPECT_EQ(f->A1->text(), "0001");
  EXPECT_TRUE(f->A1->hasFocus());
  EXPECT_EQ(f->A2->Text(), "55");  // loaded only when the number is left
  leave();
  EXPECT_EQ(f->A2->Text(), "");
  EXPECT_EQ(f->A4->Text(), "10,00");
  EXPECT_EQ(f->A9->Text(), "ALFA TRANSPORTES LTDA");
}

TEST_F(DupliTest, PrintsTheBillAndTheList) {
  DUPLI* f = typeBill();
  // Long enough to need several lines in print; the test looks for its last words, which a cut
  // text would lose.
  f->OBE->setText(QString::fromUtf8("Entrega combinada para a filial de São José dos Pinhais, "
                                    "no galpão dos fundos, com agendamento prévio de quarenta e oito horas."));
  click(f->SSCommand4);
  click(f->SSCommand1);
  const QString pdf = folder.file("dp.pdf");
  testSeam().previewPdf = pdf;
  click(f->SSCommand7);
  EXPECT_EQ(testSeam().printerDialogs, 1);
  ASSERT_EQ(testSeam().previews, QStringList({"Duplicata"}));
  // simplified() folds runs of blanks into one, which is why the address is looked up with a
  // single blank before CENTRO.
  const QString text = pdfText(pdf).simplified();
  for (const char* part : {"CAMINOVA TRANSPORTES", "DUPLICATA", "0001", "1.234,50", "15/02/2024",
                           "ALFA TRANSPORTES LTDA", "RUA DAS FLORES 10 CENTRO", "529.982.247-25",
                           "Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.",
                           "agendamento prévio de quarenta e oito horas."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

  const QString listed = printList();
  for (const char* part : {"Vencimento de 01/02/2024 a 29/02/2024", "15/02/2024", "ALFA TRANSPORTES LTDA",
                           "1.234,50", "0001", "Duplicatas: 1"})
    EXPECT_TRUE(listed.contains(QString::fromUtf8(part))) << part << "\n" << listed.toStdString();
}

// DUPLICATA VALOR typed with a fraction of a cent (a typed point is the
// decimal comma) is stored to the cent, rounded once: the bill's column,
// its receivable, its words, its print and the list with its total show
// the same cents. A paste is read whole.
TEST_F(DupliTest, TheValueIsStoredAsTheBoxShowsItInTheBillItsAccountAndThePrints) {
  // Three bills make the rounding visible in the total: 3 times 10,01 is 30,03, while adding the
  // unrounded 10,005 would give 30,015.
  for (int i = 0; i < 3; ++i) {
    DUPLI* f = typeBill("10.005");
    EXPECT_EQ(f->A4->displayed(), "10,01");
    EXPECT_EQ(f->A16->text(), QString::fromUtf8("(Dez reais e um centavo.')"));
    click(f->SSCommand1);
    // Closing the window makes the next round start from a fresh one with a new number.
    Forms::unloadAll();
  }
  EXPECT_EQ(folder.open("DP.Mdb").scalar("SELECT group_concat(A4, ' ') FROM DP").toString(), "10,01 10,01 10,01");
  // 10,01 in ten-thousandths; the unrounded value would be stored as 100050.
  EXPECT_EQ(folder.open("recebe.Mdb").scalar("SELECT group_concat(D5, ' ') FROM CADA").toString(),
            "100100 100100 100100");
  const QString listed = printList();
  EXPECT_EQ(listed.count("10,01"), 3) << listed.toStdString();
  EXPECT_TRUE(listed.contains("Total: 30,03")) << listed.toStdString();
  Forms::unloadAll();

  DUPLI* f = formtest::show<DUPLI>();
  formtest::focus(f->A4);
  // In a pasted amount the point separates thousands, whereas a typed point stands for the decimal
  // comma. A real Ctrl+V is sent because setText would bypass the paste handling.
  QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
  QTest::keyClick(f->A4, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->A4->text(), "1234,56");
}

TEST_F(DupliTest, OpensThroughItsGate) {
  for (const char* column : {"A31", "A33"}) {
    const ModuleEntry* e = entryForColumn(column);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(isAvailable(*e, false)) << column;
    QString opened;
    // Armed before the window opens, because the callback has to run inside the AbreModulo call:
    // it uses locals by reference and must close the window. If the form is not found, opened
    // stays empty and the title check fails.
    QTimer::singleShot(300, [&] {
      if (Form* w = Forms::instance(QString::fromUtf8(e->form))) {
        opened = w->windowTitle();
        w->Unload();
      }
    });
    EXPECT_EQ(AbreModulo(column, QString::fromUtf8(e->form)), GateResult::Opened);
    EXPECT_EQ(opened, QString::fromUtf8(std::string(column) == "A31" ? "Duplicata" : "Recibo"));
  }
}

}  // namespace
