/*
 * Drives the settled-accounts windows by typing, tabbing and clicking, then compares what they
 * show, say and print with the rows left in the ledgers. A test seeds accounts with add, shows a
 * window, and types its criteria with retype; leave then moves the focus out, which is what makes
 * a window list or calculate. Messages, the answers given to questions and the path of a printed
 * PDF pass through testSeam. Where a dialog opens in the middle of an action, the clicks meant for
 * it are queued beforehand with a timer.
 */
#include "SettledFixture.h"
#include "settled/BUSPLA.h"
#include "settled/BX.h"
#include "settled/CONBX.h"
#include "settled/PLA.h"
#include "settlement/BUSCON.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

using namespace formtest;
using namespace settledfixture;

namespace {

// Counts the rows of every kind and state, so a deletion that takes too much or too little shows
// in the figure.
int count(const QString& file) { return Database::OpenDatabase(file).scalar("SELECT count(*) FROM CADA").toInt(); }

// A ledger row as "BX|D5|VP|DVP|PG".
QString stored(const QString& file, const QString& code) {
  // An amount that is Null reads as 0,00 here, while a Null text reads as empty. The last but one
  // part thus tells a reversed account, "0", from one never settled, which is empty.
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset("SELECT BX, D5, VP, DVP, PG FROM CADA WHERE CODIGO = ?", {code});
  // "~" cannot be mistaken for a row, since a row found has four separators even when its members
  // are empty.
  if (rs.isEOF()) return "~";
  return QStringList{rs[0].text(), rs[1].money().format(), rs[2].money().format(), rs[3].text(), rs[4].text()}.join('|');
}

class SettledFormsTest : public FormTest {
 protected:
  // The day is fixed because the windows fill in dates from the clock: an empty final date and the
  // first date of the purge are both expected as 20/03/2024.
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    // The cash entries the settlements wrote; a reversal leaves them.
    Database cash = Database::OpenDatabase("Caixa.Mdb");
    // Four entries, the number the reversal test expects to find again after each of its cases.
    for (const char* k : {"0000001", "0000002", "0000003", "0000004"})
      cash.Execute("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, '2024-01-15', 'Crédito', 10000000)", {k});
  }
  // Types a period and leaves the final date: the listing by due date.
  void period(CONBX* f, const QString& from, const QString& to) {
    // Digits are typed without slashes, and an empty final date is allowed: it becomes the day of
    // the clock. The order matters, as the focus must be in A3 when leave is called.
    retype(f->A2, from);
    retype(f->A3, to);
    leave();
  }
};

