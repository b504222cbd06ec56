/*
 * Checks the printed freight bill by storing a complete one, opening the imco dialog on its number
 * and searching the text of the resulting print. The fixture fills conhe.mdb first and then shows
 * the CONHE form, because the dialog is opened beside that form, as in normal use. The tests show
 * that the print takes its data from the stored row and not from the form, that long texts wrap
 * without loss, that an unknown number prints no bill data, and that the form's own print button
 * hands the number over.
 */
#include "Fixture.h"
#include "freight/CONHE.h"
#include "freight/print/imco.h"

#include <QRegularExpression>
#include <QTimer>

using namespace printtest;

namespace {

class ImcoTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    add({"000007", "18/01/2027", "EMITIDA", "JOSÉ D'ÁVILA TRANSPORTES", "15,00", "4521/4522", "MERCADO BOM PRECO",
         "1.275,40"});
    Database db = folder.open("conhe.mdb");
    // Columns and values are paired by position, 29 of each. An entry added to one list needs its
    // partner at the same place in the other, or the later values land in the wrong columns.
    const QStringList cols = {"C4",  "C5",  "C7",    "C8",    "C9",    "C10",   "C11",   "C12",   "C16", "C17",
                              "C20", "C21", "C22",   "C23",   "C26",   "C32",   "C33",   "C34",   "C35", "C39",
                              "C40", "C41", "C42",   "text1", "text2", "text4", "text6", "text7", "C55"};
    const QStringList values = {QString("PRESTAÇÃO DE SERVIÇO"), "5353", "RUA DAS FLORES 100", "CURITIBA", "PR",
                                "12.345.678/0001-95", "ISENTO", "DEPOSITO CENTRAL", "A PAGAR", "SANTOS",
                                "AV. BRASIL 9", "SANTOS", "SP", "98.765.432/0001-10", "RODO SUL",
                                "ALIMENTOS", "12", "CAIXAS", "3.500", "SCANIA R440", "ABC1234", "LONDRINA", "PR",
                                QString("JOÃO PEREIRA"), "80000-000", "AP-778", "CURITIBA", "SANTOS", QString("Frágil: empilhar até 3")};
    QStringList sets;
    Params params;
    for (int i = 0; i < cols.size(); ++i) {
      sets << cols[i] + " = ?";
      params.push_back(values[i]);
    }
    // The number goes in last because the WHERE placeholder follows those of the SET list.
    params.push_back(QString("000007"));
    db.Execute("UPDATE conhe SET " + sets.join(", ") + " WHERE C3 = ?", params);
    const QStringList money = {"C38", "C43", "C44", "c45", "c47", "C50", "C51", "C52"};
    const QStringList amounts = {"4.521,00", "1.100,125", "100,00", "10,00", "65,40", "1.275,40", "12", "153,05"};
    // There is no WHERE here, so these amounts go into every stored row; that is harmless only
    // while 000007 is the sole bill. 1.100,125 keeps its third decimal and is expected in print
    // that way.
    for (int i = 0; i < money.size(); ++i)
      db.Execute("UPDATE conhe SET " + money[i] + " = ?", {Money::parseOrZero(amounts[i])});
    db.Close();

    bill = Forms::get<CONHE>();
    bill->show();
    settle();
  }
  // The dialog gets its number through setNumber before it is shown; C3 on the form is set to the
  // same value.
  imco* openDialog(const QString& number) {
    bill->C3->setText(number);
    imco* d = Forms::get<imco>();
    d->setNumber(number);  // as the freight-bill form opens it
    d->show();
    settle();
    return d;
  }
  CONHE* bill = nullptr;
};

TEST_F(ImcoTest, PrintsTheStoredBillAsADocument) {
  imco* d = openDialog("000007");
  EXPECT_EQ(d->tp->Text(), "MODELO 01");
  bill->C6->setText("EDITADO E NAO SALVO");  // the print shows the bill as stored
  d->tp->setText("MODELO 99");                // and every model prints alike
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString text = printed();
  // Some expected lines are put together from several columns: C8, C9 and text2 give "CURITIBA -
  // PR - CEP 80000-000", and C41 with C42 gives "LONDRINA - PR".
  for (const char* expected :
       {"CAMINOVA TRANSPORTES LTDA", "RUA DO PORTO 5 - CENTRO", "JOINVILLE - SC", "CNPJ: 11.222.333/0001-81",
        "CONHECIMENTO DE TRANSPORTE", "Nº 000007", "Emissão: 18/01/2027", "Situação: EMITIDA",
        "PRESTAÇÃO DE SERVIÇO", "JOSÉ D'ÁVILA TRANSPORTES", "CURITIBA - PR - CEP 80000-000",
        "CNPJ/CPF: 12.345.678/0001-95", "MERCADO BOM PRECO", "SANTOS - SP", "DEPOSITO CENTRAL", "RODO SUL",
        "ALIMENTOS", "CAIXAS", "4521/4522", "4.521,00", "ABC1234", "SCANIA R440", "JOÃO PEREIRA", "LONDRINA - PR",
        "1.100,125", "100,00", "65,40", "1.275,40", "153,05", "15,00", "A PAGAR", "Frágil: empilhar até 3",
        "AP-778"}) {
    EXPECT_TRUE(text.contains(QString(expected))) << expected;
  }
  EXPECT_FALSE(text.contains("EDITADO"));
  EXPECT_TRUE(testSeam().messages.empty());

  // Again, for the same bill: the dialog stays open until closed.
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  EXPECT_TRUE(printed().contains(QString("JOSÉ D'ÁVILA TRANSPORTES")));
  // Each click on Command1 adds one preview, while Command2 goes through the printer dialog,
  // counted separately.
  EXPECT_EQ(testSeam().previews.size(), 2);
  QTest::mouseClick(d->Command2, Qt::LeftButton);
  EXPECT_EQ(testSeam().printerDialogs, 1);
  EXPECT_TRUE(d->isVisible());
  QTest::mouseClick(d->SSCommand4, Qt::LeftButton);
  settle();
  EXPECT_EQ(Forms::find<imco>(), nullptr);
}

