#include "drivers/Motorista.h"
#include "shell/data/Clock.h"
#include "shell/procs/Text.h"
#include "shell/testsupport/FormTesting.h"

#include <QMenuBar>
#include <gtest/gtest.h>

using formtest::click;
using formtest::leave;
using formtest::retype;
using formtest::settle;

namespace {

const char* const kValidCpf = "529.982.247-25";

class MotoristaTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
  }

  Database db() const { return folder.open("moto.mdb"); }
  void addDriver(const QString& code, const QString& name, const QList<QPair<QString, QString>>& more = {}) {
    QStringList cols = {"CODIGO", "A1"};
    Params p = {code, name};
    for (const auto& c : more) {
      cols << c.first;
      p.emplace_back(c.second);
    }
    db().Execute(QString("INSERT INTO CADA (%1) VALUES (?%2)").arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)), p);
  }
  void addVehicle(const QString& plate, const QString& model, const QString& note = QString()) {
    folder.open("veiculo.Mdb")
        .Execute("INSERT INTO veiculo VALUES (?, ?, ?, ?, ?, ?, ?)", {plate, model, "19", "BRANCA", "REN-" + plate, "CH-" + plate, note});
  }
  QString stored(const QString& code, const QString& col) {
    return db().scalar(QString("SELECT %1 FROM CADA WHERE CODIGO = ?").arg(col), {code}).toString();
  }
  int rows() { return db().scalar("SELECT count(*) FROM CADA").toInt(); }
  Motorista* openForm() { return formtest::show<Motorista>(); }
};

TEST_F(MotoristaTest, OpensWithTheNameListTheCountAndToday) {
  addDriver("0002", "ZÉ");
  addDriver("0001", "ANA");
  Motorista* m = openForm();
  EXPECT_EQ(m->A1->list(), QStringList({"ANA", QString::fromUtf8("ZÉ")}));
  EXPECT_EQ(m->TL->text(), "2");
  EXPECT_EQ(m->A3->Text(), "20/05/2024");
  EXPECT_EQ(m->NN->text(), "");
  EXPECT_TRUE(m->A24->hasFocus());
  const QStringList menu = [&] {
    QStringList out;
    for (QAction* a : m->menu->actions()) out << a->text();
    return out;
  }();
  EXPECT_EQ(menu, QStringList({"Grava", "Novo", "Exclui", "Relatório", "Volta"}));
}

TEST_F(MotoristaTest, NewDriversTakeTheNextCodeOnTheNumber) {
  struct C { QStringList codes; const char* next; };
  const C cases[] = {
      {{}, "0001"},
      {{"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010", "0011", "0012"}, "0013"},
      {{"0001", "0002", "0010"}, "0011"},   // gaps are not filled
      {{"9999"}, "10000"},                  // past the width the code grows a digit
      {{"9998", "9999", "10000"}, "10001"}, // and stays the highest
  };
  for (const auto& c : cases) {
    db().Execute("DELETE FROM CADA");
    for (const QString& code : c.codes) addDriver(code, "D" + code);
    Motorista* m = openForm();
    retype(m->A1, QString::fromUtf8("joão da silva"));
    click(m->SSCommand1);
    EXPECT_EQ(m->NN->text(), c.next);
    EXPECT_EQ(stored(c.next, "A1"), QString::fromUtf8("JOÃO DA SILVA"));
    // The window keeps the name as typed; the list and count wait for limpa.
    EXPECT_EQ(m->A1->Text(), QString::fromUtf8("joão da silva"));
    EXPECT_EQ(m->TL->text(), QString::number(c.codes.size()));
    EXPECT_EQ(testSeam().lastMessage(), "Operação realizada com sucesso.");
    Forms::unloadAll();
  }
}

TEST_F(MotoristaTest, SaveChangesTheDriverOnScreenOrAddsUnderItsCode) {
  addDriver("0001", "ANA", {{"A34", "01/02/1980"}, {"A12", "SANTOS"}});
  Motorista* m = openForm();
  m->primeiro();
  EXPECT_EQ(m->A34->Text(), "01/02/1980");
  // A blank birth date keeps the stored one; the other fields are written.
  m->A34->setValue(QString());
  retype(m->A12, "CAMPINAS");
  click(m->SSCommand1);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(stored("0001", "A12"), "CAMPINAS");
  EXPECT_EQ(stored("0001", "A34"), "01/02/1980");
  EXPECT_EQ(stored("0001", "A3"), "20/05/2024");

  // The driver was deleted elsewhere: the save adds him again under his code.
  db().Execute("DELETE FROM CADA");
  click(m->SSCommand1);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(stored("0001", "A1"), "ANA");
  EXPECT_TRUE(db().scalar("SELECT A34 FROM CADA").isNull());
  EXPECT_EQ(stored("0001", "A20"), "");

  // Without a name nothing is written and the focus goes to the name.
  m->limpa();
  testSeam().clear();
  m->menu->actions()[0]->trigger();
  settle();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"O campo [Nome], não pode ficar em branco."}));
  EXPECT_TRUE(m->A1->hasFocus());
  EXPECT_EQ(rows(), 1);
}

