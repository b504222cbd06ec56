/*
 * Checks report output from template text to printed page. The squeeze case builds a document in
 * memory and asks for item texts directly. The fixture's tests fill the CLI table of T.Mdb, write
 * a template beside it, run a job over both and read the text back from the PDF. One test compares
 * rasterised pages pixel by pixel with a reference drawn through QPainter, and the last ones drive
 * the shared printer and the test seam. Rows and templates have to be in the folder before the
 * run, and each render writes over the same out.pdf.
 */
#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"
#include "shell/data/Database.h"
#include "shell/report/Render.h"
#include "shell/report/Report.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened comes back as an empty array, the same as an empty file, so a wrong
// path shows up later as a template without content.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printed text of the first item of each detail line over one record.
QStringList detailTexts(const QString& items, const QStringList& names, const QStringList& values) {
  // The query line only makes the template complete: no database is opened here, because the names
  // and the single row are put straight into the document. The document holds a pointer to the
  // template, so the template has to outlive it.
  Report::Template tpl;
  QString error;
  // ASSERT_TRUE would not compile here, since gtest's ASSERT macros return without a value and
  // this function returns a list.
  EXPECT_TRUE(Report::parseTemplate(QStringLiteral("[report]\nquery = SELECT 1\n[detail height=5]\n") + items, tpl, &error))
      << error.toStdString();
  Report::Document doc;
  doc.tpl = &tpl;
  doc.data.names = names;
  std::vector<Report::Cell> row;
  // The cell carries the raw text, the amount read from it, the amount read with 2 as the second
  // argument, and the null flag. Text that gives no amount falls back to a default Money. A
  // QString() makes a null cell while "" makes an empty one that is not null, so the cases can try
  // both.
  for (const QString& v : values) row.push_back(Report::Cell{v, Money::parseOrZero(v), Money::parse(v, 2).value_or(Money()), v.isNull()});
  doc.data.rows.push_back(row);
  QStringList out;
  for (const Report::Item& it : tpl.find(Report::Section::Detail)->items)
    out << Report::itemText(doc, it, Report::Band{nullptr, 0, 0, 0, 0, 0}, 1, 1);
  return out;
}

TEST(ReportText, SqueezeLeavesOutWhatGoesWithAnEmptyTerm) {
  // With squeeze the separator before a term goes with that term. When END and BAIRRO are empty,
  // ", " goes with BAIRRO, and " - " then leads the text and is stripped, which leaves "SANTOS /
  // SP". In the third item " kg" follows the last term and goes with it when blankzero hides a 0.
  // The fourth item has no squeeze, so its comma stays behind as the contrast.
  const QString items = QStringLiteral(
      "text 0 0 10 5 \"{END}, {BAIRRO} - {CIDADE} / {UF}\" squeeze\n"
      "text 0 0 10 5 \"Fone {FONE}   Fax {FAX}\" squeeze\n"
      "text 0 0 10 5 \"{VALOR:money} kg\" squeeze blankzero\n"
      "text 0 0 10 5 \"{END}, {BAIRRO}\"\n");
  const QStringList names{"END", "BAIRRO", "CIDADE", "UF", "FONE", "FAX", "VALOR"};
  // One record and the texts expected from the four items, in the order the items are written. The
  // values follow the order of `names`.
  struct Case {
    QStringList values;
    QStringList out;
  } cases[] = {
      {{"RUA A, 1", "CENTRO", "SANTOS", "SP", "3232", "3233", "12,5"},
       {"RUA A, 1, CENTRO - SANTOS / SP", "Fone 3232   Fax 3233", "12,50 kg", "RUA A, 1, CENTRO"}},
      {{"", "", "SANTOS", "SP", "", "3233", "0"}, {"SANTOS / SP", "Fax 3233", "", ","}},
      {{"RUA A", QString(), "", "SP", "3232", "", ""}, {"RUA A / SP", "Fone 3232", "", "RUA A,"}},
      {{"", "", "", "", "", "", ""}, {"", "", "", ","}},
  };
  for (const Case& c : cases) EXPECT_EQ(detailTexts(items, names, c.values), c.out) << c.values.join('|').toStdString();
}

class ReportTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so this runs before every one of them on its own
  // folder object. The fixed clock lets the tests look for exact strings such as "05/03/2024" and
  // "Impresso em 05/03/2024 14:30".
  void SetUp() override {
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    Database db = Database::openPath(folder.path() + QStringLiteral("/T.Mdb"), true);
    // add() inserts by position, so the order of these five columns must stay in step with its
    // value list.
    db.Execute(QStringLiteral("CREATE TABLE CLI (CODIGO TEXT COLLATE NOCASE, NOME TEXT COLLATE NOCASE, "
                              "CIDADE TEXT COLLATE NOCASE, VALOR MONEY, DT DATE)"));
    // This is an UPDATE without a condition, so it relies on the folder already holding a company
    // record. Street and district are not set here, and the list test uses that to check that
    // their separators disappear.
    Database c15 = folder.open(QStringLiteral("C15.Mdb"));
    c15.Execute(QStringLiteral("UPDATE C15 SET NOME = ?, CIDADE = ?, UF = ?, CNPJ = ?"),
                {"TRANSPORTES MODELO LTDA", "CAMPINAS", "SP", "12.345.678/0001-90"});
  }
  // The code is padded to four digits and the date is n days after 1 January 2020: record 2
  // becomes "0002" with 03/01/2020. The amount is given in Brazilian form, such as "250,5".
  void add(int n, const QString& name, const QString& city, const QString& value) {
    Database db = folder.open(QStringLiteral("T.Mdb"));
    db.Execute(QStringLiteral("INSERT INTO CLI VALUES (?, ?, ?, ?, ?)"),
               {QString::number(n).rightJustified(4, QLatin1Char('0')), name, city,
                Money::parseOrZero(value), QDate(2020, 1, 1).addDays(n)});
  }
  // Odd numbers go to SANTOS and even ones to CAMPINAS, so two groups of about equal size come
  // out. The three-digit number in the name is what the tests count with "CLIENTE \d{3}", and the
  // equal amounts make totals easy to foresee.
  void addMany(int count) {
    for (int i = 1; i <= count; ++i)
      add(i, QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')),
          i % 2 ? QStringLiteral("SANTOS") : QStringLiteral("CAMPINAS"), QStringLiteral("10,50"));
  }
  void useExample() { folder.write(QStringLiteral("EX.rpt"), readFile(QStringLiteral(REPORT_TESTS_DIR "/example.rpt"))); }
  // Runs to PDF; the pages' text, or a failure with its reason.
  QStringList render(const QString& tpl, const QString& selection = QString(), const Params& params = {}) {
    Report::Job job;
    // The file was created as T.Mdb. The different case makes these runs also depend on the data
    // file being found whatever the case of its name.
    job.dataFile = QStringLiteral("t.mdb");
    job.templateName = tpl;
    job.selection = selection;
    job.params = params;
    job.values = values;
    job.destination = Report::Destination::Pdf;
    job.pdfPath = folder.path() + QStringLiteral("/out.pdf");
    QString error;
    const bool ok = Report::run(job, &error);
    // CN_KEEP_PDF=dir keeps the rendered files to look at.
    if (ok && qEnvironmentVariableIsSet("CN_KEEP_PDF")) {
      static int kept_count = 0;
      const QString kept = qEnvironmentVariable("CN_KEEP_PDF") + QLatin1Char('/') +
                           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                           QStringLiteral("-%1.pdf").arg(++kept_count);
      // QFile::copy does not overwrite an existing file, so a copy kept by an earlier run has to
      // go first.
      QFile::remove(kept);
      QFile::copy(job.pdfPath, kept);
    }
    // A failed run gives an empty list, which is why the tests assert the page count before they
    // index into the pages.
    return ok ? pdfPages(job.pdfPath) : QStringList();
  }
  ProgramFolder folder;
  // Texts for the template's @value terms. render() copies them into the job, so a test has to
  // insert them before it calls render().
  QHash<QString, QString> values;
};

