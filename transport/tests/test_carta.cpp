// The freight-letter window driven as an operator would: lookups, the
// balance, dates, codes, save, delete, stepping, print and the way in from
// the main window.
#include "shell/ModuleTable.h"
#include "shell/SENHA.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"
#include "transport/CARTA.h"
#include "transport/LetterData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QTimer>

using namespace formtest;

namespace {

class CartaTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    Database c = folder.open("CADA.Mdb");
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A10, A4, A23, A24, A25) VALUES (?,?,?,?,?,?,?,?)",
              {"0001", "TRANSPORTES ALFA", "RUA A", "10", "47 3333-1111", "12345678/0001-95", "", "ISENTO"});
    c.Execute("INSERT INTO CADA (CODIGO, A1, A9, A4, A24) VALUES (?,?,?,?,?)",
              {"0002", QString("JOSÉ CARRETEIRO"), "ESTRADA VELHA", "47 9999-0000", "11144477735"});
    c.Close();
    Database m = folder.open("moto.mdb");
    m.Execute("INSERT INTO CADA (CODIGO, A1, A9, A5, A16) VALUES (?,?,?,?,?)",
              {"0001", QString("JOÃO PEREIRA"), "RUA DO MOTORISTA 7", "47 8888-7777", "12.345.678-9"});
    m.Close();
    Database v = folder.open("veiculo.Mdb");
    v.Execute("INSERT INTO veiculo (x1, x2, x3, x4, x5, x6) VALUES (?,?,?,?,?,?)",
              {"ABC-1234", "CARRETA BAU", "05", "AZUL", "00998877665", "9BWZZZ377VT004251"});
    v.Close();
    Database co = folder.open("C15.Mdb");
    co.Execute("UPDATE C15 SET NOME = ?, FONE = ?, FAX = ?, \"END\" = ?, BAIRRO = ?, CIDADE = ?, UF = ?",
               {"CAMINOVA LTDA", "47 3000-0000", "47 3000-0001", "RUA DO PORTO 5", "CENTRO", "JOINVILLE", "SC"});
    co.Close();
  }
  CARTA* open() { return f = show<CARTA>(); }
  // A letter stored as another window (or operator) would.
  static void store(const QString& code, const QString& hirer, const QString& balance = "0,00") {
    Row r;
    r.set("CODIGO", code);
    r.set("A1", hirer);
    r.set("A24", "1000");
    r.set("A25", "400");
    r.set("A26", balance);
    r.set("F2", "01/05/2024");
    LetterData::save(r, LetterData::SaveMode::AddNew);
  }
  static std::optional<Row> stored(const QString& code) { return LetterData::load(code); }
  void enterCode(const QString& typed) {
    retype(f->F1, typed);
    leave();
  }

  CARTA* f = nullptr;
};

TEST_F(CartaTest, OpensOnTheNextCodeWithItsListsAndValues) {
  open();
  EXPECT_EQ(f->F1->text(), "000001");
  EXPECT_EQ(f->TL->text(), "0");
  EXPECT_EQ(f->F2->Text(), "20/05/2024");
  for (AmountBox* a : {f->A24, f->A25, f->A26}) EXPECT_EQ(a->Text(), "0,00");
  EXPECT_TRUE(f->A1->hasFocus());
  EXPECT_EQ(f->A1->list(), QStringList({QString("JOSÉ CARRETEIRO"), "TRANSPORTES ALFA"}));
  EXPECT_EQ(f->A5->list(), f->A1->list());
  EXPECT_EQ(f->A9->list(), QStringList({QString("JOÃO PEREIRA")}));
  EXPECT_EQ(f->A13->list(), QStringList({"ABC-1234"}));
  QStringList entries;
  for (QAction* a : f->menu->actions()) entries << a->text();
  EXPECT_EQ(entries, QStringList({"Grava", "Novo", "Exclui", QString("Impressão"), "Volta"}));
  Forms::unloadAll();

  store("000040", "A");
  store("000041", "B");
  open();
  EXPECT_EQ(f->F1->text(), "000042");
  EXPECT_EQ(f->TL->text(), "2");
}

