/*
 * Drives the billing dialog CDNF with key presses and mouse clicks, then reads back the cash book
 * (Caixa.Mdb), the receivables (recebe.Mdb) and the dates in dt.Mdb. The usual path is open(), a
 * count typed into C4, one add() per instalment, a look at the grid, then F1 to post and closed()
 * to check that the form went away. The helpers act on the fixture's f, so a test assigns it from
 * open() before calling them. The clock is fixed because posting dates and due dates are worked
 * out from it.
 */
#include "accounts/CDNF.h"
#include "shell/testsupport/TableRows.h"
#include "accounts/LedgerData.h"
#include "cashbook/CashData.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

using formtest::settle;

namespace {

// Must match the clock fixed in SetUp; a posted row carries this date, not the bill's.
const QString kToday = QStringLiteral("10/01/2024");
// Must match the date open() hands over. Zero days give this date as the due date, while a
// positive number of days counts from kToday.
const QString kBillDate = QStringLiteral("05/01/2024");
const QString kItem = QStringLiteral(">01-FRETES");

using testdata::rows;
int count(const QString& file, const QString& table) {
  return Database::OpenDatabase(file).scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// Holds the form under test and the helpers that key instalments into it. After a posting or a
// close f may point to a deleted form, so tests watch it through a QPointer taken beforehand.
class BillingTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    // The item list is read from this row: '01' and 'FRETES' give kItem, while 'RECEITAS' does not
    // show in it.
    folder.open("rec.Mdb").Execute("INSERT INTO REC (R1, R2, R3) VALUES ('01', 'RECEITAS', 'FRETES')");
  }

  // As the freight-bill form opens it after a save.
  CDNF* open(const QString& total = QStringLiteral("100,00")) {
    CDNF* f = Forms::get<CDNF>();
    // The bill's values go in before the form is shown, so the first display already has them.
    f->lancaConhecimento("123", QDate(2024, 1, 5), Money::parseOrZero(total), QStringLiteral("ALFA LTDA"));
    EXPECT_TRUE(formtest::present(f));
    return f;
  }
  void typeInto(QWidget* w, const QString& text) {
    f->focusField(w);
    settle();
    // One Backspace is enough to empty the box, since entering it selects its text; "0,00" would
    // otherwise leave digits in front of what is typed.
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, text);
  }
  enum Dest { Skip, Caixa, Contas };
  // One instalment as the operator keys it: value (empty keeps the proposed
  // one), destination, days, then "< LANÇA".
  void add(const QString& value, Dest dest, const QString& days) {
    // Moving into the value box leaves the proposed share in it, which is what an empty value
    // argument accepts.
    f->focusField(f->C5);
    settle();
    if (!value.isEmpty()) typeInto(f->C5, value);
    if (dest == Skip) {
      // Jumps over the destination box. Passing through it with Enter would select CAIXA, so this
      // is how an instalment ends up with no destination.
      f->focusField(f->C8);
      settle();
    } else {
      formtest::press(f->C5);
      EXPECT_TRUE(f->C6->hasFocus());
      EXPECT_EQ(f->C6->currentText(), "CAIXA");
      // CAIXA is already selected on arrival, so a single Down reaches CONTAS.
      if (dest == Contas) QTest::keyClick(f->C6, Qt::Key_Down);
      formtest::press(f->C6);
    }
    EXPECT_TRUE(f->C8->hasFocus());
    QTest::keyClicks(f->C8, days);
    // Enter turns the days into the due date in C7, which has to happen before the button copies
    // the line into the grid.
    formtest::press(f->C8);
    EXPECT_TRUE(f->C7->hasFocus());
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    settle();
  }
  QStringList grid() const {
    QStringList out;
    // Row 0 holds the column headings, so instalments start at row 1. Each comes out as "due
    // date|value|destination", with an empty last part when no destination was chosen.
    for (int r = 1; r < f->Grid1->Rows(); ++r)
      out << f->Grid1->TextMatrix(r, 0) + "|" + f->Grid1->TextMatrix(r, 1) + "|" + f->Grid1->TextMatrix(r, 2);
    return out;
  }
  bool closed(QPointer<CDNF>& p) {
    // Qt carries out a deleteLater only when its event is delivered, so pending deletions are
    // flushed first. A form that is merely hidden counts as closed too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return p.isNull() || !p->isVisible();
  }

  CDNF* f = nullptr;
};

