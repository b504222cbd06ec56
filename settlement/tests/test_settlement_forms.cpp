/*
 * Drives the settlement windows as an operator would and checks the messages they give and the
 * rows they leave in the ledger files and the cash book. SettlementFormTest fixes the day and
 * writes the accounts by SQL; a test then opens a window, types and clicks. A click that opens a
 * modal window returns only when that window closes, so whenShown has to be armed before the
 * click. Messages pile up until testSeam().clear(), which tests with several rounds call between
 * them.
 */
#include "accounts/Contas1.h"
#include "shell/testsupport/TableRows.h"
#include "settlement/BUSCON.h"
#include "settlement/CONCLIE.h"
#include "settlement/bxx.h"
#include "shell/data/Keys.h"
#include "cashbook/CashData.h"
#include "shell/testsupport/FormTesting.h"

#include <QTimer>

using namespace formtest;

namespace {

const QString kSettledOk = QStringLiteral("Conta baixada com sucesso.");
const QString kRelaunched = QStringLiteral(
    "Atenção está conta teve relançamento automático, pois o valor recebido foi menor que o valor devido.");

using testdata::rows;

const QStringList kLedgerCols = {"CODIGO", "D1", "D4", "D5", "BX", "VP", "G1", "G2", "G3"};
const QStringList kCashCols = {"CODIGO", "A1", "A2", "A3", "A5", "A6"};

// Runs `fn` once the modal form of that name is up and has the keyboard.
template <class T>
void whenShown(std::function<void(T*)> fn) {
  // The call that opens a modal form runs its own event loop and blocks the test, so a timer polls
  // for the form from inside that loop. It keeps polling until the form is visible and active,
  // since keys typed earlier would miss it.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, fn] {
    T* f = Forms::find<T>();
    if (!f || !f->isVisible() || !f->isActiveWindow()) return;
    // Stopped before fn runs: settle() and any further modal form process events, and a timer
    // still running would call fn a second time. It is deleted later because its own signal is
    // still being delivered.
    timer->stop();
    timer->deleteLater();
    settle();
    fn(f);
    if (Forms::find<T>()) f->Unload();  // a test that failed midway still ends the loop
  });
  timer->start();
}

using formtest::doubleClick;

using formtest::column;

class SettlementFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Days late and default dates count from this day: an account due on 2024-05-31 is 10 days
    // late.
    Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    folder.open("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'JOSÉ DA SILVA')");
  }
  void add(const QString& file, const QString& key, const QString& kind, const QString& due, qint64 doc,
           const QString& value, const QString& bx = "A", const QString& name = "JOSÉ DA SILVA") {
    // BX is 'A' for an open account and 'F' for a settled one. The value must parse as an amount,
    // such as "0,5", because the parse result is dereferenced. VP, G1, G2 and G3 are left out and
    // read back as null until a settlement fills them.
    folder.open(file).Execute(
        "INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX) "
        "VALUES (?, ?, '2024-05-01', ?, ?, ?, 'FRETE', 'BOLETO', '>01-FRETES', ?, ?)",
        {key, kind, due, doc, *Money::parse(value), name, bx});
  }
  template <class T>
  T* dialog(const QString& code) {
    // The number is set before the dialog is shown, so that it comes up with that account in its
    // boxes.
    T* d = Forms::get<T>();
    d->NN->setText(code);
    EXPECT_TRUE(present(d));
    settle();
    return d;
  }
};

