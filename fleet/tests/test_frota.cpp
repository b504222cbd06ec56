// The fleet trip window driven as an operator does: the computed figures,
// lines with their totals and cash booking, saving with postings, the
// searches and the reports.
#include "fleet/FROTA.h"
#include "fleet/PeriodSearch.h"
#include "fleet/TripSearch.h"
#include "cashbook/CashData.h"
#include "shell/data/Dates.h"
#include "fleet/tests/FrotaFixture.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QClipboard>
#include <QFile>
#include <QMenuBar>

using formtest::click;
using formtest::focus;
using formtest::leave;
using formtest::retype;
using formtest::settle;
using frotatest::count;

namespace {

using FrotaTest = frotatest::FrotaFixture;

// The customer list: the register's names in order, then once each the
// customers of stored trips the register does not name (case-blind; the
// first stored spelling of a name), in name order; the origin list holds
// the register's names alone.
TEST_F(FrotaTest, CustomerListAddsTheTripsCustomersTheRegisterLacks) {
  Database customers = folder.open("CADA.Mdb");
  for (const char* n : {"BETA", "ALFA"}) customers.Execute("INSERT INTO CADA (A1) VALUES (?)", {QString::fromUtf8(n)});
  Database trips = folder.open("FROTA.mdb");
  const char* const stored[] = {"zé", "alfa", "", "GAMA", "ZÉ", "DELTA", "beta", "GAMA"};
  int code = 0;
  for (const char* c : stored)
    trips.Execute("INSERT INTO FROTA (CODIGO, c15) VALUES (?, ?)",
                  {QString::number(++code).rightJustified(6, '0'), QString::fromUtf8(c)});
  trips.Execute("INSERT INTO FROTA (CODIGO) VALUES ('000099')");  // no customer
  FROTA* f = open();
  EXPECT_EQ(f->C15->list(), QStringList({"ALFA", "BETA", "DELTA", "GAMA", "zé"}));
  EXPECT_EQ(f->C28->list(), QStringList({"ALFA", "BETA"}));
}

TEST_F(FrotaTest, KilometresAverageAndFreightAreComputedOnTheWay) {
  FROTA* f = open();
  EXPECT_EQ(f->codigo->text(), "000001");
  EXPECT_EQ(f->TL->text(), "0");
  // Each row starts from an average already shown, so a row where the
  // average stays says so on its own.
  struct C { const char* from; const char* to; const char* litres; const char* km; const char* avg; };
  const C cases[] = {{"1000", "1500", "50", "500,000", "10,000"},
                     {"1500", "1000", "50", "-500,000", "-10,000"},
                     {"0", "100", "0,5", "100,000", "7,000"}};  // under one litre: the average stays
  for (const C& c : cases) {
    SCOPED_TRACE(c.km);
    f->C13->setText("7,000");
    retype(f->C9, c.from);
    retype(f->C10, c.to);
    leave();
    EXPECT_EQ(f->C11->text(), c.km);
    retype(f->C12, c.litres);
    leave();
    EXPECT_EQ(f->C13->text(), c.avg);
  }
  retype(f->C9, "1.5");
  EXPECT_EQ(f->C9->text(), "1,5");  // a full stop becomes the comma, letters are dropped
  retype(f->c25, "3");
  retype(f->c26, "0,333");
  formtest::tabInto(f->c27);
  EXPECT_EQ(f->c27->Text(), "0,999");
  retype(f->codigo, "12");
  leave();
  EXPECT_EQ(f->codigo->text(), "000012");
}

TEST_F(FrotaTest, LinesAddToTheTotalsAndABookedLineGoesToTheCashBook) {
  FROTA* f = open();
  line(f, true, "DIESEL", "150", Answer::No);
  EXPECT_EQ(f->Grid1->Rows(), 2);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 3), "150,00");
  EXPECT_EQ(f->TD->text(), "150,00");
  EXPECT_EQ(f->sd->text(), "-150,00");
  EXPECT_EQ(f->D4->Text(), "0,00");
  EXPECT_TRUE(f->D1->hasFocus());
  EXPECT_EQ(count("Caixa.Mdb", "SELECT count(*) FROM CADA"), 0);  // not booked: no cash entry
  line(f, false, "FRETE", "1000", Answer::Yes);
  EXPECT_EQ(f->TR->text(), "1.000,00");
  EXPECT_EQ(f->sd->text(), "850,00");
  // Booked at once, dated today, with the trip's code.
  EXPECT_EQ(Database::OpenDatabase("Caixa.Mdb")
                .scalar("SELECT CODIGO || '|' || A1 || '|' || A2 || '|' || A3 || '|' || A4 || '|' || A6 FROM CADA")
                .toString(),
            QString::fromUtf8("0000001|2024-03-20|Crédito|000001|FROTA|FRETE"));
}

