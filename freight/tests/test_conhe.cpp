#include "accounts/CDNF.h"
#include "freight/CONHE.h"
#include "freight/FreightData.h"
#include "shell/data/Money.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/OtherOperator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScreen>
#include <QTimer>

using namespace formtest;

namespace {

class ConheTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A12, A13, A14, A23, A24, A25) VALUES (?,?,?,?,?,?,?,?,?,?)",
              {"0001", QString("JOSÉ D'ÁVILA TRANSPORTES"), "RUA DAS FLORES", "100", "CURITIBA", "PR", "80000-000",
               "12345678/0001-95", "", "ISENTO"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A12, A13, A24) VALUES (?,?,?,?,?,?)",
              {"0002", "MARIA SOUZA", "AV. BRASIL", "SANTOS", "SP", "52998224725"});
    c.Close();
    Database v = folder.open("veiculo.Mdb");
    v.Execute("INSERT INTO veiculo (x1, x2, x7) VALUES (?,?,?)", {"ABC-1234", "SCANIA R440", "Revisar freios"});
    v.Close();
    Database m = folder.open("moto.mdb");
    m.Execute("INSERT INTO CADA (CODIGO, A1, A12, A13, A31, A36) VALUES (?,?,?,?,?,?)",
              {"0001", QString("JOÃO PEREIRA"), "LONDRINA", "PR", "ABC-1234", "Motorista novo"});
    m.Close();
    Database co = folder.open("C15.Mdb");
    co.Execute("UPDATE C15 SET NOME = ?, \"END\" = ?, CIDADE = ?, UF = ?",
               {"CAMINOVA LTDA", "RUA DO PORTO 5", "JOINVILLE", "SC"});
    co.Close();
  }
  CONHE* open() { return f = show<CONHE>(); }
  static std::optional<FreightData::Row> stored(const QString& n) { return FreightData::loadBill(n); }
  static void store(const QString& number, const QString& sender) {
    FreightData::Row r;
    r.set("C3", number);
    r.set("C6", sender);
    r.set("c2", "01/12/2026");
    FreightData::saveBill(r, FreightData::SaveMode::AddNew);
  }

  CONHE* f = nullptr;
};

TEST_F(ConheTest, FreightAndTaxAreComputedOnLeavingTheirFields) {
  open();
  QHash<QString, AmountBox*> box{{"C43", f->C43}, {"C44", f->C44}, {"c45", f->c45}, {"c46", f->c46},
                                 {"c47", f->c47}, {"c48", f->c48}, {"c49", f->c49}, {"total", f->total},
                                 {"C50", f->C50}, {"C51", f->C51}, {"C52", f->C52}};
  // Each line types into a field (nullptr: only passes through it), leaves
  // it, then checks what a field shows.
  struct Step {
    const char* field;
    const char* typed;
    const char* check;
    const char* shows;
  } steps[] = {
      {"C43", "2,5", "C43", "2,500"},
      {"C44", "100", "total", "250,00"},
      {"c45", "10", "total", "250,00"},  // extras count once "OUTROS:" is left
      {"c47", "5.50", "c47", "5,50"},    // a full stop is typed as the comma
      {"c49", "0", "total", "265,50"},
      {"C44", nullptr, "total", "265,50"},  // rebuilt from its parts: extras stay in
      {"c49", nullptr, "total", "265,50"},  // and are never counted twice
      {"c45", "0", "c45", "0,00"},
      {"c47", "0", "c47", "0,00"},
      {"C43", "1500", "C43", "1.500,000"},
      {"C44", "0,85", "total", "1.275,00"},
      {"c49", nullptr, "total", "1.275,00"},
      {"C44", "100", "total", "150.000,00"},
      {"C50", nullptr, "C50", "150.000,00"},  // entering the base proposes the freight total
      {"C51", "12", "C52", "18.000,00"},
      {"C51", "0", "C52", "18.000,00"},  // a zero rate keeps the tax value
      {"C51", "", "C51", "0,00"},
      {"C44", "", "total", "0,00"},
      {"C44", nullptr, "C44", "0,00"},
  };
  for (const Step& s : steps) {
    AmountBox* b = box.value(s.field);
    if (s.typed) retype(b, QString(s.typed));
    else focus(b);
    leave();
    EXPECT_EQ(box.value(s.check)->displayed(), QString(s.shows)) << s.field << " " << (s.typed ? s.typed : "-");
  }
  // The value filter: letters and a second comma never reach the field.
  retype(f->C38, "7a,1,2");
  EXPECT_EQ(f->C38->Text(), "7,12");
  leave();
  EXPECT_EQ(f->C38->displayed(), "7,12");
  retype(f->C53, "x1");
  EXPECT_EQ(f->C53->Text(), "x1");
}

