/*
 * Exercises the customer form against a real register file: opening, field checks, look-ups,
 * navigation, saving and deleting. Tests seed their rows first, then call open(), since the form
 * reads its lists and count as it opens. Most then move the focus as the keyboard does, because
 * many checks run on leaving a field, while the menu actions save or delete without leaving one.
 * The code in NN decides what a save does: with a code it changes that row, and without one it
 * adds a customer. Messages and the operator's answers go through the scripted seam.
 */
#include "Seed.h"
#include "customers/Cadastro.h"

#include <QAbstractItemView>
#include <QAction>

#include <sqlite3.h>

using namespace formtest;

namespace {

// The last two digits are check digits. For the first, the nine digits before it times 10 down to
// 2 add up to 295; 295 mod 11 is 9, and 11 - 9 gives 2. Changing the final 5 to 6, as the tests
// do, makes the number invalid.
const char* kValidCpf = "52998224725";
const char* kValidCnpj = "11222333000181";

class CadastroTest : public CustomerFormTest {
 protected:
  // The tests seed the classifications they need: a list that has entries
  // opens on entering its field.
  void SetUp() override {
    CustomerFormTest::SetUp();
    Seed::noOptions("C3.Mdb");
  }
  // Call it after the seeds: rows written later are missing from the name lists and the count.
  Cadastro* open() { return f = show<Cadastro>(); }
  Cadastro* f = nullptr;
};

TEST_F(CadastroTest, OpensWithListsDateCountAndFocusOnTheName) {
  Seed::customer("0001", "BETO", {{"A2", "B"}});
  Seed::customer("0002", "ANA", {{"A2", QString()}});
  Seed::option("C1.Mdb", "Zeca");
  Seed::option("C1.Mdb", "Ari");
  Seed::option("C3.Mdb", "VIP");
  open();
  EXPECT_EQ(f->A1->list(), QStringList({"ANA", "BETO"}));
  // ANA's nickname is a Null and shows up as an empty entry, sorted before "B".
  EXPECT_EQ(f->A2->list(), QStringList({"", "B"}));
  EXPECT_EQ(f->A18->list(), QStringList({"Ari", "Zeca"}));
  EXPECT_EQ(f->A26->list(), QStringList({"VIP"}));
  EXPECT_EQ(f->A13->ListCount(), 28);
  EXPECT_EQ(f->A3->Text(), "15/03/2024");
  EXPECT_EQ(f->TL->text(), "2");
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_TRUE(f->A1->hasFocus());
}

TEST_F(CadastroTest, SaveGivesTheNextCodeOnceAndThenChangesThatRow) {
  Seed::customer("0001", "ANA");
  Seed::customer("0002", "BIA");
  Seed::customer("0010", "CARLA");
  open();
  type(f->A1, "DORA");
  f->A26->setText("VIP");
  f->saveAction->trigger();
  // The next code is the highest one plus one, 0010 + 1. It neither fills the gap at 0003 nor
  // follows from the count of three customers.
  EXPECT_EQ(f->NN->text(), "0011");
  EXPECT_EQ(messages().back(), "Operação realizada com sucesso.");
  f->A12->setText("Recife");
  f->saveAction->trigger();
  // Still four after two saves: the first save put the code on the form, so the second changed row
  // 0011 instead of adding another.
  EXPECT_EQ(Seed::customers(), 4);
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A12 FROM CADA WHERE CODIGO = '0011'").toString(), "Recife");
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A1 FROM CADA WHERE CODIGO = '0010'").toString(), "CARLA");
  // Saving does not refresh the name lists or the count; "Novo" does.
  EXPECT_EQ(f->TL->text(), "3");
  f->SSCommand2->click();
  settle();
  EXPECT_EQ(f->TL->text(), "4");
  EXPECT_TRUE(f->A1->list().contains("DORA"));
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_EQ(f->A1->Text(), "");
}

// Built on CustomerFormTest, because the set-up of CadastroTest empties C3.Mdb and would remove
// the very entry looked for here.
TEST_F(CustomerFormTest, ANewInstallOffersTheClassificationCliente) {
  Cadastro* f = show<Cadastro>();
  EXPECT_EQ(f->A26->list(), QStringList({"CLIENTE"}));
}

TEST_F(CadastroTest, NameAndClassificationAreRequired) {
  open();
  // The classification is filled so that only the name is missing. Further down the roles are
  // swapped, which shows each check on its own.
  f->A26->setText("VIP");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({"O campo [Nome/Razão Social], não pode ficar em branco."}));
  EXPECT_TRUE(f->A1->hasFocus());
  f->A1->setText("ANA");
  f->A26->setText("");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages().back(), "O campo [Classificação], não pode ficar em branco.");
  EXPECT_TRUE(f->A26->hasFocus());
  f->A26->hidePopup();
  EXPECT_EQ(Seed::customers(), 0);
  // A text of blanks is not empty.
  f->A26->setText(" ");
  f->saveAction->trigger();
  EXPECT_EQ(Seed::customers(), 1);
}

