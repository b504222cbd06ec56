// The manifest window driven as an operator does: lookups, items in and
// out, save, load, delete with the bills' status after each, the refusals,
// the searches with their list report, and the way in through the gate.
#include "shell/AbreModulo.h"
#include "shell/ModuleTable.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "transport/ManifestData.h"
#include "transport/ROMA.h"

#include <QAction>
#include <QMenuBar>

using formtest::column;
using formtest::settle;

namespace {

// Every test starts with the same four bills, one driver and two customers. Tests act on the
// window's controls and then look into the files, so both the display and the stored result are
// checked.
class RomaTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The window proposes today's date and falls back on it for an impossible one, so the day is
    // fixed before a window is shown.
    Clock::setFixed(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    Database b = folder.open("conhe.mdb");
    // The values follow the column order of the INSERT below: number, status, and so on up to the
    // freight. 000005 is the one closed bill, used for the refusals. The freight "1275,4" has a
    // decimal comma and is parsed into an amount before it is stored.
    const std::vector<QStringList> bills = {
        {"000001", "EMITIDA", "4521", "MERCADO BOM PREÇO", "SUPERMERCADOS ÁGUA", "SP", "SÃO PAULO", "1500", "12", "1275,4"},
        {"000002", "EMITIDA", "778", "ANA", "JOÃO", "PR", "LAPA", "80", "1", "100"},
        {"000003", "EMITIDA", "901", "BETO", "CIDA", "SC", "JOINVILLE", "10", "2", "50"},
        {"000005", "FECHADO", "555", "DIEGO", "EVA", "RS", "TORRES", "5", "1", "20"},
    };
    for (const QStringList& r : bills)
      b.Execute("INSERT INTO conhe (C3, c1, C37, C6, C19, C22, C21, C35, C33, C44, c2) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], Money::parseOrZero(r[9]), QDate(2025, 3, 1)});
    // The driver register is a table named CADA as well, but in its own file. Choosing the driver
    // carries A4 to the licence box A23, A19 to A7, A31 to A24, A25 to A25 and A38 to A26.
    folder.open("moto.mdb").Execute(
        "INSERT INTO CADA (CODIGO, A1, A4, A19, A31, A25, A38) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {"0001", QString::fromUtf8("JOSÉ DA SILVA"), "04512345678", "SCANIA R440", "ABC-1234", "JOSÉ DONO",
         "RUA A, 10"});
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'CURITIBA TRANSPORTES')");
    c.Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0002', 'SANTOS CARGAS')");
  }

  // Read from the file and not from the window, so a test sees what a save or delete really left
  // behind.
  QString status(const QString& bill) {
    return folder.open("conhe.mdb").scalar("SELECT c1 FROM conhe WHERE C3 = ?", {bill}).toString();
  }
  // A manifest is stored as one row for each bill: two bills give 2, and 0 means that nothing is
  // stored under the number.
  int rowsOf(const QString& number) {
    return folder.open("ROMA.MDB").scalar("SELECT count(*) FROM ROMA WHERE A1 = ?", {number}).toInt();
  }
  // Row 0 holds the headings and is skipped. The text must match the whole cell, and -1 means that
  // no row has it.
  static int rowWith(FlexGrid* g, int col, const QString& text) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, col) == text) return r;
    return -1;
  }
  // The caption must match to the last character, including the ampersand and trailing blanks. A
  // caption that matches nothing triggers nothing, and the test only notices through its later
  // checks.
  static void menu(ROMA* f, const QString& caption) {
    for (QAction* a : f->menu->actions())
      if (a->text() == caption) a->trigger();
    settle();
  }
  // The bill number typed and Enter pressed: the lookup runs, the focus
  // lands in the freight value; Tab there adds the line.
  static void addBill(ROMA* f, const QString& number) {
    formtest::retype(f->A8->lineEdit(), number);
    formtest::press(f->A8->lineEdit(), Qt::Key_Return);
    settle();
    // A refused bill does not bring the focus to the freight value, so the leaving key is sent
    // only when the lookup took the bill.
    if (f->A16->hasFocus()) formtest::leave();
    settle();
  }
  // Stores a manifest without the window, for tests that need one to exist beforehand. The save
  // also marks its bills EM CURSO. Each item has nine values in the order of the grid, the bill
  // number first and the freight last; the "NF" in second place is what the text search looks for
  // later.
  void storeManifest(const QString& number, const QStringList& bills, const QString& date = "15/03/2025") {
    ManifestData::Manifest m;
    m.header.set("A1", number);
    m.header.set("A2", date);
    m.header.set("A4", "SANTOS CARGAS");
    m.header.set("A6", QString::fromUtf8("JOSÉ DA SILVA"));
    for (const QString& b : bills) m.items.push_back({b, "NF", "R", "D", "PR", "LAPA", "1", "1", "1,00"});
    ManifestData::save(m, ManifestData::SaveMode::AddNew, number);
  }
};