// Figures past what an amount holds are refused with a message, never shown
// wrapped round as some other total or tax value.
TEST_F(ConheTest, HugeFiguresAreNoTotal) {
  open();
  retype(f->C43, "100000000");
  leave();
  retype(f->C44, "10000000");
  leave();
  EXPECT_EQ(f->total->displayed(), "1.000.000.000.000.000,00");
  EXPECT_EQ(testSeam().lastMessage(), QString("O campo [TOTAL], não contém um valor válido."));
  retype(f->C6, "MARIA SOUZA");
  leave();
  testSeam().clear();
  f->saveAction->trigger();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString("O campo [TOTAL], não contém um valor válido.")}));
  EXPECT_FALSE(stored("000001").has_value());
  retype(f->C50, "99999999999999");
  leave();
  retype(f->C51, "99999999999999");
  leave();
  EXPECT_EQ(f->C52->displayed(), "0,00");
  EXPECT_EQ(testSeam().lastMessage(), QString("O campo [VLR.ICMS], não contém um valor válido."));
}

// Figures typed with more decimals than their box shows (a typed point is
// the decimal comma) are held, once left, rounded once to what the box
// shows; the total is worked out of those, and the bill stores and hands
// the billing what the screen shows. The weight keeps what was typed.
TEST_F(ConheTest, FiguresAreStoredAndTotalledAsTheirBoxesShowThem) {
  open();
  retype(f->C43, "1000");
  leave();
  retype(f->C44, "1.23456");
  leave();
  EXPECT_EQ(f->C44->displayed(), "1,23");
  EXPECT_EQ(f->C44->Text(), "1,23");
  EXPECT_EQ(f->total->displayed(), "1.230,00");
  retype(f->c45, "0.005");
  leave();
  EXPECT_EQ(f->c45->displayed(), "0,01");
  retype(f->c49, "10.00499");
  leave();
  EXPECT_EQ(f->c49->displayed(), "10,00");
  EXPECT_EQ(f->total->displayed(), "1.240,01");
  // A pasted figure is read whole.
  focus(f->c46);
  QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
  QTest::keyClick(f->c46, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->c46->text(), "1234,56");
  retype(f->c46, "0");
  leave();
  retype(f->C6, "MARIA SOUZA");
  leave();
  testSeam().answers = {Answer::Ok, Answer::Yes};
  QString amount;
  QTimer::singleShot(0, [&] {
    if (CDNF* d = Forms::find<CDNF>()) {
      amount = d->C3->text();
      d->close();
    }
  });
  f->saveAction->trigger();
  EXPECT_EQ(amount, "1.240,01");
  EXPECT_EQ(folder.open("conhe.mdb")
                .scalar("SELECT C43 || ' ' || C44 || ' ' || C45 || ' ' || C49 || ' ' || text8 FROM conhe")
                .toString(),
            "10000000 12300 100 100000 12400100");
}

