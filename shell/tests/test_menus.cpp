// Every way the main window reaches a module: menu items, pictures, F-keys
// and the sub-menu options. Forms not yet part of the build are stood in for
// by an empty form, registered once this binary has noted which were missing.
#include "ShellTesting.h"
#include "shell/SENHA.h"
#include "shell/SubMenus.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

const char* const kModuleForms[] = {"Motorista", "Cadastro", "veiculo", "FORNE", "CONHE", "CARTA", "Ordem",
                                    "ROMA", "MANU", "FROTA", "CAIXA", "Contas", "Contas1", "DUPLI",
                                    "RECIBO", "CADEMPE", "AUTO", "CADSENHA", "AGENDA", "REPARA"};

// Enabled state of each menu item and sub-menu option before the stand-ins.
std::map<QString, bool> enabledAtStart;
// Holds the names of kModuleForms. A form that moduleTable() names but that list lacks would read
// as false here without having been looked up.
std::map<QString, bool> registeredAtStart;

class MenusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The fixture's own folder member belongs to a test object, and none exists yet in this static
    // function.
    ProgramFolder folder;
    for (const char* f : kModuleForms) registeredAtStart[f] = Forms::has(f);
    {
      SENHA w;
      for (const ModuleEntry& e : moduleTable())
        enabledAtStart[QString("menu ") + e.menuControl] = w.action(e.menuControl)->isEnabled();
      for (const char* dialog : {"OPERA", "opera1", "opera3", "OPERA5"}) {
        // The cast is unchecked, so this list may hold only names whose form is a SubMenu.
        auto* d = static_cast<SubMenu*>(Forms::load(dialog));
        for (const auto& o : d->options)
          enabledAtStart[QString(dialog) + " " + o.button->objectName()] = o.button->isEnabled();
      }
      // Dialogs built while forms were missing must not stay loaded, because showing a dialog that
      // is already loaded gives back the same object.
      Forms::unloadAll();
    }
    for (const char* f : kModuleForms) {
      const QString name = QString::fromLatin1(f);
      // The name is captured by value, as the factory runs when a form is opened, long after this
      // loop's variable is gone.
      if (!Forms::has(name)) Forms::add(name, [name] { return new Form(name, name, 3000, 2000); });
    }
  }
  void SetUp() override { testSeam().clear(); }
  // TearDown runs before the members are destroyed, so the forms go while the program folder they
  // were opened over still exists.
  void TearDown() override { Forms::unloadAll(); }
  ProgramFolder folder;
  OpenedForms opened;
};

struct Way {
  const char* how;      // "menu CONTROL", "picture NAME", "key F1"
  const char* caption;  // the item's caption, for menu items
  const char* column;   // the password column of its gate, or ""
  // The form's name followed by "modal" or "modeless", compared word for word with what
  // OpenedForms records; empty where nothing may open.
  const char* opens;
};