const QStringList kCashCols = {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"};
// Includes columns a new receivable leaves null, so a value written to one of them by mistake
// shows up in the comparison.
const QStringList kLedgerCols = {"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8",
                                 "D9", "D10", "NOME", "GRUPO", "BX", "PG", "VP", "DVP"};

TEST_F(BillingTest, OpensWithTheOpenersValuesAndTheItemList) {
  f = open();
  EXPECT_EQ(f->C1->Text(), kBillDate);
  EXPECT_EQ(f->C5->text(), "0,00");
  EXPECT_EQ(f->C6->currentIndex(), -1);
  EXPECT_EQ(f->D8->list(), QStringList{kItem});
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->Grid1->TextMatrix(0, 2), QStringLiteral("Lançar"));
  EXPECT_TRUE(f->C4->hasFocus());
  EXPECT_EQ(f->C4->text(), "00");
  // The expected focus after each Tab, starting from C4. The last entry is C4 again, which proves
  // the ring closes after thirteen steps.
  const QWidget* order[] = {f->C5, f->C6, f->C8, f->C7, f->D8, f->ND, f->Command3,
                            f->C2, f->C1, f->Grid1, f->Command2, f->Command1, f->C4};
  for (const QWidget* w : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w) << w->metaObject()->className();
  }
}

TEST_F(BillingTest, CountGivesTheShareAndDaysGiveTheDueDate) {
  struct C { const char* count; const char* c4; const char* c5; };
  // A total of 100,00 split in three proposes 33,33 and in four 25,00. An empty count becomes "00"
  // and proposes the whole total instead of dividing by zero.
  for (const C& c : {C{"3", "03", "33,33"}, C{"", "00", "100,00"}, C{"4", "04", "25,00"}}) {
    f = open();
    QTest::keyClick(f->C4, Qt::Key_Backspace);
    QTest::keyClicks(f->C4, c.count);
    formtest::press(f->C4);
    EXPECT_EQ(f->C4->text(), c.c4);
    EXPECT_TRUE(f->C5->hasFocus());
    EXPECT_EQ(Money::parseOrZero(f->C5->text()).format(), c.c5);
    // The form is unloaded so that the next open() starts from a new one, without the count typed
    // in this round.
    Forms::unloadAll();
  }
  struct D { const char* days; const char* c8; QString c7; };
  // Thirty days from 10/01/2024 is 09/02/2024 and one day is 11/01/2024. No days at all gives the
  // bill date, 05/01/2024, not today.
  for (const D& d : {D{"30", "030", "09/02/2024"}, D{"", "000", kBillDate}, D{"1", "001", "11/01/2024"}}) {
    f = open();
    typeInto(f->C8, d.days);
    formtest::press(f->C8);
    EXPECT_EQ(f->C8->text(), d.c8);
    EXPECT_EQ(f->C7->Text(), d.c7) << d.days;
    Forms::unloadAll();
  }
  f = open();
  f->focusField(f->C7);
  settle();
  // 31 February does not exist, so leaving the field empties it rather than moving to a nearby
  // date.
  QTest::keyClicks(f->C7, "31022024");
  formtest::press(f->C7);
  EXPECT_TRUE(f->C7->ClipText().isEmpty());
}

