/*
 * Drives two search windows over one small order table: one finds orders by their own date, the
 * other by the collection date in O26. SetUp puts dates on and just outside the edges of March
 * 2026, so the listings show which bounds count. The order search is modal, so its steps are
 * queued on a timer before the click that opens it. Its pick only fills in the number, which loads
 * when the field is left, while a collection pick loads the order at once.
 */
#include "Fixture.h"
#include "transport/OrderSearch.h"
#include "shell/testsupport/PdfText.h"

#include <QTimer>

using namespace formtest;

namespace {

using formtest::doubleClick;
using formtest::rows;


class SearchTest : public OrdemTest {
 protected:
  void SetUp() override {
    OrdemTest::SetUp();
    store("0001", "ANA SOUZA", "31/03/2026");
    store("0002", "CARLA", "01/03/2026");
    store("0003", "BETO", "28/02/2026");
    store("0004", QString("ZÉ D'ÁVILA LTDA"), "15/03/2026");
    store("0005", "EVA", "01/04/2026");
    Database db = folder.open("ORDEM.MDB");
    // Entries read number, O26, O15, but the UPDATE binds date, flag, number. 0005 has no entry,
    // and "talvez" is neither True nor False, which the listing shows as an empty payment cell.
    const std::tuple<const char*, const char*, const char*> collections[] = {
        {"0001", "2026-03-01", "False"}, {"0002", "2026-03-31", "True"}, {"0003", "2026-04-01", "True"},
        {"0004", "2026-03-10", "talvez"}};
    for (const auto& [n, d, p] : collections)
      db.Execute("UPDATE ORDEM SET O26 = ?, O15 = ? WHERE O1 = ?", {d, p, n});
    // 0006 holds unreadable text in both date columns, so neither search may list it.
    db.Execute("INSERT INTO ORDEM (O1, DATA, O26, O5) VALUES ('0006', 'sem data', 'sem data', 'X')");
    db.Close();
  }
};

TEST_F(SearchTest, OrderSearchListsThePeriodAndHandsThePickBack) {
  open();
  retype(f->O19, "EDITADO");
  ordempes* d = nullptr;
  // The search is modal over the order window: it is driven from inside.
  QTimer::singleShot(0, [&] {
    d = Forms::find<ordempes>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(present(d));
    EXPECT_EQ(d->A2->Text(), "19/03/2026");
    EXPECT_EQ(d->A3->Text(), "19/03/2026");
    EXPECT_EQ(d->Grid1->Rows(), 1);
    EXPECT_EQ(d->Grid1->TextMatrix(0, 0).trimmed(), QString("Número"));
    // Both bounds included, in date order; unreadable dates left out.
    retype(d->A2, "01032026");
    retype(d->A3, "31032026");
    click(d->Command1);
    EXPECT_EQ(rows(d->Grid1), QStringList({"0002|01/03/2026|CARLA", QString("0004|15/03/2026|ZÉ D'ÁVILA LTDA"),
                                           "0001|31/03/2026|ANA SOUZA"}));
    // An impossible bound becomes today; no match empties the list.
    retype(d->A3, "31022026");
    // The bound is checked on leaving the field, and 31 February turns into today, 19/03/2026. A
    // first day of 20/03/2026 then reverses the range, and only the heading row remains.
    leave();
    EXPECT_EQ(d->A3->Text(), "19/03/2026");
    retype(d->A2, "20032026");
    click(d->Command1);
    EXPECT_EQ(d->Grid1->Rows(), 1);
    retype(d->A2, "01012026");
    retype(d->A3, "31122026");
    click(d->Command1);
    // The heading plus the five orders with readable dates. In date order row 3 is 0004, after
    // 0003 (28/02) and 0002 (01/03).
    EXPECT_EQ(d->Grid1->Rows(), 6);
    // A double click on the heading does nothing.
    doubleClick(d->Grid1, 0, 0);
    EXPECT_EQ(Forms::find<ordempes>(), d);
    doubleClick(d->Grid1, 3, 2);  // the customer cell of order 0004
  });
  click(f->SSCommand3);
  settle();
  EXPECT_EQ(Forms::find<ordempes>(), nullptr);
  // The number lands in "NÚMERO:", which has the focus; leaving it loads.
  EXPECT_EQ(f->O1->text(), "0004");
  EXPECT_TRUE(QTest::qWaitForWindowActive(f));
  EXPECT_TRUE(f->O1->hasFocus());
  EXPECT_EQ(f->O19->text(), "EDITADO");
  leave();
  EXPECT_EQ(f->O5->Text(), QString("ZÉ D'ÁVILA LTDA"));
  EXPECT_EQ(f->O19->text(), "PESO 0004");
  EXPECT_EQ(text("DATA"), "15/03/2026");
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(SearchTest, OrderSearchClosedWithoutAPickChangesNothing) {
  open();
  QTimer::singleShot(0, [&] {
    auto* d = Forms::find<ordempes>();
    ASSERT_TRUE(d);
    present(d);
    click(d->Command1);
    click(d->SSCommand5);
  });
  click(f->SSCommand3);
  settle();
  // 0007 is one past the highest stored number, 0006, and stays with an empty customer.
  EXPECT_EQ(f->O1->text(), "0007");
  EXPECT_EQ(f->O5->Text(), "");
}

TEST_F(SearchTest, CollectionSearchListsCountsPrintsAndOpensTheOrder) {
  const QString pdf = folder.path() + "/coleta.pdf";
  testSeam().previewPdf = pdf;
  auto* b = show<buOre>();
  EXPECT_EQ(b->A17->text(), "0");
  EXPECT_EQ(b->A1->ClipText(), "");
  // Empty bounds: from the earliest day to a far one.
  focus(b->A1);
  // Leaving A1 fills the first bound; leaving a2 fills the second, runs the search and returns the
  // focus to A1, with no button involved.
  leave();
  EXPECT_EQ(b->A1->Text(), "01/01/0001");
  leave();
  EXPECT_EQ(b->a2->Text(), "01/01/2999");
  EXPECT_EQ(rows(b->Grid1), QStringList({"01/03/2026|0001|ANA SOUZA|A Pagar", "31/03/2026|0002|CARLA|Pago",
                                         "01/04/2026|0003|BETO|Pago", QString("10/03/2026|0004|ZÉ D'ÁVILA LTDA|")}));
  EXPECT_EQ(b->A17->text(), "4");
  EXPECT_TRUE(b->A1->hasFocus());

  // Both bounds included.
  retype(b->A1, "01032026");
  retype(b->a2, "31032026");
  leave();
  EXPECT_EQ(b->A17->text(), "3");
  // Rows follow the order number, not the collection date: 0001, 0002, 0004. 0003 is out, as it
  // falls on 01/04/2026.
  EXPECT_EQ(b->Grid1->TextMatrix(2, 1), "0002");

  click(b->SSCommand3);
  ASSERT_EQ(testSeam().previews, QStringList({"Busca Ordem de Coleta"}));
  const QString t = pdfText(pdf);
  for (const char* s : {"ORDENS DE COLETA", "01/03/2026 a 31/03/2026", "0001", "ANA SOUZA", "A Pagar", "CARLA",
                        "Pago", "ZÉ D'ÁVILA LTDA", "Total: 3 ordem(ns)"})
    EXPECT_TRUE(t.contains(QString(s))) << s << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains("BETO"));

  // A period with nothing in it lists nothing and counts 0.
  retype(b->A1, "01052026");
  retype(b->a2, "31052026");
  leave();
  EXPECT_EQ(b->Grid1->Rows(), 1);
  EXPECT_EQ(b->A17->text(), "0");
  doubleClick(b->Grid1, 0, 1);
  EXPECT_EQ(Forms::find<buOre>(), b);

  // A pick while the order window is closed opens it with the order shown
  // and the focus on the customer.
  retype(b->A1, "01032026");
  retype(b->a2, "31032026");
  leave();
  bool shown = false;
  // Set before the double click, since shown is checked as soon as that call returns. A failed
  // ASSERT_TRUE leaves only the lambda, so the flag proves the checks ran to the end.
  QTimer::singleShot(50, [&] {
    auto* o = Forms::find<Ordem>();
    ASSERT_TRUE(o);
    present(o);
    EXPECT_EQ(o->O1->text(), "0002");
    EXPECT_EQ(o->O5->Text(), "CARLA");
    EXPECT_EQ(o->fields().text("DATA"), "01/03/2026");
    EXPECT_TRUE(o->O5->hasFocus());
    shown = true;
    o->Unload();
  });
  doubleClick(b->Grid1, 2, 2);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Forms::find<buOre>(), nullptr);
  testSeam().previewPdf.clear();
}

TEST_F(SearchTest, CollectionPickLoadsIntoTheOpenOrderWindow) {
  open();
  auto* b = show<buOre>();
  focus(b->A1);
  leave();
  leave();
  // Row 1 is 0001, listed by its collection date 01/03/2026; DATA below is the order's own date.
  // No leave() is needed here.
  doubleClick(b->Grid1, 1, 0);
  EXPECT_EQ(Forms::find<buOre>(), nullptr);
  EXPECT_EQ(f->O1->text(), "0001");
  EXPECT_EQ(f->O5->Text(), "ANA SOUZA");
  EXPECT_EQ(f->fields().text("DATA"), "31/03/2026");
}

}  // namespace