TEST_F(MotoristaTest, CpfIsCheckedAndLooksTheDriverUpOnLeaving) {
  ASSERT_EQ(ValidaCPF("52998224725"), "True");
  addDriver("0007", "CARLOS", {{"A24", kValidCpf}, {"A31", "ABC-1234"}, {"A36", "linha 1\nlinha 2"}});
  addDriver("0008", "IGUAL", {{"A24", "111.111.111-11"}});
  struct C {
    const char* typed;
    const char* cpfAfter;  // the field after leaving it
    bool focusStays;
    const char* code;      // NN after leaving ("" unchanged new driver)
    const char* name;
  };
  const C cases[] = {
      {"52998224725", kValidCpf, false, "0007", "CARLOS"},
      {"11111111111", "111.111.111-11", false, "0008", "IGUAL"},   // equal digits pass
      {"52998224726", "   .   .   -  ", true, "", "edição"},       // wrong check digits
      {"5299822472", "   .   .   -  ", false, "", "edição"},       // ten digits
      {"", "   .   .   -  ", false, "", "edição"},
      {"12345678909", "123.456.789-09", false, "", "edição"},      // valid, no such driver
  };
  for (const auto& c : cases) {
    Motorista* m = openForm();
    m->A1->setText(QString::fromUtf8("edição"));
    m->A12->setText("unsaved");
    retype(m->A24, c.typed);
    leave();
    EXPECT_EQ(m->A24->Text(), c.cpfAfter) << c.typed;
    EXPECT_EQ(m->A24->hasFocus(), c.focusStays) << c.typed;
    EXPECT_EQ(m->NN->text(), c.code) << c.typed;
    EXPECT_EQ(m->A1->Text(), QString::fromUtf8(c.name)) << c.typed;
    EXPECT_TRUE(testSeam().messages.empty()) << c.typed;
    if (QString(c.code) == "0007") {
      // Everything on screen is replaced, the notes page included.
      EXPECT_EQ(m->A12->text(), "");
      EXPECT_EQ(m->A31->Text(), "ABC-1234");
      EXPECT_EQ(m->A36->Text(), "linha 1\nlinha 2");
      EXPECT_EQ(m->SSTab1->currentIndex(), 0);
    }
    Forms::unloadAll();
  }
}