TEST_F(ReportTest, ListShowsCompanyHeadingsRowsAndGroupTotals) {
  useExample();
  add(1, "JOÃO DA SILVA", "SANTOS", "1500");
  add(2, "ANA SOUZA", "CAMPINAS", "250,5");
  add(3, "BRUNO LIMA", "SANTOS", "1234567,89");
  values.insert(QStringLiteral("Periodo"), QStringLiteral("01/03/2024 a 31/03/2024"));
  const QStringList pages = render(QStringLiteral("EX.rpt"));
  ASSERT_EQ(pages.size(), 1);
  const QString& p = pages[0];
  for (const char* text : {"TRANSPORTES MODELO LTDA", "CAMPINAS / SP", "CNPJ 12.345.678/0001-90",
                           "Página 1 de 1", "05/03/2024", "01/03/2024 a 31/03/2024", "CLIENTES POR CIDADE", "Impresso em 05/03/2024 14:30"})
    EXPECT_TRUE(p.contains(QString::fromUtf8(text))) << text << "\n" << p.toStdString();
  EXPECT_FALSE(p.contains(QStringLiteral("- CAMPINAS")));  // empty street and district squeezed out
  // Groups in city order, names sorted inside them, amounts formatted.
  const QRegularExpression order(
      QStringLiteral("Cidade: CAMPINAS.*0002 +ANA SOUZA +03/01/2020 +250,50.*1 cliente\\(s\\) em CAMPINAS +250,50"
                     ".*Cidade: SANTOS.*0003 +BRUNO LIMA +04/01/2020 +1.234.567,89.*0001 +JOÃO DA SILVA.*1.500,00"
                     ".*2 cliente\\(s\\) em SANTOS +1.236.067,89.*Total geral: 3 cliente\\(s\\) +1.236.318,39"),
      QRegularExpression::DotMatchesEverythingOption);
  // The dot also matches line ends here, so one pattern fixes the order of the rows over the whole
  // page. The figures follow from the rows: 1.234.567,89 + 1.500,00 = 1.236.067,89 for SANTOS, and
  // 250,50 more gives the 1.236.318,39 of the report.
  EXPECT_TRUE(order.match(p).hasMatch()) << p.toStdString();
  // Amounts are right-aligned: the last characters of the rows line up.
  QList<qsizetype> rightEdges;
  // Trimmed length plus the position of the trimmed text gives the column just after the last
  // visible character, so the different indents of the lines don't matter.
  for (const QString& line : p.split(QLatin1Char('\n')))
    if (line.contains(QStringLiteral("ANA SOUZA")) || line.contains(QStringLiteral("BRUNO LIMA")))
      rightEdges << line.trimmed().size() + line.indexOf(line.trimmed());
  ASSERT_EQ(rightEdges.size(), 2);
  // (pdftotext places glyphs on a character grid: one column of slack)
  EXPECT_LE(std::abs(rightEdges[0] - rightEdges[1]), 1);
}

// Every amount prints to the cent, read once from what is stored, and a
// total adds up the very cents its rows print, whatever form an import or
// another tool stored them in; a total past what an amount holds prints no
// figure rather than end the program.
TEST_F(ReportTest, ATotalAddsUpTheCentsItsRowsPrintWhateverTheirStoredForm) {
  useExample();
  for (int n = 1; n <= 3; ++n) add(n, QStringLiteral("FRAÇÃO %1").arg(n), "SANTOS", "10,005");
  {
    // The UPDATE comes first so that it changes only the three SANTOS rows, and the three inserted
    // after it keep their text and REAL forms. '10,00499' must print 10,00: rounding it to four
    // decimals first would give 10,0050 and then 10,01.
    Database db = folder.open(QStringLiteral("T.Mdb"));
    db.Execute(QStringLiteral("UPDATE CLI SET VALOR = 100050"));  // 10,005, as an older program stored it
    db.Execute(QStringLiteral("INSERT INTO CLI (CODIGO, NOME, CIDADE, VALOR) VALUES "
                              "('0004', 'TEXTO', 'CAMPINAS', '1.234,56'), ('0005', 'REAL', 'CAMPINAS', 1.5), "
                              "('0006', 'QUINTA', 'CAMPINAS', '10,00499')"));
  }
  const QStringList pages = render(QStringLiteral("EX.rpt"));
  ASSERT_EQ(pages.size(), 1);
  const QString& p = pages[0];
  // Three rows of 10,005 print 10,01 each and total 30,03, whereas rounding the exact sum of
  // 30,015 would give 30,02. CAMPINAS adds 1.234,56 + 1,50 + 10,00 = 1.246,06, and both groups
  // together make 1.276,09. A fourth "10,01" would mean that 10,00499 was rounded twice.
  EXPECT_EQ(p.count(QStringLiteral("10,01")), 3) << p.toStdString();
  for (const char* text : {"1.234,56", "1,50", "10,00", "1.246,06", "30,03", "1.276,09"})
    EXPECT_TRUE(p.contains(QString::fromUtf8(text))) << text << "\n" << p.toStdString();

  {
    Database db = folder.open(QStringLiteral("T.Mdb"));
    // Stored integers count ten-thousandths, as 100050 for 10,005 shows, so this is
    // 99.999.999.999.999,99 in all six rows. One such amount still prints, while adding them up
    // goes past the limit and has to give the "#" signs checked below.
    db.Execute(QStringLiteral("UPDATE CLI SET VALOR = 999999999999999900"));
  }
  const QStringList big = render(QStringLiteral("EX.rpt"));
  ASSERT_EQ(big.size(), 1);
  EXPECT_TRUE(big[0].contains(QStringLiteral("99.999.999.999.999,99"))) << big[0].toStdString();
  EXPECT_TRUE(big[0].contains(QStringLiteral("##########"))) << big[0].toStdString();
}

