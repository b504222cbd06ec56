#include "Fixture.h"
#include "shell/testsupport/PdfText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>

using namespace formtest;

namespace {

// Every column the window stores, with the field it is typed into.
std::vector<std::pair<QString, QWidget*>> columnFields(Ordem* f) {
  std::vector<std::pair<QString, QWidget*>> out;
  for (const auto& field : f->fields().fields()) out.emplace_back(field.column(), field.widget());
  return out;
}

TEST_F(OrdemTest, OpensWithTheHeaderTheListsTheNextNumberAndTheCount) {
  open();
  EXPECT_EQ(f->O1->text(), "0001");
  EXPECT_EQ(f->TL->text(), "0");
  EXPECT_EQ(text("DATA"), "19/03/2026");
  EXPECT_TRUE(f->O5->hasFocus());
  // Only the customers classified exactly CLIENTE; every driver.
  EXPECT_EQ(f->O5->list(), QStringList({"ANA SOUZA", QString("ZÉ D'ÁVILA LTDA")}));
  EXPECT_EQ(f->O18->list(), QStringList({"ANTONIO", QString("JOÃO PEREIRA")}));
  EXPECT_EQ(f->O5->Text(), "");
  const Row& h = f->companyHeader();
  EXPECT_EQ(h["X1"], "CAMINOVA LTDA");
  EXPECT_EQ(h["X2"], "47 3333-0000  ");  // an empty fax still leaves the two blanks
  EXPECT_EQ(h["X3"], "RUA DO PORTO 5  CENTRO");
  EXPECT_EQ(h["X4"], "JOINVILLE  SC");
  // Menu and toolbar: six entries, no access keys.
  QStringList entries;
  for (QAction* a : {f->saveAction, f->newAction, f->deleteAction, f->printAction, f->searchAction, f->backAction})
    entries << a->text();
  EXPECT_EQ(entries, QStringList({"Grava", "Novo", "Exclui", QString("Impressão"), "Pesquisa", "Volta"}));
  Forms::unloadAll();

  for (const char* n : {"0003", "0041", "0017"}) store(n);
  open();
  EXPECT_EQ(f->O1->text(), "0042");
  EXPECT_EQ(f->TL->text(), "3");
}

TEST_F(OrdemTest, NewClearsTheOrderAndKeepsTheListsAndTheHeader) {
  store("0001");
  open();
  retype(f->O19, "12 t");
  retype(f->O26, "01022026");
  retype(f->O1, "1");
  leave();
  EXPECT_EQ(f->O19->text(), "PESO 0001");
  retype(f->O19, "13 t");
  click(f->SSCommand2);
  EXPECT_EQ(f->O1->text(), "0002");
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(text("DATA"), "19/03/2026");
  for (const auto& [column, w] : columnFields(f)) {
    if (column == "O1" || column == "DATA") continue;
    EXPECT_EQ(f->fields().text(column), "") << column.toStdString();
  }
  EXPECT_EQ(f->O5->list().size(), 2);
  EXPECT_EQ(f->companyHeader()["X1"], "CAMINOVA LTDA");
  EXPECT_TRUE(f->O5->hasFocus());
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(OrderData::count(), 1);
}

TEST_F(OrdemTest, NumberTakesDigitsAndOneCommaAndLoadsOnlyWhenItChanged) {
  store("0012", "ANA SOUZA", "01/03/2026");
  open();
  retype(f->O1, "1a2.3");
  EXPECT_EQ(f->O1->text(), "12,3");
  keys(f->O1, ",");
  EXPECT_EQ(f->O1->text(), "12,3");
  keys(f->O1, "4");
  EXPECT_EQ(f->O1->text(), "12,3");  // a fifth character is refused
  leave();
  EXPECT_EQ(f->O1->text(), "0012");
  EXPECT_EQ(text("DATA"), "01/03/2026");
  EXPECT_EQ(f->O19->text(), "PESO 0012");
  EXPECT_EQ(f->TL->text(), "1");  // loading by number keeps the count

  // A pasted number is read whole, or refused whole when the box cannot
  // hold it: never cut to another number.
  focus(f->O1);
  f->O1->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
  QTest::keyClick(f->O1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->O1->text(), "0012");
  QGuiApplication::clipboard()->setText(QStringLiteral(" 12\n"));
  QTest::keyClick(f->O1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->O1->text(), "12");
  leave();
  EXPECT_EQ(f->O1->text(), "0012");

  // Passing through the number again keeps what was edited.
  retype(f->O19, "EDITADO");
  focus(f->O1);
  leave();
  EXPECT_EQ(f->O19->text(), "EDITADO");

  // A number not stored is padded and changes nothing else.
  retype(f->O1, "7");
  leave();
  EXPECT_EQ(f->O1->text(), "0007");
  EXPECT_EQ(f->O19->text(), "EDITADO");
  retype(f->O1, "");
  leave();
  EXPECT_EQ(f->O1->text(), "");
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(OrdemTest, LeavingTheDateWritesTodayForAnImpossibleDay) {
  open();
  const std::pair<const char*, const char*> cases[] = {
      {"", "19/03/2026"},         {"3104", "19/03/2026"},       {"31042026", "19/03/2026"},
      {"29022027", "19/03/2026"}, {"29022028", "29/02/2028"},   {"01132026", "19/03/2026"},
      {"05032026", "05/03/2026"}};
  for (const auto& [typed, shown] : cases) {
    retype(f->O26, typed);
    leave();
    EXPECT_EQ(f->O26->Text(), shown) << typed;
  }
  // Entering selects all ten characters, the slashes included.
  focus(f->O26);
  EXPECT_EQ(f->O26->selectedText(), "05/03/2026");
}

// Leaving the customer, the plate and the driver fills fields from the
// registers; the table gives what each field shows afterwards.
TEST_F(OrdemTest, LookupsFillTheirFieldsFromTheRegisters) {
  open();
  retype(f->O8, "RG TYPED");
  retype(f->TT1, "typed");
  struct Case {
    const char* key;  // column of the field left
    const char* typed;
    std::vector<std::pair<const char*, const char*>> shows;
    const char* message;
  };
  const Case cases[] = {
      {"O5", "zé d'ávila ltda",
       {{"O6", "RUA DAS FLORES"}, {"O4", "100"}, {"O7", "CENTRO"}, {"O2", "CURITIBA"}, {"O3", "PR"}},
       "Paga em dia"},
      {"O5", "ANA SOUZA",
       {{"O6", "AV. BRASIL"}, {"O4", "5"}, {"O7", "GONZAGA"}, {"O2", "SANTOS"}, {"O3", "SP"}},
       nullptr},
      // A name the register does not know keeps every field.
      {"O5", "NINGUÉM", {{"O6", "AV. BRASIL"}, {"O3", "SP"}}, nullptr},
      {"O10", "abc1234",
       {{"O10", "ABC1234"},
        {"O17", "SCANIA R440"},
        {"O11", ""},
        {"O12", ""},
        {"K3", "PEDRO DONO"},
        {"Tt5", "CURITIBA"},
        {"Tt6", "PR"},
        {"K4", "RUA DO DONO 7"},
        {"K1", "12.345.678/0001-95"},
        {"K2", "INSS-55"},
        {"O8", "RG TYPED"},
        {"Tt1", "typed"}},
       nullptr},
      {"O10", "XYZ9999", {{"O10", "XYZ9999"}, {"O17", "SCANIA R440"}}, nullptr},
      {"O18", u8"JOÃO PEREIRA",
       {{"Tt1", "CNH-778899"}, {"O13", "52998224725"}, {"O17", "SCANIA R440"}, {"O8", "RG TYPED"}},
       nullptr},
      {"O18", "SEM CADASTRO", {{"Tt1", "CNH-778899"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.typed);
    testSeam().clear();
    retype(f->fields().widget(c.key), QString(c.typed));
    leave();
    for (const auto& [column, value] : c.shows) EXPECT_EQ(text(column), QString(value)) << column;
    EXPECT_EQ(messages(), c.message ? QStringList{QString(c.message)} : QStringList{});
    if (c.message) {
      EXPECT_EQ(testSeam().messages.back().icon, MsgIcon::None);
    }
  }
  EXPECT_EQ(f->O13->Text(), "529.982.247-25");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);

  // An empty key changes nothing; an empty plate finds no driver without one.
  retype(f->O10, "");
  leave();
  retype(f->O18, "");
  leave();
  EXPECT_EQ(text("O17"), "SCANIA R440");
  EXPECT_EQ(text("Tt1"), "CNH-778899");
}

TEST_F(OrdemTest, EveryColumnIsSavedAndLoadedBack) {
  open();
  // A text of its own in every field; the masked ones as they are typed.
  // The two-letter states stay as typed, small letters included.
  QHash<QString, QString> typed{{"O10", "ABC1234"}, {"O13", "52998224725"}, {"DATA", "29022028"},
                                {"O3", "pr"},       {"O12", QString("Sç")},       {"Tt6", QString("ÉX")}};
  for (const auto& [column, w] : columnFields(f)) {
    if (column == "O1") continue;
    const QString t = typed.value(column, column.left(2) + QString("é'") + column.mid(2));
    retype(w, t);
    leave();
  }
  // Leaving the lookups' keys filled what they fill: type those again.
  for (const auto& [column, w] : columnFields(f)) {
    if (typed.contains(column) || column == "O1" || column == "O5" || column == "O18") continue;
    retype(w, column.left(2) + QString("é'") + column.mid(2));
  }
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({QString(" Operação realizada com  sucesso.")}));
  EXPECT_EQ(testSeam().messages.back().icon, MsgIcon::Information);
  const auto row = stored("0001");
  ASSERT_TRUE(row);
  for (const QString& column : OrderData::columns()) {
    QString want;
    if (column == "O1") want = "0001";
    else if (column == "DATA") want = "29/02/2028";
    else if (typed.contains(column)) want = typed[column];  // as typed
    else if (column.startsWith('X')) want = f->companyHeader()[column];
    else want = column.left(2) + QString("é'") + column.mid(2);
    EXPECT_EQ((*row)[column], want) << column.toStdString();
  }
  // The plate and the CPF are kept without their literals, shown with them.
  EXPECT_EQ(f->O10->Text(), "ABC-1234");
  EXPECT_EQ(f->TL->text(), "0");  // a save keeps the count shown

  // Loaded back into a window just opened, every field shows what was stored.
  Forms::unloadAll();
  open();
  retype(f->O1, "1");
  leave();
  for (const auto& [column, w] : columnFields(f)) EXPECT_EQ(text(column.toLatin1()), (*row)[column]) << column.toStdString();
  EXPECT_EQ(f->companyHeader()["X1"], "CAMINOVA LTDA");
}

TEST_F(OrdemTest, SaveNeedsACustomerAndANumberAndNeverWritesOverAnotherOrder) {
  store("0001", "ANA SOUZA");
  open();
  // Without a customer the focus goes there and nothing is written or said.
  focus(f->O19);
  f->saveAction->trigger();
  settle();
  EXPECT_TRUE(f->O5->hasFocus());
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(OrderData::count(), 1);

  retype(f->O5, "CARLA");
  leave();
  retype(f->O1, "");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({QString("O campo [NÚMERO], não pode ficar em branco.")}));
  EXPECT_TRUE(f->O1->hasFocus());
  EXPECT_EQ(OrderData::count(), 1);

  // A stored number typed over a new order, saved from the menu without
  // leaving the number: refused, the stored order kept.
  testSeam().clear();
  keys(f->O1, "1");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ(messages(), QStringList({QString("Já existe uma ordem com o número 0001.")}));
  EXPECT_EQ((*stored("0001"))["O5"], "ANA SOUZA");

  // The number proposed, taken by someone else meanwhile: the next one.
  click(f->SSCommand2);
  EXPECT_EQ(f->O1->text(), "0002");
  retype(f->O5, "CARLA");
  store("0002", "OUTRO");
  testSeam().clear();
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({QString("O número 0002 já foi usado. A ordem será gravada com o número 0003."),
                                     QString(" Operação realizada com  sucesso.")}));
  EXPECT_EQ((*stored("0002"))["O5"], "OUTRO");
  EXPECT_EQ((*stored("0003"))["O5"], "CARLA");

