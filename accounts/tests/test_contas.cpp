/*
 * Drives the payables and receivables entry windows with simulated typing, clicks and focus moves,
 * then compares what the window shows with the rows found in the database files. The fixture fixes
 * the clock and seeds lists, items, suppliers and customers; open picks the window of a ledger,
 * typeAccount fills it, and inclui queues an answer and presses the include button. Messages and
 * answers pass through the shared testSeam, and rows stay in the files. So a test that runs
 * several rounds unloads the windows and, where it compares messages or rows afresh, clears the
 * seam and empties the tables in between.
 */
#include "accounts/Contas.h"
#include "shell/data/OptionLists.h"
#include "shell/testsupport/TableRows.h"
#include "accounts/Contas1.h"
#include "accounts/PSCONTA.h"
#include "accounts/c2.h"
#include "customers/CustomerData.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "accounts/AccountReports.h"
#include "cashbook/CashData.h"
#include "shell/report/Report.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QPointer>
#include <QTimer>

using namespace formtest;
using EntryData::Ledger;

namespace {

// The day the fixture sets the clock to, as a date box shows it; the two have to change together.
const QString kToday = QStringLiteral("10/06/2024");
// Compared letter for letter with the message shown, so a new wording in the window has to be
// copied here.
const QString kLimitRefused =
    QStringLiteral("Esta lançamento não pode ser realizado, valor superior ao limite do plano.");
const QString kIncluded = QStringLiteral("Inclusão realizada com sucesso.");

using testdata::rows;

// The order here is the order of the fields in the expected row texts, which are joined by a bar.
// A column without value reads <null>, an empty text leaves nothing between its bars.
const QStringList kLedgerCols = {"CODIGO", "D1", "D2", "D3",  "D4", "D5", "D6", "D7", "D8",
                                 "D9",     "D10", "NOME", "GRUPO", "BX", "PG", "VP", "DVP"};

// Seeds the files in SetUp, before a window exists, because the windows fill their lists from
// them. The rows are inserted out of order on purpose of the checks: a list that came in insertion
// order would not match the sorted ones expected.
class LedgerFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Fixed before a window opens, since the emission and due boxes start at today and a settled
    // receivable is posted to the cash book under this day.
    Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    // The type list comes with the cash book; a list of its own here.
    Database c7 = folder.open("C7.Mdb");
    c7.Execute("DELETE FROM A1");
    for (const char* t : {"DUPLICATA", "BOLETO"}) c7.Execute("INSERT INTO A1 (A1) VALUES (?)", {t});
    Database des = folder.open("DES.Mdb");
    // R1 and R3 make up the item text, here >03-ALUGUEL, and R4 is its limit of 1.000,00.
    // COMBUSTÍVEL below has limit 0, which restricts nothing, so tests about other things can
    // include any amount on it.
    des.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('03', 'FIXAS', 'ALUGUEL', ?)", {Money::fromUnits(1000)});
    des.Execute("INSERT INTO REC (R1, R2, R3, R4) VALUES ('01', 'VEÍCULOS', 'COMBUSTÍVEL', 0)");
    folder.open("rec.Mdb").Execute("INSERT INTO REC (R1, R2, R3) VALUES ('01', 'RECEITAS', 'FRETES')");
    Database forne = folder.open("FORNEX.MDB");
    for (const char* s : {"POSTO ALFA", "IMOBILIÁRIA BETA"}) forne.Execute("INSERT INTO CLI (a2) VALUES (?)", {s});
    Database cada = folder.open("CADA.Mdb");
    // A4 is the telephone that the name search hands over together with the name.
    cada.Execute("INSERT INTO CADA (CODIGO, A1, A4) VALUES ('0001', 'JOÃO DA SILVA', '3333-1111')");
    cada.Execute("INSERT INTO CADA (CODIGO, A1, A4) VALUES ('0002', 'ANA JOANA', '3333-2222')");
  }

  // Returns the common base so that one test body can run over both ledgers; tests that need a
  // member of one window call show with its own type.
  LedgerForm* open(Ledger l) {
    if (l == Ledger::Payables) return show<Contas>();
    return show<Contas1>();
  }
  // An account typed as an operator types it, the value keyed into its box.
  void typeAccount(LedgerForm* f, const QString& value, const QString& item, const QString& doc = "4711") {
    // Typed as bare digits and stored as 20/05/2024. The emission box is left alone and keeps
    // today, so the two dates of a stored row differ.
    retype(f->D3, "20052024");
    retype(f->D4, doc);
    retype(f->D5, value);
    retype(f->D7, "BOLETO");
    f->D6->setEditText("ALUGUEL");
    retype(f->D8, item);
    // Leaving the item box is what makes the payables window read the item's limit and open total,
    // so the value and the item must be in place before this.
    leave();
    f->D9->setEditText("POSTO ALFA");
    settle();
  }
  void inclui(LedgerForm* f, Answer answer = Answer::Yes) {
    // Queued ahead of the click because the question is asked while the click is still being
    // handled. If the window refuses before asking, the answer is not used by that inclusion.
    testSeam().answers.push_back(answer);
    click(f->SSCommand3);
    settle();
  }
  // Writes an open account (BX 'A') straight to the file, past the window, so it counts in the
  // item's open total without having been checked against the limit. GRUPO is filled to show
  // whether a relaunch carries it along.
  void addPayable(const QString& key, const QString& item, const QString& value, const QString& due) {
    folder.open("Contas.Mdb").Execute(
        "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D8, D9, GRUPO, BX) "
        "VALUES (?, 'Pagar', '2024-01-02', ?, 55, ?, 'ALUGUEL', ?, 'IMOBILIÁRIA BETA', 'G1', 'A')",
        {key, due, Money::parseOrZero(value), item});
  }
};