TEST_F(CartaTest, LeavingANameOrPlateFillsItsParticulars) {
  open();
  struct Step {
    QWidget* field;
    const char* typed;
    std::vector<std::pair<QWidget*, const char*>> shows;
  } steps[] = {
      {f->A1, "TRANSPORTES ALFA", {{f->A2, "RUA A 10"}, {f->A3, "12345678/0001-95"}, {f->A4, "ISENTO"}}},
      {f->A5, "JOSÉ CARRETEIRO", {{f->A6, "ESTRADA VELHA "}, {f->A7, "47 9999-0000"}, {f->A8, "111.444.777-35"}}},
      {f->A9, "JOÃO PEREIRA", {{f->A10, "RUA DO MOTORISTA 7"}, {f->A11, "47 8888-7777"}, {f->A12, "12.345.678-9"}}},
      {f->A13, "abc1234",
       {{f->A14, "05 /  AZUL"}, {f->A16, "CARRETA BAU"}, {f->A18, "9BWZZZ377VT004251"}, {f->A20, "00998877665"}}},
      // A name no register has leaves the particulars as they were.
      {f->A1, "NINGUEM", {{f->A2, "RUA A 10"}, {f->A3, "12345678/0001-95"}}},
  };
  for (const Step& s : steps) {
    retype(s.field, QString(s.typed));
    QTest::keyClick(s.field, Qt::Key_Tab);
    settle();
    for (const auto& [w, text] : s.shows) EXPECT_EQ(FieldTable::textOf(w), QString(text)) << s.typed;
  }
  // The register's address comes back over an edited one on every leave.
  retype(f->A1, "transportes alfa");
  leave();
  retype(f->A2, "OUTRA RUA");
  retype(f->A1, "TRANSPORTES ALFA");
  leave();
  EXPECT_EQ(f->A2->text(), "RUA A 10");
  EXPECT_EQ(f->A15->text(), "");  // model, make and capacity are never looked up
  // Through the vehicle's particulars the focus goes on field by field,
  // wherever the operator was going.
  focus(f->A14);
  focus(f->A21);
  EXPECT_TRUE(f->A15->hasFocus());
  focus(f->A21);
  EXPECT_TRUE(f->A16->hasFocus());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CartaTest, TheBalanceFollowsFreightAndAdvanceAndIsStoredAsShown) {
  store("000001", "CARREGADO", "999");
  open();
  enterCode("1");
  // A stored balance is shown as stored until its values change.
  struct Step {
    AmountBox* field;
    const char* typed;  // nullptr: only passes through
    const char* balance;
  } steps[] = {
      {f->A24, nullptr, "999"}, {f->A25, nullptr, "999"}, {f->A24, "1500", "1100"},
      {f->A25, "2000", "-500"}, {f->A25, "", "1500"},     {f->A26, nullptr, "1500"},
      {f->A24, "1500,50", "1500,5"}, {f->A25, "0.25", "1500,25"},
  };
  for (const Step& s : steps) {
    if (s.typed) retype(s.field, QString(s.typed));
    else focus(s.field);
    focus(f->A23);  // left by a click elsewhere (Tab from the advance enters the balance)
    EXPECT_EQ(f->A26->Text(), QString(s.balance)) << (s.typed ? s.typed : "-");
  }
  EXPECT_EQ(f->A25->Text(), "0,25");
  // Typed and saved from the menu without leaving the field: the stored
  // balance is the one the new freight gives.
  retype(f->A24, "2000");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(testSeam().lastMessage(), QString("Operação realizada com sucesso."));
  EXPECT_EQ(stored("000001")->text("A26"), "1999,75");
  EXPECT_EQ(f->A26->Text(), "1999,75");
  // Entering the balance works it out again; leaving it empty keeps it empty.
  retype(f->A26, "");
  focus(f->A23);
  EXPECT_EQ(f->A26->Text(), "");
  focus(f->A26);
  EXPECT_EQ(f->A26->Text(), "1999,75");
  // The value filter: a full stop is the comma, a second comma and letters are refused.
  retype(f->A24, "12a,3,4");
  EXPECT_EQ(f->A24->Text(), "12,34");
}

