/*
 * Drives the help window with simulated keys, clipboard, drops and clicks, and compares what it
 * shows with what HelpData returns for the same title. A wording entered in the topic box is
 * looked up when the box is left or the magnifier is used, and entering the box again empties the
 * text. The later tests cover the editor windows opened from the viewer, which close with it, and
 * a start without the database. The list of messages is checked as well, since a lookup that finds
 * nothing must stay silent.
 */
#include "help/Ajuda.h"
#include "help/HelpData.h"
#include "help/TitleEditor.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QClipboard>

using namespace formtest;

namespace {

class ViewerTest : public FormTest {
 protected:
  Ajuda* open() { return show<Ajuda>(); }
  static Row entry(const QString& title, const QString& text) {
    Row r;
    r.set("A1", title);
    r.set("A2", text);
    return r;
  }
};

TEST_F(ViewerTest, ChoosingATopicAndEnterShowsItsTextAndMovesToTheMagnifier) {
  Ajuda* v = open();
  EXPECT_EQ(v->windowTitle(), "Software - Ajuda");
  EXPECT_EQ(v->A1->list(), HelpData::titles(HelpData::Titles::Topics));
  type(v->A1, "con");  // completed from the list
  EXPECT_EQ(v->A1->Text(), "Conhecimento de frete");
  press(v->A1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), v->Command1);
  EXPECT_EQ(v->Text1->Text(), *HelpData::text("Conhecimento de frete"));
  EXPECT_TRUE(v->Text1->Text().contains("Deseja lançar no financeiro?"));

  // The magnifier shows it again; back in the topic the text goes.
  v->Text1->clear();
  press(v->Command1, Qt::Key_Return);
  EXPECT_EQ(v->Text1->Text(), *HelpData::text("Conhecimento de frete"));
  tabInto(v->A1);
  EXPECT_TRUE(v->Text1->Text().isEmpty());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ViewerTest, AnyStoredWordingIsShownAndAnUnknownOneShowsNothing) {
  HelpData::add(HelpData::Titles::Topics, entry("Dicas d'Ajuda", "Use \"aspas\" à vontade."), false);
  // The box lists topics alone, so this question is found by its typed wording without being in
  // the list.
  HelpData::add(HelpData::Titles::Questions, entry("Posso usar a ajuda sem o programa aberto?", "Pode."), false);
  Ajuda* v = open();
  struct Case {
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {"Posso usar a ajuda sem o programa aberto?", "Pode."},
      {"Dicas d'Ajuda", "Use \"aspas\" à vontade."},
      {"Nada disso", ""},
  };
  // The unknown wording comes last, after two that filled the text, so an empty result also shows
  // that nothing of the earlier text stays behind.
  for (const Case& c : cases) {
    retype(v->A1, c.typed);
    EXPECT_EQ(v->A1->Text(), c.typed);
    leave();
    EXPECT_EQ(v->Text1->Text(), c.shown) << c.typed.toStdString();
  }
  EXPECT_TRUE(messages().isEmpty());
}

// The topic box, which passes the window's keys first, types an accented
// letter, a paste and a drop as the operator's own typing, completed from
// the list the same way; a drop of nothing is refused.
TEST_F(ViewerTest, AnAccentedPastedOrDroppedWordingIsTypedAndShown) {
  Ajuda* v = open();
  const QString accented = QStringLiteral("Esqueci a senha principal. O que faço?");
  retype(v->A1, accented);
  EXPECT_EQ(v->A1->Text(), accented);
  leave();
  EXPECT_EQ(v->Text1->Text(), *HelpData::text(accented));

  const QString pasted = QStringLiteral("Como imprimo um conhecimento já emitido?");
  QGuiApplication::clipboard()->setText(pasted);
  // The paste key goes to the topic box, so the box needs the focus first, which leave() took away
  // above.
  focus(v->A1);
  QTest::keyClick(v->A1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(v->A1->Text(), pasted);
  leave();
  EXPECT_EQ(v->Text1->Text(), *HelpData::text(pasted));

  // Dropped on the topic while the magnifier has the focus, then looked up.
  const QString dropped = QStringLiteral("Por que uma opção do menu aparece desabilitada?");
  // The pasted question is still in the box; emptied, the box can hold only what the drop brings.
  v->A1->setText(QString());
  EXPECT_TRUE(drop(v->A1->lineEdit(), dropped));
  EXPECT_EQ(v->A1->Text(), dropped);
  // A line break and a tab hold no wording: the drop is refused and the next line proves that the
  // earlier text survives.
  EXPECT_FALSE(drop(v->A1->lineEdit(), "\n\t"));
  EXPECT_EQ(v->A1->Text(), dropped);
  click(v->Command1);
  EXPECT_EQ(v->Text1->Text(), *HelpData::text(dropped));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ViewerTest, F12OpensTheTopicEditorBesideAndEscEndsEverything) {
  Ajuda* v = open();
  press(v->Command1, Qt::Key_F12);
  auto* c = Forms::find<cada>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  // The editor must not block the viewer, as the steps below go on using both windows.
  EXPECT_FALSE(c->isModal());
  EXPECT_EQ(c->windowTitle(), "Cadastro - Ajuda");
  c->mnuFaq->trigger();
  settle();
  auto* q = Forms::find<faq>();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->isVisible());
  EXPECT_TRUE(v->isVisible());

  // Once more: the same editor comes forward.
  press(v->A1, Qt::Key_F12);
  // Comparing the pointers shows that the open editor is used again and no second one is made.
  EXPECT_EQ(Forms::find<cada>(), c);

  // The editor and question windows were opened after the viewer, so it is made the active window
  // before keys are sent to its fields.
  v->activateWindow();
  tabInto(v->Text1);
  press(v->Text1, Qt::Key_Escape);
  EXPECT_EQ(Forms::find<Ajuda>(), nullptr);
  EXPECT_EQ(Forms::find<cada>(), nullptr);
  EXPECT_EQ(Forms::find<faq>(), nullptr);
}

TEST_F(ViewerTest, WithoutItsDatabaseTheWindowSaysSoOnceAndStillOpens) {
  // Has to come before open(), because the window reads its list of topics while opening.
  folder.remove("ajuda.mdb");
  Ajuda* v = open();
  EXPECT_EQ(messages(), QStringList{"Não foi possível ler o banco de dados da ajuda (ajuda.mdb)."});
  EXPECT_EQ(v->A1->ListCount(), 0);
  type(v->A1, "Clientes");
  leave();
  EXPECT_TRUE(v->Text1->Text().isEmpty());
  // Leaving the box tried another lookup on the missing database, yet the count is still one: the
  // failure is told at opening and not repeated.
  EXPECT_EQ(messages().size(), 1);
}

}  // namespace