// Both windows start from the same state but draw on different registers: payables offer the items
// of DES.Mdb and the suppliers, receivables the items of rec.Mdb and the customers.
TEST_F(LedgerFormTest, OpensClearWithItsLists) {
  struct Case {
    Ledger ledger;
    const char* operation;
    const char* heading;
    QStringList items, names;
  };
  const Case cases[] = {
      {Ledger::Payables, "Pagar", "Contas a Pagar", {">01-COMBUSTÍVEL", ">03-ALUGUEL"}, {"IMOBILIÁRIA BETA", "POSTO ALFA"}},
      {Ledger::Receivables, "Receber", "Contas a Receber", {">01-FRETES"}, {"ANA JOANA", "JOÃO DA SILVA"}},
  };
  for (const Case& c : cases) {
    LedgerForm* f = open(c.ledger);
    EXPECT_EQ(f->Label1->text(), c.heading);
    EXPECT_EQ(f->D1->Text(), c.operation);
    EXPECT_FALSE(f->D1->isEnabled());
    EXPECT_EQ(f->D2->Text(), kToday);
    EXPECT_EQ(f->D3->Text(), kToday);
    EXPECT_EQ(f->D5->Text(), "0,00");
    EXPECT_EQ(f->NN->text(), "");
    EXPECT_TRUE(f->D2->hasFocus());
    EXPECT_EQ(f->D7->list(), QStringList({"BOLETO", "DUPLICATA"}));
    EXPECT_EQ(f->D6->list(), OptionLists::options("C8.Mdb"));
    // Without this the comparison above would also pass if both lists were empty.
    EXPECT_FALSE(f->D6->list().isEmpty());
    EXPECT_EQ(f->D8->list(), c.items);
    EXPECT_EQ(f->D9->list(), c.names);
    // The limit labels exist on the payables window alone; on the other one the pointer is null
    // and must be tested before use.
    EXPECT_EQ(f->vl1 != nullptr, c.ledger == Ledger::Payables);
    if (f->vl1) {
      // Each label holds a bare 0 at the start, not 0,00, hence the joined text 00.
      EXPECT_EQ(f->vl1->text() + f->vl2->text(), "00");
    }
    // Tab from "&Volta" passes the hint box into the hidden number box.
    f->focusField(f->SSCommand5);
    settle();
    leave();
    settle();
    EXPECT_TRUE(f->NN->hasFocus());
    Forms::unloadAll();
  }
}

