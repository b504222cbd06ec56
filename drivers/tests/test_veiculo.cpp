/*
 * Tests the vehicle register on two levels. The VeiculoTest cases put rows into veiculo.Mdb, drive
 * the window with keys and clicks, and compare the messages, the fields and the stored rows.
 * Several of them type a plate and then call leave(), because leaving the plate is what loads its
 * vehicle. The VehiclePlate cases open no window and call VehicleData directly, to settle when a
 * plate is complete and which stored spellings name the same vehicle.
 */
#include "drivers/VehicleData.h"
#include "drivers/veiculo.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/FormTesting.h"

#include <QMenuBar>
#include <gtest/gtest.h>

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;

namespace {

class VeiculoTest : public FormTest {
 protected:
  // Asks the folder for the database on each call, so checks made through it read the stored rows
  // and not what the window holds.
  Database db() const { return folder.open("veiculo.Mdb"); }
  // The note is built from the plate, such as "nota ABC-1234", so a test can see whose data was
  // loaded. The columns x4 to x6 are not set.
  void add(const QString& plate, const QString& model, const QString& year) {
    db().Execute("INSERT INTO veiculo (x1, x2, x3, x7) VALUES (?, ?, ?, ?)", {plate, model, year, "nota " + plate});
  }
  int rows() { return db().scalar("SELECT count(*) FROM veiculo").toInt(); }
  // Starts at row 1, as row 0 holds the headings. A grid with only its heading row gives an empty
  // list.
  QStringList gridColumn(veiculo* f, int col) {
    QStringList out;
    for (int r = 1; r < f->Grid1->Rows(); ++r) out << f->Grid1->TextMatrix(r, col);
    return out;
  }
  // The plate is typed and left before the rest: leaving it looks the vehicle up, and one that is
  // found would load over fields filled earlier.
  void fill(veiculo* f, const char* plate, const char* model) {
    retype(f->X1, plate);
    leave();
    retype(f->X2, model);
    retype(f->X3, "21");
    retype(f->X6, "9BWZZZ");
  }
};

TEST_F(VeiculoTest, GridListsTheVehiclesInPlateOrder) {
  // Added against plate order, so a grid in insertion order would fail.
  add("XYZ-9876", "RANDON SR", "18");
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  EXPECT_EQ(f->Grid1->TextMatrix(0, 0).trimmed(), "PLACA");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 1).trimmed(), QString::fromUtf8("VEÍCULO"));
  EXPECT_EQ(gridColumn(f, 0), QStringList({"ABC-1234", "XYZ-9876"}));
  EXPECT_EQ(gridColumn(f, 1), QStringList({"SCANIA R440", "RANDON SR"}));
  EXPECT_EQ(gridColumn(f, 2), QStringList({"19", "18"}));
  EXPECT_TRUE(f->X1->hasFocus());
}

TEST_F(VeiculoTest, SavingAPlateTwiceKeepsOneRowWithTheLastData) {
  veiculo* f = formtest::show<veiculo>();
  // Typed in lower case without the dash; the mask supplies the dash and the form the capitals, so
  // the row is stored as ABC-1234.
  fill(f, "abc1234", "SCANIA R440");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Veículo cadastrado")}));
  EXPECT_EQ(f->X1->Text(), "   -    ");  // cleared for the next vehicle
  EXPECT_EQ(f->X2->text(), "");
  EXPECT_TRUE(f->X1->hasFocus());

  // Typed again, loaded, changed and saved from the menu.
  retype(f->X1, "ABC1234");
  leave();
  EXPECT_EQ(f->X2->text(), "SCANIA R440");
  EXPECT_EQ(f->X6->text(), "9BWZZZ");
  // Changed after the plate was left, as the load would otherwise overwrite it.
  f->X2->setText("SCANIA R450");
  // The first menu action is Grava, the first command the form hands to its command bar.
  // Reordering those commands would break this index.
  f->menu->actions()[0]->trigger();
  settle();
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(db().scalar("SELECT x1 || '|' || x2 || '|' || x3 FROM veiculo").toString(), "ABC-1234|SCANIA R450|21");
  EXPECT_EQ(gridColumn(f, 0), QStringList({"ABC-1234"}));
}

TEST_F(VeiculoTest, AFailedSaveKeepsTheStoredVehicle) {
  add("ABC-1234", "SCANIA R440", "19");
  // Any failure after the old row is removed: here the add is refused.
  db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON veiculo BEGIN SELECT RAISE(ABORT, 'refused'); END");
  veiculo* f = formtest::show<veiculo>();
  retype(f->X1, "ABC1234");
  leave();
  f->X2->setText("OUTRO");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Operação não realizada.")}));
  // The old row can only still be here if its removal was undone together with the refused insert,
  // which means both belong to one unit of work.
  EXPECT_EQ(db().scalar("SELECT x2 FROM veiculo WHERE x1 = 'ABC-1234'").toString(), "SCANIA R440");
  EXPECT_EQ(f->X2->text(), "OUTRO");  // the input stays on screen
}