TEST_F(CadastroTest, ValueFieldsTakeOnlyANumberAndBecomeZeroWhenLeftEmpty) {
  open();
  // Key by key: "12" is kept, the point becomes the decimal comma, "5" is kept, the letter is
  // dropped, the second comma is dropped because there is one already, and "3" is kept.
  type(f->A16, "12.5a,3");
  EXPECT_EQ(f->A16->text(), "12,53");
  leave();
  EXPECT_EQ(f->A16->text(), "12,53");
  // Entering and leaving is enough to turn an empty value into "0", with nothing typed.
  tabInto(f->A17);
  leave();
  EXPECT_EQ(f->A17->text(), "0");
  // Enter moves on without typing anything.
  type(f->A16, "");
  QTest::keyClick(f->A16, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->A17->hasFocus());
  EXPECT_EQ(f->A16->text(), "12,53");
}

TEST_F(CadastroTest, DateFieldNeverKeepsAnImpossibleDate) {
  open();
  struct Case {
    const char* typed;
    const char* shown;
  };
  // A possible date stays. February 31st, four digits out of eight and an empty box all fall back
  // to today, which the fixture fixes at 15/03/2024.
  const Case cases[] = {
      {"05012023", "05/01/2023"},
      {"31022023", "15/03/2024"},
      {"1203", "15/03/2024"},
      {"", "15/03/2024"},
  };
  for (const Case& c : cases) {
    // Empties the box first, or the digits of one case would be typed over the date left by the
    // case before.
    f->A3->setValue("");
    tabInto(f->A3);
    QTest::keyClicks(f->A3, c.typed);
    leave();
    EXPECT_EQ(f->A3->Text(), c.shown) << c.typed;
  }
  // Entering a complete date selects all of it.
  tabInto(f->A3);
  settle();
  EXPECT_EQ(f->A3->selectedText(), "15/03/2024");
}

TEST_F(CadastroTest, EmailIsWrittenInLowerCaseAtTheEnd) {
  open();
  type(f->A15, "Ana@");
  f->A15->setText("Ana@");
  f->A15->setCursorPosition(0);
  QTest::keyClicks(f->A15, "X.COM");
  EXPECT_EQ(f->A15->text(), "ana@x.com");
  QTest::keyClick(f->A15, Qt::Key_Backspace);
  EXPECT_EQ(f->A15->text(), "ana@x.co");
}