TEST_F(ConheTest, OpensOnTheNextNumberAndANewBillNeverTakesAStoredOne) {
  open();
  EXPECT_EQ(f->C3->text(), "000001");
  EXPECT_EQ(f->C18->text(), "000001");
  EXPECT_EQ(f->TL->text(), "0");
  EXPECT_EQ(f->C1->Text(), "EMITIDA");
  EXPECT_EQ(f->C2->Text(), "19/12/2026");
  EXPECT_EQ(f->total->displayed(), "0,00");
  EXPECT_EQ(f->C53->displayed(), "");
  EXPECT_EQ(f->C6->list(), QStringList({QString("JOSÉ D'ÁVILA TRANSPORTES"), "MARIA SOUZA"}));
  EXPECT_EQ(f->TEXT1->list(), QStringList({QString("JOÃO PEREIRA")}));

  // Someone else stores the proposed number while this bill is typed.
  store("000001", "OUTRO");
  retype(f->C6, "MARIA SOUZA");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString("O número 000001 já foi usado. O conhecimento será gravado com o número 000002."),
                         QString("Conhecimento gravado com sucesso."), QString("Deseja lançar no financeiro?")}));
  EXPECT_EQ(f->C3->text(), "000002");
  EXPECT_EQ(f->C18->text(), "000002");
  EXPECT_EQ((*stored("000001"))["C6"], "OUTRO");
  EXPECT_EQ((*stored("000002"))["C6"], "MARIA SOUZA");
  EXPECT_EQ((*stored("000002"))["c1"], "EMITIDA");

  // Saved again, the same row is written.
  testSeam().clear();
  f->C17->setText("ATE O CLIENTE");
  f->saveAction->trigger();
  EXPECT_EQ(FreightData::billCount(), 2);
  EXPECT_EQ((*stored("000002"))["C17"], "ATE O CLIENTE");

  // A stored number typed over the form and saved from the menu (the number
  // field never left, so nothing was loaded) is refused.
  testSeam().clear();
  f->C3->setText("000001");
  f->saveAction->trigger();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString("Já existe um conhecimento com o número 000001.")}));
  EXPECT_EQ((*stored("000001"))["C6"], "OUTRO");

  // Leaving the number loads that bill. New: the next number, the count
  // refreshed, the nature of the operation kept for the next bill.
  focus(f->C5);
  EXPECT_EQ(f->C6->Text(), "OUTRO");
  f->C4->setText("VENDA");
  click(f->SSCommand2);
  EXPECT_EQ(f->C3->text(), "000003");
  EXPECT_EQ(f->TL->text(), "2");
  EXPECT_EQ(f->C4->Text(), "VENDA");
  EXPECT_EQ(f->C6->Text(), "");
}

TEST_F(ConheTest, EveryFieldIsStoredAndLoadedBackByNumber) {
  open();
  QHash<QString, QString> typed;
  int n = 0;
  for (const QString& col : FreightData::billColumns()) {
    QWidget* w = f->fieldFor(col);
    if (!w) continue;  // A and B have no field
    QString v = QStringLiteral("%1 JOSÉ").arg(col);
    if (auto* a = qobject_cast<AmountBox*>(w)) {
      v = QString::number(++n) + ",5";
      a->setValue(v);
    } else if (w == f->C2) {
      v = "05/01/2027";
      f->C2->setValue(v);
    } else if (w == f->C40) {
      v = "ABC1234";
      f->C40->setValue(v);
    } else if (w == f->C3) {
      v = "000009";
      f->C3->setText(v);
    } else if (auto* c = qobject_cast<ComboBox*>(w)) {
      c->setText(v);
    } else {
      qobject_cast<QLineEdit*>(w)->setText(v);
    }
    typed.insert(col, v);
  }
  f->saveAction->trigger();
  ASSERT_TRUE(stored("000009").has_value());
  EXPECT_EQ((*stored("000009"))["c2"], "05/01/2027");
  EXPECT_EQ((*stored("000009"))["C40"], "ABC1234");

  click(f->SSCommand2);
  EXPECT_EQ(f->C3->text(), "000010");
  EXPECT_EQ(f->C6->Text(), "");
  retype(f->C3, "000009");
  leave();
  for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
    QWidget* w = f->fieldFor(it.key());
    QString back;
    if (auto* a = qobject_cast<AmountBox*>(w)) back = a->Text();
    else if (w == f->C2) back = f->C2->Text();
    else if (w == f->C40) back = f->C40->ClipText();
    else if (auto* c = qobject_cast<ComboBox*>(w)) back = c->Text();
    else back = qobject_cast<QLineEdit*>(w)->text();
    EXPECT_EQ(back, it.value()) << qPrintable(it.key());
  }
  // The hidden company field is part of the bill too.
  EXPECT_EQ(f->C57->Text(), QString("C57 JOSÉ"));
}