  // Saving again rewrites the same order.
  retype(f->O19, "NOVO PESO");
  click(f->SSCommand1);
  EXPECT_EQ((*stored("0003"))["O19"], "NOVO PESO");
  EXPECT_EQ(OrderData::count(), 3);

  // A loaded order is corrected in place.
  retype(f->O1, "1");
  leave();
  retype(f->O19, "CORRIGIDO");
  f->saveAction->trigger();
  settle();
  EXPECT_EQ((*stored("0001"))["O19"], "CORRIGIDO");
  EXPECT_EQ((*stored("0001"))["O5"], "ANA SOUZA");
  EXPECT_EQ(OrderData::count(), 3);
}

// Once the last number a key can hold is taken, none is proposed (the one
// past it would be proposed again and again, and orders may share one):
// the window says why, and a free number typed by hand is still saved.
TEST_F(OrdemTest, PastTheLastNumberNoneIsProposedAndATypedOneIsSaved) {
  store("999999999999999999");
  open();
  EXPECT_EQ(messages(), QStringList({QString("Operação não realizada. Não há número livre para um novo registro: o "
                                             "último número possível (999999999999999999) já foi usado.")}));
  EXPECT_EQ(f->O1->text(), "");
  retype(f->O5, "CARLA");
  leave();
  testSeam().clear();
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({QString("O campo [NÚMERO], não pode ficar em branco.")}));
  EXPECT_EQ(OrderData::count(), 1);

  retype(f->O1, "5");
  leave();
  testSeam().clear();
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({QString(" Operação realizada com  sucesso.")}));
  EXPECT_EQ((*stored("0005"))["O5"], "CARLA");
  EXPECT_EQ(OrderData::count(), 2);
}

