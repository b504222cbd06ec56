// The contracts search and the period search with tax totals: what they
// list, count and total, their filters and bounds, and the period's feed.
#include "billing/bupe.h"
#include "billing/busc.h"
#include "shell/data/Feeds.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

using formtest::focus;
using formtest::leave;
using formtest::messages;
using formtest::retype;
using formtest::settle;

namespace {

using formtest::column;

// Seeds three customers and four contract entries. CARLA has no entry, so choosing her gives an
// empty result for a name that is in the list.
class ContractSearchTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Database c = folder.open("CADA.Mdb");
    for (const char* name : {"ANA", "BETO", "CARLA"}) c.Execute("INSERT INTO CADA (A1) VALUES (?)", {name});
    Database k = folder.open("CONTRA.Mdb");
    const auto add = [&](const char* customer, const char* contract, const QDate& due, Money value,
                         const char* serial) {
      // C5 gets the day of the due date as text, so 10/05/2026 gives "10".
      k.Execute("INSERT INTO CONTRA (C1, C2, C4, C5, C6, C9) VALUES (?, ?, ?, ?, ?, ?)",
                {customer, contract, due, QString::number(due.day()), value, serial});
    };
    // Two entries alike in every listed column, and one differing only in C9.
    add("ANA", "100", QDate(2026, 5, 10), Money::fromCents(61725), "S1");
    add("ANA", "100", QDate(2026, 5, 10), Money::fromCents(61725), "S1");
    add("ANA", "100", QDate(2026, 5, 10), Money::fromCents(61725), "S2");
    // Added last but due first, so its place at the top of the list shows the order is by due date
    // and not by entry.
    add("BETO", "200", QDate(2026, 4, 1), Money::fromCents(1000), "S1");
  }
  busc* f = nullptr;
};

TEST_F(ContractSearchTest, EveryRowCountsInTheListCountAndTotal) {
  f = formtest::show<busc>();
  EXPECT_EQ(f->Grid1->TextMatrix(0, 0), "DT.VENC.      ");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 3), "  VALOR    ");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 4).size(), 1 + 7 + 151);
  EXPECT_EQ(f->C1->list(), QStringList({"ANA", "BETO", "CARLA"}));
  EXPECT_EQ(column(f->Grid1, 0), QStringList({"01/04/2026", "10/05/2026", "10/05/2026", "10/05/2026"}));
  EXPECT_EQ(column(f->Grid1, 3), QStringList({"10,00", "617,25", "617,25", "617,25"}));
  EXPECT_EQ(f->TL1->text(), "4");
  // Three times 617,25 plus 10,00. A query that merged the two identical entries would give
  // 1.244,50 and a count of 3.
  EXPECT_EQ(f->TL2->text(), "1.861,75");

  // One box, what is typed in it, and the contract column, count and total expected after leaving
  // it.
  struct Case {
    QWidget* box;
    const char* typed;
    QStringList contracts;
    const char* count;
    const char* total;
  };
  const Case cases[] = {
      {f->C1, "ANA", {"100", "100", "100"}, "3", "1.851,75"},
      {f->C9, "S1", {"200", "100", "100"}, "3", "1.244,50"},
      {f->C1, "CARLA", {}, "0", "0,00"},
      {f->C1, "ana", {}, "0", "0,00"},  // exact: case counts
      {f->C9, "S2", {"100"}, "1", "617,25"},
  };
  // The cases share one form and their order matters. S1 brings back BETO's contract 200 although
  // ANA was typed just before, so the box left last filters alone and the filters do not add up.
  for (const Case& c : cases) {
    retype(c.box, c.typed);
    leave();
    EXPECT_EQ(column(f->Grid1, 1), c.contracts) << c.typed;
    EXPECT_EQ(f->TL1->text(), c.count) << c.typed;
    EXPECT_EQ(f->TL2->text(), c.total) << c.typed;
  }
  // An empty box keeps the list shown.
  retype(f->C9, "");
  leave();
  // The one entry is the result of the last case, S2; a case added after it changes this number.
  EXPECT_EQ(f->TL1->text(), "1");
}