TEST_F(ConheTest, LookupsFillTheBlocksFromTheRegisters) {
  open();
  retype(f->C6, QString("josé"));  // completed from the list
  leave();
  EXPECT_EQ(f->C6->Text(), QString("JOSÉ D'ÁVILA TRANSPORTES"));
  EXPECT_EQ(f->C7->text(), "RUA DAS FLORES 100");
  EXPECT_EQ(f->C8->text(), "CURITIBA");
  EXPECT_EQ(f->C9->text(), "PR");
  EXPECT_EQ(f->c10->text(), "12345678/0001-95");
  EXPECT_EQ(f->C11->text(), "ISENTO");
  EXPECT_EQ(f->Text2->text(), "80000-000");

  // The consignee is typed without completion and found case-blind.
  retype(f->C12, QString("josé d'ávila transportes"));
  leave();
  EXPECT_EQ(f->C12->Text(), QString("josé d'ávila transportes"));
  EXPECT_EQ(f->C13->text(), "RUA DAS FLORES 100");

  // A recipient without CNPJ gets the CPF.
  retype(f->C19, "MARIA SOUZA");
  leave();
  EXPECT_EQ(f->c23->text(), "52998224725");
  EXPECT_EQ(f->C22->text(), "SP");
  EXPECT_EQ(f->C20->text(), "AV. BRASIL ");

  // By CNPJ, typed without its separators: the street alone, the name.
  f->C6->setText("");
  f->C7->setText("");
  f->c10->setText("12345678000195");
  click(f->Command6);
  EXPECT_EQ(f->C6->Text(), QString("JOSÉ D'ÁVILA TRANSPORTES"));
  EXPECT_EQ(f->C7->text(), "RUA DAS FLORES");
  EXPECT_EQ(f->c10->text(), "12345678000195");
  // A name not in the register changes nothing.
  retype(f->C26, "NINGUEM");
  leave();
  EXPECT_EQ(f->C27->text(), "");

  click(f->Command8);
  EXPECT_EQ(f->C12->Text(), "CAMINOVA LTDA");
  EXPECT_EQ(f->C13->text(), "RUA DO PORTO 5");
  EXPECT_EQ(f->C14->text(), "JOINVILLE");
  EXPECT_EQ(f->C15->text(), "SC");

  // The plate in small letters and without its hyphen: vehicle and driver,
  // the vehicle's note first; leaving the driver brings city, state, notes.
  testSeam().clear();
  retype(f->C40, "abc1234");
  EXPECT_EQ(f->SSTab1->currentWidget(), f->page2);
  leave();
  EXPECT_EQ(f->C39->text(), "SCANIA R440");
  EXPECT_EQ(f->TEXT1->Text(), QString("JOÃO PEREIRA"));
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Revisar freios"}));
  ASSERT_EQ(QApplication::focusWidget(), f->C39);
  leave();
  leave();
  EXPECT_EQ(f->C41->text(), "LONDRINA");
  EXPECT_EQ(f->C42->text(), "PR");
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Revisar freios", "Motorista novo"}));
}

TEST_F(ConheTest, NavigationStepsInNumberOrderAndStopsAtTheEnds) {
  for (const char* n : {"000001", "000002", "000004", "000005"}) store(n, QStringLiteral("R%1").arg(n));
  open();
  // On a new bill not yet stored, previous and next change nothing.
  click(f->Command14);
  EXPECT_EQ(f->C3->text(), "000006");
  click(f->Command13);
  EXPECT_EQ(f->C3->text(), "000006");

  struct Step {
    ToolButton* button;
    const char* shows;
  } steps[] = {{f->Command11, "000001"}, {f->Command13, "000001"}, {f->Command14, "000002"},
               {f->Command14, "000004"}, {f->Command14, "000005"}, {f->Command14, "000005"},
               {f->Command13, "000004"}, {f->Command12, "000005"}};
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(f->C3->text(), QString(s.shows));
    EXPECT_EQ(f->C6->Text(), QStringLiteral("R%1").arg(QString(s.shows)));
    EXPECT_EQ(QApplication::focusWidget(), s.button);
  }
  EXPECT_EQ(f->TL->text(), "4");
  // A number typed into C3 is loaded on leaving it, then stepped from.
  retype(f->C3, "000002");
  click(f->Command14);
  EXPECT_EQ(f->C3->text(), "000004");
}

// The toolbar takes the focus, so the field being left computes first; the
// menu leaves no field, so the save itself computes what leaving would.
TEST_F(ConheTest, ToolbarAndMenuSavesStoreTheTotalTheScreenShows) {
  open();
  retype(f->C6, "MARIA SOUZA");
  retype(f->C43, "2");
  retype(f->C44, "100");
  click(f->SSCommand1);
  EXPECT_EQ((*stored("000001"))["text8"], "200");
  retype(f->C44, "300");
  f->saveAction->trigger();
  EXPECT_EQ((*stored("000001"))["text8"], "600");
  EXPECT_EQ((*stored("000001"))["C44"], "300");
}

