/*
 * Drives the two editors through key presses, clicks and menu actions, then checks the result in
 * the window and in ajuda.mdb, read back through HelpData or counted straight from its tables.
 * Answers to message boxes are set in testSeam().answers before the step that asks, and messages()
 * gives what was said. The tests lean on titles the database already holds, such as "Dados da
 * empresa", and compare row counts with those taken earlier in the same test.
 */
#include "help/HelpData.h"
#include "help/TitleEditor.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>

using namespace formtest;
using HelpData::Titles;

namespace {

class EditorTest : public FormTest {
 protected:
  // Titles in row order, so a comparison with HelpData::titles checks the order as well as the
  // content.
  QStringList gridOf(TitleEditor* e) {
    QStringList out;
    for (int r = 0; r < e->Grid1->Rows(); ++r) out << e->Grid1->TextMatrix(r, 0);
    return out;
  }
  // A double click on the row of a title, as the operator gives it.
  void doubleClick(TitleEditor* e, const QString& title) {
    // indexOf compares exactly, case included, and gives -1 for a title not in the grid. ASSERT_GE
    // then leaves only this helper, not the calling test.
    const int r = gridOf(e).indexOf(title);
    ASSERT_GE(r, 0) << title.toStdString();
    // A row scrolled out of view has no point inside the viewport to click.
    e->Grid1->scrollToItem(e->Grid1->item(r, 0));
    const QPoint at = e->Grid1->visualItemRect(e->Grid1->item(r, 0)).center();
    QTest::mouseClick(e->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(e->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
  }
  // Makes the row current without loading it: exclui needs no more, and the fields stay as they
  // are.
  void select(TitleEditor* e, const QString& title) {
    const int r = gridOf(e).indexOf(title);
    ASSERT_GE(r, 0) << title.toStdString();
    e->Grid1->setCurrentCell(r, 0);
  }
  int count(const QString& table) {
    return folder.open("ajuda.mdb").scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
  }
};

TEST_F(EditorTest, AddsATopicWithItsTextFromTheKeyboard) {
  auto* c = show<cada>();
  EXPECT_EQ(gridOf(c), HelpData::titles(Titles::Topics));
  type(c->A1, "Frota");
  press(c->A1, Qt::Key_Return);
  // Enter in A1 moves on through KeyFilters::enter; A2 is not given that filter.
  ASSERT_EQ(QApplication::focusWidget(), c->A2);
  keys(c->A2, "Viagens");
  press(c->A2, Qt::Key_Return);  // a new line, not a move
  keys(c->A2, "Despesas");
  click(c->Command13);
  EXPECT_EQ(HelpData::text("Frota"), QString("Viagens\nDespesas"));
  EXPECT_EQ(gridOf(c), HelpData::titles(Titles::Topics));
  EXPECT_TRUE(gridOf(c).contains("Frota"));
  EXPECT_TRUE(c->A1->text().isEmpty());
  EXPECT_TRUE(c->A2->Text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), c->A1);
  EXPECT_TRUE(messages().isEmpty());

  // A blank title is passed over without a word.
  const int topics = count("topico");
  // Trims to an empty title, so Command13_Click returns before it calls HelpData.
  type(c->A1, "   ");
  click(c->Command13);
  EXPECT_EQ(count("topico"), topics);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorTest, AddingATitleAlreadyStoredSaysSoAndKeepsWhatWasTyped) {
  auto* c = show<cada>();
  const QString stored = *HelpData::text("Conhecimento de frete");
  // Other capitals, same title: has() finds it case-blind, and the single message shows that
  // replacesText was not reached.
  type(c->A1, "conhecimento de FRETE");
  type(c->A2, "texto novo");
  click(c->Command13);
  EXPECT_EQ(messages(), QStringList{"Este tópico já está cadastrado. Para alterar o seu texto, dê um duplo clique "
                                    "nele na lista."});
  EXPECT_EQ(c->A1->text(), "conhecimento de FRETE");
  EXPECT_EQ(c->A2->Text(), "texto novo");
  EXPECT_EQ(HelpData::text("Conhecimento de frete"), stored);
}

TEST_F(EditorTest, EditingChangesInPlaceAndClosingMidwayLosesNothing) {
  // Saving under the same title must keep both counts: change updates the topico row and writeText
  // the conteudo row.
  const int topics = count("topico"), texts = count("conteudo");
  const QString stored = *HelpData::text("Dados da empresa");
  auto* c = show<cada>();
  doubleClick(c, "Dados da empresa");
  EXPECT_EQ(c->A1->text(), "Dados da empresa");
  EXPECT_EQ(c->A2->Text(), stored);
  EXPECT_EQ(c->editing(), "Dados da empresa");
  retype(c->A2, "mudado mas não gravado");
  c->Unload();
  settle();
  EXPECT_EQ(Forms::find<cada>(), nullptr);
  EXPECT_EQ(HelpData::text("Dados da empresa"), stored);
  EXPECT_EQ(count("topico"), topics);

  // Again, saved this time: the same title with its new text.
  c = show<cada>();
  doubleClick(c, "Dados da empresa");
  retype(c->A2, "novo texto");
  click(c->Command13);
  EXPECT_EQ(HelpData::text("Dados da empresa"), QString("novo texto"));
  EXPECT_EQ(count("topico"), topics);
  EXPECT_EQ(count("conteudo"), texts);
  EXPECT_EQ(gridOf(c).count("Dados da empresa"), 1);
  EXPECT_TRUE(c->editing().isEmpty());

  // A new title for it.
  doubleClick(c, "Dados da empresa");
  // With no text kept under "Empresa" no question comes up; change renames the title, deletes the
  // old text row and inserts one for the new wording.
  retype(c->A1, "Empresa");
  click(c->Command13);
  EXPECT_FALSE(gridOf(c).contains("Dados da empresa"));
  EXPECT_TRUE(gridOf(c).contains("Empresa"));
  EXPECT_EQ(HelpData::text("Empresa"), QString("novo texto"));
  EXPECT_EQ(count("topico"), topics);

  // Onto another topic's title: refused, the fields kept.
  doubleClick(c, "Empresa");
  // has() finds the title before anything is written, and the early return skips clearEntry, so
  // editing() still names "Empresa".
  retype(c->A1, "Cadastro de clientes");
  click(c->Command13);
  EXPECT_EQ(messages().size(), 1);
  EXPECT_EQ(c->A1->text(), "Cadastro de clientes");
  EXPECT_EQ(c->editing(), "Empresa");
  EXPECT_TRUE(HelpData::has(Titles::Topics, "Empresa"));
  EXPECT_EQ(count("topico"), topics);
}

TEST_F(EditorTest, TakingOutAsksFirst) {
  auto* c = show<cada>();
  const int topics = count("topico");
  select(c, "Listas de opções");
  testSeam().answers = {Answer::No};
  c->mnuExclui->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList{"Deseja realmente apagar este registro?"});
  EXPECT_EQ(count("topico"), topics);