TEST_F(OrdemTest, DeleteAsksAndClearsTheWindow) {
  store("0041");
  store("0042", "ZÉ");
  open();
  retype(f->O1, "42");
  leave();
  // Answered No: nothing happens.
  click(f->SSCommand5);
  EXPECT_EQ(messages(), QStringList({"Deseja apagar esta Ordem?"}));
  EXPECT_TRUE(stored("0042"));

  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(messages(), QStringList({"Deseja apagar esta Ordem?", QString(" Operação realizada com  sucesso.")}));
  EXPECT_FALSE(stored("0042"));
  EXPECT_EQ(f->O1->text(), "0042");  // the highest deleted: its number comes again
  EXPECT_EQ(f->TL->text(), "1");
  EXPECT_EQ(f->O5->Text(), "");
  EXPECT_EQ(text("DATA"), "19/03/2026");
  EXPECT_TRUE(f->O1->hasFocus());

  // A number never saved: the window keeps what it shows.
  retype(f->O5, "CARLA");
  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(messages(), QStringList({"Deseja apagar esta Ordem?", QString(" Este registro não foi incluído.")}));
  EXPECT_EQ(f->O5->Text(), "CARLA");

  // Without a customer only the focus moves.
  retype(f->O5, "");
  testSeam().clear();
  f->deleteAction->trigger();
  settle();
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_TRUE(f->O5->hasFocus());
  EXPECT_TRUE(stored("0041"));
}

