/*
 * Exercises the freight search panel inside a small host form: a period and a status go in, and
 * the grid, count, total, picked number and printed report come out. Six bills are stored for each
 * test, four of them in the period most tests use. A list is loaded by a click on a button, which
 * also mends bad bounds, and later re-sorts and the report work from the period loaded. The report
 * is followed through the rows written to the TMP.MDB feed as well as through the printed text.
 */
#include "Fixture.h"
#include "freight/print/FreightSearch.h"
#include "shell/data/Feeds.h"
#include "shell/forms/Form.h"

using namespace printtest;

namespace {

// A form with one page holding the search, as the freight-bill form holds it.
class Host : public Form {
 public:
  Host() : Form(QStringLiteral("HostSearch"), QStringLiteral("Pesquisa"), 960 * 15, 600 * 15) {
    tabs = make<TabControl>(0, 0, 960 * 15, 590 * 15);
    tabs->addPage(QStringLiteral("Parte 1"));
    QWidget* page = tabs->addPage(QStringLiteral("Pesquisa"));
    // The search sits on the second page, which has to be the current one for its boxes to take
    // focus and clicks.
    tabs->setCurrentWidget(page);
    search = new FreightSearch(page, [this](const QString& n) { picked << n; });
  }
  TabControl* tabs;
  FreightSearch* search;
  // Collects each number the panel hands over, in order, so a missing or repeated pick shows in
  // the list.
  QStringList picked;
};

class SearchTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The odd rows matter: 000004 has a value never written, 000005 lies before the usual period,
    // and 000006 has no date and so belongs to no period.
    const Bill bills[] = {
        {"000001", "05/01/2027", "EMITIDA", "ZETA LTDA", "1.000,50", "300", "ALFA"},
        {"000002", "10/12/2026", "EM CURSO", "ALFA SA", "0", "900", "BETA"},
        {"000003", "31/12/2026", "FECHADO", "MEIO ME", "20", "500", "GAMA"},
        {"000004", "20/01/2027", "EMITIDA", "BETA", nullptr, "100", "DELTA"},
        {"000005", "01/11/2026", "EMITIDA", "FORA DO PERIODO", "7", "1", "FORA"},
        {"000006", "", "EMITIDA", "SEM DATA", "5", "2", "NINGUEM"},
    };
    for (const Bill& b : bills) add(b);
    host = new Host;
    host->show();
    settle();
    s = host->search;
  }
  void TearDown() override {
    // The form goes first, while what the base fixture set up is still in place. If SetUp stopped
    // before making it, host is null and the delete does nothing.
    delete host;
    Fixture::TearDown();
  }
  // Sets both bounds without moving the focus, so what happens on leaving a box plays no part and
  // the mending is left to the button clicked next.
  void period(const QString& from, const QString& to) {
    s->D1->setValue(from);
    s->D2->setValue(to);
  }
  QStringList column(int c) const {
    QStringList out;
    for (int r = 1; r < s->Grid1->Rows(); ++r) out << s->Grid1->TextMatrix(r, c);
    return out;
  }
  // The lines painted in the stripe colour.
  QList<int> striped() const {
    QList<int> out;
    for (int r = 1; r < s->Grid1->Rows(); ++r) {
      // The colour is read from the grid's current cell, so this moves the selection and leaves it
      // on the last line in column 4. A test that checks the current cell must do so before
      // calling it.
      s->Grid1->setRow(r);
      s->Grid1->setCol(4);
      if (s->Grid1->CellBackColor() == Colors::Stripe) out << r;
    }
    return out;
  }
  void doubleClick(int row, int col) {
    QTableWidget* g = s->Grid1;
    // The heading is row 0 of the model, so it can be clicked like a line. The rectangle is in
    // viewport coordinates, which is why the click goes to the viewport and not to the table.
    const QRect rect = g->visualRect(g->model()->index(row, col));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    settle();
  }

  Host* host = nullptr;
  FreightSearch* s = nullptr;
};

TEST_F(SearchTest, OpensEmptyOnToday) {
  EXPECT_EQ(s->D1->Text(), "20/01/2027");
  EXPECT_EQ(s->D2->Text(), "20/01/2027");
  EXPECT_EQ(s->Grid1->Rows(), 1);
  EXPECT_EQ(s->t1->text(), "0,00");
  EXPECT_EQ(s->t2->text(), "0");
  EXPECT_EQ(s->Grid1->TextMatrix(0, 2).trimmed(), "REMETENTE");
  // The heading is padded with blanks to 61 characters; the trimmed comparison above would not
  // notice if they were lost.
  EXPECT_EQ(s->Grid1->TextMatrix(0, 2).size(), 61);
}

