/*
 * Tests the option-list editor together with the customer form open behind it. The title, set
 * before the editor is shown, decides which list file it works on. An addition or removal has to
 * reach the file, the editor's own list and the matching list of the form, while the value already
 * entered on the form stays. Further tests lock the file, remove it, or give a title that names no
 * list, and check what the operator is told.
 */
#include "Seed.h"
#include "customers/Cadastro.h"
#include "customers/c1.h"
#include "shell/data/OptionLists.h"

#include <QScreen>
#include <QTimer>

#include <cstdlib>

#include <sqlite3.h>

using namespace formtest;

namespace {

class OptionEditorTest : public CustomerFormTest {
 protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    Seed::option("C2.Mdb", "Sul");
    Seed::option("C2.Mdb", "Norte");
    Seed::option("C1.Mdb", "Pedro");
    form = show<Cadastro>();
  }
  c1* open(const QString& title) {
    c1* e = Forms::get<c1>();
    // Must come before present(): the editor reads its list by the title it has when it is shown.
    e->TT->setText(title);
    EXPECT_TRUE(present(e));
    return e;
  }
  Cadastro* form = nullptr;
};

TEST_F(OptionEditorTest, TheTitlePicksTheListAndAnAdditionGoesLastEverywhere) {
  form->A22->setText("Norte");
  c1* e = open("CADASTRO DE TIPO/REGIÃO");
  EXPECT_EQ(e->windowTitle(), "Cadastro");
  EXPECT_EQ(e->NOME->list(), QStringList({"Norte", "Sul"}));
  EXPECT_TRUE(e->NOME->hasFocus());
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);

  // The apostrophe would end a text literal early if the value were pasted into the SQL instead of
  // bound.
  e->NOME->setText("D'Oeste");
  e->Command1->click();
  EXPECT_EQ(messages(), QStringList({"Inclusão realizada com sucesso."}));
  EXPECT_EQ(e->NOME->list().last(), "D'Oeste");
  EXPECT_EQ(e->NOME->Text(), "");
  EXPECT_EQ(form->A22->list().last(), "D'Oeste");
  EXPECT_EQ(form->A22->Text(), "Norte");
  EXPECT_EQ(form->A18->list(), QStringList({"Pedro"}));
  // The file's options come back sorted, with D'Oeste first, while the open lists above show the
  // new entry last until they are read again.
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList({"D'Oeste", "Norte", "Sul"}));

  // Present already (case-blind): nothing added, nothing said, text kept.
  e->NOME->setText("NORTE");
  e->Command1->click();
  EXPECT_EQ(messages().size(), 1);
  EXPECT_EQ(e->NOME->Text(), "NORTE");
  EXPECT_EQ(OptionLists::options("C2.Mdb").size(), 3);
  // Empty: focus on the entry, nothing else.
  e->NOME->setText("");
  e->Command1->click();
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(OptionEditorTest, OpensCentredOnTheScreen) {
  // In the program the editor's owner is the main window; placed away from
  // the centre, the editor must still come up in the middle of the screen.
  QWidget main;
  // A small window in the corner has its centre near (150, 100), so an editor centred on its owner
  // would miss the middle of the screen by far more than the two pixels allowed below.
  main.setGeometry(0, 0, 300, 200);
  main.show();
  Forms::setMainWindow(&main);
  c1* e = open("CADASTRO DE CLASSIFICAÇÃO");
  const QRect screen = e->screen()->geometry();
  const QPoint off = e->frameGeometry().center() - screen.center();
  EXPECT_LE(std::abs(off.x()), 2) << off.x();
  EXPECT_LE(std::abs(off.y()), 2) << off.y();
  e->Unload();
  settle();
  // The main window is a local of this test, so the registry must let go of it before it is
  // destroyed.
  Forms::setMainWindow(nullptr);
}