// Each settled account, reversed from the search of its own ledger,
// reopens at its own value; the cash book keeps its entries.
TEST_F(SettledFormsTest, ReversalFromEachSearchReopensAtTheAccountsOwnValue) {
  // One settled account with the title its view shows and the row expected after the reversal, in
  // the form stored gives.
  struct Case {
    bool payables;
    Account account;
    QString title;
    QString after;  // BX|D5|VP|DVP|PG
  };
  // The two ledgers differ only when less than the value was paid. A payable of 100,00 paid with
  // 60,00 reopens at 100,00; a receivable of 1.000,00 received with 600,00 reopens at 600,00,
  // because 400,00 is already open in a row of its own. Interest is dropped in both: 1.000,00 paid
  // with 1.050,00 reopens at 1.000,00.
  const Case cases[] = {
      {true, {"000001", "Pagar", "10/01/2024", 1, "1.000,00", "F", "1.050,00", "15/01/2024", ">01-X", "A", "50,00"},
       "CONTA PAGA.", "A|1.000,00|0,00|0|15/01/2024"},
      // Paid short: payables relaunch nothing, so the account reopens whole.
      {true, {"000002", "Pagar", "10/01/2024", 2, "100,00", "F", "60,00", "15/01/2024"},
       "CONTA PAGA.", "A|100,00|0,00|0|15/01/2024"},
      {false, {"000001", "Receber", "10/01/2024", 3, "1.000,00", "F", "1.050,00", "15/01/2024", ">01-X", "A", "50,00"},
       "CONTA RECEBIDA.", "A|1.000,00|0,00|0|15/01/2024"},
      // Received short: the rest was relaunched, the account reopens at
      // what was received, and the two make the value again.
      {false, {"000002", "Receber", "10/01/2024", 4, "1.000,00", "F", "600,00", "15/01/2024"},
       "CONTA RECEBIDA.", "A|600,00|0,00|0|15/01/2024"},
  };
  for (const Case& c : cases) {
    const QString ledger = c.payables ? LedgerData::kPayables : LedgerData::kReceivables;
    const QString other = c.payables ? LedgerData::kReceivables : LedgerData::kPayables;
    // Both ledgers are emptied because the cases use the same codes again, once as the account
    // under test and once as its twin in the other ledger.
    Database::OpenDatabase(ledger).Execute("DELETE FROM CADA");
    Database::OpenDatabase(other).Execute("DELETE FROM CADA");
    add(ledger, c.account);
    // The same code in the other ledger, settled: it must stay settled.
    add(other, {c.account.key, c.payables ? "Receber" : "Pagar", "10/01/2024", 9, "5,00", "F", "5,00", "11/01/2024"});
    // True for the last case alone, the one receivable expected to reopen at 600,00.
    const bool short_ = !c.payables && c.after.contains("600,00");
    if (short_)  // the rest the settlement relaunched
      add(ledger, {"000003", "Receber", "10/01/2024", 4, "400,00", "A"});
    // Taken before the reversal, so the comparison below covers the twin's whole stored text and
    // not just its state.
    const QString otherBefore = stored(other, c.account.key);
    testSeam().clear();

    // The cast gives both branches one type; CONBX1 is used through its base CONBX from here on.
    CONBX* f = c.payables ? static_cast<CONBX*>(show<CONBX>()) : show<CONBX1>();
    period(f, "01012024", "31012024");
    // The heading counts as a row, so 2 means one account. In the short case the relaunched 400,00
    // is open and must not be listed.
    ASSERT_EQ(f->Grid1->Rows(), 2) << formtest::rows(f->Grid1).join('\n').toStdString();
    bool seen = false;
    // Queued before the double click, because the view is modal and holds up the test until it
    // closes. The timer fires from the event loop while the view is open, checks its boxes and
    // clicks the reversal.
    QTimer::singleShot(0, [&] {
      BX* bx = Forms::find<BX>();
      ASSERT_NE(bx, nullptr);
      EXPECT_TRUE(bx->isModal());
      EXPECT_EQ(bx->TT->text(), c.title);
      EXPECT_EQ(bx->NN->text(), QString::fromLatin1(c.account.key));
      EXPECT_EQ(bx->VP->Text(), QString::fromUtf8(c.account.paid));
      EXPECT_EQ(bx->PG->Text(), "15/01/2024");
      EXPECT_EQ(bx->DVP->text(), QStringLiteral("DOC %1").arg(c.account.document));
      click(bx->SSCommand1);
      seen = true;
    });
    formtest::doubleClick(f->Grid1, 1);
    // Without this check a view that never opened would skip every expectation inside the timer
    // unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(testSeam().lastMessage(), "Conta estornada com sucesso.");
    EXPECT_EQ(stored(ledger, c.account.key), c.after);
    EXPECT_EQ(stored(other, c.account.key), otherBefore);
    if (short_) {
      // 600,00 reopened and 400,00 relaunched give the 1.000,00 of the account before its
      // settlement.
      const Money sum = Database::OpenDatabase(ledger).OpenRecordset("SELECT sum(D5) FROM CADA WHERE BX = 'A'")[0].money();
      EXPECT_EQ(sum.format(), "1.000,00");
    }
    EXPECT_EQ(count("Caixa.Mdb"), 4);
    // The list still shows the account until the next listing.
    EXPECT_EQ(f->Grid1->Rows(), 2);
    // The next case must start from new windows, not from ones still holding this account.
    Forms::unloadAll();
  }
}