TEST_F(MotoristaTest, ACpfOrNameNoDriverHasTypedOverAStoredDriverAsksWhetherItCorrectsHim) {
  const QString question = QString::fromUtf8("Deseja alterar o cadastro atual?");
  struct C {
    QWidget* (*field)(Motorista*);
    const char* typed;
    Answer answer;
    const char* cpf;   // CPF and name on screen, and so stored by the save
    const char* name;
  };
  const C cases[] = {
      {[](Motorista* m) -> QWidget* { return m->A1; }, "ANAX", Answer::Yes, kValidCpf, "ANAX"},
      {[](Motorista* m) -> QWidget* { return m->A24; }, "12345678909", Answer::Yes, "123.456.789-09", "ANA"},
      {[](Motorista* m) -> QWidget* { return m->A1; }, "ANAX", Answer::No, kValidCpf, "ANAX"},
      {[](Motorista* m) -> QWidget* { return m->A24; }, "12345678909", Answer::No, "123.456.789-09", "ANA"},
  };
  for (const auto& c : cases) {
    db().Execute("DELETE FROM CADA");
    addDriver("0001", "ANA", {{"A24", kValidCpf}, {"A12", "SANTOS"}, {"A31", "ABC-1234"}});
    Motorista* m = openForm();
    m->primeiro();
    ASSERT_EQ(m->TL->text(), "0001");
    testSeam().answers = {c.answer};
    retype(c.field(m), c.typed);
    leave();
    EXPECT_EQ(testSeam().messageTexts(), QStringList({question})) << c.typed;
    EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNo);
    const bool keeps = c.answer == Answer::Yes;
    // Either way nothing typed or shown is wiped.
    EXPECT_EQ(m->A24->Text(), c.cpf) << c.typed;
    EXPECT_EQ(m->A1->Text(), c.name) << c.typed;
    EXPECT_EQ(m->A12->text(), "SANTOS") << c.typed;
    EXPECT_EQ(m->A31->Text(), "ABC-1234") << c.typed;
    // Sim keeps the driver and his code; Não makes a new driver, no code,
    // the count of drivers in the label.
    EXPECT_EQ(m->NN->text(), keeps ? "0001" : "") << c.typed;
    EXPECT_EQ(m->TL->text(), keeps ? "0001" : "1") << c.typed;

    if (keeps) {
      // Passing through the field again asks nothing more.
      m->focusField(c.field(m));
      settle();
      leave();
      EXPECT_EQ(testSeam().messages.size(), 1u) << c.typed;
      EXPECT_EQ(m->NN->text(), "0001");
    }

    // From the menu, which leaves no field (after a Não leaving the name
    // "ANA" would show the stored driver of that name).
    testSeam().clear();
    m->menu->actions()[0]->trigger();
    settle();
    EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Operação realizada com sucesso.")}));
    if (keeps) {
      EXPECT_EQ(rows(), 1) << c.typed;  // the driver corrected
    } else {
      EXPECT_EQ(rows(), 2) << c.typed;  // a new driver, the stored one as he was
      EXPECT_EQ(m->NN->text(), "0002");
      EXPECT_EQ(stored("0001", "A1"), "ANA");
      EXPECT_EQ(stored("0001", "A24"), kValidCpf);
    }
    const QString code = keeps ? "0001" : "0002";
    EXPECT_EQ(stored(code, "A1"), c.name) << c.typed;
    EXPECT_EQ(stored(code, "A24"), c.cpf) << c.typed;
    EXPECT_EQ(stored(code, "A12"), "SANTOS") << c.typed;
    EXPECT_EQ(stored(code, "A31"), "ABC-1234") << c.typed;
    Forms::unloadAll();
    testSeam().clear();
  }
}

TEST_F(MotoristaTest, ACpfOrNameOfAnotherDriverShowsHimWithoutAQuestion) {
  addDriver("0001", "ANA", {{"A24", kValidCpf}, {"A12", "SANTOS"}});
  addDriver("0002", "BRUNO", {{"A24", "111.111.111-11"}, {"A12", "CAMPINAS"}});
  struct C { QWidget* (*field)(Motorista*); const char* typed; };
  const C cases[] = {
      {[](Motorista* m) -> QWidget* { return m->A1; }, "BRUNO"},
      {[](Motorista* m) -> QWidget* { return m->A24; }, "11111111111"},
  };
  for (const auto& c : cases) {
    Motorista* m = openForm();
    m->primeiro();
    retype(c.field(m), c.typed);
    leave();
    EXPECT_TRUE(testSeam().messages.empty()) << c.typed;
    EXPECT_EQ(m->NN->text(), "0002") << c.typed;
    EXPECT_EQ(m->A1->Text(), "BRUNO");
    EXPECT_EQ(m->A12->text(), "CAMPINAS");
    Forms::unloadAll();
  }
  // The driver on screen found again by his own CPF keeps the edits made to him.
  Motorista* m = openForm();
  m->primeiro();
  retype(m->A12, "SANTOS NOVO");
  retype(m->A24, "52998224725");
  leave();
  EXPECT_EQ(m->NN->text(), "0001");
  EXPECT_EQ(m->A12->text(), "SANTOS NOVO");
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MotoristaTest, TheCodeBoxLoadsOnlyACodeTypedIntoIt) {
  addDriver("0001", "ANA", {{"A12", "SANTOS"}});
  addDriver("0002", "BRUNO", {{"A12", "CAMPINAS"}});
  Motorista* m = openForm();
  m->primeiro();
  retype(m->A12, "EDITADO");
  // Passing through the code box keeps the driver and his edits, and the
  // save stores them.
  m->focusField(m->NN);
  settle();
  leave();
  EXPECT_EQ(m->NN->text(), "0001");
  EXPECT_EQ(m->A12->text(), "EDITADO");
  m->focusField(m->NN);
  settle();
  click(m->SSCommand1);
  EXPECT_EQ(stored("0001", "A12"), "EDITADO");

  // A code typed into it shows that driver.
  retype(m->NN, "0002");
  leave();
  EXPECT_EQ(m->NN->text(), "0002");
  EXPECT_EQ(m->A1->Text(), "BRUNO");
  EXPECT_EQ(m->A12->text(), "CAMPINAS");

  // A code no driver has changes nothing: the box goes back to the code of
  // the driver on screen.
  retype(m->NN, "0099");
  leave();
  EXPECT_EQ(m->NN->text(), "0002");
  EXPECT_EQ(m->A1->Text(), "BRUNO");
  EXPECT_EQ(rows(), 2);
}