TEST_F(BillingTest, AHundredInThreeCashInstalmentsAddsUpExactly) {
  f = open();
  QTest::keyClicks(f->C4, "3");
  formtest::press(f->C4);
  f->D8->setCurrentIndex(0);
  for (int i = 0; i < 3; ++i) add("", Caixa, "30");
  // The last instalment takes what the others left: 100,00 less twice 33,33 is 33,34. Three equal
  // shares would lose a cent.
  EXPECT_EQ(grid(), (QStringList{"09/02/2024|33,33|CAIXA", "09/02/2024|33,33|CAIXA", "09/02/2024|33,34|CAIXA"}));
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  const QString hist = QStringLiteral("Crédito-Conhecimento(*) ALFA LTDA");
  const QString credit = QStringLiteral("Crédito");
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", kCashCols),
            (QStringList{"0000001|" + kToday + "|" + credit + "|123|<null>|33,33|" + hist + "|" + kItem + "|<null>",
                         "0000002|" + kToday + "|" + credit + "|123|<null>|33,33|" + hist + "|" + kItem + "|<null>",
                         "0000003|" + kToday + "|" + credit + "|123|<null>|33,34|" + hist + "|" + kItem + "|<null>"}));
  // One date row is written per cash entry, so three instalments leave three equal dates.
  EXPECT_EQ(rows("dt.Mdb", "Dt", {"Dt"}), (QStringList{kToday, kToday, kToday}));
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 0);
  EXPECT_TRUE(testSeam().messages.empty());
}

// An instalment value typed with a fraction of a cent (a typed point is
// the decimal comma) is posted to the cent, rounded once; a pasted amount is
// read whole, never cut at its thousands point.
TEST_F(BillingTest, AnInstalmentIsPostedAsItsBoxShowsItAndAPasteIsReadWhole) {
  f = open(QStringLiteral("1.254,57"));
  QTest::keyClicks(f->C4, "3");
  formtest::press(f->C4);
  f->D8->setCurrentIndex(0);
  // Exactly half a cent goes up, to 10,01. The next value, 10.00499, must give 10,00: rounding it
  // first to 10,005 and then to cents would wrongly give 10,01.
  add("10.005", Caixa, "30");
  add("10.00499", Caixa, "30");
  f->focusField(f->C5);
  settle();
  f->C5->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
  QTest::keyClick(f->C5, Qt::Key_V, Qt::ControlModifier);
  // In pasted text the point before the comma is a thousands mark and is dropped, whereas a typed
  // point becomes the comma.
  EXPECT_EQ(f->C5->text(), "1234,56");
  add("", Caixa, "30");
  EXPECT_EQ(grid(), (QStringList{"09/02/2024|10,01|CAIXA", "09/02/2024|10,00|CAIXA", "09/02/2024|1.234,56|CAIXA"}));
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"A5"}), (QStringList{"10,01", "10", "1234,56"}));
  // 10,01 + 10,00 + 1.234,56 is the 1.254,57 the dialog was opened with, so no cent was gained or
  // lost on the way.
  EXPECT_EQ(CashData::bookTotals().credits.format(), "1.254,57");
}

