// The operator's whole road through a freight bill: the registers picked on
// the form, the freight computed, the bill saved and billed into the cash
// book and the receivables, found again on the search page, and its list
// and the bill itself printed.
#include "accounts/CDNF.h"
#include "freight/CONHE.h"
#include "freight/print/FreightSearch.h"
#include "freight/print/imco.h"
#include "shell/data/Clock.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using formtest::settle;

// Null when no widget holds the focus, and QTest::keyClick needs a real one, so the form's window
// must be active before any key is sent.
QWidget* focused() { return QApplication::focusWidget(); }

// Keys go where the focus is, as the keyboard sends them.
void press(Qt::Key key) {
  QTest::keyClick(focused(), key);
  settle();
}
void typeText(const QString& text) {
  // The focus is asked for again at each character, so a key that moves it sends the rest to the
  // new field. toLatin1 limits the text to Latin-1.
  for (QChar ch : text) QTest::keyClick(focused(), ch.toLatin1());
  settle();
}

// One row of a query as "a|b|c", the columns as stored (no conversion).
QStringList rows(const ProgramFolder& folder, const QString& file, const QString& sql) {
  // The query must name its single column r. Joining with || and adding '' to dates and amounts
  // makes plain text of them, so the stored form is compared, not a converted one.
  Database db = folder.open(file);
  RecordSet rs = db.OpenRecordset(sql);
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) out << rs["r"].text();
  rs.Close();
  db.Close();
  return out;
}

// Each test gets a folder of its own, filled in SetUp. The form is reached through f, which the
// fixture does not own: Forms unloads it.
class FreightRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed day is the base of every date expected below, including the due date that falls in
    // the next year.
    Clock::setFixed(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    testSeam().clear();
    pdf = folder.path() + "/road.pdf";
    testSeam().previewPdf = pdf;
    Database c = folder.open("CADA.Mdb");
    // The second customer has an accent and an apostrophe in the name, which must survive the
    // bound parameters, the completion, the stored rows and the printed text.
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A12, A13, A14, A23, A25) VALUES (?,?,?,?,?,?,?,?,?)",
              {"0001", "MARIA SOUZA", "AV. BRASIL", "9", "SANTOS", "SP", "11000-000", "11.222.333/0001-81",
               "ISENTO"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A12, A13, A23) VALUES (?,?,?,?,?,?,?)",
              {"0002", QString("JOSÉ D'ÁVILA TRANSPORTES"), "RUA DAS FLORES", "100", "CURITIBA", "PR",
               "12.345.678/0001-95"});
    c.Close();
    Database m = folder.open("moto.mdb");
    // A31 holds the same plate as x1 in veiculo, so one plate typed on the form can bring both the
    // vehicle and the driver.
    m.Execute("INSERT INTO CADA (CODIGO, A1, A12, A13, A31) VALUES (?,?,?,?,?)",
              {"0001", "JOAO PEREIRA", "LONDRINA", "PR", "ABC-1234"});
    m.Close();
    Database v = folder.open("veiculo.Mdb");
    v.Execute("INSERT INTO veiculo (x1, x2) VALUES (?,?)", {"ABC-1234", "SCANIA R440"});
    v.Close();
    Database r = folder.open("rec.Mdb");
    r.Execute("INSERT INTO REC (R1, R3) VALUES (?,?)", {"01", "FRETES"});
    r.Close();
    Database co = folder.open("C15.Mdb");
    co.Execute("UPDATE C15 SET NOME = ?, CIDADE = ?, UF = ?", {"CAMINOVA TRANSPORTES LTDA", "JOINVILLE", "SC"});
    co.Close();
  }
  // Runs before the fixture's members are destroyed, so the forms are gone while the program
  // folder still exists.
  void TearDown() override {
    Forms::unloadAll();
    testSeam().previewPdf.clear();
    Clock::setFixed(QDateTime());
  }
  // Clicks a field, types into it and leaves it with Tab.
  void fill(QWidget* w, const QString& text) {
    // What the field held is selected first, so the typed text replaces it. A combo box without a
    // line edit has nothing to select.
    w->setFocus(Qt::MouseFocusReason);
    f->focusField(w);
    settle();
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
    if (auto* cb = qobject_cast<QComboBox*>(w))
      if (cb->lineEdit()) cb->lineEdit()->selectAll();
    typeText(text);
    press(Qt::Key_Tab);
  }
  QString printed() {
    const QString text = pdfText(pdf);
    // The file goes once read, so a later call cannot take an earlier print for its own.
    QFile::remove(pdf);
    return text;
  }

  ProgramFolder folder;
  QString pdf;
  CONHE* f = nullptr;
};

