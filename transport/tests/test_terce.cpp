// The redispatch statement driven as an operator would: the company's
// bills of a period with their shares, the totals and the print.
#include "shell/report/Report.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "transport/TERCE.h"

#include <QFile>

using namespace formtest;

namespace {

// Holds two companies' terms in CADA and four bills in conhe, matched by company name (A1 and
// C57). A16 is the share in percent and A17 the least charge per bill: SUL CARGAS has 10 and
// 150,00, NORTE LOG has 5 and no minimum. Bill 000004 falls in June, outside the May period the
// tests load.
class TerceTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Today has to be fixed because an invalid bound is replaced by it.
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A16, A17) VALUES (?,?,?,?)", {"0001", "SUL CARGAS", "10", "150,00"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A16, A17) VALUES (?,?,?,?)", {"0002", "NORTE LOG", "5", ""});
    c.Close();
    Database b = folder.open("conhe.mdb");
    // Long enough to be cut or wrapped, so the grid and print checks can show that the full name
    // survives.
    const QString sender = "INDUSTRIA DE MOVEIS E ESQUADRIAS SERRA GAUCHA DO RIO GRANDE DO SUL LTDA";
    struct Bill {
      const char* number;
      QDate date;
      const char* company;
      const char* freight;
    } bills[] = {
        {"000001", QDate(2024, 5, 2), "SUL CARGAS", "1000"},
        {"000002", QDate(2024, 5, 3), "SUL CARGAS", "2000"},
        {"000003", QDate(2024, 5, 3), "NORTE LOG", "4000"},
        {"000004", QDate(2024, 6, 3), "SUL CARGAS", "9000"},
    };
    for (const Bill& x : bills)
      b.Execute("INSERT INTO conhe (C3, c2, C57, C50, C37, C6, C19, C60, C61, C62) VALUES (?,?,?,?,?,?,?,?,?,?)",
                {x.number, x.date, x.company, Money::parse(x.freight).value(), "NF 123", sender, "LOJA CENTRAL",
                 "04/05/2024", "06/05/2024", "2"});
    b.Close();
  }
  TERCE* open() { return f = show<TERCE>(); }
  // Types the company and both bounds, the dates as bare ddmmyyyy digits, then runs the statement.
  // open() must come first, since f is null until then.
  void load(const char* company, const char* from, const char* to) {
    retype(f->C57, QString(company));
    retype(f->D1, QString(from));
    retype(f->D2, QString(to));
    click(f->Command3);
  }
  QStringList row(int r) const {
    QStringList cells;
    for (int c = 0; c < f->Grid1->Cols(); ++c) cells << f->Grid1->TextMatrix(r, c);
    return cells;
  }

  TERCE* f = nullptr;
};