TEST_F(ImcoTest, LongNamesAddressesAndNotesPrintInFullWithTheTerms) {
  // The long texts end in words made to be unmistakable, such as FILIALSUL and FIMDANOTA. Short
  // words like DE could be found elsewhere on the page, so it is these last ones that prove the
  // tail was not cut.
  const QString sender = QString("TRANSPORTADORA E DISTRIBUIDORA DE ALIMENTOS NORTE NORDESTE COMÉRCIO LTDA FILIALSUL");
  const QString street = QString("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA 12345 BLOCO B SALA 1201 FUNDOS");
  const QString recipient = QString("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO OESTE PARANAENSE UNIDADEDOIS");
  const QString notes = QString("PRIMEIRA LINHA: entregar somente em horário comercial, com agendamento prévio "
                          "junto ao recebedor e conferência das caixas FIMDANOTA");
  folder.open("conhe.mdb")
      .Execute("UPDATE conhe SET C6 = ?, C7 = ?, C19 = ?, C55 = ?, C56 = ?, C16 = ?, A = ?, B = ? WHERE C3 = ?",
               {sender, street, recipient, notes, QString("segunda linha da observação"), "PAGO", "X", "",
                "000007"});
  imco* d = openDialog("000007");
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  const QString text = printed();
  // U+2026 is the ellipsis, the mark of a text shortened to fit its box. The words are then looked
  // up singly, since a wrap may break a text at any space.
  EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
  // Wrapped over two lines in their boxes, every word is there.
  for (const QString& whole : {sender, street, recipient, notes})
    for (const QString& word : whole.split(' ')) EXPECT_TRUE(text.contains(word)) << word.toStdString();
  EXPECT_TRUE(text.contains(QString("segunda linha da observação")));
  EXPECT_TRUE(text.contains(QString("FRETE (CIF / FOB)")));
  // A holds "X" and B is empty, so the cross stands at CIF and the brackets before FOB hold only
  // spaces. The pattern allows any number of spaces between the parts, and PAGO is the C16 just
  // stored.
  EXPECT_TRUE(text.contains(QRegularExpression(QString("PAGO +\\( X \\) CIF +\\( +\\) FOB")))) << text.toStdString();
}

TEST_F(ImcoTest, ANumberNotStoredPrintsNoBill) {
  imco* d = openDialog("000008");
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  // A print is still produced for the unknown number, without a message; it just carries nothing
  // of the one stored bill.
  const QString text = printed();
  EXPECT_FALSE(text.contains("000007"));
  EXPECT_FALSE(text.contains(QString("JOSÉ")));
  EXPECT_TRUE(testSeam().messages.empty());
  // A quote in the number is only a character of it.
  d->imprime();
  // Were this text joined into the SQL, its condition would hold for every row and the stored bill
  // would be printed. Bound as a value, it matches no number.
  d->imprime("0' OR '1'='1");
  EXPECT_FALSE(printed().contains(QString("JOSÉ")));
}

TEST_F(ImcoTest, OpensFromTheFreightBillFormsPrintButton) {
  bill->C3->setText("000007");
  bool shown = false;
  QString number;
  // Queued before the click because the modal dialog can hold the click until it closes. The check
  // then runs while the dialog is open, and its results are kept in locals that outlive it.
  QTimer::singleShot(0, [&] {
    imco* d = Forms::find<imco>();
    shown = d && d->isVisible() && d->isModal();
    if (d) number = d->number();  // handed over by the form, not read from it
    // Closing the dialog here lets the click below come back; if no dialog was found, shown stays
    // false and the test fails without touching a null pointer.
    if (d) d->Unload();
  });
  QTest::mouseClick(bill->Command1, Qt::LeftButton);
  settle();
  EXPECT_TRUE(shown);
  EXPECT_EQ(number, "000007");
}

}  // namespace