TEST_F(VeiculoTest, SaveWithoutAPlateIsRefused) {
  veiculo* f = formtest::show<veiculo>();
  retype(f->X2, "SEM PLACA");
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("A placa do veículo não foi digitada.")}));
  EXPECT_TRUE(f->X1->hasFocus());
  // The refusal must come before anything is written.
  EXPECT_EQ(rows(), 0);
}

TEST_F(VeiculoTest, AHalfTypedPlateIsRefusedAndReplacesNoVehicle) {
  // "A" would match a vehicle stored under a plate that normalises alike.
  add("A", "VELHO", "10");
  // "abc" and "abc123" are beginnings of this plate, so a lookup by partial plate would hit this
  // vehicle.
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  for (const char* typed : {"a", "ab1234", "abc123", "abc"}) {
    // The comparison below is with the whole list of messages, so those of the round before must
    // go.
    testSeam().messages.clear();
    retype(f->X1, typed);
    leave();
    // Set after the plate is left, so no lookup can replace it before the save is tried.
    f->X2->setText("NOVO");
    click(f->SSCommand1);
    EXPECT_EQ(testSeam().messageTexts(),
              QStringList({QString::fromUtf8("A placa do veículo está incompleta: digite três letras e quatro números.")}))
        << typed;
    EXPECT_TRUE(f->X1->hasFocus()) << typed;
    EXPECT_EQ(f->X2->text(), "NOVO") << typed;  // the input stays on screen
  }
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(db().scalar("SELECT x2 FROM veiculo WHERE x1 = 'A'").toString(), "VELHO");
  EXPECT_EQ(db().scalar("SELECT x2 FROM veiculo WHERE x1 = 'ABC-1234'").toString(), "SCANIA R440");
}

TEST(VehiclePlate, OnlyAFullPlateIsCompleteAndOnlyItIsSaved) {
  // A blank stands where the mask has nothing typed: "A  -    " is a single letter and "ABC-123 "
  // lacks its last digit. "abc1234" counts as complete, so neither case nor the dash matters to
  // this check.
  const struct {
    const char* plate;
    bool complete;
  } cases[] = {{"ABC-1234", true}, {"abc1234", true}, {"Abc-1234", true}, {"A  -    ", false}, {"   -    ", false},
               {"", false},        {"AB -1234", false}, {"ABC-123 ", false}, {"1BC-1234", false}, {"ABCD-1234", false},
               {"ABC-12345", false}};
  for (const auto& c : cases) EXPECT_EQ(VehicleData::isCompletePlate(c.plate), c.complete) << c.plate;

  ProgramFolder folder;
  // Calls save() without the form and its own checks: it must itself return false for half a plate
  // and store nothing.
  Drivers::Row half;
  half.set("x1", "A  -    ");
  EXPECT_FALSE(VehicleData::save(half));
  EXPECT_TRUE(VehicleData::all().empty());
}

// A plate that older data, an import or another tool stored with other
// separators is the vehicle the mask's plate names: found, replaced by a
// save (never a second row) and removed by a delete.
TEST(VehiclePlate, APlateStoredAnyWayIsTheOneVehicleASaveReplacesAndADeleteRemoves) {
  ProgramFolder folder;
  const auto rows = [&] { return folder.open("veiculo.Mdb").scalar("SELECT count(*) FROM veiculo").toInt(); };
  for (const char* stored : {"ABC-1234", "abc 1234", "ABC_1234", "abc,1234", "(ABC)1234", "ABC\t1234",
                             "ABC\u00A01234", "ABC\u20131234"}) {
    SCOPED_TRACE(stored);
    // Writes the row by plain SQL, so that the plate is stored in just this spelling without
    // passing through VehicleData::save().
    const auto storeOld = [&] {
      folder.open("veiculo.Mdb").Execute("INSERT INTO veiculo (x1, x2) VALUES (?, 'VELHO')", {stored});
    };
    storeOld();
    const auto found = VehicleData::byPlate("ABC-1234");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ((*found)["x2"], "VELHO");

    Drivers::Row v;
    v.set("x1", "ABC-1234");
    v.set("x2", "NOVO");
    ASSERT_TRUE(VehicleData::save(v));
    EXPECT_EQ(rows(), 1);
    // The stored spelling has given way to the one that was saved, not merely been updated beside
    // it.
    EXPECT_EQ(folder.open("veiculo.Mdb").scalar("SELECT x1 || '|' || x2 FROM veiculo").toString(), "ABC-1234|NOVO");

    // The save has left the plate as ABC-1234. The row is therefore stored again in its old
    // spelling, so the delete meets that spelling too. The delete leaves the table empty for the
    // next round.
    folder.open("veiculo.Mdb").Execute("DELETE FROM veiculo");
    storeOld();
    EXPECT_TRUE(VehicleData::remove("abc1234"));
    EXPECT_EQ(rows(), 0);
  }
}