// Covers the four combinations of ledger and settled tick, each followed by a second inclusion in
// the same window to show that the first left nothing behind.
TEST_F(LedgerFormTest, IncludesAnOpenOrSettledAccountAndClearsTheWindow) {
  struct Case {
    Ledger ledger;
    bool settled;
    QString row;
    QStringList cash;
  };
  const QString tail = "ALUGUEL|BOLETO|>01-COMBUSTÍVEL|POSTO ALFA||||";
  // Settling turns BX from A to F, puts the due date in PG and the value in VP. Only the settled
  // receivable adds a cash row, and that row carries the day of the inclusion, 10/06/2024, not the
  // due date 20/05/2024.
  const Case cases[] = {
      {Ledger::Payables, false, "000001|Pagar|10/06/2024|20/05/2024|4711|150|" + tail + "A|<null>|<null>|<null>", {}},
      {Ledger::Payables, true, "000001|Pagar|10/06/2024|20/05/2024|4711|150|" + tail + "F|20/05/2024|150|<null>", {}},
      {Ledger::Receivables, false, "000001|Receber|10/06/2024|20/05/2024|4711|150|" + tail + "A|<null>|<null>|<null>", {}},
      {Ledger::Receivables, true, "000001|Receber|10/06/2024|20/05/2024|4711|150|" + tail + "F|20/05/2024|150|<null>",
       {"0000001|10/06/2024|Crédito|4711|BOLETO|150|ALUGUEL|>01-COMBUSTÍVEL|<null>"}},
  };
  for (const Case& c : cases) {
    LedgerForm* f = open(c.ledger);
    typeAccount(f, "150,00", ">01-COMBUSTÍVEL");
    f->CN->setChecked(c.settled);
    inclui(f);
    const QString op = c.ledger == Ledger::Payables ? "Pagar" : "Receber";
    EXPECT_EQ(messages(), QStringList({"Confirma inclusão em:" + op, kIncluded}));
    EXPECT_EQ(rows(EntryData::fileOf(c.ledger), kLedgerCols), QStringList{c.row});
    EXPECT_EQ(rows("Caixa.Mdb", {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"}), c.cash);
    EXPECT_FALSE(f->CN->isChecked());
    EXPECT_EQ(f->D4->text() + f->D6->Text() + f->D9->Text() + f->NN->text(), "");
    EXPECT_EQ(f->D5->Text(), "0,00");
    // The next one takes the next number; the cash number never reaches GRUPO.
    typeAccount(f, "10", ">01-COMBUSTÍVEL");
    inclui(f);
    // The first inclusion took the tick off, so this account is stored open and posts nothing to
    // the cash book.
    EXPECT_EQ(rows(EntryData::fileOf(c.ledger), {"CODIGO", "GRUPO"}).last(), "000002|");
    Forms::unloadAll();
    testSeam().clear();
    // Emptied so that the next case is numbered from 000001 again, as its expected row says.
    folder.open(EntryData::fileOf(c.ledger)).Execute("DELETE FROM CADA");
    folder.open("Caixa.Mdb").Execute("DELETE FROM CADA");
  }
}

// VALOR typed with a fraction of a cent (a typed point is the decimal
// comma) is stored to the cent, rounded once, in the ledger and in the
// cash book a receivable received posts to; the cash book's figures and the
// ledger's report add up those cents. A paste is read whole; past the
// largest amount the key is refused, the limit named.
TEST_F(LedgerFormTest, AnAmountIsStoredAsTheBoxShowsItInTheLedgerTheCashBookAndTheReport) {
  LedgerForm* f = open(Ledger::Receivables);
  // Three times 10.005 rounds to 10,01 and 10.00499 to 10,00, in all 40,03. Adding the unrounded
  // figures would give 40.01999, shown as 40,02, and rounding 10.00499 in two steps would give
  // 10,01, so both mistakes would show below.
  for (const char* typed : {"10.005", "10.005", "10.005", "10.00499"}) {
    typeAccount(f, QString::fromUtf8(typed), ">01-FRETES");
    EXPECT_EQ(f->D5->displayed(), QString::fromUtf8(typed) == QLatin1String("10.005") ? "10,01" : "10,00");
    f->CN->setChecked(true);
    inclui(f);
  }
  EXPECT_EQ(rows(EntryData::fileOf(Ledger::Receivables), {"D5", "VP"}),
            (QStringList{"10,01|10,01", "10,01|10,01", "10,01|10,01", "10|10"}));
  EXPECT_EQ(rows("Caixa.Mdb", {"A5"}), (QStringList{"10,01", "10,01", "10,01", "10"}));
  EXPECT_EQ(CashData::bookTotals().credits.format(), "40,03");
  // The cash rows are dated by the inclusion in June, while the report further down is asked for
  // May, where the due date of these accounts lies.
  EXPECT_EQ(CashData::dayTotals(QDate(2024, 6, 10)).credits.format(), "40,03");
  const auto v = AccountReports::byPeriod(QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS"), AccountReports::Order::Due);
  ASSERT_TRUE(v);
  AccountReports::fill(*v, {QDate(2024, 5, 1), QDate(2024, 5, 31), "1/05/2024", "31/05/2024"});
  Report::Job job;
  job.templateName = v->templateName;
  job.dataFile = AccountReports::kFeed;
  job.destination = Report::Destination::Pdf;
  job.pdfPath = folder.path() + "/received.pdf";
  ASSERT_TRUE(Report::run(job));
  const QString page = pdfText(job.pdfPath);
  // Three accounts of 10,01 print the amount twice each, once as value and once as paid, which
  // makes six. The total line repeats 40,03 for the same reason.
  EXPECT_EQ(page.count("10,01"), 6) << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("TOTAL GERAL: 4 conta\\(s\\) +40,03 +40,03"))) << page.toStdString();

  // A pasted amount goes in whole.
  focus(f->D5);
  // In a paste that has a comma the point only separates thousands, unlike a typed point, and the
  // currency sign is dropped.
  QGuiApplication::clipboard()->setText(QStringLiteral("R$ 1.234,56"));
  QTest::keyClick(f->D5, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->D5->text(), "1234,56");
  // Drops the messages of the four inclusions so that the first one found below is the refusal.
  testSeam().clear();
  // Fourteen digits are keyed and nine stay: a tenth would pass 999.999.999,99.
  retype(f->D5, "99999999999999");
  EXPECT_EQ(f->D5->text(), "999999999");
  ASSERT_FALSE(testSeam().messageTexts().isEmpty());
  EXPECT_EQ(testSeam().messageTexts().first(), QString::fromUtf8("O valor não pode passar de 999.999.999,99."));
}

// The seeded account of 600,00 leaves 400,00 under the limit of 1.000,00. The inclusion has to
// read both figures itself, because the labels may be unset or out of date.
TEST_F(LedgerFormTest, TheLimitOfTheItemIsReadAgainAtTheInclusion) {
  struct Case { const char* value; bool refused; };
  // With 600,00 open the totals are 999,99, then 1.000,00, then 1.000,01. Reaching the limit
  // exactly is allowed, only going past it is refused.
  for (const Case& c : {Case{"399,99", false}, Case{"400,00", false}, Case{"400,01", true}}) {
    addPayable("000001", ">03-ALUGUEL", "600,00", "2024-01-31");
    Contas* f = show<Contas>();
    // Relaunched: the limit labels were never computed on this window.
    click(f->SSCommand6);
    settle();
    EXPECT_EQ(messages().last(), "Conta relançada, digite o novo vencimento e inclua.");
    EXPECT_EQ(f->vl1->text(), "0");
    EXPECT_EQ(f->D8->Text(), ">03-ALUGUEL");
    retype(f->D5, c.value);
    inclui(f);
    if (c.refused) {
      EXPECT_EQ(messages().last(), kLimitRefused);
      EXPECT_FALSE(messages().contains("Confirma inclusão em:Pagar"));
      EXPECT_EQ(rows("Contas.Mdb", {"CODIGO"}).size(), 1);
      EXPECT_EQ(f->D5->Text(), c.value);
    } else {
      EXPECT_EQ(messages().last(), kIncluded) << c.value;
      // The due date is the relaunched one, 31 January plus 30 days, which is 1 March in the leap
      // year 2024. G1 comes from the account that was copied.
      EXPECT_EQ(rows("Contas.Mdb", {"CODIGO", "D3", "D5", "GRUPO"}).last(),
                QString("000002|01/03/2024|%1|G1").arg(Money::parseOrZero(c.value).plain()));
    }
    // The labels show what the inclusion read.
    EXPECT_EQ(f->vl1->text(), c.refused ? "1.000,00" : "0");
    Forms::unloadAll();
    testSeam().clear();
    folder.open("Contas.Mdb").Execute("DELETE FROM CADA");
  }
  // Leaving the item shows its limit and open total; a stored account since
  // is counted at the inclusion though the labels are older.
  addPayable("000001", ">03-ALUGUEL", "600,00", "2024-01-31");
  Contas* f = show<Contas>();
  typeAccount(f, "400,00", ">03-ALUGUEL");
  EXPECT_EQ(f->vl1->text() + " " + f->vl2->text(), "1.000,00 600,00");
  // One cent stored behind the window's back: 600,01 and 400,00 make 1.000,01, although the labels
  // still promise that 400,00 fits.
  addPayable("000002", ">03-ALUGUEL", "0,01", "2024-01-31");
  inclui(f);
  EXPECT_EQ(messages().last(), kLimitRefused);
  EXPECT_EQ(f->vl2->text(), "600,01");
}

TEST_F(LedgerFormTest, RelaunchCopiesTheLastAccountAndWritesNothing) {
  Contas1* f = show<Contas1>();
  // With an empty ledger there is nothing to copy; the window still offers the first number and
  // gives the same message.
  click(f->SSCommand6);
  settle();
  EXPECT_EQ(f->NN->text(), "000001");
  EXPECT_EQ(messages(), QStringList{"Conta relançada, digite o novo vencimento e inclua."});
  Forms::unloadAll();

  struct Case { const char* due; const char* shown; };
  for (const Case& c : {Case{"2024-01-31", "01/03/2024"}, Case{"2024-01-15", "14/02/2024"}}) {
    folder.open("recebe.Mdb").Execute(
        "INSERT INTO CADA (CODIGO, D1, D2, D3, D5, D6, D9, GRUPO, BX) VALUES ('000007', 'Receber', '2024-01-02', ?, 80, "
        "'FRETE', 'ANA JOANA', 'GR', 'F')",
        {QString::fromLatin1(c.due)});
    f = show<Contas1>();
    // Ticked by hand to show that a relaunch leaves the tick alone.
    f->CN->setChecked(true);
    // The second press must give the same date and number as the first. The copy is taken from the
    // stored account, not from the window, otherwise the due date would move on by another 30
    // days.
    for (int twice = 0; twice < 2; ++twice) {
      click(f->SSCommand6);
      settle();
      EXPECT_EQ(f->D3->Text(), c.shown);
      EXPECT_EQ(f->NN->text(), "000008");
      EXPECT_EQ(f->D9->Text(), "ANA JOANA");
      EXPECT_EQ(f->Text1->text(), "GR");
      EXPECT_TRUE(f->CN->isChecked());
      EXPECT_TRUE(f->D3->hasFocus());
    }
    EXPECT_EQ(rows("recebe.Mdb", {"CODIGO"}).size(), 1);
    Forms::unloadAll();
    folder.open("recebe.Mdb").Execute("DELETE FROM CADA");
  }
}

// Refusals come at two stages: an unreadable value stops before the question, a bad document
// number or an empty history after it. In both, no row is written and the operator's entries stay.
TEST_F(LedgerFormTest, RefusalsWriteNothingAndKeepTheWindow) {
  struct Case {
    const char* doc;
    const char* value;
    QStringList said;
  };
  const Case cases[] = {
      // A document that is not a number: after the question, as the required fields.
      {"NF 12", "150,00", {"Confirma inclusão em:Pagar", "O campo [Nº DOC.], deve ser um número."}},
      // A value that is no amount: before the question, never stored as 0.
      {"12", "1.2.3,4,5", {"O campo [VALOR], não contém um valor válido."}},
  };
  for (const Case& c : cases) {
    Contas* f = show<Contas>();
    typeAccount(f, "150,00", ">03-ALUGUEL", c.doc);
    f->D5->setValue(c.value);  // as pasted
    inclui(f);
    EXPECT_EQ(messages(), c.said) << c.doc;
    EXPECT_TRUE(rows("Contas.Mdb", {"CODIGO"}).isEmpty());
    EXPECT_EQ(f->D4->text(), c.doc);
    EXPECT_EQ(f->D6->Text(), "ALUGUEL");
    Forms::unloadAll();
    testSeam().clear();
  }
  // An empty history, and No to the question (the due date stays as typed).
  Contas* f = show<Contas>();
  // The empty document stays in place through all the attempts below, so the last one also shows
  // how it is stored.
  typeAccount(f, "1", ">03-ALUGUEL", "");
  f->D6->setEditText("");
  inclui(f);
  EXPECT_EQ(messages().last(), "O campo [Histórico], não pode ficar em branco.");
  EXPECT_TRUE(f->D6->hasFocus());
  f->D6->setEditText("ALUGUEL");
  // A date that does not exist. Answering No must leave it in the box, and only the confirmed
  // inclusion replaces it by today, 10/06/2024.
  f->D3->setValue("31/02/2024");
  inclui(f, Answer::No);
  EXPECT_EQ(f->D3->Text(), "31/02/2024");
  // An empty document number passes and stays unset; an impossible due date is today.
  inclui(f);
  EXPECT_EQ(messages().last(), kIncluded);
  EXPECT_EQ(rows("Contas.Mdb", {"D3", "D4"}), QStringList{"10/06/2024|<null>"});
}

// A settled receivable needs two files, the ledger and the cash book, and must end up in both or
// in neither.
TEST_F(LedgerFormTest, AFailedWriteSaysSoAndKeepsEverything) {
  // No cash book: the receivable is not stored either.
  folder.remove("Caixa.Mdb");
  Contas1* f = show<Contas1>();
  typeAccount(f, "150,00", ">01-FRETES");
  // The tick is essential here: an open receivable does not post to the cash book and would not
  // meet the missing file.
  f->CN->setChecked(true);
  inclui(f);
  EXPECT_EQ(messages(), QStringList({"Confirma inclusão em:Receber", "Operação não realizada."}));
  EXPECT_TRUE(rows("recebe.Mdb", {"CODIGO"}).isEmpty());
  EXPECT_TRUE(f->CN->isChecked());
  EXPECT_EQ(f->D4->text(), "4711");
  EXPECT_EQ(f->D5->Text(), "150,00");
  // The busy pointer has to be taken back on the failing path as well.
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(LedgerFormTest, AnAccountLoadedByItsNumberIsNotIncludedAgain) {
  addPayable("000007", ">03-ALUGUEL", "80,00", "2024-01-31");
  Contas* f = show<Contas>();
  // Set before loading, to show that fetching an account does not touch the tick.
  f->CN->setChecked(true);
  focus(f->NN);
  // A single 7 becomes 000007 when the box is left, and that is the key looked up.
  keys(f->NN, "7");
  leave();
  settle();
  EXPECT_EQ(f->NN->text(), "000007");
  EXPECT_EQ(f->D3->Text(), "31/01/2024");
  EXPECT_EQ(f->D5->Text(), "80,00");
  EXPECT_EQ(f->D4->text(), "55");
  EXPECT_EQ(f->Text1->text(), "");  // GRUPO is not shown
  EXPECT_TRUE(f->CN->isChecked());
  inclui(f);
  EXPECT_EQ(messages().last(), "Este lançamento já foi incluido, [Verifique].");
  EXPECT_EQ(rows("Contas.Mdb", {"CODIGO"}).size(), 1);
  EXPECT_EQ(f->D5->Text(), "80,00");
  // A number no account has changes only the number.
  focus(f->NN);
  // Emptied first so that the 9 is not added to the number already shown.
  f->NN->setText("");
  keys(f->NN, "9");
  leave();
  settle();
  EXPECT_EQ(f->NN->text(), "000009");
  EXPECT_EQ(f->D5->Text(), "80,00");
}

// The window opens the list editor for either of its two lists, and closing it must refresh the
// matching combo without disturbing what the operator had typed there.
TEST_F(LedgerFormTest, TheListEditorFeedsTheCombosOfItsOpener) {
  struct Case {
    Ledger ledger;
    bool types;
    const char* title;
    const char* file;
  };
  const Case cases[] = {
      {Ledger::Payables, true, "CADASTRO DE TIPO", "C7.Mdb"},
      {Ledger::Receivables, false, "CADASTRO DE HISTÓRICOS", "C8.Mdb"},
  };
  for (const Case& c : cases) {
    LedgerForm* f = open(c.ledger);
    ComboBox* combo = c.types ? f->D7 : f->D6;
    // A text that is in neither list, so finding it afterwards proves that the refill kept the
    // edit text.
    combo->setEditText("KEEP");
    const QStringList before = OptionLists::options(c.file);
    QString title;
    QStringList listed;
    // The editor is modal: it is driven from inside its own loop.
    QTimer::singleShot(0, [&] {
      c2* e = Forms::find<c2>();
      ASSERT_TRUE(e);
      present(e);
      title = e->TT->text();
      listed = e->NOME->list();
      // The apostrophe checks that an option holding a quote reaches the file and comes back
      // whole.
      e->NOME->setText("PIX D'AGORA");
      e->Command1->click();
      e->NOME->setText("pix d'agora");  // there already, in other letters
      e->Command1->click();
      e->NOME->setText(listed.first());
      e->Command2->click();
      // Closes the editor and so ends the modal loop; without it the click below would never
      // return.
      e->Command3->click();
    });
    click(c.types ? f->Image1 : f->Image2);
    settle();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(listed, before);
    // Three actions but two messages: the repeated option, differing only in letter case, is
    // passed over without one.
    EXPECT_EQ(messages(), QStringList({"Inclusão realizada com sucesso.", "Exclusão realizada com sucesso."}));
    // Refilled from the file after the deletion: in text order, the new option in.
    EXPECT_EQ(combo->list(), OptionLists::options(c.file));
    EXPECT_TRUE(combo->list().contains("PIX D'AGORA"));
    EXPECT_FALSE(combo->list().contains(listed.first()));
    EXPECT_EQ(combo->currentText(), "KEEP");
    EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    Forms::unloadAll();
    testSeam().clear();
  }
}

TEST_F(LedgerFormTest, TheItemListTitleKeepsTheItemOptions) {
  Contas* f = show<Contas>();
  c2* e = Forms::get<c2>();
  // The title decides which option file the editor works on, so it has to be set before the editor
  // is shown.
  e->TT->setText("CADASTRO DE PLANO DE CONTAS");
  ASSERT_TRUE(present(e));
  EXPECT_EQ(e->NOME->list(), OptionLists::options("C6.Mdb"));
  EXPECT_FALSE(e->NOME->list().isEmpty());
  // Opened without an opener: the file changes, no window is told.
  e->NOME->setText(">09-NOVO");
  e->Command1->click();
  EXPECT_TRUE(OptionLists::options("C6.Mdb").contains(">09-NOVO"));
  EXPECT_FALSE(f->D8->list().contains(">09-NOVO"));
}

TEST_F(LedgerFormTest, TheNameSearchHandsACustomerToThePayables) {
  Contas* f = show<Contas>();
  PSCONTA* s = Forms::get<PSCONTA>();
  ASSERT_TRUE(present(s));
  EXPECT_EQ(s->windowTitle(), "Pesquisa ");
  EXPECT_TRUE(s->NOME->hasFocus());
  // Matches at any place in the name and in either letter case: jo finds ANA JOANA as well as JOÃO
  // DA SILVA, listed in name order.
  keys(s->NOME, "jo");
  press(s->NOME);
  settle();
  ASSERT_EQ(s->RESU->count(), 2);
  EXPECT_EQ(s->RESU->item(0)->text(), "ANA JOANA");
  EXPECT_EQ(s->RESU->item(1)->text(), "JOÃO DA SILVA");
  s->RESU->setCurrentRow(1);
  // Becomes null when the window is deleted, which lets the last check look at it without touching
  // a dead object.
  QPointer<PSCONTA> alive(s);
  press(s->RESU, Qt::Key_Space);
  settle();
  settle();
  EXPECT_EQ(f->D9->Text(), "JOÃO DA SILVA");
  EXPECT_EQ(f->D10->text(), "3333-1111");
  // Runs the pending deletions now, as settle may not deliver them. The check that follows accepts
  // a window that is deleted or merely hidden.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST_F(LedgerFormTest, ADoubleClickOnANameHandsTheCustomerToThePayables) {
  Contas* f = show<Contas>();
  PSCONTA* s = Forms::get<PSCONTA>();
  ASSERT_TRUE(present(s));
  keys(s->NOME, "ana");
  press(s->NOME);
  settle();
  ASSERT_EQ(s->RESU->count(), 1);
  // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport and
  // not to the list itself.
  const QPoint at = s->RESU->visualItemRect(s->RESU->item(0)).center();
  QTest::mouseClick(s->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(s->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
  settle();
  EXPECT_EQ(f->D9->Text(), "ANA JOANA");
  EXPECT_EQ(f->D10->text(), "3333-2222");
  EXPECT_FALSE(Forms::find<PSCONTA>());
}

}  // namespace