// Select all and type over: the freight and advance hold what was typed
// and the stored balance follows them.
TEST_F(CartaTest, SelectAllAndTypeOverAnAmountStoresWhatWasTyped) {
  open();
  retype(f->A1, "TRANSPORTES ALFA");
  leave();
  for (const auto& [box, typed] : {std::pair{f->A24, "2000"}, std::pair{f->A25, "500"}}) {
    tabInto(box);
    ASSERT_EQ(box->Text(), "0,00");
    press(box, Qt::Key_Home);  // the caret where a click put it
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    keys(box, typed);
    focus(f->A23);
  }
  EXPECT_EQ(f->A24->Text(), "2000");
  EXPECT_EQ(f->A26->Text(), "1500");
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList{QString("Operação realizada com sucesso.")});
  const auto r = stored("000001");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text("A24"), "2000");
  EXPECT_EQ(r->text("A25"), "500");
  EXPECT_EQ(r->text("A26"), "1500");
}

// Freight and advance typed with a fraction of a cent (a typed point is
// the decimal comma) are held to the cent once left, rounded once; the
// balance is theirs, and the file and the print hold the same cents. A
// pasted amount is read whole.
TEST_F(CartaTest, FreightAndAdvanceAreStoredAsShownAndTheBalanceIsTheirs) {
  const QString pdf = folder.path() + "/carta.pdf";
  testSeam().previewPdf = pdf;
  open();
  retype(f->A1, "TRANSPORTES ALFA");
  leave();
  retype(f->A24, "1000.005");
  focus(f->A23);
  EXPECT_EQ(f->A24->displayed(), "1.000,01");
  focus(f->A25);
  QGuiApplication::clipboard()->setText(QStringLiteral("R$ 400,00499"));
  QTest::keyClick(f->A25, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->A25->text(), "400,00499");
  focus(f->A23);
  EXPECT_EQ(f->A25->displayed(), "400,00");
  EXPECT_EQ(f->A26->displayed(), "600,01");
  f->saveAction->trigger();
  settle();
  const auto r = stored("000001");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text("A24") + "|" + r->text("A25") + "|" + r->text("A26"), "1000,01|400,00|600,01");
  f->printAction->trigger();
  settle();
  const QString text = pdfText(pdf).simplified();
  for (const char* figure : {"1.000,01", "400,00", "600,01"})
    EXPECT_TRUE(text.contains(figure)) << figure << "\n" << text.toStdString();
}

TEST_F(CartaTest, DatesOnLeavingTheirFields) {
  open();
  struct Step {
    MaskEdBox* field;
    const char* typed;
    const char* shows;
  } steps[] = {
      {f->A22, "", "  /  /    "},        // an empty arrival date stays empty
      {f->A22, "31022005", "20/05/2024"},  // no such day
      {f->A22, "0106", "20/05/2024"},      // incomplete
      {f->A22, "01062024", "01/06/2024"},
      {f->F2, "", "20/05/2024"},
      {f->F2, "15052024", "15/05/2024"},
  };
  for (const Step& s : steps) {
    retype(s.field, QString(s.typed));
    leave();
    EXPECT_EQ(s.field->Text(), QString(s.shows)) << s.typed;
  }
  retype(f->A22, "");
  leave();
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(stored("000001")->text("A22"), "");
  EXPECT_EQ(stored("000001")->text("F2"), "15/05/2024");
  // Enter in the emission date goes back to the hirer.
  focus(f->F2);
  press(f->F2);
  EXPECT_TRUE(f->A1->hasFocus());
}