TEST_F(OrdemTest, NavigationStepsInNumberOrder) {
  open();
  click(f->Command11);
  click(f->Command12);
  EXPECT_EQ(f->TL->text(), "0");
  EXPECT_EQ(f->O1->text(), "0001");
  Forms::unloadAll();

  store("0005");
  store("0003");
  store("0009");
  open();
  // Previous and next from a number not stored change nothing.
  click(f->Command14);
  click(f->Command13);
  EXPECT_EQ(f->O1->text(), "0010");
  EXPECT_EQ(f->TL->text(), "3");
  struct Step {
    CommandButton* button;
    const char* shows;
  } steps[] = {{f->Command11, "0003"}, {f->Command13, "0003"}, {f->Command14, "0005"}, {f->Command14, "0009"},
               {f->Command14, "0009"}, {f->Command13, "0005"}, {f->Command12, "0009"}};
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(f->O1->text(), s.shows);
    EXPECT_EQ(f->O19->text(), QString("PESO ") + s.shows);
    EXPECT_EQ(f->TL->text(), s.shows);
  }
  // A number typed is loaded on leaving, and next steps on from it.
  retype(f->O1, "3");
  click(f->Command14);
  EXPECT_EQ(f->O1->text(), "0005");
  EXPECT_EQ(f->TL->text(), "0005");
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(OrdemTest, PrintShowsTheStoredOrderOfTheNumber) {
  const QString pdf = folder.path() + "/ordem.pdf";
  testSeam().previewPdf = pdf;
  open();
  retype(f->O5, QString("ZÉ D'ÁVILA LTDA"));
  leave();
  retype(f->O10, "ABC1234");
  leave();
  retype(f->O18, QString("JOÃO PEREIRA"));
  leave();
  retype(f->O9, "SOJA EM GRÃOS");
  retype(f->O19, "32 t");
  click(f->SSCommand1);
  retype(f->O9, "NÃO GRAVADO");
  click(f->Command1);
  ASSERT_EQ(testSeam().previews, QStringList({"Ordem de Carregamento"}));
  const QString t = pdfText(pdf);
  for (const char* s : {"CAMINOVA LTDA", "ORDEM DE CARREGAMENTO", "Nº 0001", "Data: 19/03/2026", "ZÉ D'ÁVILA LTDA",
                        "RUA DAS FLORES, 100 - CENTRO", "CURITIBA - PR", "ABC1234", "SCANIA R440", "PEDRO DONO",
                        "JOÃO PEREIRA", "CNH-778899", "52998224725", "SOJA EM GRÃOS", "32 t", "JOINVILLE SC"})
    EXPECT_TRUE(t.contains(QString(s))) << s << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains(QString("NÃO GRAVADO")));

  // A number not stored prints no order.
  QFile::remove(pdf);
  retype(f->O1, "77");
  leave();
  click(f->Command1);
  EXPECT_FALSE(pdfText(pdf).contains(QString("ZÉ D'ÁVILA")));
  testSeam().previewPdf.clear();
}