// Four entries around March 2026: one on its first day, one on its last, one the day after, and
// one inside it with no value.
class PeriodSearchTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Database db = folder.open("LACADOR.Mdb");
    // An amount given as nullopt is stored as NULL, which the list and the totals must tolerate.
    const auto add = [&](const char* code, const QDate& d, std::optional<Money> v, std::optional<Money> icms) {
      db.Execute("INSERT INTO LACADOR (codigo, A1, a6, A55, A58) VALUES (?, ?, ?, ?, ?)",
                 {code, d, QString("CLIENTE Ç ") + code, v, icms});
    };
    add("10", QDate(2026, 3, 1), Money::fromCents(123450), Money::fromCents(14814));
    add("11", QDate(2026, 3, 20), std::nullopt, Money::fromCents(500));
    add("12", QDate(2026, 3, 31), Money::fromCents(10000), Money::fromCents(1200));
    add("13", QDate(2026, 4, 1), Money::fromCents(5), std::nullopt);
  }
  // Needs f to be open already. No button is pressed: the result is there once both dates have
  // been left.
  void period(const char* first, const char* last) {
    retype(f->A1, first);
    leave();
    retype(f->A2, last);
    leave();
  }
  bupe* f = nullptr;
};

TEST_F(PeriodSearchTest, ListsThePeriodWithBothBoundsAndTotals) {
  f = formtest::show<bupe>();
  // Before the first search the count reads 0 but the total is blank, unlike the zeros after a
  // search that finds nothing.
  EXPECT_EQ(f->A17->text(), "0");
  EXPECT_EQ(f->T1->text(), "");
  period("01032026", "31032026");
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"10", "11", "12"}));
  EXPECT_EQ(column(f->Grid1, 3), QStringList({"1.234,50", "", "100,00"}));
  EXPECT_EQ(f->A17->text(), "3");
  // 1.234,50 plus 100,00; entry 11 has no value and adds nothing. Its tax still counts: 148,14
  // plus 5,00 plus 12,00 makes 165,14.
  EXPECT_EQ(f->T1->text(), "1.334,50");
  EXPECT_EQ(f->T2->text(), "165,14");
  EXPECT_TRUE(f->A1->hasFocus());

  // A second period shows its own totals only; an empty one shows zeros.
  period("01042026", "01042026");
  // First and last day are the same, so this entry is found only if both bounds are included. Its
  // missing tax totals 0,00, whereas a period without entries shows a plain 0.
  EXPECT_EQ(f->A17->text(), "1");
  EXPECT_EQ(f->T1->text(), "0,05");
  EXPECT_EQ(f->T2->text(), "0,00");
  period("01012020", "31122020");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->A17->text(), "0");
  EXPECT_EQ(f->T1->text(), "0");
  EXPECT_EQ(f->T2->text(), "0");

  // Bad bounds take the far past and the far future.
  period("31022005", "");
  // There is no 31 February, and the second date is empty. The replacement dates span the four
  // entries, and no message is shown.
  EXPECT_EQ(f->A1->Text(), "01/01/1999");
  EXPECT_EQ(f->A2->Text(), "01/01/2999");
  EXPECT_EQ(f->A17->text(), "4");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PeriodSearchTest, PrintCopiesTheListWithZerosForMissingAmounts) {
  f = formtest::show<bupe>();
  period("01032026", "31032026");
  const QString pdf = folder.path() + "/trans.pdf";
  // The path must be in place before the click, as the preview is written during it, and is
  // cleared afterwards.
  testSeam().previewPdf = pdf;
  formtest::click(f->SSCommand3);
  testSeam().previewPdf.clear();
  // Row 2 is entry 11, whose value cell was blank after the search. Printing changes the grid on
  // screen too, not just the feed.
  EXPECT_EQ(f->Grid1->TextMatrix(2, 3), "0");
  // Ordering by rowid gives the rows as they were written, so the comparison also checks that the
  // feed keeps the order of the list.
  RecordSet rs = Feeds::read("bupe.Mdb").OpenRecordset("SELECT b1, b2, b3, b4, b5, b6 FROM bupe ORDER BY rowid");
  QStringList rows;
  for (; !rs.isEOF(); rs.MoveNext())
    rows << QStringList{rs["b1"].text(), rs["b2"].text(), rs["b3"].text(), rs["b4"].text(), rs["b5"].text(),
                        rs["b6"].text()}
                .join('|');
  // The feed holds text already laid out for print, such as 1.234,50, and b3 is empty in these
  // rows.
  EXPECT_EQ(rows, QStringList({QString("01/03/2026|CLIENTE Ç 10||10|1.234,50|148,14"),
                               QString("20/03/2026|CLIENTE Ç 11||11|0|5,00"), QString("31/03/2026|CLIENTE Ç 12||12|100,00|12,00")}));
  const QString text = pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains(QString("01/03/2026 a 31/03/2026"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString("CLIENTE Ç 12")));
  // The printed total matches the one on the form, so the 0 put in for entry 11 does not alter it.
  EXPECT_TRUE(text.contains("1.334,50")) << text.toStdString();
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