// Pictures and keys have no caption, which skips the text check. Image1 is listed to show that a
// click on it opens nothing, and the shift and ctrl rows to show that a modifier does not change
// what F1 does.
const Way kWays[] = {
    {"menu ffere", "01-Motoristas", "A2", "Motorista modal"},
    {"menu jhyy", "02-Clientes", "A3", "Cadastro modal"},
    {"menu ttyy", "03-Veículos", "A21", "veiculo modal"},
    {"menu gtyyt", "04-Fornecedores", "", "FORNE modal"},
    {"menu mwert", "01-Conhecimento", "A4", "CONHE modal"},
    {"menu mwsss", "02-Carta Frete", "A19", "CARTA modal"},
    {"menu ererem", "03-Ordem de Carregamento", "A5", "Ordem modal"},
    {"menu mree", "04-Romaneio", "A6", "ROMA modal"},
    {"menu mhyy", "05-Manutenção", "A7", "MANU modal"},
    {"menu mhrt", "06-Frota", "A9", "FROTA modal"},
    {"menu vdrrt", "01-Caixa", "A8", "CAIXA modal"},
    {"menu vfss", "02-Contas a pagar", "A11", "Contas modal"},
    {"menu vjuyy", "03-Contas a receber", "A30", "Contas1 modal"},
    {"menu vkiuu", "04-Duplicata", "A31", "DUPLI modal"},
    {"menu vwhuu", "05-Recibo", "A33", "RECIBO modal"},
    {"menu wdff", "01-Cadastro da Empresa", "", "CADEMPE modeless"},
    {"menu wbnj", "03-Backup", "", "AUTO modeless"},
    {"menu whuy", "04-Senhas", "", "CADSENHA modeless"},
    {"menu fdfdfd", "05-Agenda", "A10", "AGENDA modal"},
    {"picture img_menu_1", "", "", "OPERA modeless"},
    {"picture img_menu_3", "", "", "opera1 modeless"},
    {"picture img_menu_4", "", "", "opera3 modeless"},
    {"picture img_menu_6", "", "", "OPERA5 modeless"},
    {"picture Image7", "", "A9", "FROTA modal"},
    {"picture Image4", "", "", "AJUDA modeless"},
    {"picture Image9", "", "", "OPERA5 modeless"},
    {"picture Image1", "", "", ""},
    {"key F1", "", "", "OPERA modeless"},
    {"key F2", "", "", "opera1 modeless"},
    {"key F3", "", "", "opera3 modeless"},
    {"key F4", "", "", "OPERA5 modeless"},
    {"shift F1", "", "", "OPERA modeless"},
    {"ctrl F1", "", "", "OPERA modeless"},
};

// A picture that is not found fails the ASSERT, which leaves only this function; the calling test
// goes on to its own checks.
void use(SENHA& w, const QString& how) {
  // Takes all that follows the first space: "menu ffere" gives "ffere" and "shift F1" gives "F1".
  const QString what = how.section(' ', 1);
  if (how.startsWith("menu ")) {
    w.refreshMenus();
    w.action(what)->trigger();
  } else if (how.startsWith("picture ")) {
    QWidget* picture = w.client()->findChild<QWidget*>(what);
    ASSERT_TRUE(picture);
    QTest::mouseClick(picture, Qt::LeftButton);
  } else {
    const Qt::KeyboardModifiers mods = how.startsWith("shift") ? Qt::ShiftModifier
                                       : how.startsWith("ctrl") ? Qt::ControlModifier
                                                                : Qt::NoModifier;
    // Qt numbers the function keys in sequence, so "F3" becomes 3 and then Key_F1 + 2, which is
    // Key_F3.
    QTest::keyClick(w.Text1, Qt::Key(Qt::Key_F1 + what.mid(1).toInt() - 1), mods);
  }
}

// One window serves all rows, so each row must leave the passwords as it found them.
TEST_F(MenusTest, EveryItemPictureAndKeyReachesItsDialogOrGate) {
  SENHA w;
  w.startUp();
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.how);
    if (*way.caption) {
      QAction* a = w.action(QString(way.how).section(' ', 1));
      ASSERT_TRUE(a);
      EXPECT_EQ(a->text(), QString::fromUtf8(way.caption));
    }
    // Every password empty, as delivered: the form opens at once.
    opened.forms.clear();
    use(w, way.how);
    // An empty `opens` becomes an empty list, not a list holding one empty string, which would not
    // equal a record of no forms.
    EXPECT_EQ(opened.forms, *way.opens ? QStringList{way.opens} : QStringList{});
    // The rest unsets the column and then puts the empty password back, since another row may use
    // the same one: A9 gates both the menu item mhrt and the picture Image7.
    if (!*way.column) continue;
    // The same column unset: the gate opens nothing.
    setPassword(way.column, std::nullopt);
    opened.forms.clear();
    use(w, way.how);
    EXPECT_TRUE(opened.forms.isEmpty());
    setPassword(way.column, QString(""));
  }
  // The seam is cleared only in SetUp, so this covers the whole loop: a closed gate must refuse
  // without a message too.
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MenusTest, MenuBarHasTheFiveEntriesInOrder) {
  SENHA w;
  QStringList titles;
  for (QAction* a : w.menuBar()->actions()) titles << a->text();
  // The comparison is exact, so the padding spaces and the bar belong to the expected titles.
  EXPECT_EQ(titles, QStringList({"Cadastros |", QStringLiteral("Documentação |"), "Financeiro  |", "Operacional  |",
                                 QStringLiteral("Saída        |")}));
}