TEST_F(TerceTest, TheStatementChargesEachBillItsShareOrTheMinimum) {
  open();
  EXPECT_EQ(f->T1->Text(), "0,00");
  EXPECT_EQ(f->D1->ClipText(), "");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->Grid1->TextMatrix(0, 7).trimmed(), "FRETE SUL");
  EXPECT_EQ(f->C57->list(), QStringList({"NORTE LOG", "SUL CARGAS"}));

  load("SUL CARGAS", "01052024", "31052024");
  EXPECT_EQ(f->V1->text(), "10");
  EXPECT_EQ(f->V2->text(), "150,00");
  ASSERT_EQ(f->Grid1->Rows(), 3);
  // 10% of 1.000,00 is 100,00, below the 150,00 minimum, so the share column shows 0,00 and the
  // next one 150,00. On the second bill the share of 200,00 beats the minimum, which then shows
  // 0,00. Together they make 350,00.
  EXPECT_EQ(row(1), QStringList({"000001", "NF 123",
                                 "INDUSTRIA DE MOVEIS E ESQUADRIAS SERRA GAUCHA DO RIO GRANDE DO SUL LTDA",
                                 "LOJA CENTRAL", "04/05/2024", "06/05/2024", "1.000,00", "0,00", "150,00", "2"}));
  EXPECT_EQ(row(2).mid(6, 3), QStringList({"2.000,00", "200,00", "0,00"}));
  EXPECT_EQ(f->T1->Text(), "350,00");
  EXPECT_EQ(f->T3->Text(), "350,00");

  // Loading again shows only that load's bills; a company without a minimum
  // takes its share on every bill.
  load("NORTE LOG", "01052024", "31052024");
  ASSERT_EQ(f->Grid1->Rows(), 2);
  // 5% of 4.000,00, with no minimum to compare it to.
  EXPECT_EQ(row(1).mid(6, 3), QStringList({"4.000,00", "200,00", "0,00"}));
  EXPECT_EQ(f->V2->text(), "0");
  // A period whose first day is after its last lists nothing.
  load("SUL CARGAS", "31052024", "01052024");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->T1->Text(), "0,00");
  // An invalid bound becomes today; an empty company stops with the focus on it.
  load("", "99", "");
  EXPECT_EQ(f->D1->Text(), "20/05/2024");
  EXPECT_EQ(f->D2->Text(), "20/05/2024");
  EXPECT_TRUE(f->C57->hasFocus());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TerceTest, AnUnknownCompanyIsNeverReckonedWithThePreviousOnesTerms) {
  open();
  load("SUL CARGAS", "01052024", "31052024");
  ASSERT_EQ(f->Grid1->Rows(), 3);
  // The extra "s" makes the name unknown right after a load that left 10 and 150,00 on show. The
  // terms, rows and total all have to go, or the new name would stand beside the old company's
  // figures.
  load("sul cargass", "01052024", "31052024");
  EXPECT_EQ(messages(), QStringList{QString("Empresa não encontrada no cadastro de clientes.")});
  EXPECT_EQ(f->V1->text(), "");
  EXPECT_EQ(f->V2->text(), "");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->T1->Text(), "0,00");
  EXPECT_TRUE(f->C57->hasFocus());
}

TEST_F(TerceTest, TheGrandTotalTakesInRedeliveryAndPalletsAndPrints) {
  const QString pdf = folder.path() + "/terce.pdf";
  testSeam().previewPdf = pdf;
  open();
  load("SUL CARGAS", "01052024", "31052024");
  // T3 adds T2 and T5 to the bill total in T1: 350,00 + 50,00 = 400,00, then 25,50 more makes
  // 425,50. Both amounts are taken in when their field is left.
  retype(f->T2, "50");
  leave();
  EXPECT_EQ(f->T3->Text(), "400,00");
  retype(f->T5, "25,5");
  leave();
  EXPECT_EQ(f->T3->Text(), "425,50");
  retype(f->Text1, "Pagamento em 15 dias, conforme combinado com o setor financeiro da empresa redespachante.");
  // Cancel in the printer's dialog prints nothing.
  testSeam().printerChoice = false;
  click(f->Command1);
  EXPECT_EQ(testSeam().printerDialogs, 1);
  EXPECT_TRUE(testSeam().previews.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
  // The pallets typed without leaving the field count in the printed total.
  testSeam().printerChoice = true;
  retype(f->T5, "100");
  // Printing has to bring the total up to date itself, as no leave() came before it: 350,00 +
  // 50,00 + 100,00 = 500,00.
  f->Command1->click();
  settle();
  EXPECT_EQ(f->T3->Text(), "500,00");
  // simplified() turns line breaks into single spaces, so a phrase is found even where the print
  // wraps it. The sender's name and the note must come out whole, which is why no ellipsis may
  // occur.
  const QString text = pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains("DEMONSTRATIVO DE REDESPACHOS")) << text.toStdString();
  EXPECT_TRUE(text.contains("SUL CARGAS"));
  EXPECT_TRUE(text.contains("01/05/2024 a 31/05/2024"));
  for (const char* s : {"1.000,00", "150,00", "200,00", "350,00", "50,00", "100,00", "500,00"})
    EXPECT_TRUE(text.contains(s)) << s;
  EXPECT_TRUE(text.contains("RIO GRANDE DO SUL LTDA"));
  EXPECT_TRUE(text.contains("setor financeiro da empresa redespachante."));
  EXPECT_FALSE(text.contains(QString("…")));
  EXPECT_FALSE(text.contains("4.000,00"));  // another company's bill
  // Removed so that the file found after the next print can only come from that print.
  QFile::remove(pdf);
  // An empty list prints the template over an empty feed.
  load("SUL CARGAS", "01012020", "02012020");
  f->Command1->click();
  settle();
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_FALSE(pdfText(pdf).contains("1.000,00"));
  testSeam().previewPdf.clear();
}

}  // namespace