  // Loaded this time, not just selected, so the removal must also clear the fields.
  doubleClick(c, "Listas de opções");
  testSeam().answers = {Answer::Yes};
  c->mnuExclui->trigger();
  settle();
  EXPECT_FALSE(HelpData::has(Titles::Topics, "Listas de opções"));
  // The text goes only because no question has the same wording.
  EXPECT_FALSE(HelpData::text("Listas de opções").has_value());
  EXPECT_FALSE(gridOf(c).contains("Listas de opções"));
  EXPECT_TRUE(c->A1->text().isEmpty());  // the entry shown went with it
  EXPECT_TRUE(c->editing().isEmpty());

  // The Delete key on the list does the same.
  select(c, "Cadastro de veículos");
  testSeam().answers = {Answer::Yes};
  c->Grid1->setFocus();
  press(c->Grid1, Qt::Key_Delete);
  EXPECT_FALSE(HelpData::has(Titles::Topics, "Cadastro de veículos"));
  // Two removals, one by menu and one by key; the one answered No does not count, so 10 topics
  // would now be 8.
  EXPECT_EQ(count("topico"), topics - 2);
}

TEST_F(EditorTest, QuestionsShareTheTopicsTextAndLeaveItWhenTakenOut) {
  auto* c = show<cada>();
  c->mnuFaq->trigger();
  settle();
  auto* q = Forms::find<faq>();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->windowTitle(), "Cadastro FAQ");
  EXPECT_EQ(q->Label20->text(), "Tópicos");
  EXPECT_EQ(gridOf(q), HelpData::titles(Titles::Questions));
  q->mnuFaq->trigger();  // does nothing in the question editor
  settle();
  EXPECT_TRUE(messages().isEmpty());

  const QString topicText = *HelpData::text("Senhas dos módulos");
  q->activateWindow();
  type(q->A1, "Senhas dos módulos");
  type(q->A2, "outra resposta");
  // No refuses only the text: the question is still added, and placeText leaves the kept text
  // alone.
  testSeam().answers = {Answer::No};  // keep the topic's text
  click(q->Command13);
  EXPECT_EQ(messages(), QStringList{"Já existe um texto para \"Senhas dos módulos\". Deseja substituí-lo pelo texto "
                                    "digitado?"});
  EXPECT_TRUE(HelpData::has(Titles::Questions, "Senhas dos módulos"));
  EXPECT_EQ(HelpData::text("Senhas dos módulos"), topicText);

  select(q, "Senhas dos módulos");
  testSeam().answers = {Answer::Yes};
  q->mnuExclui->trigger();
  settle();
  EXPECT_FALSE(HelpData::has(Titles::Questions, "Senhas dos módulos"));
  // The topic still holds the wording, so remove deletes the faq row and leaves the one in
  // conteudo.
  EXPECT_EQ(HelpData::text("Senhas dos módulos"), topicText);
  EXPECT_TRUE(HelpData::has(Titles::Topics, "Senhas dos módulos"));
}

}  // namespace