TEST_F(CadastroTest, CpfAndCnpjAreCheckedOnLeaving) {
  // One customer holds both numbers, so the same row serves the CPF look-up answered Yes and the
  // CNPJ look-up answered No.
  Seed::customer("0005", "ANA", {{"A24", kValidCpf}, {"A23", "11222333/0001-81"}, {"A12", "Natal"}});
  open();
  // Incomplete: emptied, the focus goes on.
  type(f->A24, "5299822472");
  leave();
  EXPECT_EQ(f->A24->ClipText(), "");
  // Ten digits of eleven count as unfinished and not as wrong, so the operator may go on. Eleven
  // digits that fail the check bring the focus back, as the next case shows.
  EXPECT_TRUE(f->A25->hasFocus());
  // Wrong check digits: emptied, the focus comes back.
  type(f->A24, "52998224726");
  leave();
  settle();
  EXPECT_EQ(f->A24->ClipText(), "");
  EXPECT_TRUE(f->A24->hasFocus());
  type(f->A23, "1122233300018");
  leave();
  EXPECT_EQ(f->A23->Text(), Cadastro::blankCnpj());
  type(f->A23, "11222333000182");
  leave();
  settle();
  EXPECT_EQ(f->A23->Text(), Cadastro::blankCnpj());
  EXPECT_TRUE(f->A23->hasFocus());
  // Both kinds of bad number are dealt with silently on leaving; a message about them comes only
  // at a save.
  EXPECT_TRUE(messages().isEmpty());

  // A valid CPF that a customer has: the question, and Yes loads it.
  testSeam().answers = {Answer::Yes};
  type(f->A24, kValidCpf);
  leave();
  EXPECT_EQ(messages(), QStringList({"CPF encontrado, deseja consultar os dados do mesmo?"}));
  EXPECT_EQ(testSeam().messages.back().buttons, MsgButtons::YesNo);
  EXPECT_EQ(f->NN->text(), "0005");
  EXPECT_EQ(f->A12->text(), "Natal");
  EXPECT_EQ(f->A23->Text(), "11222333/0001-81");

  // A CNPJ found, answered No: nothing changes.
  f->SSCommand2->click();
  settle();
  type(f->A23, kValidCnpj);
  leave();
  EXPECT_EQ(messages().back(), "CGC encontrado, deseja consultar os dados do mesmo?");
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_EQ(f->A23->Text(), "11222333/0001-81");
}

TEST_F(CadastroTest, CpfCnpjAndDateAreCheckedAgainAtSave) {
  open();
  // The required fields are filled first, so that the save gets as far as the number and date
  // checks.
  f->A1->setText("ANA");
  f->A26->setText("VIP");
  struct Case {
    MaskEdBox* box;
    QString value;
    QString message;
  };
  const Case cases[] = {
      {f->A24, "52998224726", "O CPF informado não é válido."},
      {f->A24, "529982", "O CPF informado não é válido."},
      {f->A23, "11222333000182", "O CNPJ informado não é válido."},
      {f->A3, "31022023", "A data informada não é válida."},
  };
  for (const Case& c : cases) {
    testSeam().clear();
    c.box->setValue(c.value);
    f->saveAction->trigger();  // the menu takes no focus: no field is left
    settle();
    EXPECT_EQ(messages(), QStringList({c.message})) << c.value.toStdString();
    EXPECT_TRUE(c.box->hasFocus());
    EXPECT_EQ(Seed::customers(), 0);
    // Empties the box again so that the next case has a single bad field and its message can come
    // from nothing else.
    c.box->setValue("");
  }
  f->A24->setValue(kValidCpf);
  f->A23->setValue(kValidCnpj);
  // An empty date is not refused: the save stores today's date, as the last check shows.
  f->A3->setValue("");
  f->saveAction->trigger();
  Database db = Database::OpenDatabase("CADA.Mdb");
  RecordSet rs = db.OpenRecordset("SELECT * FROM CADA");
  ASSERT_FALSE(rs.isEOF());
  // The CPF is stored as bare digits, but the CNPJ with its punctuation. A look-up has to compare
  // with the same form or it finds nobody.
  EXPECT_EQ(rs["A24"].text(), kValidCpf);
  EXPECT_EQ(rs["A23"].text(), "11222333/0001-81");
  EXPECT_EQ(rs["A3"].text(), "15/03/2024");
}

