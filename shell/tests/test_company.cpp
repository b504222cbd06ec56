/*
 * Tests the company data form, the support options and the main window's help and support links.
 * Each test has its own ProgramFolder and a cleared test seam; it prepares C15.Mdb or other files
 * there, drives the forms with key and mouse events, then reads the file back or checks what the
 * seam recorded. Calls to settle() stand between an action and the checks on focus or closing that
 * depend on it.
 */
#include "ShellTesting.h"
#include "shell/AJUDA.h"
#include "shell/CADEMPE.h"
#include "shell/SENHA.h"
#include "shell/data/AppFolder.h"
#include "shell/report/Report.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CompanyTest : public ::testing::Test {
 protected:
  // Both values are baselines. The mixed-case address shows that loading alone does not lower the
  // letters; the COMP text shows that a save leaves an untouched column as it was.
  void SetUp() override {
    testSeam().clear();
    folder.open("C15.Mdb").Execute("UPDATE C15 SET COMP = ?, EMAIL = ?", {"SALA 2", "Contato@Empresa.COM"});
  }
  // Runs before the fixture's members are destroyed, so forms still open are unloaded while the
  // folder exists.
  void TearDown() override { Forms::unloadAll(); }
  // The form reads its row as it opens, so a test that wants it to see a change must write that
  // change first.
  CADEMPE* open() {
    auto* f = static_cast<CADEMPE*>(Forms::show("CADEMPE"));
    EXPECT_TRUE(formtest::present(f));
    return f;
  }
  QString stored(const QString& column) {
    return folder.open("C15.Mdb").scalar(QStringLiteral("SELECT \"%1\" FROM C15").arg(column)).toString();
  }
  ProgramFolder folder;
};

TEST_F(CompanyTest, EmailIsTypedInSmallLettersAlwaysAtTheEnd) {
  CADEMPE* f = open();
  EXPECT_EQ(f->A15->text(), "Contato@Empresa.COM");
  f->A15->setFocus();
  settle();
  // Puts the cursor after "Con". An ordinary box would then give "ConBRtato@..."; the expected
  // text has the letters at the end and the whole address lowered.
  f->A15->setCursorPosition(3);
  QTest::keyClicks(f->A15, "BR");
  EXPECT_EQ(f->A15->text(), "contato@empresa.combr");
  QTest::keyClick(f->A15, Qt::Key_Backspace);
  EXPECT_EQ(f->A15->text(), "contato@empresa.comb");
}

TEST_F(CompanyTest, CnpjIsKeptOnlyWhenCompleteAndSound) {
  struct C {
    const char* digits;
    const char* kept;
    bool focusBack;
  };
  // The check digits of 112223330001 come from weighted sums modulo 11. The first sum is 102,
  // remainder 3, and 11 - 3 = 8; the second, with that 8 included, is 120, remainder 10, and 11 -
  // 10 = 1. So 81 is kept and 82 refused. An incomplete number is dropped and the focus moves on,
  // while a complete but wrong one calls the focus back.
  const C cases[] = {
      {"1122233300018", "", false},              // thirteen digits
      {"11222333000181", "11222333/0001-81", false},
      {"11222333000182", "", true},              // wrong check digit
  };
  CADEMPE* f = open();
  for (const C& c : cases) {
    SCOPED_TRACE(c.digits);
    f->A23->setValue(QString());
    f->focusField(f->A23);
    settle();
    f->A23->setCursorPosition(0);
    QTest::keyClicks(f->A23, c.digits);
    QTest::keyClick(f->A23, Qt::Key_Tab);
    settle();
    // An empty ClipText is compared as an empty string, so the check does not depend on what
    // Text() gives for an unfilled mask.
    EXPECT_EQ(f->A23->ClipText().isEmpty() ? QString() : f->A23->Text(), QString(c.kept));
    EXPECT_EQ(QApplication::focusWidget() == f->A23, c.focusBack);
    EXPECT_TRUE(testSeam().messages.empty());
  }
}