TEST_F(MotoristaTest, EveryColumnIsShownSavedAsItWasAndCleared) {
  // Values every field takes as they are: a valid CPF, dates, plates, a
  // two-digit year; every other column its own name.
  QList<QPair<QString, QString>> values;
  for (const QString& col : DriverData::fieldColumns()) {
    QString v = "V" + col;
    if (col == "A24") v = kValidCpf;
    else if (col == "A3" || col == "A34") v = "01/02/1980";
    else if (col == "A31" || col == "A2") v = "ABC-1234";
    else if (col == "A7") v = "19";
    else if (col == "A1") continue;
    values.append({col, v});
  }
  addDriver("0001", "ANA", values);
  Motorista* m = openForm();
  m->primeiro();
  m->grava();
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(stored("0001", "A1"), "ANA");
  for (const auto& c : values) EXPECT_EQ(stored("0001", c.first), c.second) << c.first.toStdString();

  m->limpa();
  m->grava();  // a new driver without a name: refused, nothing written
  EXPECT_EQ(rows(), 1);
  m->A1->setText("BETO");
  m->grava();
  EXPECT_EQ(stored("0002", "A3"), "20/05/2024");
  EXPECT_EQ(stored("0002", "A24"), "   .   .   -  ");
  // Masked fields store their empty mask.
  const QStringList masked = {"A3", "A24", "A31", "A2", "A34"};
  for (const auto& c : values) {
    if (!masked.contains(c.first)) {
      EXPECT_EQ(stored("0002", c.first), "") << c.first.toStdString();
    }
  }
}

TEST_F(MotoristaTest, ASaveRefusedByAnotherUsersLockSaysSoAndKeepsTheInput) {
  Motorista* m = openForm();
  retype(m->A1, "ANA");
  Database other = db();
  other.Execute("BEGIN IMMEDIATE");  // another user is writing the file
  click(m->SSCommand1);
  other.Execute("ROLLBACK");
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Operação não realizada.")}));
  EXPECT_EQ(m->NN->text(), "");
  EXPECT_EQ(m->A1->Text(), "ANA");
  EXPECT_EQ(rows(), 0);
  click(m->SSCommand1);
  EXPECT_EQ(rows(), 1);
}

TEST_F(MotoristaTest, SaveRefusesAnInvalidCpfLeftByTheMenu) {
  Motorista* m = openForm();
  m->A1->setText("ANA");
  m->A24->setFocus();
  settle();
  m->A24->setValue("529.982.247-26");
  m->menu->actions()[0]->trigger();  // a menu leaves no field
  settle();
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(m->A24->Text(), "   .   .   -  ");
  EXPECT_TRUE(m->A24->hasFocus());
  EXPECT_EQ(testSeam().messages.size(), 1u);
}

TEST_F(MotoristaTest, NameLookupIsCaseBlindAndEndsOnTheRg) {
  addDriver("0003", "JOÃO D'ÁVILA", {{"A16", "12.345"}});
  Motorista* m = openForm();
  retype(m->A1, QString::fromUtf8("joão d'ávila x"));  // no driver of that name
  leave();
  EXPECT_EQ(m->NN->text(), "");
  EXPECT_TRUE(m->A16->hasFocus());

  retype(m->A1, QString::fromUtf8("joão d'ávila"));
  leave(Qt::Key_Tab, Qt::ShiftModifier);  // backwards, still ends on the RG
  EXPECT_EQ(m->NN->text(), "0003");
  EXPECT_EQ(m->A1->Text(), QString::fromUtf8("JOÃO D'ÁVILA"));
  EXPECT_EQ(m->A16->text(), "12.345");
  EXPECT_TRUE(m->A16->hasFocus());

  m->limpa();
  settle();
  retype(m->A1, "j");  // completes from the list
  EXPECT_EQ(m->A1->Text(), QString::fromUtf8("JOÃO D'ÁVILA"));
  leave(Qt::Key_Return);
  EXPECT_EQ(m->NN->text(), "0003");
  EXPECT_TRUE(m->A16->hasFocus());
}