TEST_F(CadastroTest, IdentityChecksOnNicknamePhoneAndRegistration) {
  // The two phones differ so that a look-up in the wrong column shows. "9999-1111" is only in A5,
  // so typing it in A4 must ask nothing.
  Seed::customer("0003", "CARLA", {{"A2", "CACÁ"}, {"A4", "3333-0000"}, {"A5", "9999-1111"}, {"A25", "ISENTO"}});
  Seed::customer("0004", "DORA", {{"A25", "12.345"}});
  open();
  // Nickname in other case, with the name empty: found.
  type(f->A2, "cacá");
  leave();
  // The messages are counted from here on: a look-up that asks adds one, and one that is skipped
  // or finds nobody leaves the number as it was.
  EXPECT_EQ(messages(), QStringList({"Nome encontrado, deseja consultar os dados do mesmo?"}));
  // A phone that the customer has only as second phone is not found as first.
  type(f->A4, "9999-1111");
  leave();
  EXPECT_EQ(messages().size(), 1);
  type(f->A5, "9999-1111");
  leave();
  EXPECT_EQ(messages().back(), "Telefone encontrado, deseja consultar os dados do mesmo?");
  // With a name typed, nickname and phones look nothing up.
  f->A1->setText("X");
  type(f->A2, "CACÁ");
  leave();
  type(f->A4, "3333-0000");
  leave();
  EXPECT_EQ(messages().size(), 2);
  // "isento" in any case is never looked up; other registrations are.
  type(f->A25, "Isento");
  leave();
  EXPECT_EQ(messages().size(), 2);
  // The question is answered Yes only for this look-up. The form then takes all of DORA's values,
  // so the nickname and phone typed earlier must be gone.
  testSeam().answers = {Answer::Yes};
  f->A25->setText("");
  type(f->A25, "12.345");
  leave();
  EXPECT_EQ(messages().back(), "Insc.Estadual/RG. encontrado, deseja consultar os dados do mesmo?");
  EXPECT_EQ(f->NN->text(), "0004");
  EXPECT_EQ(f->A1->Text(), "DORA");
  EXPECT_EQ(f->A2->Text(), "");
  EXPECT_EQ(f->A4->text(), "");
}