// Typed FRETE VALOR, never left, then "Grava" from the menu: the stored and
// posted total is the one the figures give, and the screen shows it.
TEST_F(ConheTest, AMenuSaveStoresAndPostsTheTotalOfTheFiguresTyped) {
  open();
  retype(f->C6, "MARIA SOUZA");
  retype(f->C43, "2,5");
  retype(f->C44, "100");
  leave();
  EXPECT_EQ(f->total->displayed(), "250,00");
  retype(f->C44, "200");
  testSeam().answers = {Answer::Ok, Answer::Yes};
  QString posted;
  QTimer::singleShot(0, [&] {
    if (CDNF* d = Forms::find<CDNF>()) {
      posted = d->C3->text();
      d->close();
    }
  });
  f->saveAction->trigger();
  EXPECT_EQ((*stored("000001"))["text8"], "500");
  EXPECT_EQ((*stored("000001"))["C44"], "200");
  EXPECT_EQ(posted, "500,00");
  f->activateWindow();  // back from the billing dialog
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  leave();
  EXPECT_EQ(f->total->displayed(), "500,00");

  // A stored total the figures do not give (typed by hand) is the bill's
  // own: saving the bill again with other edits keeps it.
  store("000002", "B");
  Database db = folder.open("conhe.mdb");
  db.Execute("UPDATE conhe SET C43 = ?, C44 = ?, text8 = ? WHERE C3 = ?",
             {Money::parseOrZero("2"), Money::parseOrZero("100"), Money::parseOrZero("180"), QString("000002")});
  db.Close();
  retype(f->C3, "000002");
  leave();
  EXPECT_EQ(f->total->displayed(), "180,00");
  testSeam().answers = {Answer::Ok, Answer::No};
  retype(f->C17, "PORTO");
  f->saveAction->trigger();
  EXPECT_EQ((*stored("000002"))["text8"], "180");
  EXPECT_EQ((*stored("000002"))["C17"], "PORTO");
}

// ICMS on freight is levied on the price of the service: the base proposes
// the freight total, and a base the operator typed, or the stored bill's,
// stays when the focus passes through it again.
TEST_F(ConheTest, TheIcmsBaseIsTheFreightTotalUnlessTheOperatorHasOne) {
  open();
  retype(f->C43, "1500");
  retype(f->C44, "0,85");
  leave();
  EXPECT_EQ(f->total->displayed(), "1.275,00");
  focus(f->C50);
  leave();
  EXPECT_EQ(f->C50->displayed(), "1.275,00");
  retype(f->C51, "12");
  leave();
  EXPECT_EQ(f->C52->displayed(), "153,00");

  // A typed base is kept: leaving, a page change that moves the focus
  // through it, and the save keep it and the tax computed from it.
  retype(f->C43, "1");
  retype(f->C44, "100");
  leave();
  retype(f->C50, "80");
  leave();
  retype(f->C51, "12");
  leave();
  EXPECT_EQ(f->C52->displayed(), "9,60");
  f->SSTab1->setCurrentWidget(f->page1);
  f->focusField(f->C50);
  settle();
  leave();
  EXPECT_EQ(f->C50->displayed(), "80,00");
  retype(f->C6, "MARIA SOUZA");
  testSeam().answers = {Answer::Ok, Answer::No};
  f->saveAction->trigger();
  EXPECT_EQ((*stored("000001"))["C50"], "80");
  EXPECT_EQ((*stored("000001"))["C52"], "9,6");

  // A stored bill's base is its own; a new bill's follows the total again.
  click(f->SSCommand2);
  EXPECT_EQ(f->C50->displayed(), "0,00");
  retype(f->C3, "000001");
  leave();
  retype(f->C44, "300");
  leave();
  EXPECT_EQ(f->total->displayed(), "300,00");
  focus(f->C50);
  leave();
  EXPECT_EQ(f->C50->displayed(), "80,00");
  EXPECT_EQ(f->C52->displayed(), "9,60");
}

