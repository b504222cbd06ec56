// What a fleet trip save stores when the window holds a code no trip has,
// and when the save comes from the menu with a reading still being typed.
#include "fleet/FROTA.h"
#include "fleet/tests/FrotaFixture.h"
#include "shell/testsupport/FormTesting.h"

#include <QMenuBar>

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;
using frotatest::count;

namespace {

int payables() { return count("Contas.Mdb", "SELECT count(*) FROM CADA"); }
int receivables() { return count("recebe.Mdb", "SELECT count(*) FROM CADA"); }
int trips() { return count("FROTA.mdb", "SELECT count(*) FROM FROTA"); }

class FrotaSaveTest : public frotatest::FrotaFixture {
 protected:
  // Trip 000001 with two expense lines and one revenue line, saved and
  // loaded back onto the window.
  FROTA* storedTripShown() {
    FROTA* f = open();
    header(f);
    f->c5->setText("SANTOS");
    line(f, true, "DIESEL", "150");
    line(f, true, "PEDAGIO", "40");
    line(f, false, "FRETE", "1000");
    header(f);
    click(f->SSCommand1);
    EXPECT_EQ(payables(), 2);
    EXPECT_EQ(receivables(), 1);
    retype(f->codigo, "1");
    click(f->Command5);
    EXPECT_EQ(f->Grid1->Rows(), 3);
    return f;
  }
};

// A code no trip has, typed over a stored trip, never carries that trip's
// lines to a second code: the operator either keeps the stored trip (Sim)
// or starts a new one under the code, without lines (Não). Either way a save
// posts nothing again.
TEST_F(FrotaSaveTest, ACodeThatFindsNoTripNeverPostsTheShownLinesAgain) {
  struct Case {
    const char* name;
    bool lookup;  // "< BUSCA" before "Grava"; otherwise "Grava" straight away
    Answer answer;
    const char* codeAfter;
    int expenseRows, revenueRows, tripsStored;
  };
  const Case cases[] = {
      {"lookup, Sim keeps the stored trip", true, Answer::Yes, "000001", 3, 2, 1},
      {"lookup, Não starts a new trip", true, Answer::No, "000009", 1, 1, 2},
      {"save, Sim corrects the stored trip", false, Answer::Yes, "000001", 3, 2, 1},
      {"save, Não stores a new trip", false, Answer::No, "000009", 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FROTA* f = storedTripShown();
    retype(f->codigo, "9");
    testSeam().clear();
    testSeam().answers = {c.answer};
    if (c.lookup) {
      click(f->Command5);
      EXPECT_EQ(testSeam().messageTexts(), QStringList({"Deseja alterar o cadastro atual?"}));
      EXPECT_EQ(f->codigo->text(), c.codeAfter);
      EXPECT_EQ(f->Grid1->Rows(), c.expenseRows);
      EXPECT_EQ(f->Grid2->Rows(), c.revenueRows);
      EXPECT_EQ(f->c5->text(), "SANTOS");  // the trip fields stay either way
      if (c.answer == Answer::No) {
        EXPECT_EQ(f->sd->text(), "0,00");
      }
      testSeam().clear();
      click(f->SSCommand1);
      EXPECT_EQ(testSeam().messageTexts(), QStringList({"Registro efetuado com sucesso."}));
    } else {
      click(f->SSCommand1);
      EXPECT_EQ(testSeam().messageTexts(),
                QStringList({"Deseja alterar o cadastro atual?", "Registro efetuado com sucesso."}));
    }
    EXPECT_EQ(payables(), 2);
    EXPECT_EQ(receivables(), 1);
    EXPECT_EQ(trips(), c.tripsStored);
    EXPECT_EQ(count("frota1.Mdb", "SELECT count(*) FROM FROTA"), 2);
    EXPECT_EQ(count("frota2.Mdb", "SELECT count(*) FROM FROTA"), 1);
    if (c.tripsStored == 2) {
      EXPECT_EQ(count("FROTA.mdb", "SELECT count(*) FROM FROTA WHERE CODIGO = '000009' AND c5 = 'SANTOS'"), 1);
    }
    Forms::unloadAll();
    for (const char* file : {"FROTA.mdb", "frota1.Mdb", "frota2.Mdb"})
      Database::OpenDatabase(file).Execute("DELETE FROM FROTA");
    for (const char* file : {"Contas.Mdb", "recebe.Mdb"}) Database::OpenDatabase(file).Execute("DELETE FROM CADA");
  }
}

// On a new trip there is no stored trip to keep: a code that finds nothing
// asks nothing and shows that code's lines, none.
TEST_F(FrotaSaveTest, ACodeThatFindsNoTripOnANewTripEmptiesTheLines) {
  FROTA* f = open();
  header(f);
  line(f, true, "DIESEL", "150");
  f->SSTab1->setCurrentIndex(0);
  settle();
  retype(f->codigo, "5");
  testSeam().clear();
  click(f->Command5);
  EXPECT_TRUE(testSeam().messageTexts().isEmpty());
  EXPECT_EQ(f->codigo->text(), "000005");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->TD->text(), "0,00");
  EXPECT_EQ(f->c2->Text(), "ABC-1234");
}

// "Grava" from the menu leaves the focus where it is: the distance and the
// average are still those of leaving the field.
TEST_F(FrotaSaveTest, AMenuSaveStoresTheDistanceAndAverageOfTheReadingBeingTyped) {
  struct Case {
    const char* name;
    bool litresLast;  // the litres typed last (the focus in LITRAGEM), else the arrival reading
    const char *km, *average;
  };
  const Case cases[] = {{"focus in KM CHEGADA", false, "500,000", "10,000"},
                        {"focus in LITRAGEM", true, "500,000", "10,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FROTA* f = open();
    header(f);
    retype(f->C9, "1000");
    leave();
    if (c.litresLast) {
      retype(f->C10, "1500");
      leave();
      retype(f->C12, "50");
    } else {
      retype(f->C12, "50");
      leave();
      retype(f->C10, "1500");
    }
    formtest::menu(f->menu, "Grava");
    const auto t = FleetData::load("000001");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fields["c11"], c.km);
    EXPECT_EQ(t->fields["c13"], c.average);
    Forms::unloadAll();
    Database::OpenDatabase("FROTA.mdb").Execute("DELETE FROM FROTA");
  }
}

}  // namespace