TEST_F(CadastroTest, CodeBoxLoadsTheCustomerWithFourDigits) {
  // Values that are easily lost on loading: a Null amount, a state that is not in the A13 list, an
  // old date and a text of two lines.
  Seed::customer("0007", "JOÃO", {{"A16", QString()}, {"A13", "XX"}, {"A3", "01/02/2020"}, {"A36", "linha 1\nlinha 2"}});
  open();
  f->A12->setText("typed");
  type(f->NN, "7");
  QTest::keyClick(f->NN, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->A1->hasFocus());
  // The typed "7" is filled up to four digits before the search, since the register holds the code
  // as the text "0007".
  EXPECT_EQ(f->NN->text(), "0007");
  EXPECT_EQ(f->A1->Text(), "JOÃO");
  // The typed city goes although this customer has none: loading replaces every field and leaves
  // nothing of what stood there before.
  EXPECT_EQ(f->A12->text(), "");
  EXPECT_EQ(f->A16->text(), "");
  EXPECT_EQ(f->A13->Text(), "XX");
  EXPECT_EQ(f->A3->Text(), "01/02/2020");
  EXPECT_EQ(f->A36->Text(), "linha 1\nlinha 2");
  EXPECT_EQ(f->A23->Text(), Cadastro::blankCnpj());
  // Letters stay letters, and nothing is loaded.
  type(f->NN, "ab");
  leave();
  EXPECT_EQ(f->NN->text(), "ab");
  EXPECT_EQ(f->A1->Text(), "JOÃO");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CadastroTest, ALockedRegisterIsReportedAndLeavesTheCodeOfTheCustomerShown) {
  Seed::customer("0001", "ANA", {{"A26", "VIP"}});
  Seed::customer("0002", "BIA", {{"A26", "VIP"}});
  open();
  f->Command11->click();
  ASSERT_EQ(f->NN->text(), "0001");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file("CADA.Mdb").toUtf8().constData(), &other), SQLITE_OK);
  // Another connection takes the whole file, so both the loading of customer 0002 and the later
  // save fail until it rolls back.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  type(f->NN, "2");
  leave();
  EXPECT_EQ(messages(), QStringList({"Operação não realizada."}));
  // ANA is still on the form, under her own code.
  EXPECT_EQ(f->NN->text(), "0001");
  EXPECT_EQ(f->A1->Text(), "ANA");
  f->saveAction->trigger();
  EXPECT_EQ(messages().back(), "Operação não realizada.");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Read after the rollback, because the lock would stop this query as well.
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A1 FROM CADA WHERE CODIGO = '0002'").toString(), "BIA");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(CadastroTest, SearchByNameFindsCaseBlindAndANameNobodyHasDropsTheCode) {
  Seed::customer("0001", "JOÃO D'ÁVILA", {{"A12", "Natal"}, {"A23", "11222333/0001-81"}});
  Seed::customer("0002", "MARIA", {{"A12", "Recife"}});
  open();
  // Lower case with accents and an apostrophe: the comparison has to fold "ã" and "á" too, and the
  // value has to be bound.
  f->A1->setText("joão d'ávila");
  f->Command1->click();
  EXPECT_EQ(f->NN->text(), "0001");
  EXPECT_EQ(f->A12->text(), "Natal");
  EXPECT_EQ(f->TL->text(), "2");
  f->A1->setText("ZÉ NINGUÉM");
  testSeam().answers = {Answer::No};  // not a correction of 0001: a new customer
  f->Command1->click();
  EXPECT_EQ(messages(), QStringList({"Deseja alterar o cadastro atual?"}));
  EXPECT_EQ(f->A1->Text(), "ZÉ NINGUÉM");
  // The form no longer stands for customer 0001.
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_EQ(f->A12->text(), "");
  EXPECT_EQ(f->A23->Text(), Cadastro::blankCnpj());
  f->A26->setText("VIP");
  f->saveAction->trigger();
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A1 FROM CADA WHERE CODIGO = '0001'").toString(), "JOÃO D'ÁVILA");
  EXPECT_EQ(Seed::customers(), 3);
}