TEST_F(BillingTest, ReceivablesTakeConsecutiveKeysAndTheirDueDatesBesideCash) {
  // Rows already in each book show where its numbering resumes: 000123 is followed by 000124 in
  // the receivables, and 0000041 by 0000042 in the cash book.
  folder.open("recebe.Mdb").Execute("INSERT INTO CADA (CODIGO, D1, BX) VALUES ('000123', 'Receber', 'F')");
  folder.open("Caixa.Mdb").Execute("INSERT INTO CADA (CODIGO, A2) VALUES ('0000041', 'Débito')");
  f = open();
  QTest::keyClicks(f->C4, "4");
  formtest::press(f->C4);
  add("", Contas, "30");
  // A cash instalment sits between the two receivables to show that it does not use up a
  // receivables key.
  add("", Caixa, "");
  add("", Contas, "60");
  EXPECT_EQ(grid(), (QStringList{"09/02/2024|25,00|CONTAS", kBillDate + "|25,00|CAIXA", "10/03/2024|25,00|CONTAS"}));
  QPointer<CDNF> p(f);
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  EXPECT_TRUE(closed(p));
  // The columns from D7 to DVP: the empty text is D8, as no item was chosen, and the customer's
  // name is repeated in D9.
  const QString tail = "|<null>||ALFA LTDA|<null>|<null>|<null>|A|<null>|<null>|<null>";
  EXPECT_EQ(rows("recebe.Mdb", "CADA", kLedgerCols).mid(1),
            (QStringList{"000124|Receber|" + kToday + "|09/02/2024|123|25|ALFA LTDA" + tail,
                         "000125|Receber|" + kToday + "|10/03/2024|123|25|ALFA LTDA" + tail}));
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"CODIGO", "A5"}).mid(1), QStringList{"0000042|25"});
  // Three instalments but one date row, because receivables write none to dt.Mdb.
  EXPECT_EQ(count("dt.Mdb", "Dt"), 1);
}

TEST_F(BillingTest, NothingIsWrittenWithoutADestinationOrWhenClosed) {
  f = open();
  // When no instalment at all has a destination, F1 closes the dialog and posts nothing; a mix of
  // instalments with and without one is refused instead.
  add("", Skip, "");
  EXPECT_EQ(grid(), QStringList{kBillDate + "|100,00|"});
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  // The three ways out without posting are F2, the Command2 button and the window's close box.
  // Each one discards an instalment that was ready to post.
  for (int how = 0; how < 3; ++how) {
    f = open();
    add("", Caixa, "");
    QPointer<CDNF> q(f);
    if (how == 0) QTest::keyClick(f->C5, Qt::Key_F2);
    else if (how == 1) QTest::mouseClick(f->Command2, Qt::LeftButton);
    else f->close();  // the close box
    EXPECT_TRUE(closed(q));
  }
  EXPECT_EQ(count("Caixa.Mdb", "CADA"), 0);
  EXPECT_EQ(count("dt.Mdb", "Dt"), 0);
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 0);
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(BillingTest, DoubleClickRemovesTheRowUnderThePointer) {
  f = open();
  QTest::keyClicks(f->C4, "3");
  formtest::press(f->C4);
  add("10", Caixa, "1");
  add("20", Contas, "2");
  add("30", Caixa, "3");
  auto dclick = [&](int row) {
    QWidget* vp = f->Grid1->viewport();
    const QPoint at = f->Grid1->visualRect(f->Grid1->model()->index(row, 1)).center();
    QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, at);
    settle();
  };
  // The heading row is part of the grid's model, so a double click can land on it; it must remove
  // nothing.
  dclick(0);
  EXPECT_EQ(grid().size(), 3);
  dclick(2);
  EXPECT_EQ(grid(), (QStringList{"11/01/2024|10,00|CAIXA", "13/01/2024|30,00|CAIXA"}));
  // An instalment added after a removal goes to the end and does not fill the gap.
  add("40", Contas, "4");
  EXPECT_EQ(grid().last(), "14/01/2024|40,00|CONTAS");
  // Below the last row there is no row under the pointer: nothing goes.
  const QRect last = f->Grid1->visualRect(f->Grid1->model()->index(f->Grid1->Rows() - 1, 1));
  // Makes sure the point clicked next really lies in the empty area inside the viewport; otherwise
  // the check would pass without testing anything.
  ASSERT_LT(last.bottom() + 20, f->Grid1->viewport()->height());
  QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(last.center().x(), last.bottom() + 15));
  settle();
  EXPECT_EQ(grid().size(), 3);
}