TEST_F(ReportTest, LongListBreaksPagesAndRepeatsHeaders) {
  useExample();
  addMany(120);
  const QStringList pages = render(QStringLiteral("EX.rpt"));
  // At least three pages are needed so that one of them is neither the first nor the last.
  ASSERT_GE(pages.size(), 3);
  const int n = int(pages.size());
  int rows = 0;
  for (int i = 0; i < n; ++i) {
    const QString& p = pages[i];
    EXPECT_TRUE(p.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n))) << i;
    EXPECT_TRUE(p.contains(QStringLiteral("TRANSPORTES MODELO LTDA"))) << i;
    // A group running onto a page shows its heading again.
    EXPECT_TRUE(p.contains(QStringLiteral("Cidade: "))) << i;
    // Rows are added up over the pages, so a record lost or printed twice at a page break would
    // change the 120. The total below is 120 x 10,50 = 1.260,00.
    rows += int(p.count(QRegularExpression(QStringLiteral("CLIENTE \\d{3}"))));
  }
  EXPECT_EQ(rows, 120);
  EXPECT_TRUE(pages.back().contains(QStringLiteral("Total geral: 120 cliente(s)")));
  EXPECT_TRUE(pages.back().contains(QStringLiteral("1.260,00")));
}

TEST_F(ReportTest, SelectionTakesBoundValuesWithQuotes) {
  useExample();
  add(1, "D'ÁVILA FRETES", "SANTOS", "10");
  add(2, "D'ÁVILA", "SANTOS", "20");
  add(3, "OUTRO", "SANTOS", "30");
  // The apostrophe travels as a bound value and never becomes part of the SQL text. Record 1
  // starts with the same name, so its absence shows that the comparison takes the whole value.
  const QStringList pages = render(QStringLiteral("EX.rpt"), QStringLiteral("NOME = ?"), {"D'ÁVILA"});
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("0002")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("FRETES")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("OUTRO")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Total geral: 1 cliente(s)")));
}

TEST_F(ReportTest, NestedGroupsCountAndSumTheirOwnRecords) {
  // The bytes in front are a UTF-8 byte-order mark. The first line is a comment only if the parser
  // drops the mark before it looks for '#'.
  folder.write(QStringLiteral("NEST.rpt"), "\xEF\xBB\xBF" R"(# saved with a byte-order mark
[report]
query = SELECT NOME, CIDADE, VALOR FROM CLI
sort = NOME
[groupheader CIDADE height=5]
text 0 0 100 5 "C {CIDADE}"
[groupheader VALOR height=5]
text 5 0 100 5 "V {VALOR:money}"
[detail height=5]
text 10 0 120 5 "{@count}. {NOME} run {@sum(VALOR)}"
[groupfooter VALOR height=5]
text 5 0 120 5 "v n={@count} s={@sum(VALOR)}"
[groupfooter CIDADE height=5]
text 0 0 120 5 "c n={@count} s={@sum(VALOR)}"
[reportfooter height=10]
field 0 0 190 5 @sum(VALOR) format=words
text 0 5 190 5 "d {@sum(VALOR+VALOR)} z {@sum(VALOR - VALOR)}"
)");
  // The rows go in out of order on purpose. Grouping puts CIDADE and VALOR ahead of the sort on
  // NOME, so DELTA comes first, then ALFA with 10, then BETA and GAMA with 20.
  add(1, "BETA", "SANTOS", "20");
  add(2, "ALFA", "SANTOS", "10");
  add(3, "GAMA", "SANTOS", "20");
  add(4, "DELTA", "CAMPINAS", "20");
  const QStringList pages = render(QStringLiteral("NEST.rpt"));
  ASSERT_EQ(pages.size(), 1);
  QStringList lines;
  // pdftotext pads with blanks to imitate the layout, so runs of blanks are reduced to one and
  // empty lines dropped before the exact comparison.
  for (const QString& l : pages[0].split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) lines << l.simplified();
  // Detail counts and sums run on across groups (20, 30, 50, 70), while each footer covers its own
  // group: SANTOS has 3 records and 50,00. In the report footer VALOR+VALOR doubles 70 to 140, and
  // VALOR - VALOR gives zero and shows that blanks around the sign are accepted.
  EXPECT_EQ(lines, (QStringList{"C CAMPINAS", "V 20,00", "1. DELTA run 20,00", "v n=1 s=20,00", "c n=1 s=20,00",
                                "C SANTOS", "V 10,00", "2. ALFA run 30,00", "v n=1 s=10,00", "V 20,00",
                                "3. BETA run 50,00", "4. GAMA run 70,00", "v n=2 s=40,00", "c n=3 s=50,00",
                                "Setenta reais.", "d 140,00 z 0,00"}));
}