TEST_F(CadastroTest, NavigationStopsAtBothEndsWithoutWrapping) {
  // Seeded out of order, so that first, next and last are shown to follow the code and not the
  // order of entry.
  Seed::customer("0002", "BIA", {{"A23", "11222333/0001-81"}});
  Seed::customer("0001", "ANA");
  Seed::customer("0003", "CARLA");
  open();
  // With no code on the form there is no place to move from, so both buttons leave the form empty
  // and TL still shows the count.
  f->Command13->click();  // nothing shown: no current customer
  f->Command14->click();
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_EQ(f->TL->text(), "3");
  f->Command11->click();
  EXPECT_EQ(f->A1->Text(), "ANA");
  // After a move TL shows the code of the customer and no longer the number of customers.
  EXPECT_EQ(f->TL->text(), "0001");
  f->Command13->click();
  EXPECT_EQ(f->NN->text(), "0001");
  f->Command14->click();
  EXPECT_EQ(f->A1->Text(), "BIA");
  EXPECT_EQ(f->A23->Text(), "11222333/0001-81");
  f->Command14->click();
  EXPECT_EQ(f->A1->Text(), "CARLA");
  // BIA has a CNPJ and CARLA has none, so a number left over from the previous customer would show
  // here.
  EXPECT_EQ(f->A23->Text(), Cadastro::blankCnpj());
  f->Command14->click();
  EXPECT_EQ(f->NN->text(), "0003");
  EXPECT_EQ(f->TL->text(), "0003");
  f->Command12->click();
  EXPECT_EQ(f->NN->text(), "0003");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CadastroTest, DeleteAsksAndTheCountFollows) {
  Seed::customer("0001", "ANA");
  Seed::customer("0002", "BIA");
  open();
  // Nothing is on the form yet, so there is no row to delete: the operator is told to look a
  // customer up first and no question is asked.
  f->deleteAction->trigger();
  EXPECT_EQ(messages(), QStringList({"Realize a consulta, para depois apagar."}));
  f->Command12->click();
  testSeam().answers = {Answer::No};
  f->deleteAction->trigger();
  EXPECT_EQ(messages().back(), "Deseja realmente apagar este cadastro?");
  EXPECT_EQ(testSeam().messages.back().icon, MsgIcon::Question);
  EXPECT_EQ(Seed::customers(), 2);
  testSeam().answers = {Answer::Yes};
  f->deleteAction->trigger();
  settle();
  EXPECT_EQ(messages().back(), "Exclusão realizada com sucesso.");
  EXPECT_EQ(Seed::customers(), 1);
  // Unlike a save, a delete refreshes the count and the name list at once and leaves the form
  // ready for a new customer.
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(f->A1->list(), QStringList({"ANA"}));
  EXPECT_EQ(f->NN->text(), "");
  EXPECT_EQ(f->A1->Text(), "");
  EXPECT_EQ(f->A3->Text(), "15/03/2024");
}

TEST_F(CadastroTest, EnterWalksTheFieldsToTheSaveButton) {
  Seed::option("C3.Mdb", "Atacado");
  Seed::option("C3.Mdb", "Varejo");
  open();
  QTest::keyClicks(f->A1, "ANA");
  QTest::keyClick(f->A1, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->A3->hasFocus());
  // Through every field up to the classification, whose list drops open.
  for (int i = 0; i < 20 && !f->A26->view()->isVisible(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
  }
  ASSERT_TRUE(f->A26->view()->isVisible());
  // Typing in the open list types in the combo.
  QTest::keyClick(f->A26->view(), Qt::Key_V);
  settle();
  QTest::keyClicks(QApplication::focusWidget(), "a");
  settle();
  // "V" and "a" are completed to "Varejo", the only entry that starts so, and typing has closed
  // the list.
  EXPECT_EQ(f->A26->Text(), "Varejo");
  EXPECT_FALSE(f->A26->view()->isVisible());
  QTest::keyClick(f->A26, Qt::Key_Return);
  settle();

  EXPECT_TRUE(f->A36->hasFocus());
  // In this field of several lines Enter writes a line break, so Tab is needed to move on. The
  // text "\n" checked below is that one key.
  QTest::keyClick(f->A36, Qt::Key_Return);
  QTest::keyClick(f->A36, Qt::Key_Tab);
  settle();
  EXPECT_EQ(f->A36->Text(), "\n");
  EXPECT_TRUE(f->A35->hasFocus());
  QTest::keyClick(f->A35, Qt::Key_Return);
  settle();
  QTest::keyClick(f->A38, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->SSCommand1->hasFocus());
  QTest::keyClick(f->SSCommand1, Qt::Key_Return);
  settle();
  EXPECT_EQ(messages().back(), "Operação realizada com sucesso.");
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A26 FROM CADA").toString(), "Varejo");
  // The walk passed through the empty value field, and leaving it made it "0".
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A16 FROM CADA").toString(), "0");
}

// ------------------------------------------------------ what a save stores

TEST_F(CadastroTest, LeavingTheCodeBoxReloadsOnlyAnotherCode) {
  Seed::customer("0007", "JOÃO", {{"A12", "Natal"}, {"A26", "VIP"}});
  Seed::customer("0008", "MARIA", {{"A12", "Recife"}, {"A26", "VIP"}});
  open();
  type(f->NN, "7");
  leave();
  ASSERT_EQ(f->A1->Text(), "JOÃO");
  // An edit, then the focus passes through the code box to the save picture.
  retype(f->A12, "Olinda");
  // Passing through the code box leaves it with the code already loaded. A reload there would
  // bring "Natal" back before the save and lose the edit without a word.
  focus(f->NN);
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({"Operação realizada com sucesso."}));
  EXPECT_EQ(f->A12->text(), "Olinda");
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A12 FROM CADA WHERE CODIGO = '0007'").toString(), "Olinda");
  // The same code typed again, unpadded: still no reload over an edit.
  retype(f->A12, "Caruaru");
  retype(f->NN, "7");
  leave();
  // The unpadded "7" is filled up before it is compared, so it counts as the customer shown and
  // not as another one.
  EXPECT_EQ(f->NN->text(), "0007");
  EXPECT_EQ(f->A12->text(), "Caruaru");
  // Another code loads that customer.
  retype(f->NN, "8");
  leave();
  EXPECT_EQ(f->A1->Text(), "MARIA");
  EXPECT_EQ(f->A12->text(), "Recife");
}