TEST_F(MenusTest, EntriesOfFormsNotYetBuiltAreDisabled) {
  for (const ModuleEntry& e : moduleTable()) {
    SCOPED_TRACE(e.form);
    EXPECT_EQ(enabledAtStart[QString("menu ") + e.menuControl], registeredAtStart[e.form]);
  }
  // The keys repeat the "dialog button" text built in SetUpTestSuite and must match it exactly, as
  // a key absent from the map reads as false.
  const std::map<QString, QString> options = {
      {"OPERA Option6", "Motorista"}, {"OPERA Option1", "FORNE"}, {"opera1 Option6", "CONHE"},
      {"opera3 Option3", "RECIBO"},   {"OPERA5 Option8", "AUTO"}, {"OPERA5 Option6", "CADEMPE"}};
  for (const auto& [option, form] : options) {
    SCOPED_TRACE(option.toStdString());
    EXPECT_EQ(enabledAtStart[option], registeredAtStart[form]);
  }
  // The agenda option also leads to the maintenance dialog.
  EXPECT_EQ(enabledAtStart["OPERA5 Option1"], registeredAtStart["AGENDA"] || registeredAtStart["REPARA"]);
}

// ------------------------------------------------------------- sub-menus

struct OptionCase {
  const char* dialog;
  const char* option;
  const char* caption;
  // Empty for an option without a password, which skips the second half of the test.
  const char* column;
  const char* opens;
  bool closes;  // the dialog makes way for the form it opens
};

// In these rows the dialog closes exactly where the form opens modeless; behind a modal form it
// stays.
const OptionCase kOptions[] = {
    {"OPERA", "Option6", "01> CADASTRO DE MOTORISTAS", "A2", "Motorista modal", false},
    {"OPERA", "Option7", "02>CADASTRO DE CLIENTES", "A3", "Cadastro modal", false},
    {"OPERA", "Option8", "03> CADASTRO DE VEÍCULOS", "A21", "veiculo modal", false},
    {"OPERA", "Option1", "04> CADASTRO DE FORNECEDORES", "", "FORNE modal", false},
    {"opera1", "Option6", "01> CONHECIMENTO", "A4", "CONHE modal", false},
    {"opera1", "Option7", "02> CARTA FRETE", "A19", "CARTA modal", false},
    {"opera1", "Option8", "03> ORDEM DE CARREGAMENTO", "A5", "Ordem modal", false},
    {"opera1", "Option1", "04> ROMANEIO", "A6", "ROMA modal", false},
    {"opera1", "Option2", "05> MANUTENÇÃO", "A7", "MANU modal", false},
    {"opera1", "Option3", "06> FROTA", "A9", "FROTA modal", false},
    {"opera3", "Option6", "01> CAIXA", "A8", "CAIXA modal", false},
    {"opera3", "Option7", "02>CONTAS A PAGAR", "A11", "Contas modal", false},
    {"opera3", "Option8", "03> CONTAS A RECEBER", "A30", "Contas1 modal", false},
    {"opera3", "Option1", "04> DUPLICATA", "A31", "DUPLI modal", false},
    {"opera3", "Option3", "05> RECIBO", "A33", "RECIBO modal", false},
    {"OPERA5", "Option6", "01> CADASTRO DA EMPRESA", "", "CADEMPE modeless", true},
    {"OPERA5", "Option8", "03> BACKUP DE BANCO DE DADOS", "", "AUTO modeless", true},
    {"OPERA5", "Option2", "04> CONFIGURAÇÃO DE SENHAS", "", "CADSENHA modeless", true},
    {"OPERA5", "Option1", "05> AGENDA", "A10", "AGENDA modal", false},
};