// A line's value typed with a fraction of a cent (a typed point is the
// decimal comma) is the line's to the cent, rounded once: the grid, the
// trip's totals, the cash entry it books and the payables it posts hold the
// same cents. A paste is read whole.
TEST_F(FrotaTest, ALinesValueIsHeldAsShownInTheTotalsTheCashBookAndThePostings) {
  FROTA* f = open();
  for (int i = 0; i < 3; ++i) line(f, true, "DIESEL", "10.005", Answer::Yes);
  line(f, true, "ÓLEO", "10.00499", Answer::No);
  EXPECT_EQ(formtest::column(f->Grid1, 3), QStringList({"10,01", "10,01", "10,01", "10,00"}));
  EXPECT_EQ(f->TD->text(), "40,03");
  EXPECT_EQ(Database::OpenDatabase("Caixa.Mdb").scalar("SELECT group_concat(A5, ' ') FROM CADA").toString(),
            "100100 100100 100100");
  EXPECT_EQ(CashData::bookTotals().debits.format(), "30,03");
  header(f);
  f->menu->actions()[0]->trigger();
  settle();
  EXPECT_EQ(Database::OpenDatabase("Contas.Mdb")
                .scalar("SELECT group_concat(D5, ' ') FROM (SELECT D5 FROM CADA ORDER BY D5 DESC)")
                .toString(),
            "100100 100100 100100 100000");
  EXPECT_EQ(Database::OpenDatabase("FROTA.mdb").scalar("SELECT td FROM FROTA").toString(), "400300");

  f->SSTab1->setCurrentIndex(1);
  settle();
  focus(f->D4);
  QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
  QTest::keyClick(f->D4, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->D4->text(), "1234,56");
}

TEST_F(FrotaTest, ALineOfValueZeroIsNotAdded) {
  FROTA* f = open();
  line(f, true, "NADA", "0", Answer::No);
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->TD->text(), "0,00");
}

TEST_F(FrotaTest, SavingWithoutAPlateWritesNothing) {
  FROTA* f = open();
  line(f, true, "DIESEL", "150", Answer::No);
  testSeam().clear();
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("A placa do veículo não foi selecionada.")}));
  EXPECT_EQ(count("FROTA.mdb", "SELECT count(*) FROM FROTA"), 0);
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA"), 0);
}

// A trip saved with an expense line (not booked) and a revenue line booked
// in the cash book, then loaded again.
class SavedTripTest : public FrotaTest {
 protected:
  FROTA* saved() {
    FROTA* f = open();
    line(f, true, "DIESEL", "150", Answer::No);
    line(f, false, "FRETE", "1000", Answer::Yes);
    header(f);
    testSeam().clear();
    f->menu->actions()[0]->trigger();
    settle();
    return f;
  }
  void reload(FROTA* f) {
    f->SSTab1->setCurrentIndex(0);
    settle();
    retype(f->codigo, "1");
    click(f->Command5);
  }
};

TEST_F(SavedTripTest, SavingPostsEachLineAsAPayableOrReceivable) {
  FROTA* f = saved();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Registro efetuado com sucesso."}));
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA WHERE D7 = '000001' AND D1 = 'Pagar'"), 1);
  EXPECT_EQ(count("recebe.Mdb", "SELECT count(*) FROM CADA WHERE D7 = '000001' AND D1 = 'Receber'"), 1);
  EXPECT_EQ(f->codigo->text(), "000002");
  EXPECT_EQ(f->TL->text(), "1");
}

TEST_F(SavedTripTest, ALoadedTripBringsBackItsLinesAndTotals) {
  FROTA* f = saved();
  reload(f);
  EXPECT_EQ(f->codigo->text(), "000001");
  EXPECT_EQ(f->c2->Text(), "ABC-1234");
  EXPECT_EQ(f->sd->text(), "850,00");
  EXPECT_EQ(f->Grid1->Rows(), 2);
  EXPECT_EQ(f->Grid2->Rows(), 2);
}