TEST_F(SearchTest, DateListIsChronologicalCountedTotalledAndStriped) {
  period("01/12/2026", "20/01/2027");
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  // Sorted as text, 05/01/2027 would come before 10/12/2026; the order expected here follows the
  // calendar across the new year.
  EXPECT_EQ(column(1), QStringList({"000002", "000003", "000001", "000004"}));
  EXPECT_EQ(s->t2->text(), "4");
  // 0 + 20,00 + 1.000,50, with nothing added for 000004.
  EXPECT_EQ(s->t1->text(), "1.020,50");
  const QStringList first = {"10/12/2026", "000002", "ALFA SA", "0,00", "EM CURSO", "900", "900,00", "BETA"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(s->Grid1->TextMatrix(1, c), first[c]) << c;
  EXPECT_EQ(s->Grid1->TextMatrix(3, 3), "1.000,50");
  EXPECT_EQ(s->Grid1->TextMatrix(4, 3), "");  // never written: empty, counted as nothing
  EXPECT_EQ(striped(), QList<int>({2, 4}));

  // The same period re-sorted: the same lines, in another order, unstriped.
  struct Case {
    ToolButton* button;
    QStringList numbers;
  } cases[] = {{s->Command9, {"000001", "000002", "000003", "000004"}},
               {s->Command10, {"000002", "000004", "000003", "000001"}},
               {s->Command15, {"000004", "000001", "000003", "000002"}}};
  // The buttons order by number, by sender (ALFA SA, BETA, MEIO ME, ZETA LTDA) and by the figure
  // in column 5 (100, 300, 500, 900). Count and total must not change, as the lines are the same.
  for (const Case& c : cases) {
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(column(1), c.numbers);
    EXPECT_EQ(s->t2->text(), "4");
    EXPECT_EQ(s->t1->text(), "1.020,50");
    EXPECT_TRUE(striped().isEmpty());
  }
  // This is still the order of the last button, 000004, 000001, 000003, 000002, so each recipient
  // has stayed with its bill.
  EXPECT_EQ(column(7), QStringList({"DELTA", "ALFA", "GAMA", "BETA"}));  // the recipient comes along
}

TEST_F(SearchTest, StatusListTakesTheStatusExactlyAsTyped) {
  period("01/12/2026", "20/01/2027");
  struct Case {
    const char* status;
    QStringList numbers;
    const char* total;
  } cases[] = {{"EMITIDA", {"000001", "000004"}, "1.000,50"},
               {"emitida", {}, "0,00"},
               {"EM CURSO", {"000002"}, "0,00"},
               {"FECHADO ", {}, "0,00"},
               {"", {}, "0,00"}};
  // Case and a trailing blank both count, and an empty status lists nothing instead of everything.
  // The EMITIDA bills 000005 and 000006 are missing because the period still applies.
  for (const Case& c : cases) {
    s->Combo1->setText(QString(c.status));
    QTest::mouseClick(s->Command4, Qt::LeftButton);
    EXPECT_EQ(column(1), c.numbers) << c.status;
    EXPECT_EQ(s->t2->text(), QString::number(c.numbers.size())) << c.status;
    EXPECT_EQ(s->t1->text(), c.total) << c.status;
  }
  // A re-sort lists every status again.
  s->Combo1->setText("EMITIDA");
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  QTest::mouseClick(s->Command9, Qt::LeftButton);
  // Two lines were listed for EMITIDA; four show that the re-sort dropped the status but kept the
  // period.
  EXPECT_EQ(s->t2->text(), "4");
}

TEST_F(SearchTest, BoundsIncludedAndMendedAtTheClick) {
  struct Case {
    const char* from;
    const char* to;
    QStringList numbers;
  } cases[] = {
      {"31/12/2026", "31/12/2026", {"000003"}},             // one day, both ends included
      {"05/01/2027", "10/12/2026", {}},                     // start after end lists nothing
      {"", "", {"000004"}},                                 // empty bounds are today
      {"31/02/2026", "20/01/2027", {"000004"}},             // an impossible day is today
      {"01/11/2026", "01/11/2026", {"000005"}},
  };
  // The wrong bounds are chosen so that another reading would show. Swapping the reversed pair
  // would list three bills, and taking 31/02/2026 as the end of February would list five, where
  // today as the start leaves only 000004.
  for (const Case& c : cases) {
    period(c.from, c.to);
    QTest::mouseClick(s->Command3, Qt::LeftButton);
    EXPECT_EQ(column(1), c.numbers) << c.from << " " << c.to;
  }
  EXPECT_TRUE(testSeam().messages.empty());

  // Leaving a box mends only emptiness; the impossible day stays until a click.
  s->D1->setFocus();
  s->D1->setValue("31/02/2026");
  QTest::keyClick(s->D1, Qt::Key_Tab);
  settle();
  EXPECT_EQ(s->D1->Text(), "31/02/2026");
  EXPECT_TRUE(s->D2->hasFocus());
  s->D2->setValue("");
  QTest::keyClick(s->D2, Qt::Key_Return);
  settle();
  EXPECT_EQ(s->D2->Text(), "20/01/2027");
  EXPECT_TRUE(s->Grid1->hasFocus());  // Enter moves on like Tab
  // The report button mends the bounds just as the list buttons do, so the impossible day left in
  // D1 now becomes today.
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  EXPECT_EQ(s->D1->Text(), "20/01/2027");
}

TEST_F(SearchTest, PickHandsTheNumberOnAndTheHeadingPicksNothing) {
  doubleClick(0, 1);  // an empty list: only the heading
  period("01/12/2026", "20/01/2027");
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  doubleClick(0, 2);
  EXPECT_TRUE(host->picked.isEmpty());
  // Row 3 is the third line by date, 000001. The click falls in column 5, yet the number handed on
  // is the one in column 1, where the current cell ends up.
  doubleClick(3, 5);
  EXPECT_EQ(host->picked, QStringList({"000001"}));
  EXPECT_EQ(s->Grid1->Col(), 1);
  EXPECT_EQ(s->Grid1->Rows(), 5);  // the list stays as it was
}

TEST_F(SearchTest, ReportPrintsTheListShownThroughItsFeed) {
  period("01/12/2026", "20/01/2027");
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  settle();

  Database tmp = Feeds::read("TMP.MDB");
  // Reading by rowid gives the rows in the order they were written, which must be the order of the
  // grid.
  RecordSet rs = tmp.OpenRecordset("SELECT * FROM TMP ORDER BY rowid");
  QStringList rows;
  for (; !rs.isEOF(); rs.MoveNext()) {
    QStringList cells;
    // A1 to A8 take the eight grid columns as displayed, so amounts arrive as formatted text and
    // the unwritten value of 000004 leaves an empty cell.
    for (int c = 1; c <= 8; ++c) cells << rs["A" + QString::number(c)].text();
    EXPECT_TRUE(rs["KK1"].isNull());
    rows << cells.join('|');
  }
  rs.Close();
  EXPECT_EQ(rows, QStringList({"10/12/2026|000002|ALFA SA|0,00|EM CURSO|900|900,00|BETA",
                               "31/12/2026|000003|MEIO ME|20,00|FECHADO|500|500,00|GAMA",
                               "05/01/2027|000001|ZETA LTDA|1.000,50|EMITIDA|300|300,00|ALFA",
                               "20/01/2027|000004|BETA||EMITIDA|100|100,00|DELTA"}));

  const QString text = printed();
  EXPECT_TRUE(text.contains(QString("RELAÇÃO DE CONHECIMENTOS")));
  EXPECT_TRUE(text.contains(QString("Período: 01/12/2026 a 20/01/2027")));
  EXPECT_TRUE(text.contains("CAMINOVA TRANSPORTES LTDA"));
  const int a = text.indexOf("000002"), b = text.indexOf("000003"), c = text.indexOf("000001"),
            d = text.indexOf("000004");
  // indexOf gives -1 for a missing number. With the first known to be found, the rising chain
  // below also proves that the other three are there.
  ASSERT_GE(a, 0);
  EXPECT_TRUE(a < b && b < c && c < d);  // in the order listed
  // The gaps match any run of white space, so the check holds the cells and their order but not
  // the column widths.
  EXPECT_TRUE(text.contains(QRegularExpression("05/01/2027\\s+000001\\s+ZETA LTDA\\s+1\\.000,50\\s+EMITIDA\\s+300\\s+300,00\\s+ALFA")));
  EXPECT_TRUE(text.contains(QRegularExpression("4 conhecimento\\(s\\)\\s+Total:\\s+1\\.020,50")));
  EXPECT_TRUE(testSeam().messages.empty());

  // An empty list empties the feed and prints the bare report.
  period("01/01/2020", "02/01/2020");
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  // The count is taken on the connection opened earlier, after the second print, and shows that
  // the four old rows were removed and not added to.
  EXPECT_EQ(tmp.scalar("SELECT count(*) FROM TMP").toInt(), 0);
  const QString empty = printed();
  EXPECT_TRUE(empty.contains("0 conhecimento(s)"));
  EXPECT_TRUE(empty.contains(QString("Período: 01/01/2020 a 02/01/2020")));

  // One status: the page names it; the period is the one loaded, not one
  // typed after the load.
  period("01/12/2026", "20/01/2027");
  s->Combo1->setText("EMITIDA");
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  // Typed after the load and never loaded: if the report read the boxes, 2030 would appear in its
  // heading.
  period("01/01/2030", "02/01/2030");
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  EXPECT_TRUE(printed().contains(QString("Período: 01/12/2026 a 20/01/2027 - posição: EMITIDA")));
}

}  // namespace