// Every failure leaves all three files as they were, says so, and keeps the
// dialog with its instalments.
TEST_F(BillingTest, AFailedPostingRollsEverythingBack) {
  enum Fault { MissingFile, LockedFile, RefusedRow };
  for (Fault fault : {MissingFile, LockedFile, RefusedRow}) {
    // Each fault gets its own program folder, so rows or damage from one round cannot affect the
    // next.
    ProgramFolder fresh;
    testSeam().clear();
    // Declared outside the if so that the connection, and with it the lock, lasts until the
    // posting has been tried.
    Database locker;
    if (fault == MissingFile) fresh.remove("dt.Mdb");
    if (fault == LockedFile) {
      locker = fresh.open("recebe.Mdb");
      // In SQLite this takes the write lock at once: others can still read the file, but their
      // writes fail.
      locker.Execute("BEGIN IMMEDIATE");
    }
    if (fault == RefusedRow)
      fresh.open("recebe.Mdb").Execute(
          "CREATE TRIGGER refuse BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    f = open();
    QTest::keyClicks(f->C4, "2");
    formtest::press(f->C4);
    // One instalment for each book, so a failure in recebe.Mdb or dt.Mdb has a cash entry to undo
    // as well.
    add("", Caixa, "");
    add("", Contas, "30");
    QTest::keyClick(f->C5, Qt::Key_F1);
    settle();
    EXPECT_EQ(testSeam().messageTexts(), QStringList{QStringLiteral("Operação não realizada.")}) << fault;
    if (fault == LockedFile) locker.Rollback();
    EXPECT_EQ(count("Caixa.Mdb", "CADA"), 0) << fault;
    EXPECT_EQ(count("recebe.Mdb", "CADA"), 0) << fault;
    // The removed file cannot be counted, so dt.Mdb is checked for the other two faults.
    if (fault != MissingFile) {
      EXPECT_EQ(count("dt.Mdb", "Dt"), 0) << fault;
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(grid().size(), 2);
    Forms::unloadAll();
  }
}

TEST_F(BillingTest, AReceivableNeedsANumericDocumentAndADueDate) {
  struct C { const char* doc; Dest dest; const char* days; QString message; };
  // Each case breaks one rule alone: "12A" comes with thirty days and so has a due date, while
  // "123" is numeric but has none.
  const C cases[] = {
      {"12A", Contas, "30", QStringLiteral("O campo [NR.DOC.], deve ser um número.")},
      {"123", Contas, "", QStringLiteral("O campo [VENC.], não pode ficar em branco.")},
  };
  for (const C& c : cases) {
    testSeam().clear();
    f = open();
    f->C1->setValue("");  // zero days then give no due date
    f->ND->setText(c.doc);
    add("", c.dest, c.days);
    QTest::keyClick(f->C5, Qt::Key_F1);
    settle();
    EXPECT_EQ(testSeam().messageTexts(), QStringList{c.message});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count("recebe.Mdb", "CADA"), 0);
    Forms::unloadAll();
  }
  // The cash book keeps the document as text: no number needed there.
  testSeam().clear();
  f = open();
  f->ND->setText("12A");
  add("", Caixa, "");
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"A3", "A5"}), QStringList{"12A|100"});
}

// The proposals of a small total over many instalments add up to it, and
// none is below zero.
TEST_F(BillingTest, ProposalsOfASmallTotalAddUpToIt) {
  f = open(QStringLiteral("0,11"));
  QTest::keyClicks(f->C4, "7");
  formtest::press(f->C4);
  for (int i = 0; i < 7; ++i) add("", Caixa, "");
  // An exact share would be about 0,0157. Rounded down, six shares of 0,01 leave 0,05 for the
  // seventh; rounded up to 0,02, six would make 0,12 and push the last one to -0,01.
  Money sum;
  for (int r = 1; r < f->Grid1->Rows(); ++r) {
    const Money v = Money::parseOrZero(f->Grid1->TextMatrix(r, 1));
    EXPECT_GE(v, Money()) << r;
    sum += v;
  }
  EXPECT_EQ(f->Grid1->Rows(), 8);
  EXPECT_EQ(sum, Money::fromCents(11));
  EXPECT_EQ(f->Grid1->TextMatrix(7, 1), "0,05");
}