TEST_F(CartaTest, SaveNewAndLoadByCode) {
  open();
  retype(f->A1, "TRANSPORTES ALFA");
  leave();
  retype(f->A5, QString("JOSÉ CARRETEIRO"));
  leave();
  retype(f->A21, "Levar 20 t de soja");
  press(f->A21);  // Enter starts a new line in the service
  keys(f->A21, QString("de Cascavel a Paranaguá"));
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList{QString("Operação realizada com sucesso.")});
  auto r = stored("000001");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text("A2"), "RUA A 10");
  EXPECT_EQ(r->text("A8"), "11144477735");
  EXPECT_EQ(r->text("A21"), QString("Levar 20 t de soja\nde Cascavel a Paranaguá"));
  EXPECT_EQ(r->text("F2"), "20/05/2024");
  EXPECT_EQ(r->text("X1"), "CAMINOVA LTDA");
  EXPECT_EQ(r->text("X2"), "47 3000-0000  47 3000-0001");
  EXPECT_EQ(r->text("X4"), "JOINVILLE  SC");
  // Saving again rewrites the same letter.
  retype(f->A23, "14:00");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(LetterData::count(), 1);
  EXPECT_EQ(stored("000001")->text("A23"), "14:00");

  click(f->SSCommand2);
  EXPECT_EQ(f->F1->text(), "000002");
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(f->A1->Text(), "");
  EXPECT_EQ(f->A26->Text(), "0,00");
  EXPECT_TRUE(f->A1->hasFocus());
  EXPECT_EQ(f->A1->list().size(), 2);

  // Typing 1 loads letter 000001; the count stays.
  retype(f->A23, "NOVO");
  enterCode("1");
  EXPECT_EQ(f->F1->text(), "000001");
  EXPECT_EQ(f->A1->Text(), "TRANSPORTES ALFA");
  EXPECT_EQ(f->A23->text(), "14:00");
  EXPECT_EQ(f->TL->text(), "1");
  // A code no letter has: the stored letter is not carried over to it.
  enterCode("7");
  EXPECT_EQ(f->F1->text(), "000007");
  EXPECT_EQ(f->A1->Text(), "");
  EXPECT_EQ(f->A21->Text(), "");
  EXPECT_EQ(f->F2->Text(), "20/05/2024");
  retype(f->A1, "TERCEIRO");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(stored("000007")->text("A1"), "TERCEIRO");
  EXPECT_EQ(stored("000001")->text("A1"), "TRANSPORTES ALFA");
  // A new letter being typed keeps what was typed under another code.
  click(f->SSCommand2);
  retype(f->A1, "QUARTO");
  enterCode("20");
  EXPECT_EQ(f->A1->Text(), "QUARTO");

  // Without a code nothing is written.
  testSeam().clear();
  retype(f->F1, "");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList{QString("Digite o código para continuar.")});
  EXPECT_TRUE(f->F1->hasFocus());
  EXPECT_EQ(LetterData::count(), 2);
}

TEST_F(CartaTest, ANewLetterNeverTakesAStoredCode) {
  open();
  // Another operator stores the code this letter was offered.
  store("000001", "OUTRO OPERADOR");
  retype(f->A1, "MEU");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({QString("O código 000001 já foi usado. A carta frete será gravada com o código 000002."),
                                     QString("Operação realizada com sucesso.")}));
  EXPECT_EQ(f->F1->text(), "000002");
  EXPECT_EQ(stored("000001")->text("A1"), "OUTRO OPERADOR");
  EXPECT_EQ(stored("000002")->text("A1"), "MEU");
  // A stored code typed and saved from the menu without leaving the field.
  testSeam().clear();
  click(f->SSCommand2);
  retype(f->A1, "OUTRA");
  retype(f->F1, "1");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList{QString("Já existe uma carta frete com o código 000001.")});
  EXPECT_EQ(stored("000001")->text("A1"), "OUTRO OPERADOR");
  EXPECT_EQ(LetterData::count(), 2);
}

TEST_F(CartaTest, TheButtonsStepThroughTheLettersWithoutWrappingRound) {
  open();
  // An empty file: nothing moves.
  for (ToolButton* b : {f->Command11, f->Command13, f->Command14, f->Command12}) click(b);
  EXPECT_EQ(f->F1->text(), "000001");
  EXPECT_EQ(f->TL->text(), "0");
  for (const char* c : {"000001", "000002", "000003"}) store(c, QStringLiteral("CARTA ") + c);
  click(f->SSCommand2);
  struct Step {
    ToolButton* button;
    const char* code;  // F1 after the click
    const char* hirer;
  } steps[] = {
      {f->Command13, "000004", ""},  // from the code of a new letter: nothing
      {f->Command14, "000004", ""},
      {f->Command11, "000001", "CARTA 000001"},
      {f->Command13, "000001", "CARTA 000001"},  // the first: no wrap
      {f->Command14, "000002", "CARTA 000002"},
      {f->Command12, "000003", "CARTA 000003"},
      {f->Command14, "000003", "CARTA 000003"},  // the last: no wrap
      {f->Command13, "000002", "CARTA 000002"},
  };
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(f->F1->text(), s.code) << s.button->toolTip().toStdString() << " " << s.code;
    EXPECT_EQ(f->A1->Text(), s.hirer) << s.code;
  }
  EXPECT_EQ(f->TL->text(), "000002");
  // A code typed and then next: the typed letter first, then the one after it.
  retype(f->F1, "1");
  click(f->Command14);
  EXPECT_EQ(f->F1->text(), "000002");
  // An empty code: previous and next do nothing, first still loads.
  retype(f->F1, "");
  f->Command13->click();
  f->Command14->click();
  EXPECT_EQ(f->F1->text(), "");
  f->Command11->click();
  EXPECT_EQ(f->F1->text(), "000001");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CartaTest, DeleteAsksThenClearsForTheNextCode) {
  store("000001", "UM");
  store("000002", "DOIS");
  open();
  f->Command12->click();
  EXPECT_EQ(f->A1->Text(), "DOIS");
  testSeam().answers = {Answer::No};
  click(f->SSCommand5);
  EXPECT_TRUE(stored("000002"));
  EXPECT_EQ(f->A1->Text(), "DOIS");
  testSeam().answers = {Answer::Yes};
  f->deleteAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({QString("Deseja realmente apagar este registro?"),
                                     QString("Deseja realmente apagar este registro?")}));
  EXPECT_FALSE(stored("000002"));
  // Its number is the next one again, and the form is a new letter.
  EXPECT_EQ(f->F1->text(), "000002");
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(f->A1->Text(), "");
  testSeam().clear();
  retype(f->F1, "");
  click(f->SSCommand5);
  EXPECT_EQ(messages(), QStringList{QString("Digite o código para continuar.")});
  EXPECT_TRUE(stored("000001"));
}