// FAX is changed after the form has read its row, so a save of all the fields would put the old
// value back. The two masked boxes store differently: CEP keeps bare digits, 01310100, while CNPJ
// keeps its punctuation.
TEST_F(CompanyTest, ClosingStoresOnlyTheChangedFields) {
  CADEMPE* f = open();
  // Written meanwhile by someone else: not a field the operator changed.
  folder.open("C15.Mdb").Execute("UPDATE C15 SET FAX = ?", {"3333-0000"});
  f->A1->setText("TRANSPORTES ALFA");
  f->focusField(f->A14);
  settle();
  f->A14->setCursorPosition(0);
  QTest::keyClicks(f->A14, "01310100");
  f->A23->setValue("11222333/0001-81");
  f->SSCommand5->click();
  settle();
  EXPECT_EQ(Forms::find<CADEMPE>(), nullptr);
  EXPECT_EQ(stored("NOME"), "TRANSPORTES ALFA");
  EXPECT_EQ(stored("CEP"), "01310100");
  EXPECT_EQ(stored("CNPJ"), "11222333/0001-81");
  EXPECT_EQ(stored("FAX"), "3333-0000");
  EXPECT_EQ(stored("COMP"), "SALA 2");
  EXPECT_TRUE(testSeam().messages.empty());

  // Shown again through its mask.
  CADEMPE* g = open();
  EXPECT_EQ(g->A14->Text(), "01.310-100");
  EXPECT_EQ(g->A1->text(), "TRANSPORTES ALFA");
}

// No button of the form is pressed: closing the main window must itself make the open form save.
TEST_F(CompanyTest, EditsAreStoredWhenTheProgramEndsWithTheFormOpen) {
  SENHA main;
  main.startUp();
  CADEMPE* f = open();
  f->A12->setText("CAMPINAS");
  main.close();
  EXPECT_EQ(stored("CIDADE"), "CAMPINAS");
}

// The form opens before the lock so that it can read its row. The exclusive transaction on a
// second connection then makes the save fail, which must cancel the close. After ROLLBACK the same
// close succeeds and stores the edit that was kept.
TEST_F(CompanyTest, ALockedCompanyFileKeepsTheProgramOpenWithTheEdits) {
  SENHA main;
  main.startUp();
  main.show();
  CADEMPE* f = open();
  f->A12->setText("SOROCABA");
  Database other = folder.open("C15.Mdb");
  other.Execute("BEGIN EXCLUSIVE");
  EXPECT_FALSE(main.close());
  other.Execute("ROLLBACK");
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Operação não realizada."));
  // Asserted, not just expected: if the form were gone, f would dangle on the next line.
  ASSERT_EQ(Forms::find<CADEMPE>(), f);
  EXPECT_EQ(f->A12->text(), "SOROCABA");
  EXPECT_TRUE(main.close());
  EXPECT_EQ(stored("CIDADE"), "SOROCABA");
}

TEST_F(CompanyTest, AFailedWriteKeepsTheFormOpenWithItsInput) {
  CADEMPE* f = open();
  f->A12->setText("SANTOS");
  Database other = folder.open("C15.Mdb");
  other.Execute("BEGIN EXCLUSIVE");
  f->SSCommand5->click();
  // The save runs inside click(), so the lock has done its work by now and can be lifted before
  // the events are settled.
  other.Execute("ROLLBACK");
  settle();
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Operação não realizada."));
  ASSERT_EQ(Forms::find<CADEMPE>(), f);
  EXPECT_EQ(f->A12->text(), "SANTOS");
  f->SSCommand5->click();
  settle();
  EXPECT_EQ(stored("CIDADE"), "SANTOS");
}

// Unlike a locked file, a missing one lets the form close after the failed save has been reported
// once; staying open would leave the operator no way out.
TEST_F(CompanyTest, MissingCompanyFileDoesNotTrapTheForm) {
  folder.remove("C15.Mdb");
  CADEMPE* f = open();
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Não foi possível ler os dados da empresa (C15.Mdb)."));
  f->A1->setText("NOVA");
  testSeam().clear();
  f->SSCommand5->click();
  settle();
  EXPECT_EQ(testSeam().messageTexts(), QStringList{QStringLiteral("Operação não realizada.")});
  EXPECT_EQ(Forms::find<CADEMPE>(), nullptr);
}

