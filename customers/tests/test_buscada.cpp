/*
 * Drives the search window as an operator would and checks what it lists, what it counts and what
 * it hands back to the customer form. The tests start from the same option lists and three
 * customers, and the customer form is opened before the search window because a picked row lands
 * on it. A search is two moves of the focus: a kind left in A26, then a value left in A18. After
 * that the grid and the count in NN can be read.
 */
#include "Seed.h"
#include "customers/BUSCADA.h"
#include "customers/Cadastro.h"

#include <QScrollBar>
#include <QTimer>

using namespace formtest;

namespace {

class BuscadaTest : public CustomerFormTest {
 protected:
  // The rows differ where a loose comparison would show. Customer 0003 has "pedro" in lower case,
  // so a search for "Pedro" must give two rows and not three, and her A22 is a Null, which must
  // not match an empty value. Names also run against codes: ANA is 0002 and comes before CARLA,
  // 0001.
  void SetUp() override {
    CustomerFormTest::SetUp();
    Seed::option("C1.Mdb", "Pedro");
    Seed::option("C1.Mdb", "Zélia");
    Seed::option("C2.Mdb", "Norte");
    Seed::customer("0001", "CARLA", {{"A18", "Pedro"}, {"A12", "Recife"}, {"A4", "3333"}, {"A2", "CACÁ"}});
    Seed::customer("0002", "ANA", {{"A18", "Pedro"}, {"A22", "Norte"}});
    Seed::customer("0003", "BIA", {{"A18", "pedro"}, {"A22", QString()}, {"A26", "VIP"}});
    form = show<Cadastro>();
    search = show<BUSCADA>();
  }
  // Chooses a kind and a value as the operator does: pick, then leave.
  void choose(const QString& kind, const QString& value) {
    tabInto(search->A26);
    search->A26->setListIndex(search->A26->findText(kind));
    leave();
    EXPECT_TRUE(search->A18->hasFocus());
    // A null value stands for nothing chosen, index -1. The search itself runs only when A18 is
    // left, on the next line.
    search->A18->setListIndex(value.isNull() ? -1 : search->A18->findText(value));
    leave();
  }
  // Starts at 1 because row 0 is the heading. It sees only the rows the grid holds at that moment,
  // so a long list has to be scrolled to its end first.
  QStringList column(int c) const {
    QStringList out;
    for (int r = 1; r < search->Grid1->Rows(); ++r) out << search->Grid1->TextMatrix(r, c);
    return out;
  }
  void doubleClick(int row) {
    FlexGrid* g = search->Grid1;
    // The click goes where the row is drawn, so a row out of sight must be scrolled into view
    // before this is called.
    const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
  }
  Cadastro* form = nullptr;
  BUSCADA* search = nullptr;
};

TEST_F(BuscadaTest, OpensEmptyWithTheFourKinds) {
  EXPECT_EQ(search->A26->list(),
            QStringList({"POR TIPO/REGIÃO", "POR VENDEDOR/ATENDENTE", "POR CLASSIFICAÇÃO", "TODOS"}));
  EXPECT_EQ(search->A26->ListIndex(), -1);
  EXPECT_TRUE(search->A26->hasFocus());
  EXPECT_EQ(search->NN->text(), "0000");
  EXPECT_FALSE(search->NN->isEnabled());
  EXPECT_EQ(search->Grid1->Rows(), 1);
  EXPECT_EQ(search->Grid1->TextMatrix(0, 4), "Código");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(BuscadaTest, ListsExactMatchesWithTheirCount) {
  choose("POR VENDEDOR/ATENDENTE", "Pedro");
  EXPECT_EQ(search->A18->list(), QStringList({"Pedro", "Zélia"}));
  EXPECT_EQ(column(0), QStringList({"ANA", "CARLA"}));
  EXPECT_EQ(search->Grid1->TextMatrix(2, 1), "CACÁ");
  EXPECT_EQ(search->Grid1->TextMatrix(2, 2), "3333");
  EXPECT_EQ(search->Grid1->TextMatrix(2, 3), "Recife");
  EXPECT_EQ(column(4), QStringList({"0002", "0001"}));
  EXPECT_EQ(search->NN->text(), "0002");
  EXPECT_TRUE(search->SSCommand8->hasFocus());

  // Another value replaces the list; nothing found leaves the heading alone.
  choose("POR VENDEDOR/ATENDENTE", "Zélia");
  EXPECT_EQ(search->Grid1->Rows(), 1);
  EXPECT_EQ(search->NN->text(), "0000");

  // A kind without a value lists the empty texts, never a Null.
  choose("POR TIPO/REGIÃO", QString());
  EXPECT_EQ(column(0), QStringList());
  choose("TODOS", QString());
  EXPECT_EQ(column(0), QStringList({"ANA", "BIA", "CARLA"}));
  EXPECT_EQ(search->NN->text(), "0003");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BuscadaTest, ASearchWithoutAKindAsksForOne) {
  tabInto(search->A18);
  leave();
  settle();
  EXPECT_EQ(messages(), QStringList({"Selecione o tipo de busca."}));
  EXPECT_TRUE(search->A26->hasFocus());
  EXPECT_EQ(search->Grid1->Rows(), 1);
}

TEST_F(BuscadaTest, ADoubleClickPutsTheWholeCustomerOnTheFormAndCloses) {
  // The form shows another customer with values the picked one lacks.
  form->MostraCliente(*CustomerData::loadByCode("0001"));
  form->A23->setValue("11222333/0001-81");
  form->A35->setText("login");
  choose("POR VENDEDOR/ATENDENTE", "Pedro");
  doubleClick(1);
  EXPECT_EQ(Forms::find<BUSCADA>(), nullptr);
  EXPECT_EQ(form->NN->text(), "0002");
  EXPECT_EQ(form->A1->Text(), "ANA");
  EXPECT_EQ(form->A22->Text(), "Norte");
  EXPECT_EQ(form->A12->text(), "");
  EXPECT_EQ(form->A2->Text(), "");
  EXPECT_EQ(form->A23->Text(), Cadastro::blankCnpj());
  EXPECT_EQ(form->A35->text(), "");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(BuscadaTest, ALongListShowsItsFirstRowsAndTheRestAsTheGridScrolls) {
  // Fifty more than both limits together, so the first rows and kMoreRows further ones still do
  // not reach the end of the list.
  const int many = BUSCADA::kFirstRows + BUSCADA::kMoreRows + 50;
  {
    Database db = Database::OpenDatabase("CADA.Mdb");
    Transaction t(db);
    // Codes rise while names fall: i = 0 gives code 100 the highest name, so the last row of the
    // grid must be code 100. The zero-filled four digits make text order equal number order.
    for (int i = 0; i < many; ++i)
      db.Execute("INSERT INTO CADA (CODIGO, A1, A18) VALUES (?, ?, 'Zélia')",
                 {QString("%1").arg(100 + i), QString("Z%1").arg(many - i, 4, 10, QLatin1Char('0'))});
    t.commit();
  }
  choose("POR VENDEDOR/ATENDENTE", "Zélia");
  // The count covers the whole result, although the grid holds only its first rows at this point.
  EXPECT_EQ(search->NN->text(), QString("%1").arg(many, 4, 10, QLatin1Char('0')));
  EXPECT_EQ(search->Grid1->Rows(), BUSCADA::kFirstRows + 1);
  QScrollBar* bar = search->Grid1->verticalScrollBar();
  // The limit on tries lets a grid that stops feeding fail at the assertion below instead of
  // looping for ever.
  for (int tries = 0; tries < 5 && search->Grid1->Rows() < many + 1; ++tries) {
    bar->setValue(bar->maximum());
    settle();
  }
  ASSERT_EQ(search->Grid1->Rows(), many + 1);
  QStringList expected;
  for (int n = 1; n <= many; ++n) expected << QString("Z%1").arg(n, 4, 10, QLatin1Char('0'));
  EXPECT_EQ(column(0), expected);
  EXPECT_FALSE(search->Grid1->feeding());

  // A row read late is picked as any other.
  search->Grid1->scrollToBottom();
  doubleClick(many);
  EXPECT_EQ(form->A1->Text(), QString("Z%1").arg(many, 4, 10, QLatin1Char('0')));
  EXPECT_EQ(form->NN->text(), "100");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BuscadaTest, ADoubleClickOnTheHeadingPicksNobody) {
  form->A1->setText("typed");
  doubleClick(0);
  EXPECT_EQ(Forms::find<BUSCADA>(), nullptr);
  EXPECT_EQ(form->A1->Text(), "typed");
  EXPECT_EQ(form->NN->text(), "");
}

TEST_F(BuscadaTest, TheCustomerFormOpensIt) {
  Forms::unloadAll();
  form = show<Cadastro>();
  ASSERT_TRUE(form->SSCommand3->isEnabled());
  bool seen = false;
  // Queued before the click because the window is modal: click() returns only once it is closed,
  // so the check and the closing have to run from inside its event loop.
  QTimer::singleShot(0, [&] {
    auto* b = Forms::find<BUSCADA>();
    seen = b && b->isVisible() && b->isModal() && testSeam().pointer() == Pointer::Normal;
    if (b) b->SSCommand8->click();
  });
  form->SSCommand3->click();
  EXPECT_TRUE(seen);
}

}  // namespace
