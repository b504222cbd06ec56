/*
 * Drives the receipt form and its search window as an operator would, against database files in a
 * test folder, then checks the boxes, the messages, the stored rows and the printed PDF. The
 * fixture fixes the clock and fills the payer and issuer data before a form opens, since the form
 * draws on them. Text goes in through retype, and leave moves the focus on, which sets off the
 * lookups and the amount in words. The test seam records messages and dialogs, and must be given
 * its answers and PDF path before the click that uses them.
 */
#include "billing/BUSRECI.h"
#include "billing/RECIBO.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;

namespace {

class ReciboTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Set before a form is shown, because R4 and the search's A2 open with the current date, here
    // 10/01/2024.
    Clock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    Database cada = folder.open("CADA.Mdb");
    cada.Execute("INSERT INTO CADA (CODIGO, A1, A9, A11, A12, A13, A23) VALUES "
                 "('0001', 'ALFA LTDA', 'RUA A 1', 'CENTRO', 'CURITIBA', 'PR', '11222333/0001-81'), "
                 "('0002', 'BETA ME', 'RUA B 2', 'BATEL', 'LONDRINA', 'PR', NULL)");
    folder.open("C1.Mdb").Execute("INSERT INTO A1 (A1) VALUES ('MARIA')");
    // An UPDATE, so it counts on C15 already holding a row; without one nothing would be written
    // and the issuer checks would fail. END is quoted because it is an SQL keyword.
    folder.open("C15.Mdb").Execute(
        "UPDATE C15 SET NOME = 'CAMINOVA TRANSPORTES', \"END\" = 'AV BRASIL 100', COMP = NULL, "
        "BAIRRO = 'REBOUÇAS', CIDADE = 'CURITIBA', UF = 'PR', CNPJ = '11.222.333/0001-81'");
  }
  int stored() { return folder.open("RECI.Mdb").scalar("SELECT count(*) FROM RECI").toInt(); }

  // Returns with the receipt typed but not stored; the caller clicks the button. The payer and the
  // amount are each followed by leave() so that the address boxes and the words in R10 are filled
  // in.
  RECIBO* typeReceipt(const QString& payer, const QString& amount) {
    RECIBO* f = formtest::show<RECIBO>();
    retype(f->R2, payer);
    leave();
    retype(f->R9, amount);
    leave();
    retype(f->R11, QString::fromUtf8("Frete do conhecimento 000123, entrega em São José dos Pinhais."));
    retype(f->R13, "MARIA");
    return f;
  }
};

TEST_F(ReciboTest, IssuesChangesAndDeletesAReceipt) {
  RECIBO* f = typeReceipt("ALFA LTDA", "1234.5");
  EXPECT_EQ(f->R1->text(), "00001");
  EXPECT_EQ(f->R4->Text(), "10/01/2024");
  EXPECT_EQ(f->R3->text(), "11222333/0001-81");
  EXPECT_EQ(f->R5->text(), "RUA A 1");
  EXPECT_EQ(f->R6->text(), "CENTRO");
  EXPECT_EQ(f->R7->text(), "CURITIBA");
  EXPECT_EQ(f->R8->Text(), "PR");
  EXPECT_EQ(f->R9->Text(), "1234,5");  // the full stop typed as a comma
  // A single decimal digit counts as tens of centavos: 1234,5 reads as 1234 reais and 50 centavos.
  EXPECT_EQ(f->R10->text(),
            QString::fromUtf8("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' )."));
  EXPECT_EQ(f->R18->text(), "AV BRASIL 100");

  // A payer without a CNPJ clears the one of the payer before.
  retype(f->R2, "BETA ME");
  leave();
  EXPECT_EQ(f->R3->text(), "");
  EXPECT_EQ(f->R7->text(), "LONDRINA");

  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Inclusão realizada com sucesso.")}));
  // The date is stored year first although R4 shows 10/01/2024, and R9 keeps 1234,5 without a
  // thousands point. In SQL a NULL in one of the joined columns makes the whole string NULL, so
  // this also fails if one was left unset.
  EXPECT_EQ(folder.open("RECI.Mdb").scalar("SELECT R2 || '|' || R4 || '|' || R9 || '|' || R13 || '|' || R15 FROM RECI")
                .toString(),
            "BETA ME|2024-01-10|1234,5|MARIA|CAMINOVA TRANSPORTES");
  // The form still holds the receipt just added, so a second click meets its own number and must
  // not write another row.
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Este recibo já foi incluido, [Verifique]."));
  EXPECT_EQ(stored(), 1);

  // There is no leave() after the typing, yet the stored words must match the new amount.
  retype(f->R9, "50");
  click(f->SSCommand4);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Alteração realizada com sucesso."));
  EXPECT_EQ(folder.open("RECI.Mdb").scalar("SELECT R9 || '|' || R10 FROM RECI").toString(),
            QString::fromUtf8("50|( Cinquenta reais.' )."));

  // The answer is queued first because the deletion asks for confirmation during the click.
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Exclusão realizada com sucesso."));
  EXPECT_EQ(stored(), 0);
  // With the only row gone the numbering is back at 00001, and the cleared form has today's date
  // and the issuer again.
  EXPECT_EQ(f->R1->text(), "00001");
  EXPECT_EQ(f->R2->Text(), "");
  EXPECT_EQ(f->R4->Text(), "10/01/2024");
  EXPECT_EQ(f->R15->text(), "CAMINOVA TRANSPORTES");
}