TEST_F(OrdemTest, APlateFillsTheOwnersCityAndStateAndLeavesTheVehiclesBlank) {
  const QString pdf = folder.path() + "/ordem.pdf";
  testSeam().previewPdf = pdf;
  Database m = folder.open("moto.mdb");
  m.Execute("INSERT INTO CADA (CODIGO, A1, A13, A19, A22, A25, A31) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {"0003", "PAULO", "PR", "VOLVO FH", "Lages/SC", "DONO DE LAGES", "LGS-2024"});
  m.Close();
  open();
  retype(f->O5, "ANA SOUZA");
  leave();
  // Typed for a vehicle before: the plate found brings another vehicle.
  retype(f->O11, "JOINVILLE");
  retype(f->O12, "SC");
  retype(f->O10, "lgs2024");
  leave();
  EXPECT_EQ(text("O17"), "VOLVO FH");
  EXPECT_EQ(text("O11"), "");
  EXPECT_EQ(text("O12"), "");
  EXPECT_EQ(text("Tt5"), "Lages");
  EXPECT_EQ(text("Tt6"), "SC");
  click(f->SSCommand1);
  EXPECT_EQ((*stored("0001"))["O11"], "");
  EXPECT_EQ((*stored("0001"))["O12"], "");
  click(f->Command1);
  const QString t = pdfText(pdf);
  EXPECT_TRUE(t.contains("Lages - SC")) << t.toStdString();
  EXPECT_FALSE(t.contains("Lages/SC")) << t.toStdString();
  EXPECT_FALSE(t.contains("- PR")) << t.toStdString();
  testSeam().previewPdf.clear();
}

TEST_F(OrdemTest, EveryMessageBearsTheWindowsCaptionButACustomersNotes) {
  const QString caption = QString("Ordem de Carregamento");
  open();
  retype(f->O5, QString("ZÉ D'ÁVILA LTDA"));
  leave();
  click(f->SSCommand1);
  // Another user holds the register: the failure is the window's too.
  Database locked = folder.open("ORDEM.MDB");
  locked.Execute("BEGIN EXCLUSIVE");
  click(f->SSCommand1);
  locked.Rollback();
  locked.Close();
  testSeam().answers = {Answer::Yes, Answer::Ok, Answer::Yes};
  click(f->SSCommand5);
  retype(f->O5, "ANA SOUZA");
  leave();
  click(f->SSCommand5);
  std::vector<std::pair<QString, QString>> shown;
  for (const ShownMessage& m : testSeam().messages) shown.emplace_back(m.text, m.title);
  const std::vector<std::pair<QString, QString>> expected = {
      {"Paga em dia", "Caminova"},
      {QString(" Operação realizada com  sucesso."), caption},
      {QString("Operação não realizada."), caption},
      {"Deseja apagar esta Ordem?", caption},
      {QString(" Operação realizada com  sucesso."), caption},
      {"Deseja apagar esta Ordem?", caption},
      {QString(" Este registro não foi incluído."), caption}};
  EXPECT_EQ(shown, expected);
}

TEST_F(OrdemTest, BackClosesWithoutSaving) {
  open();
  retype(f->O5, "CARLA");
  click(f->SSCommand8);
  EXPECT_EQ(Forms::instance("Ordem"), nullptr);
  EXPECT_EQ(OrderData::count(), 0);
  EXPECT_TRUE(testSeam().messages.empty());
}

}  // namespace