TEST_F(CadastroTest, ASaveFromTheMenuStoresWhatLeavingAValueFieldMakesOfIt) {
  open();
  f->A1->setText("ANA");
  f->A26->setText("VIP");
  // Entered but not left: the save itself has to do what leaving the field would do, or an empty
  // text would be stored where the toolbar stores "0".
  tabInto(f->A16);
  ASSERT_EQ(f->A16->text(), "");
  f->saveAction->trigger();  // the menu takes no focus: A16 is not left
  settle();
  EXPECT_EQ(messages(), QStringList({"Operação realizada com sucesso."}));
  EXPECT_EQ(f->A16->text(), "0");
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A16 FROM CADA").toString(), "0");
  // A value field never entered stays as it is, as it does with the toolbar.
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A17 FROM CADA").toString(), "");
}

TEST_F(CadastroTest, EnterOnTheOpenedClassificationListKeepsItsValue) {
  Seed::option("C3.Mdb", "PRATA");
  Seed::option("C3.Mdb", "BRONZE");
  Seed::option("C3.Mdb", "OURO");
  // The stored value sorts last among the three entries, so an Enter that took the first one would
  // turn it into "BRONZE". "ISENTO" keeps the leaving of A25 from asking a look-up question.
  Seed::customer("0001", "ANA", {{"A26", "PRATA"}, {"A25", "ISENTO"}});
  struct Case {
    bool stored;
    const char* kept;
  };
  // Runs once with a stored classification and once on a new customer, whose empty field must stay
  // empty.
  for (const Case c : {Case{true, "PRATA"}, Case{false, ""}}) {
    open();
    if (c.stored) f->Command11->click();
    ASSERT_EQ(f->A26->Text(), c.kept);
    tabInto(f->A25);
    press(f->A25);
    settle();
    ASSERT_TRUE(f->A26->view()->isVisible()) << "the list drops open on entry";
    press(f->A26->view());
    EXPECT_EQ(f->A26->Text(), c.kept) << "stored " << c.stored;
    f->A26->hidePopup();
    if (c.stored) {
      f->saveAction->trigger();
      EXPECT_EQ(messages().back(), "Operação realizada com sucesso.");
      EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A26 FROM CADA WHERE CODIGO = '0001'").toString(), "PRATA");
    }
    // Closes the form so that the second case starts on a new one, with no customer loaded.
    Forms::unloadAll();
    settle();
  }
}

// ------------------------------------------------- correcting a stored name