TEST_F(RomaTest, OperatorBuildsSavesLoadsAndDeletesAManifest) {
  ROMA* f = formtest::show<ROMA>();
  EXPECT_EQ(f->A1->text(), "00001");
  EXPECT_EQ(f->A2->Text(), "20/03/2025");
  // Only bills with the status EMITIDA are offered, so 000005 is absent here although the bill
  // list further down shows it.
  EXPECT_EQ(f->A8->list(), (QStringList{"000001", "000002", "000003"}));
  EXPECT_EQ(f->X1->text(), "NOME DA EMPRESA");
  EXPECT_EQ(f->A3->list(), (QStringList{"CURITIBA TRANSPORTES", "SANTOS CARGAS"}));

  // The driver completes as typed and fills licence, vehicle, plate and owner.
  formtest::type(f->A6, QString::fromUtf8("jos"));
  EXPECT_EQ(f->A6->Text(), QString::fromUtf8("JOSÉ DA SILVA"));
  formtest::leave();
  EXPECT_EQ(f->A23->text(), "04512345678");
  EXPECT_EQ(f->A7->text(), "SCANIA R440");
  EXPECT_EQ(f->A24->text(), "ABC-1234");
  EXPECT_EQ(f->A25->Text(), QString::fromUtf8("JOSÉ DONO"));
  EXPECT_EQ(f->A26->text(), "RUA A, 10");

  // A bill typed in: looked up, the freight value selected, added on leaving it.
  formtest::retype(f->A8->lineEdit(), "000001");
  formtest::press(f->A8->lineEdit(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->A16->hasFocus());
  EXPECT_EQ(f->A9->text(), "4521");
  EXPECT_EQ(f->A13->text(), QString::fromUtf8("SÃO PAULO"));
  EXPECT_EQ(f->A14->Text(), "1500");
  formtest::leave();
  ASSERT_EQ(f->Grid1->Rows(), 2);
  // The stored 1275,4 appears with a thousands point and two decimals.
  EXPECT_EQ(column(f->Grid1, 8), QStringList{"1.275,40"});
  EXPECT_EQ(column(f->Grid1, 6), QStringList{"1500"});
  // Adding the line resets the entry: the cursor returns to the bill number and the freight to
  // zero, ready for the next bill.
  EXPECT_TRUE(f->A8->hasFocus());
  EXPECT_EQ(f->A16->Text(), "0,00");

  // One picked from the bill list, and one added and removed again.
  QTest::mouseClick(f->Command5, Qt::LeftButton);
  settle();
  // The list runs from the highest number down and includes the closed bill. 000001 is still in it
  // although it was typed in before; only a bill picked from this list leaves it.
  EXPECT_EQ(column(f->Grid6, 1), (QStringList{"000005", "000003", "000002", "000001"}));
  formtest::doubleClick(f->Grid6, rowWith(f->Grid6, 1, "000002"));
  EXPECT_EQ(rowWith(f->Grid6, 1, "000002"), -1);
  EXPECT_TRUE(f->A16->hasFocus());
  formtest::leave();
  addBill(f, "000003");
  EXPECT_EQ(column(f->Grid1, 0), (QStringList{"000001", "000002", "000003"}));
  // Row 3 is the third bill, as the headings take row 0. A double click in this grid removes the
  // line.
  formtest::doubleClick(f->Grid1, 3);
  EXPECT_EQ(column(f->Grid1, 0), (QStringList{"000001", "000002"}));

  testSeam().clear();
  QTest::mouseClick(f->SSCommand1, Qt::LeftButton);
  settle();
  EXPECT_EQ(formtest::messages(), QStringList{"Operação confirmada com sucesso."});
  EXPECT_EQ(rowsOf("00001"), 2);
  EXPECT_EQ(status("000001"), "EM CURSO");
  EXPECT_EQ(status("000002"), "EM CURSO");
  // This bill was added and removed again before the save, so its status must not have changed.
  EXPECT_EQ(status("000003"), "EMITIDA");

  // New: the next number, and the carried bills are no longer offered.
  menu(f, "&Novo      ");
  EXPECT_EQ(f->A1->text(), "00002");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->A6->Text(), "");
  EXPECT_EQ(f->A8->list(), QStringList{"000003"});

  // Loaded by its number, typed short.
  formtest::retype(f->A1, "1");
  QTest::mouseClick(f->Command4, Qt::LeftButton);
  settle();
  EXPECT_EQ(f->A1->text(), "00001");
  EXPECT_EQ(column(f->Grid1, 0), (QStringList{"000001", "000002"}));
  EXPECT_EQ(f->A6->Text(), QString::fromUtf8("JOSÉ DA SILVA"));

  // Deleted from the menu: the bills are offered again.
  testSeam().clear();
  // The answer is queued first because the question comes up while the menu entry is still
  // running.
  testSeam().answers = {Answer::Yes};
  menu(f, "&Exclui");
  EXPECT_EQ(formtest::messages(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(rowsOf("00001"), 0);
  EXPECT_EQ(status("000001"), "EMITIDA");
  EXPECT_EQ(status("000002"), "EMITIDA");
  EXPECT_EQ(f->A1->text(), "00001");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->A8->list(), (QStringList{"000001", "000002", "000003"}));
}

TEST_F(RomaTest, BillsOnAnotherManifestClosedOrTwiceAreRefusedAlikeFromTheNumberAndTheList) {
  // Stored before the window opens, so the window proposes 00002 and bill 000001 already belongs
  // to another manifest.
  storeManifest("00001", {"000001"});
  ROMA* f = formtest::show<ROMA>();
  EXPECT_EQ(f->A1->text(), "00002");
  struct C {
    const char* bill;
    const char* message;
  };
  // The two refusals differ: a bill on another manifest is reported with that manifest's number, a
  // closed one with its status.
  const C typed[] = {
      {"000001", "O conhecimento 000001 já está no romaneio 00001."},
      {"000005", "O conhecimento 000005 está FECHADO: não pode ser lançado no romaneio."},
  };
  for (const C& c : typed) {
    SCOPED_TRACE(c.bill);
    testSeam().clear();
    addBill(f, c.bill);
    EXPECT_EQ(formtest::messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(f->A8->Text(), "");
    // One row means just the headings: the refused bill added no line.
    EXPECT_EQ(f->Grid1->Rows(), 1);
  }
  // From the bill list: the closed bill stays listed and is not taken.
  QTest::mouseClick(f->Command5, Qt::LeftButton);
  settle();
  testSeam().clear();
  formtest::doubleClick(f->Grid6, rowWith(f->Grid6, 1, "000005"));
  EXPECT_EQ(formtest::messages(),
            QStringList{QString::fromUtf8("O conhecimento 000005 está FECHADO: não pode ser lançado no romaneio.")});
  EXPECT_NE(rowWith(f->Grid6, 1, "000005"), -1);
  EXPECT_EQ(f->A8->Text(), "");

  addBill(f, "000002");
  testSeam().clear();
  addBill(f, "000002");
  EXPECT_EQ(formtest::messages(), QStringList{"O conhecimento 000002 já está lançado neste romaneio."});
  EXPECT_EQ(column(f->Grid1, 0), QStringList{"000002"});
  testSeam().clear();
  // The bill was typed in and not picked, so it is still in the list and can be tried from there;
  // the check for duplicates must cover both ways in.
  formtest::doubleClick(f->Grid6, rowWith(f->Grid6, 1, "000002"));
  EXPECT_EQ(formtest::messages(), QStringList{"O conhecimento 000002 já está lançado neste romaneio."});

  // The bills of the manifest on the window are taken again.
  formtest::retype(f->A1, "00001");
  QTest::mouseClick(f->Command4, Qt::LeftButton);
  settle();
  // Removing the line changes the window alone. In the file the bill is still EM CURSO on 00001,
  // and it may be taken back because 00001 is the manifest loaded.
  formtest::doubleClick(f->Grid1, 1);
  testSeam().clear();
  addBill(f, "000001");
  EXPECT_TRUE(formtest::messages().isEmpty());
  addBill(f, "000003");
  QTest::mouseClick(f->SSCommand1, Qt::LeftButton);
  settle();
  EXPECT_EQ(formtest::messages(), QStringList{"Operação confirmada com sucesso."});
  // The save replaces the loaded manifest: the old row gives way to the two lines now in the grid.
  EXPECT_EQ(rowsOf("00001"), 2);
  EXPECT_EQ(status("000003"), "EM CURSO");
}

TEST_F(RomaTest, SavesThatWouldLoseDataAreRefused) {
  storeManifest("00001", {"000001"});
  ROMA* f = formtest::show<ROMA>();

  testSeam().clear();
  menu(f, "&Grava ");
  EXPECT_EQ(formtest::messages(), QStringList{"Não há item lançado."});

  // A number typed over the proposal, never loaded, replaces nothing.
  addBill(f, "000002");
  // Typing the number without pressing the load button does not make 00001 the loaded manifest, so
  // the save counts as a new one and meets a taken number.
  formtest::retype(f->A1, "00001");
  testSeam().clear();
  menu(f, "&Grava ");
  EXPECT_EQ(formtest::messages(), QStringList{QString::fromUtf8("Já existe um romaneio com o número 00001.")});
  EXPECT_EQ(rowsOf("00001"), 1);
  EXPECT_EQ(status("000001"), "EM CURSO");
  EXPECT_EQ(status("000002"), "EMITIDA");

  // A failing bill file rolls the whole save back and keeps the window.
  formtest::retype(f->A1, "00002");
  // The trigger makes each update of a bill fail while reading still works. The manifest rows are
  // in another file, ROMA.MDB, and must disappear together with the failed status change.
  folder.open("conhe.mdb").Execute(
      "CREATE TRIGGER refuse BEFORE UPDATE ON conhe BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  testSeam().clear();
  menu(f, "&Grava ");
  EXPECT_EQ(formtest::messages(), QStringList{"Operação não realizada."});
  EXPECT_EQ(rowsOf("00002"), 0);
  // The headings and the one line: the operator's entry survives the failure and can be saved
  // again.
  EXPECT_EQ(f->Grid1->Rows(), 2);
}

// "&Grava " from the menu leaves the cursor in the freight value: the line
// being typed is added first, as leaving that box adds it, and stored with
// the others.
TEST_F(RomaTest, AMenuSaveStoresTheLineStillBeingTyped) {
  ROMA* f = formtest::show<ROMA>();
  addBill(f, "000001");
  formtest::retype(f->A8->lineEdit(), "000002");
  formtest::press(f->A8->lineEdit(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(f->A16->hasFocus());
  // Differs from the 100 that the lookup put there, so the stored 250,50 proves that the typed
  // value was taken.
  formtest::retype(f->A16, "250,5");

  testSeam().clear();
  // Triggering a menu entry moves no focus, so the line is not added by leaving the box; the save
  // has to do that itself.
  menu(f, "&Grava ");
  EXPECT_EQ(formtest::messages(), QStringList{"Operação confirmada com sucesso."});
  EXPECT_EQ(column(f->Grid1, 0), (QStringList{"000001", "000002"}));
  const std::optional<ManifestData::Manifest> m = ManifestData::load("00001");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->items.size(), 2u);
  EXPECT_EQ(m->items[1].value(0), "000002");
  EXPECT_EQ(m->items[1].value(8), "250,50");
  EXPECT_EQ(status("000002"), "EM CURSO");
  // The entry is ready for the next bill, and saving again adds nothing.
  EXPECT_TRUE(f->A8->hasFocus());
  EXPECT_EQ(f->A16->Text(), "0,00");
  menu(f, "&Grava ");
  // The empty entry adds no third line, and the second save replaces the two rows instead of
  // adding to them.
  EXPECT_EQ(rowsOf("00001"), 2);
}

TEST_F(RomaTest, SearchesFillTheResultsAndTheListPrintsThem) {
  // As text, "31/01/2025" sorts after "30/12/2026". The results below come newest first, which
  // only holds if they are sorted by real date.
  storeManifest("00001", {"000001"}, "31/01/2025");
  storeManifest("00002", {"000002"}, "30/12/2026");
  ROMA* f = formtest::show<ROMA>();
  EXPECT_EQ(f->KK1->Text(), "20/03/2025");

  // A date that does not exist becomes today's date on leaving.
  formtest::retype(f->KK1, "31022025");
  formtest::leave();
  EXPECT_EQ(f->KK1->Text(), "20/03/2025");
  formtest::retype(f->KK1, "01012025");
  formtest::retype(f->KK2, "31122026");
  QTest::mouseClick(f->Command9, Qt::LeftButton);
  settle();
  EXPECT_EQ(column(f->Grid7, 1), (QStringList{"00002", "00001"}));
  EXPECT_EQ(column(f->Grid7, 0), (QStringList{"30/12/2026", "31/01/2025"}));

  const QString pdf = folder.path() + "/lista.pdf";
  // With a path set, the preview is written to that file as a PDF, whose text can then be read. It
  // is cleared again after the click so that no later preview goes there.
  testSeam().previewPdf = pdf;
  QTest::mouseClick(f->Command12, Qt::LeftButton);
  settle();
  testSeam().previewPdf.clear();
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QString::fromUtf8("RELAÇÃO DE ROMANEIOS"))) << text.toStdString();
  EXPECT_TRUE(text.contains("01/01/2025 a 31/12/2026"));
  EXPECT_TRUE(text.contains("2 romaneio(s)"));
  EXPECT_LT(text.indexOf("30/12/2026"), text.indexOf("31/01/2025"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("JOSÉ DA SILVA")));

  f->Text1->setText("NF");
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  settle();
  EXPECT_EQ(column(f->Grid7, 1), (QStringList{"00002", "00001"}));
  // The search is case sensitive: "NF" finds both manifests, "nf" none, which leaves just the
  // heading row.
  f->Text1->setText("nf");
  QTest::mouseClick(f->Command2, Qt::LeftButton);
  settle();
  EXPECT_EQ(f->Grid7->Rows(), 1);

  // A result double-clicked is loaded and shown on the first page.
  QTest::mouseClick(f->Command9, Qt::LeftButton);
  settle();
  formtest::doubleClick(f->Grid7, 2);
  EXPECT_EQ(f->A1->text(), "00001");
  EXPECT_EQ(f->A2->Text(), "31/01/2025");
  EXPECT_EQ(column(f->Grid1, 0), QStringList{"000001"});
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
}

TEST_F(RomaTest, OpensThroughTheGateOfItsModuleColumn) {
  const ModuleEntry* e = entryForColumn("A6");
  ASSERT_TRUE(e);
  EXPECT_STREQ(e->form, "ROMA");
  EXPECT_TRUE(isAvailable(*e, false));
  QStringList opened;
  // Takes the place of the real opening and only notes the form and whether it is modal. It holds
  // a reference to the local list, so it must be taken out again before the test ends.
  setFormOpener([&](const QString& form, bool modal) { opened << form + (modal ? " modal" : ""); });
  EXPECT_EQ(AbreModulo("A6", "ROMA"), GateResult::Opened);
  setFormOpener({});
  EXPECT_EQ(opened, QStringList{"ROMA modal"});
}

}  // namespace