TEST_F(ReciboTest, RefusalsAndTheirOrder) {
  RECIBO* f = formtest::show<RECIBO>();
  // Several boxes are unfilled at once, so the message shows which check runs first. Each later
  // step puts right just the box named, which brings out the next refusal: payer, receiver, date,
  // amount.
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString::fromUtf8("O campo [Recebemos de], não pode ficar em branco.")}));
  EXPECT_TRUE(f->R2->hasFocus());
  retype(f->R2, "ALFA LTDA");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("O campo [Recebido por], não pode ficar em branco."));
  retype(f->R13, "MARIA");
  // Day 31 of month 02 exists in no year. The amount is still blank here too, so the message shows
  // that the date is checked before it.
  retype(f->R4, "3102");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("O campo [DATA], não contém uma data válida."));
  retype(f->R4, "10012024");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("O campo [A IMPORTÂNCIA DE], não contém um valor válido."));
  EXPECT_EQ(stored(), 0);

  testSeam().clear();
  retype(f->R2, "");
  click(f->SSCommand5);
  click(f->SSCommand7);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Realize a consulta, para depois apagar."),
                                                    QString::fromUtf8("Recibo não localizado.")}));
  EXPECT_EQ(testSeam().printerDialogs, 0);
}

TEST_F(ReciboTest, TheSearchHandsTheReceiptBackAndItPrints) {
  RECIBO* f = typeReceipt("ALFA LTDA", "1234,5");
  click(f->SSCommand1);
  click(f->SSCommand2);
  // The new receipt takes the number after the stored one, so the return to 00001 further down can
  // only come from the search.
  EXPECT_EQ(f->R1->text(), "00002");

  BUSRECI* s = formtest::show<BUSRECI>();
  EXPECT_EQ(s->A2->Text(), "10/01/2024");
  // Row 0 is the heading, so one row means an empty list and the first receipt found is row 1.
  EXPECT_EQ(s->Grid1->Rows(), 1);
  click(s->Command1);
  ASSERT_EQ(s->Grid1->Rows(), 2);
  EXPECT_EQ(s->Grid1->TextMatrix(1, 0), "10/01/2024");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 1), "ALFA LTDA");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 2), "00001");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 3), "1.234,50");
  EXPECT_EQ(s->Grid1->TextMatrix(1, 4), "MARIA");
  // A period with no receipt clears the list.
  retype(s->A2, "01012023");
  retype(s->A3, "31012023");
  click(s->Command1);
  EXPECT_EQ(s->Grid1->Rows(), 1);
  // A2 still holds 01/01/2023, so the period now ends on the receipt's own day, which shows that
  // the last day is included.
  retype(s->A3, "10012024");
  click(s->Command1);
  ASSERT_EQ(s->Grid1->Rows(), 2);
  emit s->Grid1->cellDoubleClicked(0, 2);  // the heading is no pick
  settle();
  EXPECT_TRUE(s->isVisible());
  // The number sits in column 2 but the double click lands in column 0: the row decides the pick.
  // The search closes itself, so s is not used after this.
  emit s->Grid1->cellDoubleClicked(1, 0);
  settle();
  EXPECT_EQ(Forms::find<BUSRECI>(), nullptr);
  EXPECT_TRUE(formtest::present(f));
  // Only the number is handed back, with the focus on it; leave() then loads the rest as if it had
  // been typed.
  EXPECT_EQ(f->R1->text(), "00001");
  EXPECT_TRUE(f->R1->hasFocus());
  EXPECT_EQ(f->R2->Text(), "");
  leave();
  EXPECT_EQ(f->R2->Text(), "ALFA LTDA");

  // Typed short, padded and loaded.
  click(f->SSCommand2);
  retype(f->R1, "1");
  leave();
  EXPECT_EQ(f->R1->text(), "00001");
  EXPECT_EQ(f->R2->Text(), "ALFA LTDA");

  const QString pdf = folder.file("reci.pdf");
  testSeam().previewPdf = pdf;
  click(f->SSCommand7);
  EXPECT_EQ(testSeam().printerDialogs, 1);
  EXPECT_EQ(testSeam().previews, QStringList({"Recibo"}));
  // Runs of white space become one blank, so a line break in the PDF text cannot split a phrase
  // looked for below.
  const QString text = pdfText(pdf).simplified();
  for (const char* part : {"CAMINOVA TRANSPORTES", "RECIBO", "00001", "ALFA LTDA", "11222333/0001-81",
                           "RUA A 1, CENTRO - CURITIBA - PR", "1.234,50",
                           "Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.",
                           "entrega em São José dos Pinhais.", "MARIA", "CURITIBA PR, 10/01/2024",
                           "AV BRASIL 100 - REBOUÇAS"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// A DE typed with a fraction of a cent (a typed point is the decimal
// comma) is stored to the cent, rounded once: the file, the words, the
// search and the print show the same cents.
TEST_F(ReciboTest, TheAmountIsStoredAsTheBoxShowsItInTheFileTheWordsTheListAndThePrint) {
  // 10.005 is 1000.5 cents, and the half goes up to 1001, hence 10,01.
  RECIBO* f = typeReceipt("ALFA LTDA", "10.005");
  EXPECT_EQ(f->R9->displayed(), "10,01");
  EXPECT_EQ(f->R10->text(), QString::fromUtf8("( Dez reais e um centavo.' )."));
  click(f->SSCommand1);
  EXPECT_EQ(folder.open("RECI.Mdb").scalar("SELECT R9 FROM RECI").toString(), "10,01");
  BUSRECI* s = formtest::show<BUSRECI>();
  click(s->Command1);
  ASSERT_EQ(s->Grid1->Rows(), 2);
  EXPECT_EQ(s->Grid1->TextMatrix(1, 3), "10,01");
  s->Unload();
  const QString pdf = folder.file("reci.pdf");
  testSeam().previewPdf = pdf;
  click(f->SSCommand7);
  const QString text = pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains("10,01")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Dez reais e um centavo."))) << text.toStdString();
}

}  // namespace