TEST_F(SettlementFormTest, AReceivableIsFoundAndSettledWithInterestFromTheEntryWindow) {
  // Only the first two may be listed: 000003 is already settled and 000004 is a payable in the
  // receivables file.
  add("recebe.Mdb", "000001", "Receber", "2024-05-31", 77, "1000");
  add("recebe.Mdb", "000002", "Receber", "2024-06-05", 78, "0,5");
  add("recebe.Mdb", "000003", "Receber", "2024-06-05", 79, "5", "F");
  add("recebe.Mdb", "000004", "Pagar", "2024-06-05", 80, "5");
  Contas1* entry = show<Contas1>();
  QStringList opened, shown;
  whenShown<BUSCON1>([&](BUSCON1* s) {
    EXPECT_EQ(s->A26->Text(), "CONTAS A RECEBER");
    EXPECT_FALSE(s->A26->isEnabled());
    EXPECT_EQ(s->A2->Text(), "10/06/2024");
    EXPECT_EQ(s->NN->text(), "0");
    EXPECT_EQ(s->D11->text(), "0,00");
    EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
    retype(s->A2, "01052024");
    click(s->Command1);
    settle();
    EXPECT_EQ(column(s->Grid1, 5), QStringList({"000001", "000002"}));
    EXPECT_EQ(column(s->Grid1, 2), QStringList({"1.000,00", ",50"}));
    EXPECT_EQ(s->NN->text(), "2");
    EXPECT_EQ(s->D11->text(), "1.000,50");
    whenShown<bxx1>([&](bxx1* d) {
      opened << d->NN->text() << d->D1->Text() << d->G1->text() << d->VP->Text() << d->PG->Text();
      // The rate is a percentage per day: 1000 x 0,5% x 10 days gives 50,00 interest and 1.050,00
      // to receive.
      retype(d->G2, "0,5");
      leave();
      shown << d->G3->Text() << d->VP->Text();
      // A second pass over the rate works from the value again.
      focus(d->G2);
      // Interest taken on the 1.050,00 already shown would come to 52,50 here.
      leave();
      shown << d->G3->Text() << d->VP->Text();
      retype(d->DVP, "CHQ 9");
      click(d->SSCommand4);
    });
    doubleClick(s->Grid1, 1);
    // The search keeps what it listed.
    EXPECT_EQ(column(s->Grid1, 5), QStringList({"000001", "000002"}));
    click(s->SSCommand5);
  });
  click(entry->SSCommand4);
  settle();
  EXPECT_EQ(opened, QStringList({"000001", "Receber", "10", "1.000,00", "10/06/2024"}));
  EXPECT_EQ(shown, QStringList({"50,00", "1.050,00", "50,00", "1.050,00"}));
  EXPECT_EQ(messages(), QStringList({kSettledOk}));
  // D5 keeps the original 1000 while VP takes the 1050 received, next to the 10 days, the rate and
  // the interest.
  EXPECT_EQ(rows("recebe.Mdb", kLedgerCols).first(), "000001|Receber|77|1000|F|1050|10|0,5|50,00");
  EXPECT_EQ(rows("Caixa.Mdb", kCashCols), QStringList({"0000001|10/06/2024|Crédito|77|1050|FRETE (*) "}));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(SettlementFormTest, AShortReceiptTypedByControlNumberReopensItsRest) {
  add("recebe.Mdb", "000001", "Receber", "2024-06-10", 5, "10");
  add("recebe.Mdb", "000002", "Receber", "2024-06-10", 6, "100");
  BUSCON1* s = show<BUSCON1>();
  QString shownAfter;
  whenShown<bxx1>([&](bxx1* d) {
    EXPECT_EQ(d->NN->text(), "000002");
    EXPECT_EQ(d->TT->text(), "CONTA A RECEBER EM ABERTO.");
    retype(d->VP, "60");
    click(d->SSCommand4);
  });
  // Leaving the box pads the number to the six digits of the key, 2 becoming 000002, and opens the
  // dialog on that account.
  type(s->TEXT1, "2");
  leave();
  settle();
  EXPECT_EQ(s->TEXT1->text(), "000002");
  EXPECT_EQ(messages(), QStringList({kSettledOk, kRelaunched}));
  // Of the 100 due, 60 is received: 000002 is settled with VP 60 and the missing 40 becomes a new
  // open account under the next number, with the same document 6. 000001 stays as it was.
  EXPECT_EQ(rows("recebe.Mdb", kLedgerCols),
            QStringList({"000001|Receber|5|10|A|<null>|<null>|<null>|<null>",
                         "000002|Receber|6|100|F|60|0|0,00|0,00",
                         "000003|Receber|6|40|A|<null>|<null>|<null>|<null>"}));
  EXPECT_EQ(rows("Caixa.Mdb", kCashCols), QStringList({"0000001|10/06/2024|Crédito|6|60|FRETE (*) "}));
}

// The amount paid, typed with a fraction of a cent, is stored and posted to
// the cent, rounded once, and the rest reopened is the account less those
// cents; the rate per day (a typed point its decimal comma) keeps the
// decimals typed. The cash book's figures add those cents up.
TEST_F(SettlementFormTest, AmountsPaidAreStoredAsShownAndARateKeepsItsDecimals) {
  add("recebe.Mdb", "000001", "Receber", "2024-05-31", 5, "1000");
  add("recebe.Mdb", "000002", "Receber", "2024-06-10", 6, "100");
  QStringList shown;
  bxx1* d = dialog<bxx1>("000001");
  // 1000 x 0,033% x 10 days is 3,30; a rate cut to two decimals, 0,03, would give 3,00.
  retype(d->G2, "0.033");
  leave();
  shown << d->G2->Text() << d->G3->displayed() << d->VP->displayed();
  click(d->SSCommand4);
  settle();
  d = dialog<bxx1>("000002");
  // The typed amount becomes 60,00 and the rest 100 - 60 = 40. A rest taken from the typed figure
  // would be 39,99501.
  retype(d->VP, "60,00499");
  leave();
  shown << d->VP->displayed();
  click(d->SSCommand4);
  settle();
  EXPECT_EQ(shown, QStringList({"0,033", "3,30", "1.003,30", "60,00"}));
  EXPECT_EQ(rows("recebe.Mdb", {"CODIGO", "D5", "BX", "VP", "G2"}),
            QStringList({"000001|1000|F|1003,3|0,033", "000002|100|F|60|0,00", "000003|40|A|<null>|<null>"}));
  EXPECT_EQ(rows("Caixa.Mdb", {"A5"}), QStringList({"1003,3", "60"}));
  EXPECT_EQ(CashData::bookTotals().credits.format(), "1.063,30");
}

TEST_F(SettlementFormTest, BadAmountsAndSettledAccountsAreRefusedBeforeAnyWrite) {
  add("Contas.Mdb", "000001", "Pagar", "2024-06-01", 5, "100");
  add("Contas.Mdb", "000002", "Pagar", "2024-06-01", 6, "100", "F");
  struct Case {
    const char* code;
    QWidget* bxx::*field;
    const char* typed;
    ToolButton* bxx::*command;
    QString message;
  };
  const QString settled = QStringLiteral(
      "Esta conta já está baixada: para alterá-la, apagá-la ou baixá-la de novo, estorne antes a baixa em "
      "[Busca Baixas].");
  struct Typed {
    const char* code;
    // A function and not a widget, because each case builds a new dialog and its boxes must be
    // fetched from that one.
    std::function<QWidget*(bxx*)> field;
    const char* text;
    std::function<ToolButton*(bxx*)> command;
    QString message;
  };
  // Each case changes one box and then clicks: SSCommand4 settles the account, SSCommand1 stores a
  // correction. The "1O0" holds a letter O, so it is no amount. The last two type sound values, so
  // that only the account's settled state can cause the refusal.
  const Typed cases[] = {
      {"000001", [](bxx* d) { return d->VP; }, "0", [](bxx* d) { return d->SSCommand4; },
       "O campo [VLR. OPERAÇÃO], deve ser maior que zero."},
      {"000001", [](bxx* d) { return d->VP; }, "-5", [](bxx* d) { return d->SSCommand4; },
       "O campo [VLR. OPERAÇÃO], deve ser maior que zero."},
      {"000001", [](bxx* d) { return d->VP; }, "abc", [](bxx* d) { return d->SSCommand4; },
       "O campo [VLR. OPERAÇÃO], não contém um valor válido."},
      {"000001", [](bxx* d) { return d->D5; }, "1O0", [](bxx* d) { return d->SSCommand1; },
       "O campo [VALOR], não contém um valor válido."},
      {"000001", [](bxx* d) { return d->D4; }, "12a", [](bxx* d) { return d->SSCommand1; },
       "O campo [Nº DOC.], deve ser um número."},
      {"000001", [](bxx* d) { return d->D6; }, "", [](bxx* d) { return d->SSCommand4; },
       "O campo [Histórico], não pode ficar em branco."},
      {"000002", [](bxx* d) { return d->DVP; }, "X", [](bxx* d) { return d->SSCommand4; }, settled},
      {"000002", [](bxx* d) { return d->D5; }, "90", [](bxx* d) { return d->SSCommand1; }, settled},
  };
  const QStringList ledger = rows("Contas.Mdb", kLedgerCols);
  for (const Typed& c : cases) {
    bxx* d = dialog<bxx>(c.code);
    retype(c.field(d), c.text);
    click(c.command(d));
    settle();
    EXPECT_EQ(messages(), QStringList({c.message})) << c.text;
    EXPECT_TRUE(Forms::find<bxx>()) << "the dialog stays open";
    EXPECT_EQ(rows("Contas.Mdb", kLedgerCols), ledger);
    EXPECT_TRUE(rows("Caixa.Mdb", kCashCols).isEmpty());
    Forms::unloadAll();
    testSeam().clear();
  }
  // A settled account is not deleted either.
  bxx* d = dialog<bxx>("000002");
  // Queued before the click, because the question is asked and answered inside it. The refusal
  // comes only after the operator has said yes.
  testSeam().answers.push_back(Answer::Yes);
  click(d->SSCommand3);
  EXPECT_EQ(messages(), QStringList({"Deseja realmente apagar está conta?", settled}));
  EXPECT_EQ(rows("Contas.Mdb", kLedgerCols), ledger);
}

// Each member of the account in its own box, and back into its own column:
// a correction that changes nothing stores the account as it was.
TEST_F(SettlementFormTest, EachBoxShowsItsMemberOfTheAccountAndACorrectionKeepsIt) {
  add("Contas.Mdb", "000001", "Pagar", "2024-06-01", 5, "100");
  const QStringList cols = {"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "BX"};
  const QStringList before = rows("Contas.Mdb", cols);
  bxx* d = dialog<bxx>("000001");
  // The values are all different, so two boxes swapped with each other would show. Dates are
  // stored as 2024-05-01 and shown as 01/05/2024.
  const std::pair<QString, QString> boxes[] = {
      {d->NN->text(), "000001"},  {d->D1->Text(), "Pagar"},   {d->D2->Text(), "01/05/2024"},
      {d->D4->text(), "5"},       {d->D3->Text(), "01/06/2024"}, {d->D7->Text(), "BOLETO"},
      {d->D5->Text(), "100,00"},  {d->D6->Text(), "FRETE"},   {d->D8->Text(), ">01-FRETES"},
      {d->D9->text(), "JOSÉ DA SILVA"},
  };
  for (const auto& [shown, expected] : boxes) EXPECT_EQ(shown, expected);
  click(d->SSCommand1);
  EXPECT_EQ(messages(), QStringList({"Alteração realizada com sucesso."}));
  EXPECT_EQ(rows("Contas.Mdb", cols), before);
}

TEST_F(SettlementFormTest, CorrectionAndDeletionSayWhenNoAccountHasTheNumber) {
  add("Contas.Mdb", "000001", "Pagar", "2024-06-01", 5, "100");
  bxx* d = dialog<bxx>("000001");
  retype(d->D5, "120");
  click(d->SSCommand1);
  EXPECT_EQ(messages(), QStringList({"Alteração realizada com sucesso."}));
  EXPECT_FALSE(Forms::find<bxx>());
  EXPECT_EQ(rows("Contas.Mdb", kLedgerCols), QStringList({"000001|Pagar|5|120|A|<null>|<null>|<null>|<null>"}));
  testSeam().clear();

  d = dialog<bxx>("000001");
  // The account vanishes while the dialog still shows it, so both commands run against a number
  // that no row has. Each must say so, and the dialog stays open after the first for the second
  // click.
  folder.open("Contas.Mdb").Execute("DELETE FROM CADA");
  click(d->SSCommand1);
  testSeam().answers.push_back(Answer::Yes);
  click(d->SSCommand3);
  EXPECT_EQ(messages(), QStringList({"Não há conta com este número de controle.", "Deseja realmente apagar está conta?",
                                     "Não há conta com este número de controle."}));
  Forms::unloadAll();
  testSeam().clear();

  // No account shown: nothing to delete, and the dialog closes.
  d = dialog<bxx>("000099");
  EXPECT_EQ(d->D1->Text(), "");
  EXPECT_TRUE(d->NN->hasFocus());
  click(d->SSCommand3);
  EXPECT_EQ(messages(), QStringList({"Não há lançamento para apagar."}));
  EXPECT_FALSE(Forms::find<bxx>());
}

TEST_F(SettlementFormTest, TheDocumentListingAndTheOrdersOfThePayablesSearch) {
  add("Contas.Mdb", "000001", "Pagar", "2024-06-10", 10, "1");
  add("Contas.Mdb", "000002", "Pagar", "2024-06-10", 9, "2");
  // A receivable due in 2030, which the search by document number still lists and the ordinary
  // payables search leaves out.
  add("Contas.Mdb", "000003", "Receber", "2030-01-01", 9, "3");
  BUSCON* s = show<BUSCON>();
  type(s->Text2, "9");
  press(s->Text2);
  settle();
  EXPECT_TRUE(s->TEXT1->hasFocus());
  EXPECT_EQ(column(s->Grid1, 5), QStringList({"000002", "000003"}));
  EXPECT_EQ(s->NN->text(), "2");
  retype(s->Text2, "9x");
  leave();
  EXPECT_EQ(s->NN->text(), "0");
  EXPECT_EQ(s->Grid1->Rows(), 1);
  s->Combo1->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test emits it.
  emit s->Combo1->activated(1);
  EXPECT_EQ(s->Combo1->Text(), "Nº DOC");
  // The numbers are sorted by value; as text, 10 would come before 9.
  EXPECT_EQ(column(s->Grid1, 1), QStringList({"9", "10"}));
  // Leaving an empty start date puts the far past into it.
  retype(s->A2, "");
  leave();
  EXPECT_EQ(s->A2->Text(), "01/01/1900");
}

TEST_F(SettlementFormTest, OneCustomersAccountsWithTheNamePicker) {
  add("Contas.Mdb", "000001", "Pagar", "2024-06-05", 1, "0,5");
  add("Contas.Mdb", "000002", "Receber", "2024-06-02", 2, "10");
  CONCLIE* c = show<CONCLIE>();
  whenShown<PESCLI>([&](PESCLI* p) {
    EXPECT_TRUE(p->NOME->hasFocus());
    type(p->NOME, "silva");
    press(p->NOME);
    settle();
    ASSERT_EQ(p->RESU->count(), 1);
    p->RESU->setCurrentRow(0);
    press(p->RESU);
    settle();
  });
  click(c->SSCommand1);
  settle();
  // The window the picker closed over takes the keyboard back.
  c->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(c));
  settle();
  EXPECT_EQ(c->A3->Text(), "10/06/2024");
  EXPECT_EQ(c->A2->Text(), "01/01/1900");
  EXPECT_EQ(c->D9->text(), "JOSÉ DA SILVA");
  EXPECT_TRUE(c->D9->hasFocus());
  leave();
  // Listed by due date, so 000002 of 02/06 comes before 000001 of 05/06. Column 2 holds the
  // payable amount and is blank for the receivable; D11 totals the payables and D12 the
  // receivables.
  EXPECT_EQ(column(c->Grid1, 4), QStringList({"000002", "000001"}));
  EXPECT_EQ(column(c->Grid1, 2), QStringList({"", ",50"}));
  EXPECT_EQ(c->D11->text(), "0,50");
  EXPECT_EQ(c->D12->text(), "10,00");
}

TEST_F(SettlementFormTest, ADoubleClickInTheNamePickerHandsTheNameBack) {
  CONCLIE* c = show<CONCLIE>();
  whenShown<PESCLI>([&](PESCLI* p) {
    EXPECT_EQ(p->windowTitle(), "Pesquisa");
    type(p->NOME, "silva");
    press(p->NOME);
    settle();
    ASSERT_EQ(p->RESU->count(), 1);
    // visualItemRect gives viewport coordinates, so the mouse events must go to the viewport and
    // not to the list itself.
    const QPoint at = p->RESU->visualItemRect(p->RESU->item(0)).center();
    QTest::mouseClick(p->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(p->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
  });
  click(c->SSCommand1);
  settle();
  EXPECT_FALSE(Forms::find<PESCLI>());
  EXPECT_EQ(c->D9->text(), "JOSÉ DA SILVA");
}

}  // namespace

namespace {
TEST_F(SettlementFormTest, ALongListingShowsItsFirstRowsAtOnceAndTheRestAsTheGridScrolls) {
  {
    // The inner block ends the transaction before the window reads the file. One transaction
    // covers all 1200 inserts, which is far quicker than a commit for each.
    Database db = folder.open("recebe.Mdb");
    Transaction t(db);
    for (int i = 1; i <= 1200; ++i)
      db.Execute("INSERT INTO CADA (CODIGO, D1, D3, D4, D5, D9, BX) VALUES (?, 'Receber', '2024-06-05', ?, ?, 'JOSÉ', 'A')",
                 {Keys::format(i, 6), i, Money::fromUnits(1)});
    t.commit();
  }
  BUSCON1* s = show<BUSCON1>();
  s->A2->setValue(QStringLiteral("01/06/2024"));
  s->A3->setValue(QStringLiteral("30/06/2024"));
  s->lista();
  settle();
  // Every account counts and has its row from the start.
  EXPECT_EQ(s->NN->text(), "1200");
  EXPECT_EQ(s->D11->text(), "1.200,00");
  ASSERT_EQ(s->Grid1->Rows(), 1201);
  EXPECT_EQ(s->Grid1->TextMatrix(1, 5), "000001");
  EXPECT_EQ(s->Grid1->TextMatrix(200, 5), "000200");
  // Scrolled to the end, the last rows are there in their order.
  s->Grid1->scrollToBottom();
  settle();
  EXPECT_EQ(s->Grid1->TextMatrix(1200, 5), "001200");
  EXPECT_EQ(s->Grid1->TextMatrix(1200, 1), "1200");
  const QStringList keys = column(s->Grid1, 5);
  // column() leaves out the heading, so keys[0] is 000001. ASSERT ends the test at the first wrong
  // key and not after up to 1200 failures.
  for (int i = 0; i < keys.size(); ++i) ASSERT_EQ(keys[i], Keys::format(i + 1, 6)) << i;
}
}  // namespace