// A refused CNPJ empties the box and the focus comes back to it; what is typed next, and digits typed after a click in
// the middle of an empty box, land in the box.
TEST_F(CompanyTest, ARefusedCnpjTakesTheNextOneAndAClickedEmptyBoxTakesDigits) {
  CADEMPE* f = open();
  f->focusField(f->A23);
  settle();
  QTest::keyClicks(f->A23, "11222333000182");  // wrong check digit
  QTest::keyClick(f->A23, Qt::Key_Tab);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), f->A23);
  EXPECT_EQ(f->A23->ClipText(), "");
  // No click or cursor move comes first: after the refusal the box must take digits from its first
  // place again.
  QTest::keyClicks(f->A23, "11222333000181");
  EXPECT_EQ(f->A23->Text(), "11222333/0001-81");
  QTest::keyClick(f->A23, Qt::Key_Return);  // Enter leaves the box: the number is kept
  settle();
  EXPECT_NE(QApplication::focusWidget(), f->A23);
  EXPECT_EQ(f->A23->Text(), "11222333/0001-81");

  // A click in the middle of an empty box, the focus elsewhere or already in it.
  struct C {
    MaskEdBox* box;
    const char* digits;
    const char* text;
  };
  const C cases[] = {{f->A14, "01310100", "01.310-100"}, {f->A23, "11222333000181", "11222333/0001-81"}};
  for (const C& c : cases) {
    SCOPED_TRACE(c.text);
    // Four passes in all: each box with the focus elsewhere, then already inside it. The box is
    // emptied every time, and its last pass leaves it filled, which is what the save below stores.
    for (bool focusedBefore : {false, true}) {
      c.box->setValue(QString());
      f->focusField(focusedBefore ? static_cast<QWidget*>(c.box) : f->A1);
      settle();
      QTest::mouseClick(c.box, Qt::LeftButton, Qt::NoModifier, QPoint(c.box->width() / 2, c.box->height() / 2));
      settle();
      QTest::keyClicks(c.box, c.digits);
      EXPECT_EQ(c.box->Text(), QString(c.text)) << focusedBefore;
    }
  }
  f->SSCommand5->click();
  settle();
  EXPECT_EQ(stored("CEP"), "01310100");
  EXPECT_EQ(stored("CNPJ"), "11222333/0001-81");
  EXPECT_TRUE(testSeam().messages.empty());
}

// With more than one row in the company file, the main window, the reports
// and this form all take the same one (the first in name order, equal names
// in the order stored), and the form's save writes that row alone.
TEST_F(CompanyTest, EveryReaderTakesTheSameCompanyRow) {
  {
    // The seeded row is stored first, but its name, NOME DA EMPRESA, sorts after ALFA, so a reader
    // taking the first stored row would fail here. The two new names differ only in case; the one
    // inserted first, with SANTOS, must win.
    Database db = folder.open("C15.Mdb");
    db.Execute("INSERT INTO C15 (NOME, CIDADE) VALUES (?, ?)", {"ALFA TRANSPORTES", "SANTOS"});
    db.Execute("INSERT INTO C15 (NOME, CIDADE) VALUES (?, ?)", {"Alfa Transportes", "OUTRA"});
  }
  SENHA main;
  main.startUp();
  EXPECT_EQ(main.NOME->text(), "ALFA TRANSPORTES");

  // The page header takes its values from company(), while the detail band prints the query's
  // rows. SANTOS beside the name in the header therefore shows which row the look-up chose.
  folder.write("EMP.rpt",
               "[report]\nquery = SELECT CIDADE FROM C15\npage = A4 portrait\nmargins = 10 10 10 10\nfont = Arial 9\n"
               "[pageheader height=10]\ntext 0 0 190 6 \"EMPRESA: {@company(NOME)} / {@company(CIDADE)}\"\n"
               "[detail height=5]\nfield 0 0 100 5 CIDADE\n");
  Report::Job job;
  job.dataFile = "C15.Mdb";
  job.templateName = "EMP.rpt";
  job.destination = Report::Destination::Pdf;
  job.pdfPath = folder.file("emp.pdf");
  QString error;
  ASSERT_TRUE(Report::run(job, &error)) << error.toStdString();
  EXPECT_TRUE(pdfText(job.pdfPath).contains("EMPRESA: ALFA TRANSPORTES / SANTOS")) << pdfText(job.pdfPath).toStdString();

  CADEMPE* f = open();
  EXPECT_EQ(f->A1->text(), "ALFA TRANSPORTES");
  EXPECT_EQ(f->A12->text(), "SANTOS");
  f->A12->setText("RECIFE");
  f->SSCommand5->click();
  settle();
  Database db = folder.open("C15.Mdb");
  RecordSet rs = db.OpenRecordset("SELECT NOME, CIDADE FROM C15 ORDER BY rowid");
  QStringList rows;
  // Each entry is name/city in storage order; the seeded row has no city, hence "NOME DA
  // EMPRESA/". Only the middle row may differ, its SANTOS now RECIFE.
  for (; !rs.isEOF(); rs.MoveNext()) rows << rs["NOME"].text() + "/" + rs["CIDADE"].text();
  EXPECT_EQ(rows, QStringList({"NOME DA EMPRESA/", "ALFA TRANSPORTES/RECIFE", "Alfa Transportes/OUTRA"}));
}