TEST_F(OptionEditorTest, RemovingRebuildsTheFormListAndKeepsTheCustomersValue) {
  form->A22->setText("Norte");
  c1* e = open("CADASTRO DE TIPO/REGIÃO");
  // The list is sorted, so index 0 is "Norte" although "Sul" was seeded first.
  e->NOME->setListIndex(0);  // "Norte" picked from the list
  ASSERT_EQ(e->NOME->Text(), "Norte");
  e->Command2->click();
  EXPECT_EQ(messages(), QStringList({"Exclusão realizada com sucesso."}));
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList({"Sul"}));
  EXPECT_EQ(e->NOME->list(), QStringList({"Sul"}));
  EXPECT_EQ(form->A22->list(), QStringList({"Sul"}));
  // The customer on the form still has the value it had; a save keeps it.
  EXPECT_EQ(form->A22->Text(), "Norte");

  // Typed, in other case: the row goes, the editor's own list keeps its items.
  e->NOME->setText("sul");
  e->Command2->click();
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList());
  EXPECT_EQ(form->A22->list(), QStringList());
  EXPECT_EQ(e->NOME->list(), QStringList({"Sul"}));
  // Not in the list: nothing said.
  e->Command2->click();
  EXPECT_EQ(messages().size(), 2);
}

TEST_F(OptionEditorTest, OtherTitlesTouchOnlyTheirFileOrNothing) {
  c1* e = open("CADASTRO DE PROFISSÃO/ATIVIDADE");
  e->NOME->setText("Motorista");
  e->Command1->click();
  EXPECT_EQ(OptionLists::options("C4.Mdb"), QStringList({"Motorista"}));
  EXPECT_EQ(form->A18->list(), QStringList({"Pedro"}));
  // Closed first so that the next title is read by an editor opened afresh.
  Forms::find<c1>()->Unload();
  settle();

  // The beginning of a known title but not one itself: only a whole title may pick a file, so
  // C2.Mdb stays as it was. The one message counted below is from adding "Motorista".
  e = open("CADASTRO DE TIPO");
  EXPECT_TRUE(e->NOME->list().isEmpty());
  e->NOME->setText("Leste");
  e->Command1->click();
  e->Command2->click();
  EXPECT_TRUE(messages().size() == 1);
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList({"Norte", "Sul"}));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(OptionEditorTest, ALockedListSaysSoAndAMissingOneSaysNothing) {
  c1* e = open("CADASTRO DE TIPO/REGIÃO");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file("C2.Mdb").toUtf8().constData(), &other), SQLITE_OK);
  // A second connection holds the file exclusively, so the editor's write fails as it would with
  // another user at work. The typed text must stay, ready for another try.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  e->NOME->setText("Leste");
  e->Command1->click();
  EXPECT_EQ(messages(), QStringList({"Operação não realizada."}));
  EXPECT_EQ(e->NOME->Text(), "Leste");
  EXPECT_EQ(e->NOME->list(), QStringList({"Norte", "Sul"}));
  EXPECT_EQ(form->A22->list(), QStringList({"Norte", "Sul"}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList({"Norte", "Sul"}));

  testSeam().clear();
  folder.remove("C2.Mdb");
  // "Leste" is still in the entry from the refused addition, so this tries to add it to a list
  // file that is gone.
  e->Command1->click();
  e->NOME->setText("Sul");
  e->Command2->click();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(e->NOME->list(), QStringList({"Norte", "Sul"}));
  EXPECT_EQ(form->A22->list(), QStringList({"Norte", "Sul"}));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(OptionEditorTest, ThePicturesOfTheFormOpenItWithTheirTitle) {
  QStringList titles;
  for (Label* picture : {form->Image3, form->Image1, form->Image2}) {
    ASSERT_TRUE(picture->isEnabled());
    // The click below returns only when the editor is closed, so its title and list are noted from
    // a timer, which then closes it. An editor that does not open adds nothing to titles, and the
    // final comparison fails.
    QTimer::singleShot(50, [&] {
      if (c1* e = Forms::find<c1>()) {
        titles << e->TT->text() + ":" + e->NOME->list().join(',');
        e->Command3->click();
      }
    });
    QTest::mouseClick(picture, Qt::LeftButton);
    settle();
  }
  EXPECT_EQ(titles, QStringList({"CADASTRO DE VENDEDOR/ATENDENTE:Pedro", "CADASTRO DE TIPO/REGIÃO:Norte,Sul",
                                 "CADASTRO DE CLASSIFICAÇÃO:CLIENTE"}));
}

}  // namespace
