/*
 * Drives two print dialogs through their widgets and checks what they show and store. The PGTO
 * tests open the dialog themselves, enter dates, a term and a value, confirm, and read the row
 * back from recebe.Mdb. The BUCO tests store four bills before the dialog opens, then compare its
 * grid, count and total after each button. Both sets expect today to be 20/01/2027 and read
 * messages from the test seam, so an empty message list means the dialog worked silently.
 */
#include "Fixture.h"
#include "freight/print/BUCO.h"
#include "freight/print/PGTO.h"

using namespace printtest;

namespace {

class PgtoTest : public Fixture {
 protected:
  // Keeps the newest dialog in d, so a test can call this again once the previous one has closed.
  PGTO* open() { return d = formtest::show<PGTO>(); }
  PGTO* d = nullptr;
};

TEST_F(PgtoTest, TermInDaysGivesTheDueDate) {
  open();
  EXPECT_EQ(d->F1->Text(), "20/01/2027");
  EXPECT_EQ(d->F3->Text(), "20/01/2027");
  EXPECT_TRUE(d->F2->hasFocus());
  EXPECT_FALSE(d->F4->isEnabled());

  struct Case {
    const char* emission;
    const char* typed;
    const char* days;  // what the box keeps
    const char* due;
  } cases[] = {{"10/01/2027", "30", "30", "09/02/2027"},
               {"10/01/2027", "0", "0", "10/01/2027"},
               {"10/01/2027", "1a.,5", "15", "25/01/2027"},
               {"31/12/2026", "1", "1", "01/01/2027"}};
  // The term counts from the emission date, not from today: 10/01/2027 plus 30 is 21 days to 31/01
  // and 9 more to 09/02/2027. In the third case the letter and both separators are dropped while
  // typing, which leaves 15.
  for (const Case& c : cases) {
    d->F1->setValue(c.emission);
    d->F2->clear();
    formtest::type(d->F2, c.typed);
    EXPECT_EQ(d->F2->text(), c.days);
    QTest::keyClick(d->F2, Qt::Key_Return);  // Enter moves on without a character
    settle();
    EXPECT_TRUE(d->F3->hasFocus()) << c.typed;
    EXPECT_EQ(d->F2->text(), c.days);
    EXPECT_EQ(d->F3->Text(), c.due) << c.typed;
  }
  // An empty term leaves the due date alone.
  d->F2->clear();
  d->F3->setValue("05/05/2027");
  // Focus has to be inside F2 for the Tab to leave it, since leaving is what would recompute the
  // due date.
  d->F2->setFocus(Qt::TabFocusReason);
  settle();
  formtest::press(d->F2, Qt::Key_Tab);
  EXPECT_EQ(d->F3->Text(), "05/05/2027");
  // A due date that is not one becomes today on leaving.
  for (const char* bad : {"31/02/2027", "1203"}) {
    d->F3->setValue("");
    // The first text is complete but names no real day, the second stops before the year; both end
    // in the same fallback.
    formtest::type(d->F3, bad);
    formtest::press(d->F3, Qt::Key_Tab);
    EXPECT_EQ(d->F3->Text(), "20/01/2027") << bad;
  }
}

TEST_F(PgtoTest, ConfirmPostsOneOpenReceivable) {
  Database r = folder.open("recebe.Mdb");
  // The highest code on the ledger is 000041, so the posting below must take 000042.
  r.Execute("INSERT INTO CADA (CODIGO, D1, BX) VALUES (?, ?, ?)", {"000041", "Receber", "F"});
  open();
  d->F1->setValue("10/01/2027");
  d->F3->setValue("09/02/2027");
  // The third decimal forces a rounding: 1.500,455 becomes 1.500,46, stored as 150046 cents.
  d->F5->setValue("1.500,455");
  d->F6->setText(QString("JOSÉ D'ÁVILA"));
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  settle();
  EXPECT_EQ(Forms::find<PGTO>(), nullptr);  // posted and closed, without a word
  EXPECT_TRUE(testSeam().messages.empty());

  RecordSet rs = r.OpenRecordset("SELECT * FROM CADA WHERE CODIGO = ?", {"000042"});
  ASSERT_FALSE(rs.isEOF());
  EXPECT_EQ(rs["D1"].text(), "Receber");
  EXPECT_EQ(rs["D2"].text(), "10/01/2027");
  EXPECT_EQ(rs["D3"].text(), "09/02/2027");
  EXPECT_TRUE(rs["D4"].isNull());
  EXPECT_EQ(rs["D5"].money(), Money::fromCents(150046));
  EXPECT_EQ(rs["D6"].text(), QString("Emissão de Conhecimento"));
  EXPECT_EQ(rs["D9"].text(), QString("JOSÉ D'ÁVILA"));
  EXPECT_EQ(rs["BX"].text(), "A");
  rs.Close();
  // Nothing lands among the payables.
  EXPECT_EQ(folder.open("Contas.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 0);

  // On an empty ledger the first code; an empty name stays empty.
  r.Execute("DELETE FROM CADA");
  // The first dialog has closed, so d must not be used again until open() replaces it.
  open();
  d->F5->setValue("10");
  d->confirma();
  EXPECT_EQ(r.scalar("SELECT CODIGO FROM CADA").toString(), "000001");
  EXPECT_EQ(r.scalar("SELECT D9 FROM CADA").toString(), "");
}

TEST_F(PgtoTest, RefusesWhatCannotBePostedAndKeepsTheInput) {
  open();
  // Each case spoils one field and leaves the other acceptable, so the message expected can only
  // come from the spoiled one.
  struct Case {
    const char* emission;
    const char* value;
    const char* message;
  } cases[] = {{"20/01/2027", "", "O campo [Valor], não pode ficar em branco."},
               {"20/01/2027", "doze", "Valor inválido."},
               {"32/01/2027", "10,00", "Data inválida."}};
  for (const Case& c : cases) {
    // Messages pile up in the seam; without this the second case would also find the first one's
    // text.
    testSeam().clear();
    d->F1->setValue(c.emission);
    d->F5->setValue(QString(c.value));
    EXPECT_FALSE(d->confirma());
    EXPECT_EQ(testSeam().messageTexts(), QStringList({QString(c.message)}));
    EXPECT_EQ(d->F5->Text(), QString(c.value));
  }
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(folder.open("recebe.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 0);
}

class BucoTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The dates run against the numbers, so chronological order differs from the order of storage,
    // and 000004 falls before the period listed below.
    const Bill bills[] = {
        {"000001", "05/01/2027", "EMITIDA", "ZETA", "", "", "", "1.200,00"},
        {"000002", "10/12/2026", "FECHADO", "ALFA", "", "", "", "0,50"},
        {"000003", "15/12/2026", "EMITIDA", "MEIO", "", "", "", "0"},
        {"000004", "01/11/2026", "EMITIDA", "FORA", "", "", "", "9,00"},
    };
    for (const Bill& b : bills) add(b);
    Database db = folder.open("conhe.mdb");
    // Only 000002 gets PAGO, which lets the grid check tell C16 in column 4 from the status in
    // column 5.
    db.Execute("UPDATE conhe SET C16 = ? WHERE C3 = ?", {"PAGO", "000002"});
    d = formtest::show<BUCO>();
  }
  QStringList column(int c) const {
    QStringList out;
    // Row 0 holds the headings, so a grid without lines gives an empty list.
    for (int r = 1; r < d->Grid1->Rows(); ++r) out << d->Grid1->TextMatrix(r, c);
    return out;
  }
  BUCO* d = nullptr;
};

TEST_F(BucoTest, ListsThePeriodWithCountAndTotal) {
  EXPECT_EQ(d->NR->text(), "0");
  EXPECT_EQ(d->TL->text(), "0");
  // Entering the first bound puts today into both.
  d->A3->setFocus(Qt::TabFocusReason);
  settle();
  // An old date makes it visible that entering A2 overwrites A3 as well.
  d->A3->setValue("01/01/2020");
  d->A2->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(d->A2->Text(), "20/01/2027");
  EXPECT_EQ(d->A3->Text(), "20/01/2027");

  d->A2->setValue("01/12/2026");
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  EXPECT_EQ(column(1), QStringList({"000002", "000003", "000001"}));  // chronological
  // Amounts under one have no leading zero: 0,50 reads ",50" and 0 reads ",00", while the total of
  // an empty list is a plain "0".
  const QStringList first = {"10/12/2026", "000002", "ALFA", ",50", "PAGO", "FECHADO"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(d->Grid1->TextMatrix(1, c), first[c]) << c;
  EXPECT_EQ(d->Grid1->TextMatrix(2, 3), ",00");
  EXPECT_EQ(d->NR->text(), "3");
  // 0,50 + 0 + 1.200,00; the 9,00 of 000004 stays out.
  EXPECT_EQ(d->TL->text(), "1.200,50");

  struct Case {
    const char* status;
    QStringList numbers;
    const char* total;
  } cases[] = {{"FECHADO", {"000002"}, ",50"}, {"EMITIDA", {"000003", "000001"}, "1.200,00"},
               {"emitida", {}, "0"}};
  // The status must match in case too, so "emitida" lists nothing although two bills in the period
  // are EMITIDA.
  for (const Case& c : cases) {
    d->C78->setText(c.status);
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    EXPECT_EQ(column(1), c.numbers) << c.status;
    EXPECT_EQ(d->TL->text(), c.total) << c.status;
    EXPECT_EQ(d->NR->text(), QString::number(c.numbers.size()));
  }
  EXPECT_TRUE(testSeam().messages.empty());
  QTest::mouseClick(d->Command3, Qt::LeftButton);
  settle();
  EXPECT_EQ(Forms::find<BUCO>(), nullptr);
}

}  // namespace