// Passing through the number of the bill on the form reloads nothing: the
// edits are saved, not thrown away under a success message.
TEST_F(ConheTest, PassingThroughTheNumberKeepsTheEdits) {
  store("000001", "A");
  open();
  retype(f->C3, "000001");
  leave();
  ASSERT_EQ(f->C6->Text(), "A");
  retype(f->C17, "ATE O PORTO");
  focus(f->C3);
  testSeam().answers = {Answer::Ok, Answer::No};
  click(f->SSCommand1);
  EXPECT_EQ(f->C17->text(), "ATE O PORTO");
  EXPECT_EQ((*stored("000001"))["C17"], "ATE O PORTO");
  EXPECT_EQ(testSeam().messageTexts().first(), QString("Conhecimento gravado com sucesso."));
  // A changed number still loads its bill.
  store("000002", "B");
  retype(f->C3, "000002");
  leave();
  EXPECT_EQ(f->C6->Text(), "B");
  EXPECT_EQ(f->C17->text(), "");
}

TEST_F(ConheTest, SaveRefusesWhatCannotBeStored) {
  open();
  f->C3->setText("");
  f->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), QString("Número do conhecimento não digitado."));
  EXPECT_EQ(QApplication::focusWidget(), f->C3);
  f->C3->setText("000001");
  f->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), QString("Remetente não digitado."));
  EXPECT_EQ(QApplication::focusWidget(), f->C6);

  // Text that is no amount in the total (it takes any key) keeps the bill
  // on the form and unsaved; an impossible date becomes today's.
  f->C6->setText("MARIA SOUZA");
  f->total->setValue("12x");
  f->C2->setValue("31/02/2027");
  f->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), QString("O campo [TOTAL], não contém um valor válido."));
  EXPECT_EQ(QApplication::focusWidget(), f->total);
  EXPECT_FALSE(FreightData::billExists("000001"));
  f->total->setValue("12");
  f->saveAction->trigger();
  EXPECT_EQ((*stored("000001"))["c2"], "19/12/2026");
  // An emptied SEC/CAT is stored, and shown, as zero.
  EXPECT_EQ((*stored("000001"))["C45"], "0");
  EXPECT_EQ(f->c45->displayed(), "0,00");
}

TEST_F(ConheTest, DeleteAsksThenClearsForTheNextNumber) {
  store("000001", "A");
  store("000002", "B");
  open();
  retype(f->C3, "000002");
  leave();
  testSeam().answers = {Answer::No};
  click(f->SSCommand5);
  EXPECT_TRUE(FreightData::billExists("000002"));
  EXPECT_EQ(f->C6->Text(), "B");
  testSeam().answers = {Answer::Yes};
  f->deleteAction->trigger();
  EXPECT_FALSE(FreightData::billExists("000002"));
  EXPECT_EQ(f->C3->text(), "000002");
  EXPECT_EQ(f->C6->Text(), "");
  EXPECT_EQ(f->TL->text(), "1");

  // A bill another operator deleted first: nothing went, so the form says so
  // and keeps the bill.
  retype(f->C3, "000001");
  leave();
  ASSERT_EQ(f->C6->Text(), "A");
  FreightData::deleteBill("000001");
  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString("Confirma exclusão?"), QString("Operação não realizada.")}));
  EXPECT_EQ(f->C3->text(), "000001");
  EXPECT_EQ(f->C6->Text(), "A");
}

TEST_F(ConheTest, PackingKindsAreAddedAndDeletedFromTheBill) {
  open();
  f->SSTab1->setCurrentWidget(f->page2);
  f->C34->setText("palete");
  testSeam().inputs = {"palete"};
  click(f->Image2);
  EXPECT_EQ(f->C34->list(), QStringList({"PALETE"}));
  EXPECT_TRUE(f->C32->list().isEmpty());
  EXPECT_TRUE(testSeam().messages.empty());
  testSeam().inputs = {"Palete"};
  testSeam().answers = {Answer::Yes};
  click(f->Image2);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString("Confirma exclusão: Palete?"), QString("Operação realizada com sucesso.")}));
  EXPECT_TRUE(f->C34->list().isEmpty());
  testSeam().inputs = {QString()};
  click(f->Image1);
  EXPECT_TRUE(f->C32->list().isEmpty());
}