TEST_F(ReportTest, LabelsFillThirtyCellsASheet) {
  folder.write(QStringLiteral("ETQ.rpt"), R"(
[report]
query = SELECT NOME, CIDADE FROM CLI
sort = CODIGO
margins = 5 13 5 13
labels = 3 x 10
label = 66.7 x 27.1
gap = 2.5 0
[detail height=27.1]
field 4 4 60 5 NOME bold
field 4 10 60 5 CIDADE
)");
  // A sheet holds 3 x 10 = 30 cells, so record 31 has to open a second one.
  addMany(31);
  const QStringList pages = render(QStringLiteral("ETQ.rpt"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].count(QRegularExpression(QStringLiteral("CLIENTE \\d{3}"))), 30);
  EXPECT_EQ(pages[1].count(QRegularExpression(QStringLiteral("CLIENTE \\d{3}"))), 1);
  // Across first: the first line of labels holds records 1 to 3.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("CLIENTE 001 +CLIENTE 002 +CLIENTE 003\\s*\\n"))
                  .match(pages[0]).hasMatch())
      << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("CLIENTE 031")));
}

TEST_F(ReportTest, FormLayoutPrintsOneRecordAPageAndNeverCutsText) {
  // With the default A4 page and margins of 10 mm, 297 - 20 leaves exactly the 277 mm of the
  // detail band, so a record fills a page. The long name is printed both in a one-line box and in
  // a wrapped one, and the amount in a box of 18 mm and another of 30 mm.
  folder.write(QStringLiteral("FORM.rpt"), R"(
[report]
query = SELECT CODIGO, NOME, CIDADE, VALOR FROM CLI
sort = CODIGO
[detail height=277 pagebreak]
box 0 0 190 30 pen=0.5
text 2 2 120 8 "CONHECIMENTO Nº {CODIGO}" size=14 bold
text 120 2 68 6 "Emissão: {@today}" align=right
text 2 40 30 4 "REMETENTE" size=7 bold
field 2 45 35 5 NOME
field 2 60 45 6 NOME wrap
field 150 45 18 6 VALOR format=money frame
field 150 55 30 6 VALOR format=money blankzero
)");
  add(1, "EMPRESA DE TRANSPORTES RODOVIARIOS DE CARGAS PESADAS DO INTERIOR PAULISTA", "SANTOS",
      "1234567890,12");
  add(2, "ANA", "SANTOS", "0");
  const QStringList pages = render(QStringLiteral("FORM.rpt"));
  ASSERT_EQ(pages.size(), 2);  // no empty sheet after the last record
  EXPECT_TRUE(pages[0].contains(QStringLiteral("CONHECIMENTO Nº 0001")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Emissão: 05/03/2024")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("CONHECIMENTO Nº 0002")));
  // A long name is cut at a letter and marked, a wrapped one runs over the
  // lines its box holds; an amount shrinks and stays whole.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("EMPRESA DE")));
  EXPECT_GE(pages[0].count(QChar(0x2026)), 2) << pages[0].toStdString();
  // PAULISTA is the last word of the name, so its absence shows that both boxes cut the text, to
  // match the two ellipses counted above.
  EXPECT_FALSE(pages[0].contains(QStringLiteral("PAULISTA")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("EMPRESA DE TRANSPORTES\\s*\\n.*RODOVIARIOS")).match(pages[0]).hasMatch())
      << pages[0].toStdString();
  EXPECT_EQ(pages[0].count(QStringLiteral("1.234.567.890,12")), 2);
  EXPECT_EQ(pages[1].count(QStringLiteral("0,00")), 1);  // blankzero hides the second

  // A selection that matches nothing still gives one sheet.
  EXPECT_EQ(render(QStringLiteral("FORM.rpt"), QStringLiteral("CODIGO = ?"), {"9999"}).size(), 1);
}

TEST_F(ReportTest, FitPrintsAWrappedTextInFullAndGrowMakesTheRowTaller) {
  folder.write(QStringLiteral("FIT.rpt"), R"(
[report]
query = SELECT CODIGO, NOME, CIDADE FROM CLI
sort = CODIGO
[detail height=5]
field 0 0 40 5 NOME grow
field 45 0 30 5 CIDADE
[reportfooter height=20]
text 0 5 35 6 "Observação longa demais para as duas linhas do seu quadro, até o FIMDOTEXTO" fit
)");
  const QString name = QStringLiteral("EMPRESA DE TRANSPORTES RODOVIARIOS DE CARGAS PESADAS DO INTERIOR PAULISTA");
  add(1, QStringLiteral("ANA"), QStringLiteral("SANTOS"), QStringLiteral("0"));
  add(2, name, QStringLiteral("CAMPINAS"), QStringLiteral("0"));
  add(3, QStringLiteral("BIA"), QStringLiteral("SOROCABA"), QStringLiteral("0"));
  const QStringList pages = render(QStringLiteral("FIT.rpt"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_FALSE(pages[0].contains(QChar(0x2026))) << pages[0].toStdString();
  // The words are looked for one at a time because the line breaks fall between them at places
  // that depend on the font.
  for (const QString& word : name.split(QLatin1Char(' '))) EXPECT_TRUE(pages[0].contains(word)) << word.toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("FIMDOTEXTO"))) << pages[0].toStdString();
  // The grown row keeps its city beside the first line and pushes the next
  // record below its last line.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("EMPRESA DE +CAMPINAS")).match(pages[0]).hasMatch())
      << pages[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("PAULISTA\\s*\\n\\s*BIA +SOROCABA")).match(pages[0]).hasMatch())
      << pages[0].toStdString();

}

// Names the font kerns ("AV", "LT", "TA") are shaped once and their glyphs
// drawn again on every row: each copy sits on its own row's line, in full,
// with the same right edge as a name drawn letter by letter.
TEST_F(ReportTest, RepeatedKernedNamesPrintOnTheirRowsAlignedLikeTheOthers) {
  folder.write(QStringLiteral("KERN.rpt"), R"(
[report]
query = SELECT CODIGO, NOME, CIDADE FROM CLI
sort = CODIGO
[detail height=5]
field 0 0 20 5 CODIGO
field 25 0 80 5 NOME align=right
field 110 0 40 5 CIDADE align=center
)");
  const QString kerned = QStringLiteral("AV. TAVARES TRANSPORTES LTDA");
  // Rows 3 and 6 get the short name and cities alternate, so the repeated name is drawn again
  // after other texts and beside different ones.
  for (int i = 1; i <= 6; ++i)
    add(i, i % 3 ? kerned : QStringLiteral("BIBI"), i % 2 ? QStringLiteral("AVARÉ") : QStringLiteral("SUMIDOURO"),
        QStringLiteral("0"));
  const QStringList pages = render(QStringLiteral("KERN.rpt"));
  ASSERT_EQ(pages.size(), 1);
  QList<qsizetype> rightEdges;
  for (int i = 1; i <= 6; ++i) {
    const QString code = QString::number(i).rightJustified(4, QLatin1Char('0'));
    const QString name = i % 3 ? kerned : QStringLiteral("BIBI");
    const QString city = i % 2 ? QStringLiteral("AVARÉ") : QStringLiteral("SUMIDOURO");
    // The leading \s* can also take in blank lines above the row. The name is escaped because the
    // dot in "AV." would otherwise match any character.
    const QRegularExpression row(QStringLiteral("^\\s*%1 +(%2) +%3\\s*$")
                                     .arg(code, QRegularExpression::escape(name), city),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = row.match(pages[0]);
    ASSERT_TRUE(m.hasMatch()) << code.toStdString() << "\n" << pages[0].toStdString();
    // The line start is searched backwards from the name, not from the start of the match, which
    // may lie on an earlier blank line. On the first line lastIndexOf gives -1, which counts the
    // column the same way as a newline just before the line.
    rightEdges << m.capturedEnd(1) - pages[0].lastIndexOf(QLatin1Char('\n'), m.capturedStart(1));
  }
  // (pdftotext places glyphs on a character grid: one column of slack)
  for (const qsizetype edge : rightEdges) EXPECT_LE(std::abs(edge - rightEdges[0]), 1) << pages[0].toStdString();
}

// Texts the engine draws as glyphs without laying them out (letters drawn
// side by side, pairs the font kerns, a pair it may join, accents) land
// where the painter's own drawText puts them: the two pages rasterise to the
// same pixels.
TEST_F(ReportTest, TextsDrawnAsGlyphsSitWhereDrawTextPutsThem) {
  folder.write(QStringLiteral("GLYPHS.rpt"), R"(
[report]
query = SELECT NOME, CIDADE FROM CLI
sort = CODIGO
page = A4 portrait
margins = 10 10 10 10
font = Arial 10
[detail height=8]
field 0 0 90 6 NOME valign=top
field 95 0 90 6 CIDADE valign=top align=right
)");
  const QStringList names{QStringLiteral("AV. TAVARES TRANSPORTES LTDA"), QStringLiteral("11/11/2011 Te Yo Wa"),
                          QStringLiteral("Café fino e fluvial, ofício"), QStringLiteral("BIBI"),
                          QStringLiteral("JOSÉ SILVA 123 TRANSPORTES E LOGÍSTICA LTDA")};
  // The second column takes the names in reverse, so every text is tried both left-aligned and
  // right-aligned.
  for (int i = 0; i < names.size(); ++i) add(i + 1, names[i], names[names.size() - 1 - i], QStringLiteral("0"));
  ASSERT_EQ(render(QStringLiteral("GLYPHS.rpt")).size(), 1);

  const QString reference = folder.path() + QStringLiteral("/reference.pdf");
  {
    // The painter is declared after the printer and so is destroyed first, which ends the
    // painting. Both are gone when the block closes, and the PDF is complete before pdftoppm reads
    // it.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(reference);
    // Full page with zero margins puts the origin at the corner of the paper, so the 10 mm margins
    // of the template are added by hand below.
    pdf.setFullPage(true);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p(&pdf);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The pixel comparison holds only if this name resolves to the same face as the template's
    // "Arial 10". Size, kerning and hinting matter for the same reason.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(Qt::black);
    const double mm = pdf.resolution() / 25.4;
    const QFontMetricsF fm(font, &pdf);
    for (int i = 0; i < names.size(); ++i) {
      // The margin is 10 mm and each band 8 mm, so the third text (i = 2) starts at 26 mm.
      // drawText with a point takes the baseline, hence the ascent added to the top. The right
      // column ends at 10 + 95 + 90 = 195 mm.
      const double top = (10 + 8 * i) * mm;
      p.drawText(QPointF(10 * mm, top + fm.ascent()), names[i]);
      const QString right = names[names.size() - 1 - i];
      p.drawText(QPointF((10 + 95 + 90) * mm - fm.horizontalAdvance(right), top + fm.ascent()), right);
    }
  }
  auto raster = [&](const QString& pdf, const QString& stem) {
    // With -singlefile the output is named after the stem alone, without a page number, which is
    // the name loaded next. execute waits for the program to end.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                       folder.path() + QLatin1Char('/') + stem});
    return QImage(folder.path() + QLatin1Char('/') + stem + QStringLiteral(".png"));
  };
  const QImage drawn = raster(folder.path() + QStringLiteral("/out.pdf"), QStringLiteral("drawn"));
  const QImage expected = raster(reference, QStringLiteral("expected"));
  // Two null images have the same size and compare equal, so without this check the test would
  // pass where pdftoppm produced nothing.
  ASSERT_FALSE(drawn.isNull());
  ASSERT_EQ(drawn.size(), expected.size());
  EXPECT_TRUE(drawn == expected);
}

TEST_F(ReportTest, FailuresAreReportedNotPrinted) {
  addMany(2);
  // Each case breaks at a different step: a missing template, an unknown table, an unknown column
  // in the selection, a printed column the query lacks, a syntax fault and a name that leaves the
  // folder. SINT.rpt has three numbers where a field needs four, on the fourth line of its text,
  // hence "linha 4".
  struct Case {
    const char* name;
    const char* content;  // nullptr: no template file
    const char* selection;
    const char* error;    // part of the reason given
  } cases[] = {
      {"FALTA.rpt", nullptr, "", "modelo não encontrado"},
      {"SQL.rpt", "[report]\nquery = SELECT NOME FROM NADA\n[detail height=5]\nfield 0 0 10 5 NOME\n", "", "NADA"},
      {"SEL.rpt", "[report]\nquery = SELECT NOME FROM CLI\n[detail height=5]\nfield 0 0 10 5 NOME\n", "XYZ = ?",
       "XYZ"},
      {"COL.rpt", "[report]\nquery = SELECT NOME FROM CLI\n[detail height=5]\nfield 0 0 10 5 FONE\n", "", "FONE"},
      {"SINT.rpt", "[report]\nquery = SELECT NOME FROM CLI\n[detail height=5]\nfield 0 0 10 NOME\n", "",
       "linha 4"},
      {"../T.Mdb", nullptr, "", "inválido"},
  };
  for (const Case& c : cases) {
    if (c.content) folder.write(QString::fromUtf8(c.name), c.content);
    Report::Job job;
    job.dataFile = QStringLiteral("T.Mdb");
    job.templateName = QString::fromUtf8(c.name);
    job.selection = QString::fromUtf8(c.selection);
    if (!job.selection.isEmpty()) job.params = {"X"};
    job.destination = Report::Destination::Pdf;
    job.pdfPath = folder.path() + QStringLiteral("/fail.pdf");
    QString error;
    EXPECT_FALSE(Report::run(job, &error)) << c.name;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.name << ": " << error.toStdString();
    // The cases share one path, so a file left by one of them would also fail those after it.
    EXPECT_FALSE(QFile::exists(job.pdfPath)) << c.name;
  }
}

TEST_F(ReportTest, PreviewAndPrinterGoThroughTheChosenPrinter) {
  useExample();
  add(1, "ANA", "SANTOS", "1");
  Report::Job job;
  job.dataFile = QStringLiteral("T.Mdb");
  job.templateName = QStringLiteral("EX.rpt");
  job.title = QStringLiteral("Clientes");
  // The counts and lists checked below start from here, such as the single printer dialog. The job
  // sets no destination, and the run is expected to arrive at the preview.
  testSeam().clear();
  testSeam().previewPdf = folder.path() + QStringLiteral("/preview.pdf");
  QString error;
  ASSERT_TRUE(Report::run(job, &error)) << error.toStdString();
  testSeam().previewPdf.clear();
  EXPECT_EQ(testSeam().previews, QStringList{QStringLiteral("Clientes")});
  const QStringList pages = pdfPages(folder.path() + QStringLiteral("/preview.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("ANA")));

  // A printer that refuses the job fails the run.
  EXPECT_TRUE(Report::selectPrinter());
  EXPECT_EQ(testSeam().printerDialogs, 1);
  Report::printer().setOutputFormat(QPrinter::PdfFormat);
  // The directory does not exist, so the printer cannot open its output.
  Report::printer().setOutputFileName(folder.path() + QStringLiteral("/no/such/dir/x.pdf"));
  job.destination = Report::Destination::Printer;
  EXPECT_FALSE(Report::run(job, &error));
  Report::printer().setOutputFileName(folder.path() + QStringLiteral("/printed.pdf"));
  // A job its spooler refuses fails the run with the spooler's reason, and
  // is not painted.
  testSeam().spoolerRefusal = QStringLiteral("a fila RECUSA não aceita trabalhos");
  // Cleared so that the list holds just the refused job: it is recorded under its title even
  // though nothing is painted.
  testSeam().prints.clear();
  EXPECT_FALSE(Report::run(job, &error));
  EXPECT_EQ(error, testSeam().spoolerRefusal);
  EXPECT_EQ(testSeam().prints, QStringList{QStringLiteral("Clientes")});
  EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/printed.pdf")));
  testSeam().spoolerRefusal.clear();
  // The same job and printer settings now succeed, which shows that the refusal left nothing
  // behind.
  ASSERT_TRUE(Report::run(job, &error)) << error.toStdString();
  EXPECT_TRUE(pdfPages(folder.path() + QStringLiteral("/printed.pdf")).join(QString()).contains(QStringLiteral("ANA")));
  // The printer is shared and outlives this test, so its output must not stay pointed at a file in
  // this test's folder.
  Report::printer().setOutputFileName(QString());
}

// A system printer that refuses to start a print (here: no spooler to take
// it) does not keep the run from printing afterwards, to a file or elsewhere.
TEST_F(ReportTest, APrintTheSystemPrinterRefusedLeavesTheNextPrintsWorking) {
  // Points CUPS at a socket path in the test's folder where no spooler listens, so the native
  // print below has nobody to take it. This has to be set before the run, and it is removed at the
  // end because the environment belongs to the whole process.
  qputenv("CUPS_SERVER", (folder.path() + QStringLiteral("/sem-spooler.sock")).toUtf8());
  useExample();
  add(1, "ANA", "SANTOS", "1");
  Report::Job job;
  job.dataFile = QStringLiteral("T.Mdb");
  job.templateName = QStringLiteral("EX.rpt");
  job.destination = Report::Destination::Printer;
  testSeam().clear();
  Report::printer().setOutputFileName(QString());
  Report::printer().setOutputFormat(QPrinter::NativeFormat);
  QString error;
  EXPECT_FALSE(Report::run(job, &error));
  // The same printer object is switched from native output to a PDF file, so this run would fail
  // if the refused one had left it in a bad state.
  Report::printer().setOutputFormat(QPrinter::PdfFormat);
  Report::printer().setOutputFileName(folder.path() + QStringLiteral("/depois.pdf"));
  ASSERT_TRUE(Report::run(job, &error)) << error.toStdString();
  EXPECT_TRUE(pdfPages(folder.path() + QStringLiteral("/depois.pdf")).join(QString()).contains(QStringLiteral("ANA")));
  Report::printer().setOutputFileName(QString());
  qunsetenv("CUPS_SERVER");
}

}  // namespace
