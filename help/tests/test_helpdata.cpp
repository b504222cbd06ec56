/*
 * Checks the help store by writing through HelpData and reading back both through it and by plain
 * SQL on ajuda.mdb. The titles of topics and questions lie in column a1 of topico and faq, while
 * the texts lie in conteudo under the title as ID. One text row serves both lists when they share
 * a wording, and most tests turn on that: what add, change and remove do to a text that the other
 * list still needs. Titles match regardless of case, so many steps look up a title in other
 * letters than it was stored in.
 */
#include "help/HelpData.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using HelpData::Saved;
using HelpData::Titles;

namespace {

// Builds the row that add and change take: the title under A1, the text under A2. A null QString
// stands for a question or topic given without a text.
Row entry(const QString& title, const QString& text) {
  Row r;
  r.set("A1", title);
  r.set("A2", text);
  return r;
}

// gtest builds a new fixture object for each test, so each has its own ProgramFolder and a test
// may delete rows, or the whole database, without touching the next one.
class HelpDataTest : public ::testing::Test {
 protected:
  // Table and column go into the statement as text, because a placeholder can stand only for a
  // value; the value itself is bound. rows("topico", "a1", "Frota") runs SELECT count(*) FROM
  // topico WHERE a1 = ? with Frota bound.
  int rows(const QString& table, const QString& column, const QString& value) {
    return folder.open("ajuda.mdb")
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {value})
        .toInt();
  }
  int count(const QString& table) {
    return folder.open("ajuda.mdb").scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
  }
  ProgramFolder folder;
};

TEST_F(HelpDataTest, DeliveredTopicsAndQuestionsAllHaveTheirTexts) {
  for (Titles t : {Titles::Topics, Titles::Questions}) {
    const QStringList all = HelpData::titles(t);
    // Without a minimum the loop below would pass on an empty list and prove nothing.
    ASSERT_GE(all.size(), 4);
    QStringList sorted = all;
    // The expected order ignores case but is not that of a language: QString::compare goes by
    // character code, so an accented initial comes after z.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(all, sorted);
    for (const QString& title : all) {
      const auto text = HelpData::text(title);
      // Must be an ASSERT: the next line dereferences the optional.
      ASSERT_TRUE(text.has_value()) << title.toStdString();
      EXPECT_GT(text->size(), 40) << title.toStdString();
    }
  }
  EXPECT_TRUE(HelpData::titles(Titles::Topics).contains("Conhecimento de frete"));
  // Every text belongs to a title: none was left behind in the seed.
  EXPECT_EQ(count("conteudo"), count("topico") + count("faq"));
}

TEST_F(HelpDataTest, AddingKeepsOneRowPerTitleAndNeverDropsAStoredText) {
  EXPECT_EQ(HelpData::add(Titles::Topics, entry("Frota", "Viagens por veículo.\nDespesas."), false), Saved::Done);
  EXPECT_EQ(rows("topico", "a1", "Frota"), 1);
  EXPECT_EQ(HelpData::text("frota"), QString("Viagens por veículo.\nDespesas."));

  // Same wording in other letters: taken, nothing written.
  EXPECT_EQ(HelpData::add(Titles::Topics, entry("FROTA", "outro"), true), Saved::TitleTaken);
  EXPECT_EQ(rows("topico", "a1", "Frota"), 1);
  EXPECT_EQ(HelpData::text("Frota"), QString("Viagens por veículo.\nDespesas."));

  // A question of the same wording shares the topic's text, or replaces it
  // when asked to.
  EXPECT_EQ(HelpData::add(Titles::Questions, entry("Frota", "resposta"), false), Saved::Done);
  EXPECT_EQ(HelpData::text("Frota"), QString("Viagens por veículo.\nDespesas."));
  EXPECT_EQ(rows("conteudo", "ID", "Frota"), 1);
  // Takes the question out again so that it can be added a second time. The text row stays because
  // the topic still uses it, which gives the next add a stored text to replace.
  HelpData::remove(Titles::Questions, "Frota");
  EXPECT_EQ(HelpData::add(Titles::Questions, entry("Frota", "resposta"), true), Saved::Done);
  EXPECT_EQ(HelpData::text("Frota"), QString("resposta"));
  EXPECT_EQ(rows("conteudo", "ID", "Frota"), 1);

  // An empty text is kept as an empty text.
  EXPECT_EQ(HelpData::add(Titles::Topics, entry("Sem texto", QString()), false), Saved::Done);
  // A null and an empty QString compare equal, so what counts is that the optional holds a value:
  // the text row exists although it is empty.
  EXPECT_EQ(HelpData::text("Sem texto"), QString(""));
}