TEST_F(MenusTest, EveryOptionOpensItsModuleTheWayTheMenuDoes) {
  for (const OptionCase& c : kOptions) {
    SCOPED_TRACE(std::string(c.dialog) + " " + c.option);
    auto* d = static_cast<SubMenu*>(Forms::show(c.dialog));
    OptionButton* b = d->option(c.option);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
    b->setChecked(true);
    opened.forms.clear();
    d->SSCommand2->click();
    settle();
    EXPECT_EQ(opened.forms, QStringList{c.opens});
    // Checks both directions: a dialog that should make way is gone, and one that should stay is
    // still loaded.
    EXPECT_EQ(Forms::instance(c.dialog) == nullptr, c.closes);
    // After a dialog has closed, d and b no longer point to live objects, so only rows that keep
    // it open may click again.
    if (*c.column && !c.closes) {
      // Still open with the same option chosen; an unset column opens nothing.
      EXPECT_TRUE(b->isChecked());
      setPassword(c.column, std::nullopt);
      opened.forms.clear();
      d->SSCommand2->click();
      settle();
      setPassword(c.column, QString(""));
      // Only the agenda option offers something else: the maintenance dialog.
      const bool agenda = QString(c.dialog) == "OPERA5";
      // The dialog's name is enough here because Option1 is the one OPERA5 row with a password
      // column. Another such row would need the option checked as well.
      EXPECT_EQ(opened.forms, agenda ? QStringList{"REPARA modeless"} : QStringList{});
    }
    // Several rows share a dialog, so each starts from a newly built one.
    Forms::unloadAll();
  }
}

TEST_F(MenusTest, AgendaOptionOffersTheMaintenanceWhenItsPasswordIsUnsetOrTheRowMissing) {
  for (const char* state : {"unset", "no row"}) {
    SCOPED_TRACE(state);
    // The first pass keeps the row and unsets its column; the second deletes all rows of CDSEN, so
    // a state that needs the row cannot follow it.
    if (QString(state) == "unset") setPassword("A10", std::nullopt);
    else folder.open("CDSE.Mdb").Execute("DELETE FROM CDSEN");
    auto* d = static_cast<SubMenu*>(Forms::show("OPERA5"));
    d->option("Option1")->setChecked(true);
    opened.forms.clear();
    d->SSCommand2->click();
    settle();
    EXPECT_EQ(opened.forms, QStringList{"REPARA modeless"});
    // Unlike the agenda itself, which opens modal over the dialog, the maintenance form replaces
    // it.
    EXPECT_EQ(Forms::instance("OPERA5"), nullptr);
    EXPECT_TRUE(testSeam().messages.empty());
  }
}

TEST_F(MenusTest, DialogOpensCentredWithItsFirstOptionChosenAndOnce) {
  for (const char* dialog : {"OPERA", "opera1", "opera3", "OPERA5"}) {
    SCOPED_TRACE(dialog);
    auto* d = static_cast<SubMenu*>(Forms::show(dialog));
    EXPECT_TRUE(d->options.front().button->isChecked());
    // A second show must return the same object, not build another dialog.
    EXPECT_EQ(Forms::show(dialog), d);
    const QRect screen = d->screen()->geometry();
    // QRect::center() works in whole pixels, so a small difference is allowed. Only the horizontal
    // position is checked.
    EXPECT_NEAR(d->frameGeometry().center().x(), screen.center().x(), 2);
    d->Command5->click();
    settle();
    EXPECT_EQ(Forms::instance(dialog), nullptr);
  }
}

// This item has a test of its own because it opens no form, so the table of ways has nothing to
// compare for it.
TEST_F(MenusTest, ExitCommandEndsTheProgramWithItsEndActions) {
  SENHA w;
  w.show();
  int ran = 0;
  QObject owner;
  SENHA::atProgramEnd(&owner, [&ran] {
    ++ran;
    return true;
  });
  w.action("tryrtr")->trigger();
  // The count must be exactly one, which also catches an end action run twice.
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