TEST_F(CadastroTest, ANameNobodyHasTypedOverACustomerMayCorrectIt) {
  Seed::customer("0001", "JOAO", {{"A12", "Natal"}, {"A26", "VIP"}, {"A24", kValidCpf}});
  Seed::customer("0002", "MARIA");
  open();
  // On a new customer nobody is corrected: nothing is asked.
  f->A1->setText("ZÉ");
  f->Command1->click();
  EXPECT_TRUE(messages().isEmpty());

  f->Command11->click();
  ASSERT_EQ(f->NN->text(), "0001");
  f->A1->setText("JOÃO DA SILVA");
  // Yes means the typed name corrects customer 0001: code, city and CPF stay on the form, and the
  // save changes that row. No would have dropped the code, as for a new customer.
  testSeam().answers = {Answer::Yes};
  f->Command1->click();
  EXPECT_EQ(messages(), QStringList({"Deseja alterar o cadastro atual?"}));
  EXPECT_EQ(testSeam().messages.back().buttons, MsgButtons::YesNo);
  EXPECT_EQ(f->NN->text(), "0001");
  EXPECT_EQ(f->A12->text(), "Natal");
  EXPECT_EQ(f->A24->ClipText(), kValidCpf);
  f->saveAction->trigger();
  EXPECT_EQ(messages().back(), "Operação realizada com sucesso.");
  // Still two customers: the correction went into the existing row and added none.
  EXPECT_EQ(Seed::customers(), 2);
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A1 FROM CADA WHERE CODIGO = '0001'").toString(), "JOÃO DA SILVA");
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A12 FROM CADA WHERE CODIGO = '0001'").toString(), "Natal");
}

// ------------------------------------------------------- colours, deletes

// A message box that takes the activation, as a real one does: the focus
// the form moves after it comes while the form is not yet active again.
class WindowedMessages : public ScriptedSeam {
 public:
  // Shows a window of its own to take the activation from the form, then passes the call on to the
  // scripted seam, so that messages() and the scripted answers work as in the other tests. The
  // window is gone once this returns.
  Answer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override {
    QWidget box;
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    return testSeam().message(text, buttons, icon, title);
  }
};

TEST_F(CadastroTest, ARefusedSaveLeavesOnlyTheRefusedFieldYellow) {
  open();
  // Gives A8 the entry colour first. The refused save has to take it away again although the focus
  // moves while the form is inactive.
  click(f->A8);
  ASSERT_TRUE(f->A8->hasFocus());
  ASSERT_EQ(f->A8->palette().color(QPalette::Base), Colors::Entry);
  WindowedMessages boxes;
  setSeam(&boxes);
  f->saveAction->trigger();
  // Put back before boxes goes out of scope, since the seam was given only its address.
  setSeam(&testSeam());
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  settle();
  EXPECT_EQ(messages(), QStringList({"O campo [Nome/Razão Social], não pode ficar em branco."}));
  EXPECT_TRUE(f->A1->hasFocus());
  EXPECT_EQ(f->A1->palette().color(QPalette::Base), Colors::Entry);
  EXPECT_EQ(f->A8->palette().color(QPalette::Base), Colors::Rest);
}

TEST_F(CadastroTest, ADeleteOfACustomerAlreadyGoneSaysSoAndKeepsTheForm) {
  Seed::customer("0001", "ANA");
  Seed::customer("0002", "BIA", {{"A12", "Natal"}});
  open();
  f->Command12->click();
  ASSERT_EQ(f->NN->text(), "0002");
  // Another operator deletes it first.
  Database::OpenDatabase("CADA.Mdb").Execute("DELETE FROM CADA WHERE CODIGO = '0002'");
  testSeam().answers = {Answer::Yes};
  // The delete finds no row with this code. That is reported as a failure and not as success, and
  // the form keeps its values, so the operator does not lose what is shown.
  f->deleteAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({"Deseja realmente apagar este cadastro?", "Operação não realizada."}));
  EXPECT_EQ(f->NN->text(), "0002");
  EXPECT_EQ(f->A1->Text(), "BIA");
  EXPECT_EQ(f->A12->text(), "Natal");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

}  // namespace