// A value past the largest an operator may type cannot be typed nor pasted
// (the limit is named); one past what an amount holds that reaches the box
// otherwise is refused where it stands: the text stays, no instalment takes
// it and nothing is posted.
TEST_F(BillingTest, AValueTooLargeIsRefusedAndNothingPosted) {
  const QString limit = QString::fromUtf8("O valor não pode passar de 999.999.999,99.");
  testSeam().clear();
  f = open();
  // The box stops after nine integer digits, the most that fit under the limit, and refuses the
  // rest.
  typeInto(f->C5, QStringLiteral("123456789012345"));
  EXPECT_EQ(f->C5->text(), "123456789");
  ASSERT_FALSE(testSeam().messageTexts().isEmpty());
  // Several keys are refused here, so the number of messages is left open and only their text is
  // checked.
  for (const QString& m : testSeam().messageTexts()) EXPECT_EQ(m, limit);
  testSeam().clear();
  f->C5->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("99.999.999.999.999,99"));
  QTest::keyClick(f->C5, Qt::Key_V, Qt::ControlModifier);
  // A paste over the limit is refused whole: the selected text stays and is not replaced by a
  // shortened amount.
  EXPECT_EQ(f->C5->text(), "123456789");
  EXPECT_EQ(testSeam().messageTexts(), QStringList{limit});
  Forms::unloadAll();

  const QString refused = QStringLiteral("O campo [VLR. PARC.], não contém um valor válido.");
  // Fifteen integer digits, and fourteen that round up to fifteen in cents.
  for (const char* text : {"123456789012345", "99999999999999,999"}) {
    const QString typed = QString::fromLatin1(text);
    testSeam().clear();
    f = open();
    // Set where the keys cannot take it, the box entered.
    f->focusField(f->C5);
    settle();
    f->C5->setText(typed);
    formtest::press(f->C5);  // Enter: on to LANÇAR EM
    settle();
    EXPECT_EQ(testSeam().messageTexts(), QStringList{refused}) << text;
    EXPECT_EQ(f->C5->text(), typed);
    // Focus stays on the value, so the operator cannot go on to the destination with an amount
    // that cannot be held.
    EXPECT_TRUE(f->C5->hasFocus());
    QTest::mouseClick(f->Command3, Qt::LeftButton);  // "< LANÇA"
    settle();
    EXPECT_EQ(grid(), QStringList{}) << text;
    EXPECT_EQ(f->C5->text(), typed);
    QTest::keyClick(f->C5, Qt::Key_F1);
    settle();
    Forms::unloadAll();
  }
  // Set from code without leaving the field, the add says so itself.
  testSeam().clear();
  f = open();
  f->C5->setText("99999999999999999");
  // Triggers the button without moving the focus, so the check made on leaving the value box does
  // not run and the add has to refuse by itself.
  QMetaObject::invokeMethod(f->Command3, "click");
  settle();
  EXPECT_EQ(testSeam().messageTexts(), QStringList{refused});
  EXPECT_EQ(grid(), QStringList{});
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_EQ(count("Caixa.Mdb", "CADA"), 0);
  EXPECT_EQ(count("dt.Mdb", "Dt"), 0);
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 0);
}