TEST_F(CartaTest, PrintsTheLetterAsStoredUnderItsCode) {
  const QString pdf = folder.path() + "/carta.pdf";
  testSeam().previewPdf = pdf;
  open();
  const QString longName = "TRANSPORTADORA DE CARGAS PESADAS E REFRIGERADAS DO VALE DO ITAJAI E LITORAL NORTE LTDA";
  retype(f->A1, longName);
  retype(f->A13, "ABC-1234");
  retype(f->A24, "1500");
  retype(f->A25, "2000");
  leave();
  retype(f->A21, "Carga de 20 t de soja, de Cascavel a Paranaguá");
  f->saveAction->trigger();
  settle();
  f->printAction->trigger();
  settle();
  const QString text = pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains("CARTA FRETE")) << text.toStdString();
  EXPECT_TRUE(text.contains("000001"));
  EXPECT_TRUE(text.contains("CAMINOVA LTDA"));
  EXPECT_TRUE(text.contains("-500,00"));
  EXPECT_TRUE(text.contains("1.500,00"));
  EXPECT_TRUE(text.contains("05 / AZUL"));
  EXPECT_TRUE(text.contains(QString("Paranaguá")));
  EXPECT_FALSE(text.contains(QString("…")));
  // The long name in full, however it wraps.
  QString words = text;
  for (const QString& w : longName.split(' ')) {
    const int at = words.indexOf(w);
    EXPECT_GE(at, 0) << w.toStdString();
    words = words.mid(at + w.size());
  }
  QFile::remove(pdf);
  // What is not saved is not printed.
  click(f->SSCommand2);
  retype(f->A1, "NAO GRAVADA");
  click(f->Command1);
  EXPECT_FALSE(pdfText(pdf).contains("NAO GRAVADA"));
  testSeam().clear();
  retype(f->F1, "");
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList{QString("Digite o código para continuar.")});
  EXPECT_TRUE(f->F1->hasFocus());
  testSeam().previewPdf.clear();
}

TEST_F(CartaTest, OpensFromTheMainWindowThroughItsPassword) {
  SENHA w;
  w.refreshMenus();
  QAction* entry = w.action("mwsss");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text(), "02-Carta Frete");
  EXPECT_TRUE(entry->isEnabled());
  const ModuleEntry* e = entryForColumn("A19");
  ASSERT_TRUE(e);
  EXPECT_STREQ(e->form, "CARTA");
  EXPECT_STREQ(e->option, "02> CARTA FRETE");
  EXPECT_TRUE(isAvailable(*e, true));

  bool shownModal = false;
  QTimer::singleShot(0, qApp, [&] {
    CARTA* c = Forms::find<CARTA>();
    shownModal = c && c->isVisible() && c->isModal();
    if (c) c->volta();
  });
  entry->trigger();
  settle();
  EXPECT_TRUE(shownModal);
  // An unset password column opens nothing.
  folder.open("CDSE.Mdb").Execute("UPDATE CDSEN SET A19 = NULL");
  entry->trigger();
  settle();
  EXPECT_EQ(Forms::find<CARTA>(), nullptr);
}

}  // namespace