TEST_F(SavedTripTest, ARemovedBookedLineKeepsItsCashEntryAndSavingWithdrawsItsReceivable) {
  FROTA* f = saved();
  reload(f);
  f->SSTab1->setCurrentIndex(1);
  settle();
  testSeam().clear();
  formtest::doubleClick(f->Grid2, 1, 1);
  EXPECT_EQ(f->Grid2->Rows(), 1);
  EXPECT_EQ(f->TR->text(), "0,00");
  ASSERT_EQ(testSeam().messages.size(), 1u);
  EXPECT_TRUE(testSeam().lastMessage().contains("caixa")) << testSeam().lastMessage().toStdString();
  click(f->SSCommand1);
  EXPECT_EQ(count("recebe.Mdb", "SELECT count(*) FROM CADA"), 0);
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA"), 1);
  EXPECT_EQ(count("Caixa.Mdb", "SELECT count(*) FROM CADA"), 1);
  EXPECT_EQ(Database::OpenDatabase("FROTA.mdb").scalar("SELECT sd FROM FROTA").toLongLong(), -150 * 10000);
}

TEST_F(SavedTripTest, DeletingATripTakesItsLinesAndOpenPostings) {
  FROTA* f = saved();
  reload(f);
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(count("FROTA.mdb", "SELECT count(*) FROM FROTA"), 0);
  EXPECT_EQ(count("Contas.Mdb", "SELECT count(*) FROM CADA"), 0);
  EXPECT_EQ(f->codigo->text(), "000001");
}

TEST_F(FrotaTest, ATypedCodeOfAStoredTripIsRefused) {
  FROTA* f = open();
  header(f);
  f->c5->setText("PRIMEIRA");
  click(f->SSCommand1);
  header(f);
  f->c5->setText("SEGUNDA");
  retype(f->codigo, "1");
  leave();
  testSeam().clear();
  click(f->SSCommand1);
  ASSERT_EQ(testSeam().messages.size(), 1u);
  EXPECT_TRUE(testSeam().lastMessage().contains("000001"));
  EXPECT_EQ(Database::OpenDatabase("FROTA.mdb").scalar("SELECT group_concat(c5) FROM FROTA").toString(), "PRIMEIRA");
  EXPECT_EQ(f->c5->text(), "SEGUNDA");  // the input is kept
}

// More trips than a screenful: the rows further down the trip list and the
// period summary are there when the operator reaches them, and a double
// click there opens that trip.
TEST_F(FrotaTest, LaterRowsOfTheTripListAndTheSummaryAreThereWhenReached) {
  Database trips = folder.open("FROTA.mdb");
  trips.Execute("BEGIN");
  for (int i = 1; i <= 1300; ++i)
    trips.Execute("INSERT INTO FROTA (CODIGO, c1, c2, c3, c5, c15) VALUES (?, '2024-03-10', 'ABC-1234', 1, ?, 'ANA')",
                  {QString::number(i).rightJustified(6, '0'), QString("DESTINO %1").arg(i)});
  trips.Execute("COMMIT");
  FROTA* f = open();
  f->SSTab1->setCurrentIndex(2);
  settle();
  ASSERT_EQ(f->tripSearch->DBGrid1->Rows(), 1301);
  f->tripSearch->DBGrid1->scrollToBottom();
  settle();
  EXPECT_EQ(f->tripSearch->DBGrid1->TextMatrix(1300, 3), "DESTINO 1300");
  formtest::doubleClick(f->tripSearch->DBGrid1, 1250, 1);
  EXPECT_EQ(f->codigo->text(), "001250");

  f->SSTab1->setCurrentIndex(3);
  settle();
  retype(f->periodSearch->DI, "01032024");
  retype(f->periodSearch->df, "31032024");
  leave();
  click(f->periodSearch->Command8);
  ASSERT_EQ(f->periodSearch->Grid3->Rows(), 1301);
  EXPECT_EQ(f->periodSearch->Grid3->TextMatrix(1, 2), "1300");
  f->periodSearch->Grid3->scrollToBottom();
  settle();
  EXPECT_EQ(f->periodSearch->Grid3->TextMatrix(1300, 8), "001300");
  formtest::doubleClick(f->periodSearch->Grid3, 1250, 0);
  EXPECT_EQ(f->codigo->text(), "001250");
  EXPECT_EQ(f->c5->text(), "DESTINO 1250");
}