TEST_F(ConheTest, AfterTheSaveTheBillIsHandedToTheBillingDialog) {
  open();
  retype(f->C6, "MARIA SOUZA");
  f->C2->setValue("05/12/2026");
  f->total->setValue("1275");
  testSeam().answers = {Answer::Ok, Answer::Yes};
  QString nd, date, sender, amount;
  QTimer::singleShot(0, [&] {
    CDNF* d = Forms::find<CDNF>();
    ASSERT_NE(d, nullptr);
    nd = d->ND->text();
    date = d->C1->Text();
    sender = d->C2->text();
    amount = d->C3->text();
    d->close();
  });
  f->saveAction->trigger();
  EXPECT_EQ(nd, "000001");
  EXPECT_EQ(date, "05/12/2026");
  EXPECT_EQ(sender, "MARIA SOUZA");
  EXPECT_EQ(amount, "1.275,00");
}

TEST_F(ConheTest, EnterMovesOnAcrossThePages) {
  open();
  focus(f->C31);
  QTest::keyClick(f->C31, Qt::Key_Return);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), f->C32);
  EXPECT_EQ(f->SSTab1->currentWidget(), f->page2);
  focus(f->C62);
  QTest::keyClick(f->C62, Qt::Key_Return);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), f->SSCommand1);
  focus(f->C5);
  QTest::keyClicks(f->C5, "12a3");
  EXPECT_EQ(f->C5->text(), "123");
  QTest::keyClick(f->C5, Qt::Key_Return);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), f->C6);  // the hidden company is passed over
  EXPECT_EQ(f->SSTab1->currentWidget(), f->page1);
  click(f->Command2);
  EXPECT_EQ(QApplication::focusWidget(), f->C32);
  // The date check: an impossible date becomes today's, a leap day stays.
  retype(f->C2, "31042026");
  leave();
  EXPECT_EQ(f->C2->Text(), "19/12/2026");
  retype(f->C2, "29022028");
  leave();
  EXPECT_EQ(f->C2->Text(), "29/02/2028");
}

// The bill's window shown in a process of its own (the screen and the scale
// are the process's): where it lies on its screen, and the controls of each
// page that cannot be reached.
CN_OPERATOR_ACTION(showTheBillWindow) {
  CONHE* f = Forms::get<CONHE>();
  if (!formtest::present(f)) return 1;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry(), frame = f->frameGeometry();
  Operator::say(QStringLiteral("screen %1x%2 window %3x%4 at %5,%6")
                    .arg(area.width())
                    .arg(area.height())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y()));
  QStringList missed;
  for (int page = 0; page < f->SSTab1->count(); ++page) {
    f->SSTab1->setCurrentIndex(page);
    formtest::settle();
    for (const QString& control : formtest::outOfReach(f)) missed << QStringLiteral("%1:%2").arg(page + 1).arg(control);
  }
  Operator::say(missed.isEmpty() ? QStringLiteral("reached") : QStringLiteral("missed ") + missed.join(QLatin1Char(' ')));
  return 0;
}

// A laptop's 1280×1024 screen at 150 %: the window, laid out larger than
// that, lies inside the screen and reaches every control of every page
// (the save button, the first tab and the first-record button on the
// left, CÓDIGO, CIF and "AVANÇA >" on the right).
TEST_F(ConheTest, OnALaptopScreenAtOneAndAHalfTimesEveryControlCanBeReached) {
  QFile config(folder.path() + "/tela.json");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.close();
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), scale = qgetenv("QT_SCALE_FACTOR");
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  qputenv("QT_SCALE_FACTOR", "1.5");
  OtherOperator other(QStringLiteral("showTheBillWindow"));
  qputenv("QT_QPA_PLATFORM", platform);
  if (scale.isEmpty()) qunsetenv("QT_SCALE_FACTOR");
  else qputenv("QT_SCALE_FACTOR", scale);

  const QStringList where = other.waitFor(QStringLiteral("screen")).split(QLatin1Char(' '));
  ASSERT_EQ(where.size(), 6);
  EXPECT_EQ(where.at(1), "853x683");
  const QStringList size = where.at(3).split(QLatin1Char('x')), at = where.at(5).split(QLatin1Char(','));
  EXPECT_LE(size.at(0).toInt(), 853);
  EXPECT_LE(size.at(1).toInt(), 683);
  EXPECT_GE(at.at(0).toInt(), 0);
  EXPECT_GE(at.at(1).toInt(), 0);
  EXPECT_EQ(other.waitFor(QString()), "reached");
  EXPECT_EQ(other.finish(), 0);
}

}  // namespace