// An instalment without a destination is not silently left out while the
// others post: the confirmation is refused naming it, and nothing posts
// until it is given a destination or removed.
TEST_F(BillingTest, AnInstalmentWithoutDestinationStopsThePosting) {
  f = open();
  QTest::keyClicks(f->C4, "2");
  formtest::press(f->C4);
  // The incomplete instalment comes first and a complete one second, so a posting that skipped the
  // gap would leave a row in the cash book.
  add("", Skip, "");
  add("", Caixa, "");
  EXPECT_EQ(grid(), (QStringList{kBillDate + "|50,00|", kBillDate + "|50,00|CAIXA"}));
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  settle();
  ASSERT_EQ(testSeam().messageTexts().size(), 1);
  EXPECT_TRUE(testSeam().messageTexts().front().contains(QStringLiteral("parcela 1")));
  EXPECT_TRUE(testSeam().messageTexts().front().contains(QStringLiteral("[LANÇAR EM]")));
  EXPECT_FALSE(closed(p));
  // The grid moves to the instalment named in the message; its number equals its grid row because
  // the headings take row 0.
  EXPECT_EQ(f->Grid1->currentRow(), 1);
  EXPECT_EQ(count("Caixa.Mdb", "CADA"), 0);
  EXPECT_EQ(count("dt.Mdb", "Dt"), 0);
  // Removed, the rest posts.
  const QPoint at = f->Grid1->visualRect(f->Grid1->model()->index(1, 1)).center();
  QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
  EXPECT_EQ(grid(), QStringList{kBillDate + "|50,00|CAIXA"});
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"A5"}), QStringList{"50"});
}

// An empty item of the chart of accounts is stored as empty text in both
// books, never as no value.
TEST_F(BillingTest, AnEmptyItemIsStoredAsEmptyText) {
  f = open();
  QTest::keyClicks(f->C4, "2");
  formtest::press(f->C4);
  add("", Caixa, "");
  add("", Contas, "30");
  EXPECT_TRUE(f->D8->Text().isEmpty());
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  // rows() prints a missing value as "<null>", so an empty string here proves that empty text was
  // stored.
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"PLANO"}), QStringList{""});
  EXPECT_EQ(rows("recebe.Mdb", "CADA", {"D8"}), QStringList{""});
}

// A point, as the keypad's decimal key types it on many layouts, is the
// decimal comma in the value, the count and the days: never dropped, so
// "12.5" is never posted as 125,00.
TEST_F(BillingTest, APointTypedIsTheDecimalCommaInTheValueTheCountAndTheDays) {
  f = open();
  QTest::keyClick(f->C4, Qt::Key_Backspace);
  QTest::keyClicks(f->C4, "2");
  QTest::keyClick(f->C4, '.', Qt::KeypadModifier);
  // The comma appears as soon as the key is pressed; leaving the box then turns "2," into the
  // count "02", which halves the total to 50,00.
  EXPECT_EQ(f->C4->text(), "2,");
  formtest::press(f->C4);
  EXPECT_EQ(f->C4->text(), "02");
  EXPECT_EQ(Money::parseOrZero(f->C5->text()).format(), "50,00");

  typeInto(f->C5, "12");
  QTest::keyClick(f->C5, '.', Qt::KeypadModifier);
  QTest::keyClicks(f->C5, "5");
  EXPECT_EQ(f->C5->text(), "12,5");
  formtest::press(f->C5);
  EXPECT_EQ(f->C5->text(), "12,50");
  EXPECT_TRUE(f->C6->hasFocus());
  formtest::press(f->C6);  // CAIXA
  // With the point dropped this would read as ten days; as a comma it is one day, due on
  // 11/01/2024.
  QTest::keyClicks(f->C8, "1.0");
  EXPECT_EQ(f->C8->text(), "1,0");
  formtest::press(f->C8);
  EXPECT_EQ(f->C7->Text(), "11/01/2024");
  QTest::mouseClick(f->Command3, Qt::LeftButton);
  settle();
  EXPECT_EQ(grid(), QStringList{"11/01/2024|12,50|CAIXA"});
  QPointer<CDNF> p(f);
  QTest::keyClick(f->C5, Qt::Key_F1);
  EXPECT_TRUE(closed(p));
  EXPECT_EQ(rows("Caixa.Mdb", "CADA", {"A5"}), QStringList{"12,5"});
}

}  // namespace