TEST_F(MotoristaTest, PlatesFillTheTractorOrTrailerFromTheVehicleRegister) {
  addVehicle("ABC-1234", "SCANIA R440", "Freio revisado em 05/2024");
  addVehicle("XYZ-9876", "RANDON SR");
  Motorista* m = openForm();
  m->NN->setText("0042");
  retype(m->A31, "abc1234");
  leave();
  EXPECT_EQ(m->A31->Text(), "ABC-1234");
  EXPECT_EQ(m->A19->text(), "SCANIA R440");
  EXPECT_EQ(m->A7->text(), "19");
  EXPECT_EQ(m->A8->text(), "BRANCA");
  EXPECT_EQ(m->A17->text(), "REN-ABC-1234");
  EXPECT_EQ(m->V1->text(), "CH-ABC-1234");
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Freio revisado em 05/2024"}));
  EXPECT_EQ(m->A35->Text(), "");
  EXPECT_EQ(m->NN->text(), "0042");

  testSeam().clear();
  retype(m->A2, "xyz9876");
  leave();
  EXPECT_EQ(m->A2->Text(), "XYZ-9876");
  EXPECT_EQ(m->A35->Text(), "RANDON SR");
  EXPECT_EQ(m->A21->text(), "19");
  EXPECT_EQ(m->A10->text(), "BRANCA");
  EXPECT_EQ(m->A6->text(), "REN-XYZ-9876");
  EXPECT_EQ(m->V2->text(), "CH-XYZ-9876");
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(m->A19->text(), "SCANIA R440");

  // A plate no vehicle has changes nothing, an empty one neither.
  for (const char* plate : {"QQQ0000", ""}) {
    retype(m->A31, plate);
    leave();
    EXPECT_EQ(m->A19->text(), "SCANIA R440") << plate;
    EXPECT_EQ(m->V1->text(), "CH-ABC-1234") << plate;
    EXPECT_EQ(m->NN->text(), "0042");
  }
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MotoristaTest, DatesAreCheckedOnLeaving) {
  struct C { QWidget* (*field)(Motorista*); const char* typed; const char* after; };
  const C cases[] = {
      {[](Motorista* m) -> QWidget* { return m->A3; }, "15031975", "15/03/1975"},
      {[](Motorista* m) -> QWidget* { return m->A3; }, "31022024", "20/05/2024"},
      {[](Motorista* m) -> QWidget* { return m->A3; }, "", "20/05/2024"},
      {[](Motorista* m) -> QWidget* { return m->A3; }, "1503", "20/05/2024"},
      {[](Motorista* m) -> QWidget* { return m->A34; }, "15031975", "15/03/1975"},
      {[](Motorista* m) -> QWidget* { return m->A34; }, "150319", "  /  /    "},
      {[](Motorista* m) -> QWidget* { return m->A34; }, "32011990", "  /  /    "},
  };
  Motorista* m = openForm();
  for (const auto& c : cases) {
    auto* f = static_cast<MaskEdBox*>(c.field(m));
    retype(f, c.typed);
    leave();
    EXPECT_EQ(f->Text(), c.after) << c.typed;
  }
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MotoristaTest, NavigationStepsInCodeOrderWithoutWrapping) {
  Motorista* m = openForm();
  m->primeiro();
  m->ultimo();
  EXPECT_EQ(m->TL->text(), "0");  // empty file: nothing changes
  Forms::unloadAll();

  addDriver("0002", "BETO", {{"A36", "nota do beto"}});
  addDriver("0001", "ANA");
  addDriver("0003", "CAIO");
  m = openForm();
  m->anterior();
  m->proximo();
  EXPECT_EQ(m->NN->text(), "");  // nothing shown yet: no step from nowhere
  EXPECT_EQ(m->TL->text(), "3");

  // A step that shows a driver replaces every edit, also when it shows
  // the same driver again; a step at either end changes nothing.
  struct Step { void (Motorista::*run)(); const char* code; bool shows; };
  const Step steps[] = {
      {&Motorista::primeiro, "0001", true}, {&Motorista::primeiro, "0001", true},
      {&Motorista::anterior, "0001", false}, {&Motorista::proximo, "0002", true},
      {&Motorista::proximo, "0003", true},  {&Motorista::proximo, "0003", false},
      {&Motorista::anterior, "0002", true}, {&Motorista::ultimo, "0003", true},
      {&Motorista::anterior, "0002", true},
  };
  for (const auto& s : steps) {
    m->A12->setText("edited");
    (m->*s.run)();
    EXPECT_EQ(m->NN->text(), s.code);
    EXPECT_EQ(m->TL->text(), s.code);
    EXPECT_EQ(m->A12->text(), s.shows ? "" : "edited") << s.code;
  }
  EXPECT_EQ(m->A1->Text(), "BETO");
  EXPECT_EQ(m->A36->Text(), "nota do beto");  // on the hidden page
  EXPECT_EQ(m->A24->Text(), "   .   .   -  "); // a Null column shows empty
  // A code that no row has: no step from it.
  m->NN->setText("0009");
  m->anterior();
  m->proximo();
  EXPECT_EQ(m->NN->text(), "0009");
  EXPECT_TRUE(testSeam().messages.empty());

  // Toolbar buttons reach the same steps.
  click(m->Command11);
  EXPECT_EQ(m->NN->text(), "0001");
  click(m->Command14);
  EXPECT_EQ(m->NN->text(), "0002");
  click(m->Command12);
  EXPECT_EQ(m->NN->text(), "0003");
  click(m->Command13);
  EXPECT_EQ(m->NN->text(), "0002");
}

