/*
 * Runs the option lists against real database files in a temporary program folder. A List value
 * carries the rules of its list (table, stored case, one or every equal row removed), and the has,
 * add, options and remove calls follow them. Equal means equal without regard to case, and options
 * come back sorted.
 */
#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"
#include "shell/data/OptionLists.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder with two one-column lists: A1.Mdb in table A1, and
// AGE.Mdb in table AGE; each starts with "Palete" twice and "Caixa".
class OptionListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppFolder::setPath(dir.path());
    refill();
  }
  // Drops each table first, so it can run again within a test. File, table and column share one
  // name.
  void refill() {
    for (const char* table : {"A1", "AGE"}) {
      Database db = Database::openPath(dir.filePath(QStringLiteral("%1.Mdb").arg(QLatin1String(table))), true);
      db.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
      db.Execute(QStringLiteral("CREATE TABLE %1 (%1 TEXT COLLATE NOCASE)").arg(QLatin1String(table)));
      for (const char* v : {"Palete", "Caixa", "Palete"})
        db.Execute(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(QLatin1String(table)), {QString::fromUtf8(v)});
    }
  }
  QTemporaryDir dir;
};

TEST_F(OptionListsTest, EachListKeepsItsOwnRulesForAddingAndRemoving) {
  const struct {
    const char* name;
    OptionLists::List list;
    QStringList afterAdding;    // "bolsa" added, "CAIXA" refused as listed
    // "PALETE" meets two rows: the plain list loses one and keeps the other, while removingEvery()
    // leaves none.
    QStringList afterRemoving;  // "PALETE" removed
  } cases[] = {
      {"as typed, the first equal row", OptionLists::List("A1.Mdb"), {"bolsa", "Caixa", "Palete", "Palete"},
       {"bolsa", "Caixa", "Palete"}},
      {"upper case, every equal row", OptionLists::List("A1.Mdb").storedUpper().removingEvery(),
       {"BOLSA", "Caixa", "Palete", "Palete"}, {"BOLSA", "Caixa"}},
      {"in table AGE", OptionLists::List("AGE.Mdb").inTable(QStringLiteral("AGE")).removingEvery(),
       {"bolsa", "Caixa", "Palete", "Palete"}, {"bolsa", "Caixa"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first two cases share A1.Mdb, so without this the second would start with the first
    // one's "bolsa".
    refill();
    EXPECT_TRUE(OptionLists::has(c.list, QStringLiteral("caixa")));
    EXPECT_FALSE(OptionLists::has(c.list, QStringLiteral("bolsa")));
    EXPECT_TRUE(OptionLists::add(c.list, QStringLiteral("bolsa")));
    EXPECT_FALSE(OptionLists::add(c.list, QStringLiteral("CAIXA")));
    EXPECT_EQ(OptionLists::options(c.list), c.afterAdding);
    EXPECT_TRUE(OptionLists::remove(c.list, QStringLiteral("PALETE")));
    EXPECT_EQ(OptionLists::options(c.list), c.afterRemoving);
    // "Sul" was never listed, so removing it must report false.
    EXPECT_FALSE(OptionLists::remove(c.list, QStringLiteral("Sul")));
  }
}

// The apostrophe would end a quoted SQL text early if the value were pasted into the statement;
// adding, finding and removing must all treat it as data.
TEST_F(OptionListsTest, AnOptionWithAnApostropheIsOneValue) {
  const OptionLists::List list("A1.Mdb");
  EXPECT_TRUE(OptionLists::add(list, QStringLiteral("D'Oeste")));
  EXPECT_TRUE(OptionLists::has(list, QStringLiteral("d'oeste")));
  EXPECT_TRUE(OptionLists::remove(list, QStringLiteral("D'OESTE")));
  EXPECT_EQ(OptionLists::options(list), QStringList({"Caixa", "Palete", "Palete"}));
}

// refill() creates no C9.Mdb, and its absence must raise an error, not pass for an empty list.
TEST_F(OptionListsTest, AMissingListFileIsRefused) {
  EXPECT_THROW(OptionLists::options(OptionLists::List("C9.Mdb")), DbError);
}

}  // namespace
