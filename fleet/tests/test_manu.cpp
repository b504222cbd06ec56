// The maintenance window: part changes per plate corrected in place, notes
// added and deleted, and the register printed.
#include "fleet/MANU.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <functional>

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;

namespace {

QStringList rows(const QString& sql) {
  Database db = Database::OpenDatabase("manu1.mdb");
  RecordSet rs = db.OpenRecordset(sql);
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) out << rs[0].text();
  return out;
}


class ManuTest : public FormTest {};

TEST_F(ManuTest, PartChangesAreCorrectedInPlace) {
  MANU* f = formtest::show<MANU>();
  retype(f->T1, "ABC-1234");
  retype(f->T2, "");
  retype(f->T3, "120000");
  click(f->Command1);
  EXPECT_EQ(rows("SELECT t1 || '|' || t2 || '|' || t3 || '|' || t4 || '|' || t5 FROM manu"),
            QStringList({"ABC-1234|0|120000|0|0"}));
  EXPECT_EQ(f->Grid1->Rows(), 2);
  EXPECT_EQ(f->T1->Text(), "");
  EXPECT_EQ(f->T2->text(), "0");

  // Picked from the list, corrected, saved: the same row changes.
  formtest::doubleClick(f->Grid1, 1);
  EXPECT_EQ(f->T1->Text(), "ABC-1234");
  EXPECT_EQ(rows("SELECT count(*) FROM manu"), QStringList({"1"}));  // still there while being corrected
  retype(f->T4, "5000");
  click(f->Command1);
  EXPECT_EQ(rows("SELECT t1 || '|' || t4 FROM manu"), QStringList({"ABC-1234|5000"}));
  // Corrected under another plate: the old plate keeps no row.
  formtest::doubleClick(f->Grid1, 1);
  retype(f->T1, "XYZ-9876");
  click(f->Command1);
  EXPECT_EQ(rows("SELECT t1 FROM manu"), QStringList({"XYZ-9876"}));
  EXPECT_EQ(f->Grid1->Rows(), 2);
}

// A plate's row goes from the register only after the question, whether the
// operator asks with the Delete key on the list or with "&Exclui".
TEST_F(ManuTest, APartChangeRowIsDeletedOnlyWhenTheQuestionIsAnsweredYes) {
  struct Way {
    const char* name;
    std::function<void(MANU*)> ask;
  };
  const Way ways[] = {{"Delete key", [](MANU* f) { formtest::press(f->Grid1, Qt::Key_Delete); }},
                      {"Exclui button", [](MANU* f) { click(f->Command6); }}};
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    Database db = Database::OpenDatabase("manu1.mdb");
    db.Execute("DELETE FROM manu");
    db.Execute("INSERT INTO manu (t1, t2, t3, t4, t5) VALUES ('ABC-1234', '1', '2', '3', '4')");
    db.Execute("INSERT INTO manu (t1, t2, t3, t4, t5) VALUES ('XYZ-9876', '5', '6', '7', '8')");
    MANU* f = formtest::show<MANU>();
    ASSERT_EQ(f->Grid1->Rows(), 3);
    EXPECT_EQ(f->Command6->text(), "&Exclui");
    const QRect cell = f->Grid1->visualRect(f->Grid1->model()->index(1, 0));
    QTest::mouseClick(f->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();

    testSeam().clear();
    testSeam().answers = {Answer::No};
    w.ask(f);
    EXPECT_EQ(testSeam().messageTexts(), QStringList({"Deseja realmente apagar este registro?"}));
    EXPECT_EQ(rows("SELECT t1 FROM manu ORDER BY t1"), QStringList({"ABC-1234", "XYZ-9876"}));
    EXPECT_EQ(f->Grid1->Rows(), 3);

    testSeam().answers = {Answer::Yes};
    w.ask(f);
    EXPECT_EQ(rows("SELECT t1 FROM manu"), QStringList({"XYZ-9876"}));
    ASSERT_EQ(f->Grid1->Rows(), 2);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 0), "XYZ-9876");
    Forms::unloadAll();
  }
}

// The heading row is no plate: nothing is asked and nothing goes.
TEST_F(ManuTest, DeletingWithNoRowChosenAsksNothing) {
  Database::OpenDatabase("manu1.mdb").Execute(
      "INSERT INTO manu (t1, t2, t3, t4, t5) VALUES ('ABC-1234', '1', '2', '3', '4')");
  MANU* f = formtest::show<MANU>();
  f->Grid1->setCurrentCell(0, 0);
  testSeam().clear();
  click(f->Command6);
  EXPECT_TRUE(testSeam().messageTexts().isEmpty());
  EXPECT_EQ(rows("SELECT count(*) FROM manu"), QStringList({"1"}));
}

TEST_F(ManuTest, ADeletedNotesCodeNeverDeletesANewerNote) {
  MANU* f = formtest::show<MANU>();
  retype(f->T1, "ABC-1234");
  leave();
  for (const char* text : {"troca de óleo", "pneus"}) {
    f->memo->setText(QString::fromUtf8(text));
    testSeam().answers = {Answer::Yes};
    click(f->Command3);
  }
  ASSERT_EQ(f->Grid2->Rows(), 3);
  EXPECT_EQ(f->Grid2->TextMatrix(2, 1), "000002");
  formtest::doubleClick(f->Grid2, 2);
  EXPECT_EQ(f->NN->text(), "000002");
  testSeam().answers = {Answer::No};
  click(f->Command4);
  EXPECT_EQ(f->Grid2->Rows(), 3);  // the question answered No keeps it
  testSeam().answers = {Answer::Yes};
  click(f->Command4);
  EXPECT_EQ(f->Grid2->Rows(), 2);
  // A new note takes the freed code; the old code typed back deletes nothing.
  f->memo->setText("freios");
  testSeam().answers = {Answer::Yes};
  click(f->Command3);
  EXPECT_EQ(f->Grid2->TextMatrix(2, 1), "000002");
  f->NN->setText("000002");
  f->memo->setText("pneus");
  testSeam().answers = {Answer::Yes};
  click(f->Command4);
  EXPECT_EQ(f->Grid2->Rows(), 3);
  EXPECT_EQ(Database::OpenDatabase("manu2.Mdb").scalar("SELECT count(*) FROM manu").toInt(), 2);
  // Another letter case shows no notes.
  retype(f->T1, "abc-1234");
  leave();
  EXPECT_EQ(f->Grid2->Rows(), 1);
}

TEST_F(ManuTest, TheRegisterPrintsEveryPlate) {
  Database db = Database::OpenDatabase("manu1.mdb");
  db.Execute("INSERT INTO manu (t1, t2, t3, t4, t5) VALUES ('ABC-1234', '1', '2', '3', '4')");
  db.Execute("INSERT INTO manu (t1, t2, t3, t4, t5) VALUES ('XYZ-9876', '5', '6', '7', '8')");
  MANU* f = formtest::show<MANU>();
  const QString pdf = folder.path() + "/manu.pdf";
  testSeam().previewPdf = pdf;
  click(f->Command5);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("REGISTRO DE TROCAS")) << text.toStdString();
  EXPECT_TRUE(text.contains("ABC-1234")) << text.toStdString();
  EXPECT_TRUE(text.contains("XYZ-9876")) << text.toStdString();
  testSeam().previewPdf.clear();
}

}  // namespace