// "&Volta" makes the open-accounts search (either ledger's) forget the code
// in "BUSCA POR CONTROLE:": leaving that box afterwards opens no
// settlement dialog on the old account.
TEST_F(SettledFormsTest, BackFromTheViewEmptiesTheSearchesControlBox) {
  add(LedgerData::kPayables, {"000007", "Pagar", "10/01/2024", 1, "100,00", "F", "100,00", "15/01/2024"});
  for (const char* name : {"BUSCON", "BUSCON1"}) {
    // Shown by name and handled as OpenSearch, so one loop body serves the search of either
    // ledger.
    auto* s = static_cast<OpenSearch*>(Forms::show(QString::fromLatin1(name)));
    settle();
    focus(s->TEXT1);
    // The code is typed but the box is not left yet, since leaving it with a code is what opens
    // the settlement dialog.
    keys(s->TEXT1, "000007");
    bool back = false;
    // Queued before the view is shown, so the click on its back button comes from the event loop
    // once the view exists.
    QTimer::singleShot(0, [&] {
      if (BX* bx = Forms::find<BX>()) {
        click(bx->SSCommand2);
        back = true;
      }
    });
    Forms::get<BX>()->mostra(SettledData::Ledger::Payables, "000007");
    settle();
    // If the button was never clicked, the checks on the emptied box would prove nothing, so the
    // test stops here.
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(Forms::find<BX>(), nullptr);
    EXPECT_EQ(s->TEXT1->text(), "") << name;

    // A dialog that opens all the same is recorded and closed, so the test ends.
    QStringList opened;
    // The timer keeps firing inside the event loop of a modal dialog, so it can close one that
    // would otherwise keep leave or settle from returning. It has to be running before the box is
    // left.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (const char* d : {"bxx", "bxx1"})
        if (Form* f = Forms::instance(QString::fromLatin1(d)); f && f->isVisible()) {
          opened << QString::fromLatin1(d);
          f->Unload();
        }
    });
    watch.start();
    focus(s->TEXT1);
    leave();
    settle();
    watch.stop();
    EXPECT_TRUE(opened.isEmpty()) << name << ": " << opened.join(' ').toStdString();
    s->Unload();
    settle();
  }
}

// Each member of the settled account in its own box.
TEST_F(SettledFormsTest, EachBoxShowsItsMemberOfTheAccount) {
  // Emission, due and payment dates all differ, as do value and amount paid, so two boxes swapped
  // by mistake cannot pass.
  add(LedgerData::kPayables, {"000007", "Pagar", "10/01/2024", 3, "100,00", "F", "105,00", "15/01/2024", ">02-PEÇAS",
                              "POSTO BETA", "5,00", "02/01/2024"});
  BX* bx = Forms::get<BX>();
  bx->abre(SettledData::Ledger::Payables, "000007");
  ASSERT_TRUE(present(bx));
  const std::pair<QString, QString> boxes[] = {
      {bx->NN->text(), "000007"},       {bx->D1->Text(), "Pagar"},     {bx->D2->Text(), "02/01/2024"},
      {bx->D4->text(), "3"},            {bx->D3->Text(), "10/01/2024"}, {bx->PG->Text(), "15/01/2024"},
      {bx->D7->Text(), "Boleto"},       {bx->D5->Text(), "100,00"},    {bx->D6->Text(), QString::fromUtf8("Histórico 3")},
      {bx->VP->Text(), "105,00"},       {bx->D8->Text(), QString::fromUtf8(">02-PEÇAS")}, {bx->DVP->text(), "DOC 3"},
      {bx->D9->Text(), "POSTO BETA"},   {bx->TT->text(), "CONTA PAGA."},
  };
  for (const auto& [shown, expected] : boxes) EXPECT_EQ(shown, expected);
}

TEST_F(SettledFormsTest, AnAccountThatIsNotSettledIsNotReversed) {
  add(LedgerData::kReceivables, {"000007", "Receber", "10/01/2024", 1, "300,00", "A"});
  BX* bx = Forms::get<BX>();
  bx->abre(SettledData::Ledger::Receivables, "000007");
  ASSERT_TRUE(present(bx));
  EXPECT_EQ(bx->TT->text(), "");
  click(bx->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), "Esta conta não está baixada: não há o que estornar.");
  // The row is as it was seeded: no amount paid, and DVP empty where a reversal would have left
  // "0".
  EXPECT_EQ(stored(LedgerData::kReceivables, "000007"), "A|300,00|0,00||");
  EXPECT_TRUE(bx->isVisible());
}