TEST_F(VeiculoTest, AnUnknownPlateKeepsTheShownDataForANewVehicle) {
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  retype(f->X1, "abc1234");
  leave();
  EXPECT_EQ(f->X1->Text(), "ABC-1234");
  // The note was not typed, so it can only come from the stored vehicle.
  EXPECT_EQ(f->X7->Text(), "nota ABC-1234");
  retype(f->X1, "def5678");
  // DEF-5678 is not stored, so loadPlate() returns before it touches the other fields and they
  // still show the data of ABC-1234.
  leave();
  EXPECT_EQ(f->X1->Text(), "DEF-5678");
  EXPECT_EQ(f->X2->text(), "SCANIA R440");
  EXPECT_TRUE(testSeam().messages.empty());
  // Saves what is shown under the new plate: a second row appears and the first is left alone.
  click(f->SSCommand1);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(db().scalar("SELECT x2 FROM veiculo WHERE x1 = 'DEF-5678'").toString(), "SCANIA R440");
}

TEST_F(VeiculoTest, DoubleClickOnTheGridLoadsTheVehicle) {
  add("ABC-1234", "SCANIA R440", "19");
  add("XYZ-9876", "RANDON SR", "18");
  veiculo* f = formtest::show<veiculo>();
  auto dbl = [&](int row) {
    // visualRect() gives viewport coordinates, so the double click has to go to the viewport and
    // not to the grid itself.
    const QRect cell = f->Grid1->visualRect(f->Grid1->model()->index(row, 1));
    QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
  };
  dbl(0);  // the heading: nothing
  EXPECT_EQ(f->X1->Text(), "   -    ");
  // Row 0 is the heading and row 1 is ABC-1234, so row 2 is XYZ-9876.
  dbl(2);
  EXPECT_EQ(f->X1->Text(), "XYZ-9876");
  EXPECT_EQ(f->X2->text(), "RANDON SR");
  EXPECT_EQ(f->X3->text(), "18");
  EXPECT_TRUE(f->X2->hasFocus());
}

TEST_F(VeiculoTest, DeleteAsksEvenWithoutAPlateAndClears) {
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  retype(f->X1, "ABC1234");
  leave();
  // With No, neither the row nor the fields may change.
  testSeam().answers = {Answer::No};
  click(f->SSCommand5);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(f->X2->text(), "SCANIA R440");

  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(f->X2->text(), "");
  // Only the heading row is left, as the grid is rebuilt after the delete.
  EXPECT_EQ(f->Grid1->Rows(), 1);

  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  // The plate is blank since the last delete. exclui() still asks, then skips the database and
  // only clears, so the question is the sole message.
  click(f->SSCommand5);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Deseja realmente apagar este registro?"}));
}

TEST_F(VeiculoTest, DeletingAVehicleAnotherOperatorDeletedSaysItWasNotDone) {
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  retype(f->X1, "ABC1234");
  leave();
  db().Execute("DELETE FROM veiculo");  // the other operator
  testSeam().answers = {Answer::Yes};
  // The window still shows the vehicle but its row is gone. Removing nothing counts as not done,
  // so exclui() returns before it clears the fields.
  click(f->SSCommand5);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Deseja realmente apagar este registro?",
                                                    QString::fromUtf8("Operação não realizada.")}));
  EXPECT_EQ(f->X1->Text(), "ABC-1234");
  EXPECT_EQ(f->X2->text(), "SCANIA R440");
}

TEST_F(VeiculoTest, PassingThroughThePlateKeepsTheEditsForTheSave) {
  add("ABC-1234", "SCANIA R440", "19");
  veiculo* f = formtest::show<veiculo>();
  retype(f->X1, "ABC1234");
  leave();
  retype(f->X2, "SCANIA R450");
  // Goes back to the plate without typing in it. If leaving it again reloaded the vehicle, the
  // stored R440 would replace the edited R450 and the save would lose the change.
  formtest::focus(f->X1);
  click(f->SSCommand1);  // the picture takes the focus: the plate is left
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Veículo cadastrado")}));
  EXPECT_EQ(db().scalar("SELECT x2 FROM veiculo WHERE x1 = 'ABC-1234'").toString(), "SCANIA R450");
  EXPECT_EQ(rows(), 1);
}

TEST_F(VeiculoTest, LeavingColourRenavamAndChassisGoesToTheNextField) {
  veiculo* f = formtest::show<veiculo>();
  struct C { QWidget* from; QWidget* to; };
  const C cases[] = {{f->X4, f->X5}, {f->X5, f->X6}, {f->X6, f->X7}};
  for (const auto& c : cases) {
    f->focusField(c.from);
    settle();
    // The click asks for X2, yet the focus must end on the next field: the handler for leaving the
    // field queues its own move, which comes after the click's.
    click(f->X2);  // a click elsewhere
    EXPECT_TRUE(c.to->hasFocus());
  }
  // The note takes Enter as a new line.
  QTest::keyClicks(f->X7, "um");
  // The last round left the focus on the note, where Enter must not move on as it does in the
  // other fields.
  QTest::keyClick(f->X7, Qt::Key_Return);
  QTest::keyClicks(f->X7, "dois");
  EXPECT_EQ(f->X7->Text(), "um\ndois");
}

}  // namespace