TEST_F(FreightRoad, IssueBillPrint) {
  f = Forms::get<CONHE>();
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  settle();
  ASSERT_EQ(f->C3->text(), "000001");

  fill(f->C6, "MAR");  // completed from the customer list
  EXPECT_EQ(f->C6->Text(), "MARIA SOUZA");
  EXPECT_EQ(f->C7->text(), "AV. BRASIL 9");
  fill(f->C19, "JOS");
  EXPECT_EQ(f->C19->Text(), QString("JOSÉ D'ÁVILA TRANSPORTES"));
  EXPECT_EQ(f->C21->text(), "CURITIBA");
  // Typed in small letters and without the hyphen, the plate still finds ABC-1234, yet the bill
  // keeps it as typed, as the stored row shows further down.
  fill(f->C40, "abc1234");
  EXPECT_EQ(f->C39->text(), "SCANIA R440");
  EXPECT_EQ(f->TEXT1->Text(), "JOAO PEREIRA");
  fill(f->TEXT1, "JOAO PEREIRA");
  EXPECT_EQ(f->C41->text(), "LONDRINA");
  // 1500 at 0,85 gives 1.275,00, and the 10 put in c49 raises the total to 1.285,00.
  fill(f->C43, "1500");
  fill(f->C44, "0,85");
  EXPECT_EQ(f->total->displayed(), "1.275,00");
  fill(f->c49, "10");
  EXPECT_EQ(f->total->displayed(), "1.285,00");
  fill(f->C50, "1285");
  // 12 percent of 1285 is 154,20.
  fill(f->C51, "12");
  EXPECT_EQ(f->C52->displayed(), "154,20");
  EXPECT_TRUE(testSeam().messages.empty()) << qPrintable(testSeam().messageTexts().join('\n'));

  // Saved, then billed: half into the cash book today, half owed in 30 days.
  testSeam().answers = {Answer::Ok, Answer::Yes};
  bool billed = false;
  // Set before the click because the billing dialog is modal and holds the click until it closes.
  // An ASSERT in here leaves only the lambda, so billed carries the outcome out to the test.
  QTimer::singleShot(0, [&] {
    CDNF* d = Forms::find<CDNF>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isModal());
    EXPECT_EQ(d->ND->text(), "000001");
    EXPECT_EQ(d->C3->text(), "1.285,00");
    settle();
    ASSERT_EQ(focused(), d->C4);
    // Two shares of 1.285,00 make 642,50 each. The field shows 642,5 and the grid both decimals.
    typeText("2");
    press(Qt::Key_Return);  // to the value: the share
    EXPECT_EQ(d->C5->text(), "642,5");
    press(Qt::Key_Return);  // to the destination: CAIXA
    press(Qt::Key_Return);  // to the days
    press(Qt::Key_Return);  // zero days: the bill date
    EXPECT_EQ(d->C7->Text(), "19/12/2026");
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), d->D8);
    QTest::keyClick(d->D8, Qt::Key_Down);
    settle();
    EXPECT_EQ(d->D8->Text(), ">01-FRETES");
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    settle();
    ASSERT_EQ(focused(), d->C5);
    // Nothing is typed for the second share: Return accepts the value already in C5.
    press(Qt::Key_Return);
    press(Qt::Key_Down);  // CONTAS
    press(Qt::Key_Return);
    // Thirty days from 19/12/2026: twelve to the end of December and eighteen into January.
    typeText("30");
    press(Qt::Key_Return);
    EXPECT_EQ(d->C7->Text(), "18/01/2027");
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    settle();
    // Row 0 is the heading, so three rows mean two shares.
    ASSERT_EQ(d->Grid1->Rows(), 3);
    EXPECT_EQ(d->Grid1->TextMatrix(1, 1), "642,50");
    EXPECT_EQ(d->Grid1->TextMatrix(2, 1), "642,50");
    EXPECT_EQ(d->Grid1->TextMatrix(2, 2), "CONTAS");
    press(Qt::Key_F1);
    billed = Forms::find<CDNF>() == nullptr;
    // A dialog still open here would keep the click below from returning.
    if (!billed) d->Unload();
  });
  QTest::mouseClick(f->SSCommand1, Qt::LeftButton);
  settle();
  EXPECT_TRUE(billed);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString("Conhecimento gravado com sucesso."), QString("Deseja lançar no financeiro?")}));

  // What was stored, as stored: ISO dates, money ×10000.
  EXPECT_EQ(rows(folder, "conhe.mdb",
                 "SELECT C3 ||'|'|| c1 ||'|'|| (c2||'') ||'|'|| C6 ||'|'|| C19 ||'|'|| C40 ||'|'|| TEXT1 ||'|'|| "
                 "(C43||'') ||'|'|| (C44||'') ||'|'|| (text8||'') ||'|'|| (C52||'') AS r FROM conhe"),
            QStringList({QString("000001|EMITIDA|2026-12-19|MARIA SOUZA|JOSÉ D'ÁVILA TRANSPORTES|abc1234|JOAO PEREIRA|"
                           "15000000|8500|12850000|1542000")}));
  // Only the CAIXA share is here, 642,50 as 6425000; the CONTAS share is in recebe.Mdb with its
  // due date.
  EXPECT_EQ(rows(folder, "Caixa.Mdb",
                 "SELECT CODIGO ||'|'|| (A1||'') ||'|'|| A2 ||'|'|| A3 ||'|'|| (A5||'') ||'|'|| A6 ||'|'|| PLANO "
                 "AS r FROM CADA"),
            QStringList({QString("0000001|2026-12-19|Crédito|000001|6425000|Crédito-Conhecimento(*) MARIA SOUZA|>01-FRETES")}));
  EXPECT_EQ(rows(folder, "dt.Mdb", "SELECT (Dt||'') AS r FROM Dt"), QStringList({"2026-12-19"}));
  EXPECT_EQ(rows(folder, "recebe.Mdb",
                 "SELECT CODIGO ||'|'|| D1 ||'|'|| (D2||'') ||'|'|| (D3||'') ||'|'|| (D4||'') ||'|'|| (D5||'') "
                 "||'|'|| D6 ||'|'|| D8 ||'|'|| D9 ||'|'|| BX AS r FROM CADA"),
            QStringList({"000001|Receber|2026-12-19|2027-01-18|1|6425000|MARIA SOUZA|>01-FRETES|MARIA SOUZA|A"}));

  // A new bill, then the stored one found on the search page and picked.
  QTest::mouseClick(f->SSCommand2, Qt::LeftButton);
  settle();
  EXPECT_EQ(f->C3->text(), "000002");
  EXPECT_EQ(f->C6->Text(), "");
  f->SSTab1->setCurrentWidget(f->page3);
  settle();
  FreightSearch* s = f->search;
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  settle();
  // The heading and one bill: 000002 is only proposed on the form and not yet saved, so the search
  // does not find it.
  ASSERT_EQ(s->Grid1->Rows(), 2);
  EXPECT_EQ(s->Grid1->TextMatrix(1, 1), "000001");
  EXPECT_EQ(s->t2->text(), "1");

  QTest::mouseClick(s->Command5, Qt::LeftButton);
  settle();
  const QString list = printed();
  EXPECT_TRUE(list.contains(QString("RELAÇÃO DE CONHECIMENTOS")));
  // The dot does not match a line break, so sender, status and receiver must stand on one line of
  // the extracted text.
  EXPECT_TRUE(list.contains(QRegularExpression(QString("19/12/2026\\s+000001\\s+MARIA SOUZA.*EMITIDA.*JOSÉ D'ÁVILA"))))
      << qPrintable(list);
  EXPECT_TRUE(list.contains("1 conhecimento(s)"));

  // The preview has taken the focus; the operator closes it and is back.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QTableWidget* g = s->Grid1;
  // An item view takes its mouse events on the viewport, so the click is aimed at the middle of a
  // cell in row 1, the first below the heading.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                     g->visualRect(g->model()->index(1, 2)).center());
  settle();
  EXPECT_EQ(f->C3->text(), "000001");
  EXPECT_EQ(f->C6->Text(), "MARIA SOUZA");
  EXPECT_EQ(f->total->displayed(), "1.285,00");
  EXPECT_EQ(f->SSTab1->currentWidget(), f->page1);

  // The bill through its print dialog.
  bool printedBill = false;
  // Again set ahead of the click that opens the dialog; Unload then closes it so that the test can
  // go on.
  QTimer::singleShot(0, [&] {
    imco* d = Forms::find<imco>();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    settle();
    printedBill = true;
    d->Unload();
  });
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  settle();
  ASSERT_TRUE(printedBill);
  const QString bill = printed();
  for (const char* expected : {"CAMINOVA TRANSPORTES LTDA", "Nº 000001", "Emissão: 19/12/2026", "Situação: EMITIDA",
                               "MARIA SOUZA", "JOSÉ D'ÁVILA TRANSPORTES", "SCANIA R440", "JOAO PEREIRA",
                               "1.500,000", "1.285,00", "154,20"})
    EXPECT_TRUE(bill.contains(QString(expected))) << expected;
  // Still the two messages from saving and billing: searching, listing, picking and printing added
  // none.
  EXPECT_EQ(testSeam().messageTexts().size(), 2) << qPrintable(testSeam().messageTexts().join('\n'));
}

}  // namespace