// Three trips of one plate in March, to SAO PAULO, SANTOS and CURITIBA,
// each with a revenue line of 100; reports go to a PDF file.
class ThreeTripsTest : public FrotaTest {
 protected:
  void SetUp() override {
    FrotaTest::SetUp();
    f = open();
    for (const char* dest : {"SAO PAULO", "SANTOS", "CURITIBA"}) {
      header(f);
      f->c5->setText(dest);
      line(f, false, "FRETE", "100", Answer::No);
      click(f->SSCommand1);
    }
    testSeam().previewPdf = pdf = folder.path() + "/out.pdf";
  }
  void TearDown() override {
    testSeam().previewPdf.clear();
    FrotaTest::TearDown();
  }
  void period() {
    f->SSTab1->setCurrentIndex(3);
    settle();
    retype(f->periodSearch->DI, "01032024");
    retype(f->periodSearch->df, "31032024");
    leave();
  }
  FROTA* f = nullptr;
  QString pdf;
};

TEST_F(ThreeTripsTest, SearchByDestinationListsMatchesAndADoubleClickLoadsTheTrip) {
  f->SSTab1->setCurrentIndex(2);
  settle();
  formtest::type(f->tripSearch->Text1, "sa");
  EXPECT_EQ(f->SSTab1->currentIndex(), 2);
  EXPECT_EQ(f->tripSearch->DBGrid1->Rows(), 3);
  EXPECT_EQ(f->tripSearch->DBGrid1->TextMatrix(1, 3), "SANTOS");
  formtest::doubleClick(f->tripSearch->DBGrid1, 1, 1);
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  EXPECT_EQ(f->codigo->text(), "000002");
}

TEST_F(ThreeTripsTest, PeriodSummaryCountsEachPlateOnceAndPrintsIt) {
  period();
  click(f->periodSearch->Command8);
  EXPECT_EQ(f->periodSearch->Grid3->Rows(), 4);
  EXPECT_EQ(f->periodSearch->Grid3->TextMatrix(1, 0), "ABC-1234");
  EXPECT_EQ(f->periodSearch->Grid3->TextMatrix(3, 8), "000003");
  EXPECT_EQ(f->periodSearch->Grid3->TextMatrix(1, 6), "300,00");
  EXPECT_EQ(f->periodSearch->tt1->text(), "300,00");  // the plate's result once, not three times
  click(f->periodSearch->Command7);
  EXPECT_EQ(Feeds::read("TMP20.MDB").scalar("SELECT count(*) FROM TMP20").toInt(), 1);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("ABC-1234")) << text.toStdString();
  EXPECT_TRUE(text.contains("01/03/2024")) << text.toStdString();
  EXPECT_TRUE(text.contains("300,00")) << text.toStdString();
}

TEST_F(ThreeTripsTest, PlateDetailOfThePeriodListsItsLinesAndPrintsThem) {
  period();
  f->periodSearch->Combo1->setText("abc1234");
  click(f->periodSearch->Command14);
  EXPECT_EQ(f->periodSearch->Grid4->Rows(), 4);
  EXPECT_EQ(f->periodSearch->p2->text(), "300,00");
  EXPECT_EQ(f->periodSearch->p3->text(), "300,00");
  click(f->periodSearch->Command15);
  EXPECT_EQ(Feeds::read("TMP20.MDB").scalar("SELECT count(*) FROM TMP20").toInt(), 3);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("FRETE")) << text.toStdString();
}

TEST_F(ThreeTripsTest, PeriodReportListsTheTrips) {
  period();
  click(f->periodSearch->Command10);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("CURITIBA")) << text.toStdString();
  EXPECT_TRUE(text.contains("SANTOS")) << text.toStdString();
}

TEST_F(ThreeTripsTest, AReportByCustomerNeedsTheCustomerAndListsOnlyTheirTrips) {
  f->SSTab1->setCurrentIndex(0);
  settle();
  f->C15->setText(QString());
  testSeam().clear();
  click(f->Command11);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Selecione a cliente antes"}));
  f->C15->setText("OUTRO D'ALVA");
  QFile::remove(pdf);
  click(f->Command11);
  const QString text = pdfText(pdf);
  EXPECT_FALSE(text.contains("SANTOS")) << text.toStdString();
}

}  // namespace