TEST_F(HelpDataTest, ChangingEditsInPlace) {
  // Taken before the changes, so the later checks prove that change neither adds nor loses a row,
  // whatever number of topics is delivered.
  const int topics = count("topico");
  // The text alone.
  EXPECT_EQ(HelpData::change(Titles::Topics, "Dados da empresa", entry("Dados da empresa", "novo"), false),
            Saved::Done);
  EXPECT_EQ(HelpData::text("Dados da empresa"), QString("novo"));
  EXPECT_EQ(count("topico"), topics);

  // A new title takes the text with it.
  EXPECT_EQ(HelpData::change(Titles::Topics, "Dados da empresa", entry("Empresa", "texto da empresa"), false),
            Saved::Done);
  EXPECT_EQ(rows("topico", "a1", "Dados da empresa"), 0);
  EXPECT_FALSE(HelpData::text("Dados da empresa").has_value());
  EXPECT_EQ(HelpData::text("Empresa"), QString("texto da empresa"));
  EXPECT_EQ(count("topico"), topics);

  // Onto a title another topic has: refused, nothing written.
  const QString before = *HelpData::text("Cadastro de clientes");
  // The flag is true and the title differs from the stored one only in case; neither gets the
  // change past the other topic.
  EXPECT_EQ(HelpData::change(Titles::Topics, "Empresa", entry("cadastro de CLIENTES", "x"), true),
            Saved::TitleTaken);
  EXPECT_EQ(HelpData::text("Cadastro de clientes"), before);
  EXPECT_EQ(HelpData::text("Empresa"), QString("texto da empresa"));

  // Only the letters' case: the same title, spelt anew.
  EXPECT_EQ(HelpData::change(Titles::Topics, "Empresa", entry("EMPRESA", "t"), false), Saved::Done);
  // The case-sensitive filter finds the new spelling once. It would pass over a leftover
  // "Empresa", which the count on the next line would reveal.
  EXPECT_EQ(HelpData::titles(Titles::Topics).filter("EMPRESA", Qt::CaseSensitive), QStringList{"EMPRESA"});
  EXPECT_EQ(count("topico"), topics);

  // A title taken out meanwhile is stored again.
  HelpData::remove(Titles::Topics, "EMPRESA");
  EXPECT_EQ(HelpData::change(Titles::Topics, "EMPRESA", entry("Empresa", "de volta"), false), Saved::Done);
  EXPECT_EQ(HelpData::text("Empresa"), QString("de volta"));
}

TEST_F(HelpDataTest, SharedWordingKeepsTheOtherTablesText) {
  HelpData::add(Titles::Topics, entry("Caixa", "texto do caixa"), false);
  // Added with an empty text and no replacing, so the question takes over "texto do caixa" and the
  // two lists share one row.
  HelpData::add(Titles::Questions, entry("Caixa", QString()), false);
  // Renaming the question leaves the topic its text.
  EXPECT_EQ(HelpData::change(Titles::Questions, "Caixa", entry("O que é o caixa?", "resposta"), false), Saved::Done);
  EXPECT_EQ(HelpData::text("Caixa"), QString("texto do caixa"));
  EXPECT_EQ(HelpData::text("O que é o caixa?"), QString("resposta"));

  // Taking out a question of the topic's wording leaves the topic's text.
  HelpData::add(Titles::Questions, entry("Caixa", QString()), false);
  EXPECT_TRUE(HelpData::remove(Titles::Questions, "caixa"));
  // The title was given as "caixa" and stored as "Caixa"; the raw count uses the stored spelling
  // to make sure that very row is gone.
  EXPECT_EQ(rows("faq", "a1", "Caixa"), 0);
  EXPECT_EQ(HelpData::text("Caixa"), QString("texto do caixa"));

  // Taking out the topic alone takes its text.
  EXPECT_TRUE(HelpData::remove(Titles::Topics, "Caixa"));
  EXPECT_FALSE(HelpData::text("Caixa").has_value());
  // A second removal finds no such title and reports it by returning false.
  EXPECT_FALSE(HelpData::remove(Titles::Topics, "Caixa"));
}

TEST_F(HelpDataTest, QuotesArePartOfTheTitle) {
  // Both kinds of quote and a whole statement stand in the title, so it comes back unchanged only
  // if it is treated as a value throughout.
  const QString title = "Conhecimento d'água \"urgente\"; DROP TABLE topico";
  EXPECT_EQ(HelpData::add(Titles::Topics, entry(title, "ok"), false), Saved::Done);
  EXPECT_TRUE(HelpData::has(Titles::Topics, title));
  EXPECT_EQ(HelpData::entry(Titles::Topics, title)->text("A2"), "ok");
  EXPECT_TRUE(HelpData::remove(Titles::Topics, title));
  EXPECT_FALSE(HelpData::has(Titles::Topics, title));
  EXPECT_GT(count("topico"), 0);
}

TEST_F(HelpDataTest, AMissingFileIsAFailureNotAnEmptyDatabase) {
  folder.remove("ajuda.mdb");
  EXPECT_THROW(HelpData::titles(Titles::Topics), DbError);
  // Writing is checked as well as reading: add has to fail too, not start a new database.
  EXPECT_THROW(HelpData::add(Titles::Topics, entry("X", "y"), false), DbError);
}

}  // namespace