// The view's interest strip shows what the settlement charged: the figure
// rounded once to cents, and none for an account paid on or before its day.
TEST_F(SettledFormsTest, TheInterestStripShowsTheSettlementsFigure) {
  // Seeded once for all cases: no case clicks a button that saves, so each view opens on the same
  // 1.000,09.
  add(LedgerData::kReceivables, {"000008", "Receber", "10/01/2024", 1, "1.000,09", "F", "1.000,09", "15/01/2024"});
  struct Case {
    const char* days;
    const char* rate;
    const char* interest;  // G3
    const char* paid;      // VP
  };
  // First case: 0,5% of 1.000,09 is 5,00045 a day, and 11 days make 55,00495, which rounds to
  // 55,00; added to the value this gives 1.055,09. Zero or negative days charge nothing, so the
  // amount paid equals the value.
  const Case cases[] = {
      // 55,00495: the daily figure rounded to four places first gives 55,01.
      {"11", "0,5", "55,00", "1.055,09"},
      {"0", "0,5", "0,00", "1.000,09"},
      {"-5", "1", "0,00", "1.000,09"},
  };
  for (const Case& c : cases) {
    BX* bx = Forms::get<BX>();
    bx->abre(SettledData::Ledger::Receivables, "000008");
    ASSERT_TRUE(present(bx));
    retype(bx->G1, c.days);
    retype(bx->G2, c.rate);
    leave();
    EXPECT_EQ(bx->G3->Text(), c.interest) << c.days;
    EXPECT_EQ(bx->VP->Text(), c.paid) << c.days;
    Forms::unloadAll();
  }
}

TEST_F(SettledFormsTest, SearchListsTotalsAndRelistsInTheChosenOrder) {
  // Only the first two can be listed: the third is open and the fourth has no due date.
  for (const Account& a : {Account{"000001", "Pagar", "05/03/2024", 9, "1.234,50", "F", "1.300,00", "06/03/2024"},
                           Account{"000002", "Pagar", "01/03/2024", 10, "0,50", "F", "0,50", "02/03/2024"},
                           Account{"000003", "Pagar", "03/03/2024", 11, "10,00", "A"},
                           Account{"000004", "Pagar", nullptr, 12, "10,00", "F", "10,00"}})
    add(LedgerData::kPayables, a);
  CONBX* f = show<CONBX>();
  EXPECT_EQ(QApplication::focusWidget(), f->A2);
  EXPECT_EQ(f->D11->displayed(), "0,00");
  // With the final date left empty the period ends on the fixed day, 20/03/2024, which still takes
  // in both settled accounts.
  period(f, "01032024", "");
  EXPECT_EQ(f->A3->Text(), "20/03/2024");
  EXPECT_EQ(formtest::rows(f->Grid1),
            QStringList({"01/03/2024|10|,50|,50|02/03/2024|Boleto|POSTO BETA|000002|Histórico 10",
                         "05/03/2024|9|1.234,50|1.300,00|06/03/2024|Boleto|POSTO BETA|000001|Histórico 9"}));
  // 1.234,50 and 0,50 make 1.235,00; the amounts paid, 1.300,00 and 0,50, make 1.300,50.
  EXPECT_EQ(f->D11->displayed(), "1.235,00");
  EXPECT_EQ(f->D12->displayed(), "1.300,50");
  // By document, as numbers: 9 before 10; an emptied start becomes 01/01/1900.
  retype(f->A2, "");
  f->Combo2->setListIndex(1);
  // Qt sends activated for a choice made by the user, not for an index set from code, so the test
  // emits it to have the window list again.
  emit f->Combo2->activated(1);
  settle();
  EXPECT_EQ(f->A2->Text(), "01/01/1900");
  // Column 7 holds the code. Document 9 belongs to 000001, which comes second by due date but
  // first by document.
  EXPECT_EQ(f->Grid1->TextMatrix(1, 7), "000001");
  EXPECT_EQ(f->Grid1->TextMatrix(2, 7), "000002");
  // A double click on the heading does nothing.
  formtest::doubleClick(f->Grid1, 0);
  EXPECT_EQ(Forms::find<BX>(), nullptr);
}