// In SQL a NULL compared with '' is not true, so the last count reaches 1 only if the three
// columns left blank hold empty text.
TEST_F(CompanyTest, AMissingRowIsMadeAgainFromTheEdits) {
  folder.open("C15.Mdb").Execute("DELETE FROM C15");
  CADEMPE* f = open();
  EXPECT_EQ(f->A1->text(), "");
  f->A1->setText("NOVA EMPRESA");
  f->SSCommand5->click();
  settle();
  EXPECT_EQ(Forms::find<CADEMPE>(), nullptr);
  Database db = folder.open("C15.Mdb");
  EXPECT_EQ(db.scalar("SELECT count(*) FROM C15").toInt(), 1);
  EXPECT_EQ(stored("NOME"), "NOVA EMPRESA");
  // Every field the form shows is written, as empty text, not left unset.
  EXPECT_EQ(db.scalar("SELECT count(*) FROM C15 WHERE CIDADE = '' AND CNPJ = '' AND CEP = ''").toInt(), 1);
  EXPECT_TRUE(testSeam().messages.empty());
}

// ------------------------------------------------------- support options

TEST_F(CompanyTest, SupportOptionsOpenTheTipsFileAndShowTheFolder) {
  auto* a = static_cast<AJUDA*>(Forms::show("AJUDA"));
  EXPECT_EQ(a->PASTA->text(), QDir::toNativeSeparators(folder.path()));
  EXPECT_TRUE(a->Option1->isChecked());
  a->SSCommand2->click();
  a->SSCommand2->click();
  EXPECT_EQ(testSeam().paths, QStringList({folder.file("ajuda.txt"), folder.file("ajuda.txt")}));
  EXPECT_TRUE(a->isVisible());
  Forms::unloadAll();

  // Missing, or a folder of that name.
  testSeam().clear();
  folder.remove("ajuda.txt");
  QDir(folder.path()).mkdir("ajuda.txt");
  // The first pass meets a folder named ajuda.txt, which must not pass for the file. The rmdir at
  // its end leaves nothing of that name for the second pass.
  for (int i = 0; i < 2; ++i) {
    a = static_cast<AJUDA*>(Forms::show("AJUDA"));
    a->SSCommand2->click();
    EXPECT_TRUE(testSeam().paths.isEmpty());
    EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Este Arquivo não Existe"));
    Forms::unloadAll();
    QDir(folder.path()).rmdir("ajuda.txt");
  }
}

// With no program in the folder the click does nothing, not even show a message. Once an
// executable file is there each click starts it, so two clicks leave two entries.
TEST_F(CompanyTest, HelpIconStartsTheHelpProgramOnlyWhenItIsThere) {
  SENHA main;
  main.startUp();
  QTest::mouseClick(main.Image11, Qt::LeftButton);
  EXPECT_TRUE(testSeam().started.isEmpty());
  folder.write("ajuda", "#!/bin/sh\n");
  QFile::setPermissions(folder.file("ajuda"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QTest::mouseClick(main.Image11, Qt::LeftButton);
  QTest::mouseClick(main.Image11, Qt::LeftButton);
  EXPECT_EQ(testSeam().started, QStringList({folder.file("ajuda"), folder.file("ajuda")}));
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(CompanyTest, HelpIconStartsTheHelpProgramInstalledBesideTheMainProgram) {
  // As the install lays it out: the help program in the program folder,
  // under its own name, beside its database.
  ASSERT_TRUE(QFile::copy(QStringLiteral(CN_AJUDA_PROGRAM), QDir(folder.path()).filePath("ajuda")));
  QFile::setPermissions(folder.file("ajuda"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
  ASSERT_TRUE(QFileInfo::exists(folder.file("ajuda.mdb")));
  SENHA main;
  main.startUp();
  QTest::mouseClick(main.Image11, Qt::LeftButton);
  EXPECT_EQ(testSeam().started, QStringList{folder.file("ajuda")});
  EXPECT_TRUE(testSeam().messages.empty());
}

// The addresses are set before the main window exists, so they are in place whether it reads them
// at start or at the click. The recorded list keeps click order: the messenger address from the
// first tab, the chat address from the second.
TEST_F(CompanyTest, SupportTabsOpenTheConfiguredAddresses) {
  Settings::setValue("Suporte/SuporteMensageiro", "xmpp:atendente@exemplo.com.br?message");
  Settings::setValue("Suporte/SuporteChat", "https://exemplo.com.br/dados/suporte_online/chat.php");
  SENHA main;
  main.startUp();
  QTest::mouseClick(main.img_menu1, Qt::LeftButton);
  QTest::mouseClick(main.img_menu2, Qt::LeftButton);
  EXPECT_EQ(testSeam().urls, QStringList({"xmpp:atendente@exemplo.com.br?message",
                                          "https://exemplo.com.br/dados/suporte_online/chat.php"}));
  EXPECT_TRUE(testSeam().messages.empty());
}

}  // namespace