TEST_F(MotoristaTest, DeleteAsksAndClearsTheWindow) {
  addDriver("0001", "ANA");
  addDriver("0002", "BETO");
  Motorista* m = openForm();
  click(m->SSCommand5);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Realize a consulta, para depois apagar."}));

  m->ultimo();
  testSeam().clear();
  testSeam().answers = {Answer::No};
  click(m->SSCommand5);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(m->NN->text(), "0002");

  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  m->menu->actions()[2]->trigger();
  settle();
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({"Deseja realmente apagar este cadastro?", "Exclusão realizada com sucesso."}));
  EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(m->NN->text(), "");
  EXPECT_EQ(m->A1->Text(), "");
  EXPECT_EQ(m->A1->list(), QStringList({"ANA"}));
  EXPECT_EQ(m->TL->text(), "1");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
  EXPECT_TRUE(m->A24->hasFocus());
}

TEST_F(MotoristaTest, DeletingADriverAnotherOperatorDeletedSaysItWasNotDone) {
  addDriver("0001", "ANA");
  Motorista* m = openForm();
  m->primeiro();
  db().Execute("DELETE FROM CADA");  // the other operator
  testSeam().answers = {Answer::Yes};
  click(m->SSCommand5);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Deseja realmente apagar este cadastro?",
                                                    QString::fromUtf8("Operação não realizada.")}));
  EXPECT_EQ(m->NN->text(), "0001");  // still on screen, to be saved again if wanted
  EXPECT_EQ(m->A1->Text(), "ANA");
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(MotoristaTest, EnterMovesOnPastTheMouseOnlyFieldsAndAcrossPages) {
  Motorista* m = openForm();
  struct C { QWidget* from; QWidget* to; };
  const C cases[] = {{m->A14, m->A34}, {m->A35, m->A10}, {m->A25, m->A38}, {m->A21, m->A10}, {m->A18, m->A36}};
  for (const auto& c : cases) {
    m->SSTab1->setCurrentIndex(0);
    m->focusField(c.from);
    settle();
    leave(Qt::Key_Return);
    EXPECT_TRUE(c.to->hasFocus()) << c.from->objectName().toStdString();
  }
  EXPECT_EQ(m->SSTab1->currentIndex(), 1);
  QTest::keyClicks(m->A36, "um");
  QTest::keyClick(m->A36, Qt::Key_Return);
  QTest::keyClicks(m->A36, "dois");
  EXPECT_EQ(m->A36->Text(), "um\ndois");
}

TEST_F(MotoristaTest, CpfSiteOpensOnlyOnYes) {
  Motorista* m = openForm();
  testSeam().answers = {Answer::No};
  click(m->Command1);
  EXPECT_TRUE(testSeam().urls.isEmpty());
  testSeam().answers = {Answer::Yes};
  click(m->Command1);
  ASSERT_EQ(testSeam().urls.size(), 1);
  EXPECT_TRUE(testSeam().urls[0].startsWith("https://"));
  EXPECT_EQ(testSeam().messages[0].text, "Deseja acessar o site da Receita Federal, para consulta do CPF?");
}

}  // namespace