// A long listing shows its first screenfuls at once with the totals of
// every account listed, and the rest as the grid is scrolled down, each
// account once and in due order.
TEST_F(SettledFormsTest, ALongSearchShowsItsFirstRowsAndTheRestAsTheGridScrolls) {
  // Enough for the first rows, one full further batch and a last one of 50, so the end falls
  // inside a batch.
  const int many = CONBX::kFirstRows + CONBX::kMoreRows + 50;
  {
    Database db = Database::OpenDatabase(LedgerData::kPayables);
    // One transaction for all rows spares a commit for each insert, and the block closes this
    // connection before the window reads the ledger.
    Transaction t(db);
    // The whole-number division spreads the rows over March without ever going back: i = 0 falls
    // on day 1 and i = many - 1 on day 31. Document i therefore also gives the due order. Raw
    // amounts have four decimals, so 10000 is 1,00 and 20000 is 2,00, and the totals are many and
    // twice many.
    for (int i = 0; i < many; ++i)
      db.Execute("INSERT INTO CADA (CODIGO, D1, D3, D4, D5, BX, VP) VALUES (?, 'Pagar', ?, ?, 10000, 'F', 20000)",
                 {QString("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QDate(2024, 3, 1 + i * 31 / many), i});
    t.commit();
  }
  CONBX* f = show<CONBX>();
  period(f, "01032024", "31032024");
  EXPECT_EQ(f->Grid1->Rows(), CONBX::kFirstRows + 1);
  // The totals already cover all the accounts, although the grid holds only the first of them.
  EXPECT_EQ(f->D11->displayed(), Money::fromUnits(many).format());
  EXPECT_EQ(f->D12->displayed(), Money::fromUnits(2 * many).format());
  QScrollBar* bar = f->Grid1->verticalScrollBar();
  // Each move to the bottom should bring another batch. The limit of five tries ends the loop if
  // the grid stops growing, and the assertion after it then fails.
  for (int tries = 0; tries < 5 && f->Grid1->Rows() < many + 1; ++tries) {
    bar->setValue(bar->maximum());
    settle();
  }
  ASSERT_EQ(f->Grid1->Rows(), many + 1);
  EXPECT_FALSE(f->Grid1->feeding());
  // A row repeated, skipped or out of place at the seam between two batches would break this count
  // from 0 upwards.
  for (int i = 0; i < many; ++i) ASSERT_EQ(f->Grid1->TextMatrix(i + 1, 1), QString::number(i)) << i;
  EXPECT_EQ(f->D11->displayed(), Money::fromUnits(many).format());
  // A new listing starts again from its first rows.
  int firstTwoDays = 0;
  // Repeats the date formula of the inserts: a quotient of 0 or 1 is day 1 or 2 of March. Each
  // true comparison adds 1.
  for (int i = 0; i < many; ++i) firstTwoDays += i * 31 / many <= 1;
  period(f, "01032024", "02032024");
  EXPECT_EQ(f->Grid1->Rows(), 1 + firstTwoDays);
  EXPECT_EQ(f->D11->displayed(), Money::fromUnits(firstTwoDays).format());
}

TEST_F(SettledFormsTest, PurgeRefusesAStartAfterTheEndAndSaysHowManyWent) {
  // All four are in the receivables ledger, but only the first two are both settled and of its
  // kind, so they alone may go. The open one and the one marked "Pagar" must stay.
  for (const Account& a : {Account{"000001", "Receber", "05/03/2024", 1, "10,00", "F", "10,00"},
                           Account{"000002", "Receber", "06/03/2024", 2, "10,00", "F", "10,00"},
                           Account{"000003", "Receber", "06/03/2024", 3, "10,00", "A"},
                           Account{"000004", "Pagar", "06/03/2024", 4, "10,00", "F", "10,00"}})
    add(LedgerData::kReceivables, a);
  CONBX1* f = show<CONBX1>();
  EXPECT_EQ(f->Combo1->Text(), "CONTAS RECEBIDAS");
  EXPECT_EQ(f->D1->Text(), "20/03/2024");
  // The refusal must come before anything is deleted: four rows remain and the window stays open
  // for the dates to be corrected.
  retype(f->D1, "31032024");
  retype(f->D2, "01032024");
  leave();
  click(f->SSCommand3);
  EXPECT_EQ(testSeam().lastMessage(), "A data inicial não pode ser maior que a data final.");
  EXPECT_EQ(count(LedgerData::kReceivables), 4);
  EXPECT_TRUE(f->isVisible());

  retype(f->D1, "01032024");
  retype(f->D2, "31032024");
  leave();
  // Answers are set before the click, in the order of the messages: Yes to the question, Ok to the
  // count of accounts deleted.
  testSeam().answers = {Answer::Yes, Answer::Ok};
  click(f->SSCommand3);
  // Guards the index below, which would wrap round to a huge number with fewer than two messages.
  ASSERT_GE(testSeam().messages.size(), 2u);
  EXPECT_EQ(testSeam().messages[testSeam().messages.size() - 2].text,
            "Deseja apagar todas as contas recebidas, dentro do período selecionado?");
  EXPECT_EQ(testSeam().lastMessage(), "2 contas apagadas.");
  EXPECT_EQ(count(LedgerData::kReceivables), 2);
  EXPECT_EQ(Forms::find<CONBX1>(), nullptr);
}

// The print shows the list on screen, with the period it was built for.
TEST_F(SettledFormsTest, TotalsByChartItemPrintTheListOnScreen) {
  Database chart = Database::OpenDatabase("rec.Mdb");
  // Code 01 stands under two groups with the same item. Only the first, RECEITAS, is expected in
  // the list, so the 1.500,00 is not counted twice.
  chart.Execute("INSERT INTO REC (R1, R2, R3) VALUES ('01', 'RECEITAS', 'FRETES')");
  chart.Execute("INSERT INTO REC (R1, R2, R3) VALUES ('01', 'OPERACIONAIS', 'FRETES')");
  add(LedgerData::kReceivables, {"000001", "Receber", "05/03/2024", 1, "1.500,00", "A", nullptr, nullptr, ">01-FRETES"});
  // Due in April, outside the period typed below, so its 99,00 must appear in no total.
  add(LedgerData::kReceivables, {"000002", "Receber", "05/04/2024", 2, "99,00", "F", "99,00", nullptr, ">01-FRETES"});
  BUSPLA1* f = show<BUSPLA1>();
  retype(f->A2, "01032024");
  retype(f->A3, "31032024");
  leave();
  EXPECT_EQ(formtest::rows(f->Grid1), QStringList({">>RECEITAS|1.500,00", ">01-FRETES|1.500,00"}));
  EXPECT_EQ(f->tl->text(), "1.500,00");
  // A new start typed but not built from: the print keeps the built period.
  retype(f->A2, "01012024");
  // Set before the click, so the preview is written to a file whose text can be read back.
  testSeam().previewPdf = folder.path() + "/pla.pdf";
  click(f->Command1);
  EXPECT_EQ(formtest::rows(f->Grid1), QStringList({">>RECEITAS|1.500,00", ">01-FRETES|1.500,00"}));
  const QString text = pdfText(testSeam().previewPdf);
  EXPECT_TRUE(text.contains("CONTAS A RECEBER")) << text.toStdString();
  EXPECT_TRUE(text.contains("Período: 01/03/2024 a 31/03/2024")) << text.toStdString();
  EXPECT_TRUE(text.contains(">01-FRETES")) << text.toStdString();
  // The number of spaces between label and amount depends on the page layout, so one or more are
  // accepted.
  EXPECT_TRUE(text.contains(QRegularExpression("TOTAL GERAL DOS GRUPOS: +1\\.500,00"))) << text.toStdString();
}

TEST_F(SettledFormsTest, TotalsByMainGroupAskForTheTypeAndPrint) {
  // One account is settled and one open, each under a different item, so the type chosen decides
  // which of them has an amount.
  add(LedgerData::kPayables, {"000001", "Pagar", "05/03/2024", 1, "80,00", "F", "80,00", nullptr, ">01-COMBUSTÍVEL"});
  add(LedgerData::kPayables, {"000002", "Pagar", "06/03/2024", 2, "20,00", "A", nullptr, nullptr, ">02-MANUTENÇÃO"});
  PLA* f = show<PLA>();
  retype(f->A2, "01032024");
  retype(f->A3, "31032024");
  tabInto(f->A1);
  f->A1->setText("DESPESAS COM VEÍCULOS");
  leave();
  // Leaving the group without a type only asks for it; the grid keeps its heading and nothing
  // else.
  EXPECT_EQ(testSeam().lastMessage(), "Selecione o tipo de conta.");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  f->D6->setListIndex(1);  // PAGAS
  // Choosing the type is not relied on to build the list: the group box is entered and left again,
  // with its text still in place.
  tabInto(f->A1);
  leave();
  // The item whose only account is open stays in the list with 0,00, and the printed count of 2
  // includes it.
  EXPECT_EQ(formtest::rows(f->Grid1), QStringList({">01-COMBUSTÍVEL|80,00", ">02-MANUTENÇÃO|0,00"}));
  EXPECT_EQ(f->TL->text(), "80,00");
  testSeam().previewPdf = folder.path() + "/pc.pdf";
  click(f->Command1);
  const QString text = pdfText(testSeam().previewPdf);
  EXPECT_TRUE(text.contains("DESPESAS COM VEÍCULOS")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("TOTAL DO GRUPO \\(2 plano\\(s\\)\\): +80,00"))) << text.toStdString();
}

}  // namespace
