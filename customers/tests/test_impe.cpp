/*
 * Checks the customer reports at three depths: the rows a fill writes to the feed table Rela, the
 * text of the PDFs rendered from the report templates, and what the Impe dialog says, previews and
 * prints. Expected results rest on three customers seeded before each test, whose fields differ by
 * case, trailing blanks and null against empty. Dialog tests call openDialog first, script the
 * answers in the test seam, then call print with an option and read back messages, feed rows and
 * PDF text. The last group swaps in another seam and a spooler of its own, so that real print
 * queues accept or refuse the jobs.
 */
#include "Seed.h"
#include "customers/Cadastro.h"
#include "customers/Impe.h"
#include "customers/ReportFeed.h"
#include "shell/data/Feeds.h"
#include "shell/report/Report.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/TestSpooler.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QPrinter>
#include <QRegularExpression>

using namespace formtest;

namespace {

using ReportFeed::Option;

// One feed row as "COLUMN=value" pairs; a Null shows as "~".
QStringList feedRows() {
  Database db = Feeds::read("Rela.Mdb");
  // Ordered by rowid so that the rows compare in a fixed order, the one in which the fill wrote
  // them; the expected lists therefore also pin the order of the customers.
  RecordSet rs = db.OpenRecordset("SELECT * FROM Rela ORDER BY rowid");
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.fieldCount(); ++i)
      cells << rs.fieldName(i) + "=" + (rs[i].isNull() ? QString("~") : rs[i].text());
    out << cells.join('|');
  }
  return out;
}

// Fixture for the feed, template and dialog tests. It starts with three customers and one leftover
// feed row, so a test can tell a feed that was left alone (one row) from one that was cleared
// (none).
class ReportsTest : public CustomerFormTest {
 protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    // The seeds differ where the filters and joins could go wrong. Salesperson is "Pedro", "pedro"
    // and "Pedro " with a blank, so an exact match finds ANA alone; classification is "VIP", "VIP"
    // and "vip". The house number A10 is "10", null and empty, and the null city and state fall on
    // different customers. Changing one of these values changes the expected rows of several
    // tests.
    Seed::customer("0001", "ANA", {{"A2", "Aninha"}, {"A4", "3333-1111"}, {"A9", "Rua A"}, {"A10", "10"},
                                   {"A11", "Centro"}, {"A12", "Recife"}, {"A13", "PE"}, {"A14", "50000-000"},
                                   {"A18", "Pedro"}, {"A22", "Norte"}, {"A26", "VIP"}, {"NOME", "emp"},
                                   {"A24", "52998224725"}, {"A36", "Cliente antigo"}});
    Seed::customer("0002", "BIA", {{"A9", "Rua B"}, {"A10", QString()}, {"A11", "Boa Vista"}, {"A12", "Natal"},
                                   {"A13", QString()}, {"A18", "pedro"}, {"A26", "VIP"}});
    Seed::customer("0003", "CIA", {{"A9", "Av C"}, {"A10", ""}, {"A11", "Sul"}, {"A12", QString()}, {"A13", "SP"},
                                   {"A18", "Pedro "}, {"A26", "vip"}});
    // What the last print left.
    Database::OpenDatabase("Rela.Mdb").Execute("INSERT INTO Rela (NOME) VALUES ('OLD')");
  }
  QString pdf(const QString& name) const { return folder.path() + "/" + name + ".pdf"; }
  // Runs a template to a PDF and returns its pages' text.
  QStringList render(const QString& templateName, const QString& dataFile, const QString& selection = QString(),
                     const Params& params = {}) {
    // The PDF is named after the template, "R1.rpt" giving "R1.rpt.pdf", so a second render of one
    // template in a test goes to the same path; the text is read before returning, which keeps the
    // earlier result usable. A failed run is reported with its error text but does not stop the
    // test.
    Report::Job job;
    job.templateName = templateName;
    job.dataFile = dataFile;
    job.selection = selection;
    job.params = params;
    job.destination = Report::Destination::Pdf;
    job.pdfPath = pdf(templateName);
    QString error;
    EXPECT_TRUE(Report::run(job, &error)) << error.toStdString();
    return pdfPages(job.pdfPath);
  }
  // Opens the dialog over the customer form and prints an option.
  Impe* openDialog() {
    // The customer form is shown first because the dialog takes the salesperson, classification
    // and so on from it when printing. Both pointers are null until this has run, so print depends
    // on it.
    form = show<Cadastro>();
    dialog = show<Impe>();
    return dialog;
  }
  // Picks the option as an operator would and clicks the print button. The list is closed first
  // because it drops open when the dialog is entered. Options count from 1 and list positions from
  // 0, hence the minus one: option 1 is list index 0.
  void print(Option option) {
    dialog->Combo1->hidePopup();
    dialog->Combo1->setListIndex(int(option) - 1);
    dialog->SSCommand7->click();
    settle();
  }
  Cadastro* form = nullptr;
  Impe* dialog = nullptr;
};

// Runs fill for the options without dialog or template, comparing whole rows, so that a column an
// option should leave null is checked as closely as one it writes.
TEST_F(ReportsTest, FeedRowsOfEachOption) {
  struct Case {
    Option option;
    ReportFeed::FormValues form;
    QStringList rows;
  };
  // The form values stand in the order code, salesperson, type or region, classification. A single
  // address joins street, one blank, number, two blanks and district: "Rua A 10  Centro". With a
  // null number that gives "Rua B  Boa Vista", with an empty one "Av C   Sul", three blanks.
  // Labels put two blanks before the number as well. City and state follow the same idea: a null
  // state leaves "Natal", a null city leaves "  SP".
  const Case cases[] = {
      {Option::General,
       {},
       {"NOME=ANA|APELIDO=Aninha|FONE=3333-1111|CIDADE=Recife|EMPRESA=emp|TIPO=~|T=~|RUA=~|CEP=~",
        "NOME=BIA|APELIDO=~|FONE=~|CIDADE=Natal|EMPRESA=~|TIPO=~|T=~|RUA=~|CEP=~",
        "NOME=CIA|APELIDO=~|FONE=~|CIDADE=~|EMPRESA=~|TIPO=~|T=~|RUA=~|CEP=~"}},
      {Option::BySalesperson,
       {"", "Pedro", "", ""},
       {"NOME=ANA|APELIDO=Aninha|FONE=3333-1111|CIDADE=Recife|EMPRESA=emp|TIPO=Pedro|T=VENDEDOR: |RUA=~|CEP=~"}},
      {Option::ByTypeOrRegion,
       {"", "", "Norte", ""},
       {"NOME=ANA|APELIDO=Aninha|FONE=3333-1111|CIDADE=Recife|EMPRESA=emp|TIPO=Norte|T=TIPO/REGIÃO: |RUA=~|CEP=~"}},
      {Option::ByClassification,
       {"", "", "", "vip"},
       {"NOME=CIA|APELIDO=~|FONE=~|CIDADE=~|EMPRESA=~|TIPO=vip|T=CLASSIFICAÇÃO: |RUA=~|CEP=~"}},
      {Option::RecordCard, {"0001", "", "", ""}, {}},
      {Option::SingleAddress,
       {"0001", "", "", ""},
       {"NOME=ANA|APELIDO=~|FONE=~|CIDADE=Recife  PE|EMPRESA=~|TIPO=~|T=~|RUA=Rua A 10  Centro|CEP=50000-000"}},
      // A null number drops out with its blank; an empty one keeps it.
      {Option::SingleAddress,
       {"0002", "", "", ""},
       {"NOME=BIA|APELIDO=~|FONE=~|CIDADE=Natal|EMPRESA=~|TIPO=~|T=~|RUA=Rua B  Boa Vista|CEP=~"}},
      {Option::SingleAddress,
       {"0003", "", "", ""},
       {"NOME=CIA|APELIDO=~|FONE=~|CIDADE=  SP|EMPRESA=~|TIPO=~|T=~|RUA=Av C   Sul|CEP=~"}},
      {Option::SingleAddress, {"0009", "", "", ""}, {}},
      {Option::Labels,
       {"", "", "", "VIP"},
       {"NOME=ANA|APELIDO=~|FONE=~|CIDADE=Recife  PE|EMPRESA=~|TIPO=~|T=~|RUA=Rua A  10  Centro|CEP=50000-000",
        "NOME=BIA|APELIDO=~|FONE=~|CIDADE=Natal|EMPRESA=~|TIPO=~|T=~|RUA=Rua B  Boa Vista|CEP=~"}},
  };
  for (const Case& c : cases) {
    // Cleared before each fill so that a case expecting no rows, such as the record card or the
    // unknown code 0009, is not compared with what the preceding case left.
    ReportFeed::clear();
    ReportFeed::fill(c.option, c.form);
    EXPECT_EQ(feedRows(), c.rows) << int(c.option) << " " << c.form.code.toStdString();
  }
}

TEST_F(ReportsTest, AFillReplacesTheFeedInOneStep) {
  // Rows an older print left behind in the program folder's feed.
  Database::OpenDatabase("Rela.Mdb").Execute("INSERT INTO Rela (NOME) VALUES ('DE OUTRO')");
  // The result is the number of rows written. Only CIA has "vip" in lower case, so one row must
  // remain and both the seeded OLD row and the one added above must be gone.
  EXPECT_EQ(ReportFeed::fill(Option::ByClassification, {"", "", "", "vip"}), 1);
  EXPECT_EQ(feedRows(), QStringList({"NOME=CIA|APELIDO=~|FONE=~|CIDADE=~|EMPRESA=~|TIPO=vip|T=CLASSIFICAÇÃO: |RUA=~|CEP=~"}));

  // A fill that fails half way leaves the feed as it was.
  Feeds::open("Rela.Mdb")
      .Execute("CREATE TRIGGER refuse BEFORE INSERT ON Rela WHEN NEW.NOME = 'BIA' BEGIN SELECT RAISE(ABORT, 'x'); END");
  // The general list goes ANA, BIA, CIA, so the trigger strikes after ANA has been inserted. The
  // feed must still hold the CIA row of the fill before: removing old rows and inserting new ones
  // has to succeed or fail as one unit.
  EXPECT_THROW(ReportFeed::fill(Option::General, {}), DbError);
  EXPECT_EQ(feedRows(), QStringList({"NOME=CIA|APELIDO=~|FONE=~|CIDADE=~|EMPRESA=~|TIPO=vip|T=CLASSIFICAÇÃO: |RUA=~|CEP=~"}));
}

TEST_F(ReportsTest, ListsRenderTheirRowsAndHeadings) {
  // The company name in C15 is what the list prints as its heading, so it is set here to a text
  // the page can be searched for.
  Database::OpenDatabase("C15.Mdb").Execute("UPDATE C15 SET NOME = 'TRANSPORTES CAMINOVA LTDA', CIDADE = 'Recife', UF = 'PE'");
  ReportFeed::clear();
  ReportFeed::fill(Option::General, {});
  QStringList pages = render("R1.rpt", "Rela.Mdb");
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("TRANSPORTES CAMINOVA LTDA"));
  EXPECT_TRUE(pages[0].contains("LISTA RESUMIDA GERAL DE CLIENTES"));
  // The patterns allow any run of blanks between columns, since the text taken from a PDF reflects
  // the layout; the order of the columns is still checked.
  EXPECT_TRUE(pages[0].contains(QRegularExpression("NOME / RAZÃO SOCIAL +APELIDO / NOME FANTASIA +TELEFONE +CIDADE")));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("ANA +Aninha +3333-1111 +Recife")));
  EXPECT_LT(pages[0].indexOf("ANA"), pages[0].indexOf("BIA"));
  EXPECT_TRUE(pages[0].contains("Total: 3 cliente(s)"));
  EXPECT_TRUE(pages[0].contains("Página 1 de 1"));

  ReportFeed::clear();
  ReportFeed::fill(Option::BySalesperson, {"", "Pedro", "", ""});
  pages = render("R2.rpt", "Rela.Mdb");
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("LISTA RESUMIDA DE CLIENTES"));
  EXPECT_TRUE(pages[0].contains("VENDEDOR: Pedro"));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("ANA +Aninha +3333-1111 +Recife")));
  EXPECT_FALSE(pages[0].contains("BIA"));
  EXPECT_TRUE(pages[0].contains("Total: 1 cliente(s)"));
}

TEST_F(ReportsTest, ALongNameWrapsInFullInTheListsAndLabels) {
  // The last word, EPPFINAL, occurs nowhere else, so finding it shows that the end of the name was
  // printed and not cut off.
  const QString name = QString::fromUtf8("DISTRIBUIDORA DE BEBIDAS E ALIMENTOS SÃO JOÃO DO RIO VERMELHO LTDA EPPFINAL");
  Seed::customer("0004", name, {{"A2", "Bebidas"}, {"A4", "3333-2222"}, {"A9", "Rua D"}, {"A12", "Olinda"},
                                {"A18", "Pedro"}, {"A26", "VIP"}});
  ReportFeed::fill(Option::General, {});
  // Both list templates read the same general feed, filled once above; what differs is the layout
  // that has to wrap the name.
  for (const char* report : {"R1.rpt", "R2.rpt"}) {
    const QStringList pages = render(report, "Rela.Mdb");
    ASSERT_EQ(pages.size(), 1) << report;
    // U+2026 is the ellipsis that a shortened text would end in.
    EXPECT_FALSE(pages[0].contains(QChar(0x2026))) << report;
    for (const QString& word : name.split(' ')) EXPECT_TRUE(pages[0].contains(word)) << report << " " << word.toStdString();
    // The other columns stay on the name's first line.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("DISTRIBUIDORA DE BEBIDAS.* +Bebidas +3333-2222 +Olinda"))) << report;
    // The rows below it are not overprinted.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\n\\s*ANA +Aninha"))) << report;
  }
  for (Option o : {Option::SingleAddress, Option::Labels}) {
    // One set of form values serves both options: the single address goes by the code 0004, the
    // labels by the classification VIP.
    ReportFeed::fill(o, {"0004", "", "", "VIP"});
    const QStringList pages = render(o == Option::Labels ? "R4.rpt" : "R3.rpt", "Rela.Mdb");
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_FALSE(pages[0].contains(QChar(0x2026)));
    for (const QString& word : name.split(' ')) EXPECT_TRUE(pages[0].contains(word)) << word.toStdString();
  }
}

TEST_F(ReportsTest, AddressLabelsAndRecordCardRender) {
  ReportFeed::clear();
  ReportFeed::fill(Option::SingleAddress, {"0001", "", "", ""});
  QStringList pages = render("R3.rpt", "Rela.Mdb");
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("DESTINATÁRIO:"));
  // Either spacing passes, because text extraction may or may not keep the double blank that the
  // feed holds.
  EXPECT_TRUE(pages[0].contains("Rua A 10 Centro") || pages[0].contains("Rua A 10  Centro"));
  EXPECT_TRUE(pages[0].contains("CEP: 50000-000"));

  // Thirty labels a sheet: 31 customers take two sheets.
  for (int i = 4; i <= 32; ++i) Seed::customer(QString("%1").arg(i, 4, 10, QChar('0')), QString("CLIENTE %1").arg(i), {{"A26", "VIP"}});
  ReportFeed::clear();
  // The 31 are ANA, BIA and the 29 customers numbered 4 to 32; CIA stays out because her
  // classification is "vip" in lower case.
  ASSERT_EQ(ReportFeed::fill(Option::Labels, {"", "", "", "VIP"}), 31);
  pages = render("R4.rpt", "Rela.Mdb");
  ASSERT_EQ(pages.size(), 2);
  // Names sort as text, so after ANA and BIA comes CLIENTE 10, not CLIENTE 4. The numbers 10 to 32
  // precede 4 to 9, which leaves CLIENTE 9 as the thirty-first label, alone on the second sheet.
  EXPECT_TRUE(pages[0].contains(QRegularExpression("ANA +BIA +CLIENTE 10")));
  EXPECT_TRUE(pages[0].contains("Recife PE") || pages[0].contains("Recife  PE"));
  EXPECT_EQ(pages[1].trimmed(), "CLIENTE 9");

  // The record card reads the customer file itself and not the feed; its row is picked by a
  // condition whose code is passed as a bound value.
  pages = render("INDI.rpt", "CADA.Mdb", "CODIGO = ?", {QString("0001")});
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("FICHA CADASTRAL DE CLIENTE"));
  EXPECT_TRUE(pages[0].contains("ANA"));
  // Stored as eleven bare digits, 52998224725, and printed with dots and dash.
  EXPECT_TRUE(pages[0].contains("529.982.247-25"));
  EXPECT_TRUE(pages[0].contains("Cliente antigo"));
  EXPECT_FALSE(pages[0].contains("BIA"));
  // An empty code selects nobody.
  pages = render("INDI.rpt", "CADA.Mdb", "CODIGO = ?", {QString()});
  // A selection that matches nobody still yields one page, so the page count cannot tell the cases
  // apart; the missing name does.
  ASSERT_EQ(pages.size(), 1);
  EXPECT_FALSE(pages[0].contains("ANA"));
}

TEST_F(ReportsTest, TheDialogRefusesWhatTheFormDoesNotShow) {
  openDialog();
  // The option list drops open on entry and stays the field being filled.
  EXPECT_TRUE(dialog->Combo1->view()->isVisible());
  EXPECT_EQ(dialog->Combo1->palette().color(QPalette::Button), Colors::Entry);
  EXPECT_EQ(dialog->Combo1->ListCount(), 7);
  // Nothing is selected on entry, which is why the click below is refused.
  EXPECT_EQ(dialog->Combo1->ListIndex(), -1);
  dialog->SSCommand7->click();
  EXPECT_EQ(messages(), QStringList({"Selecione a opção, antes de imprimir."}));
  // The one row is the OLD one from SetUp: with no option chosen the dialog stops before it clears
  // the feed.
  EXPECT_EQ(feedRows().size(), 1);  // untouched

  struct Case {
    Option option;
    QStringList shown;
  };
  // Each option needs a field that the customer form leaves blank here. Labels show two messages,
  // first the advice on printer and label sheets, then the refusal.
  const Case cases[] = {
      {Option::BySalesperson, {"Para imprimir por Vendedor, selecione o nome do mesmo no cadastro, antes da impressão."}},
      {Option::ByTypeOrRegion, {"Para imprimir por Tipo/Região, selecione o mesmo no cadastro, antes da impressão."}},
      {Option::ByClassification,
       {"Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."}},
      {Option::SingleAddress,
       {"Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."}},
      {Option::Labels,
       {"A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se Etiquetas Pimaco - "
        "Cód.6280 - 30(Etiquetas p/ folha).",
        "Para imprimir Endereço(s) por Classificação, selecione a Classificação no cadastro, antes da impressão."}},
  };
  for (const Case& c : cases) {
    testSeam().clear();
    print(c.option);
    EXPECT_EQ(messages(), c.shown) << int(c.option);
    // Unlike the click without an option, these refusals leave the feed empty: it is cleared
    // before the missing field is noticed, so no older rows remain to be printed.
    EXPECT_TRUE(feedRows().isEmpty());
    EXPECT_TRUE(testSeam().previews.isEmpty());
  }
}

TEST_F(ReportsTest, YesPreviewsTheChosenCustomersAndTheCardNeedsNoQuestion) {
  openDialog();
  form->A18->setText("Pedro");
  // Names the file the scripted preview writes, so the test can read the pages an operator would
  // have seen.
  testSeam().previewPdf = pdf("preview");
  testSeam().answers = {Answer::Yes};
  print(Option::BySalesperson);
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?"}));
  EXPECT_EQ(testSeam().messages.back().icon, MsgIcon::Question);
  ASSERT_EQ(testSeam().previews.size(), 1);
  QStringList pages = pdfPages(pdf("preview"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("VENDEDOR: Pedro"));
  EXPECT_TRUE(pages[0].contains("Total: 1 cliente(s)"));
  // The chosen option stays selected after a print, so the same list can be printed again without
  // choosing it anew.
  EXPECT_EQ(dialog->Combo1->ListIndex(), int(Option::BySalesperson) - 1);

  // The card of the customer shown: straight to the preview.
  testSeam().clear();
  testSeam().previewPdf = pdf("card");
  form->NN->setText("0002");
  print(Option::RecordCard);
  EXPECT_TRUE(messages().isEmpty());
  // The row left by the salesperson list is gone and none replaces it, as the card takes its data
  // from the customer file.
  EXPECT_TRUE(feedRows().isEmpty());
  pages = pdfPages(pdf("card"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("BIA"));
  EXPECT_FALSE(pages[0].contains("ANA"));

  // A list after the card lists every customer: the card's selection is gone.
  testSeam().clear();
  testSeam().previewPdf = pdf("after");
  testSeam().answers = {Answer::Yes};
  print(Option::General);
  pages = pdfPages(pdf("after"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Total: 3 cliente(s)"));

  // A salesperson nobody has: still asked, and the list prints empty.
  testSeam().clear();
  testSeam().previewPdf = pdf("nobody");
  testSeam().answers = {Answer::Yes};
  form->A18->setText("Zeca");
  print(Option::BySalesperson);
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?"}));
  // No match is not an error: the feed is empty, yet the question is asked and one preview is
  // shown.
  EXPECT_TRUE(feedRows().isEmpty());
  EXPECT_EQ(testSeam().previews.size(), 1);
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(ReportsTest, AFailingPrintSaysSo) {
  openDialog();
  // No printer is installed here: "No" sends the list to a printer that fails.
  Report::printer().setOutputFileName(QString());
  Report::printer().setOutputFormat(QPrinter::NativeFormat);
  testSeam().answers = {Answer::No};
  print(Option::General);
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?", "Operação não realizada. Verifique a impressora."}));
  // The feed is filled before the printer is tried, so the three rows are there although nothing
  // was printed.
  EXPECT_EQ(feedRows().size(), 3);
  // A template that is missing fails the same way.
  folder.remove("R1.rpt");
  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  print(Option::General);
  EXPECT_EQ(messages().back(), "Operação não realizada. Verifique a impressora.");
  EXPECT_TRUE(testSeam().previews.isEmpty());
  // After a failure the dialog stays open for another try and the wait pointer is taken back.
  EXPECT_TRUE(Forms::find<Impe>());
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

// The print's own copy of its feed goes where the system keeps temporary
// files; where none can be made there, no printer is blamed.
TEST_F(ReportsTest, APrintWhoseTemporaryFolderCannotBeMadeSaysSo) {
  // A plain file is put where the temporary folder should be, so no folder can be created beneath
  // that path.
  const QString notAFolder = folder.path() + "/temporarios";
  folder.write("temporarios", "");
  // An unset variable and an empty one are different, so the earlier state is kept as an optional
  // and the variable is removed again if it was not there.
  const std::optional<QByteArray> was =
      qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
  qputenv("TMPDIR", QFile::encodeName(notAFolder));
  openDialog();
  testSeam().answers = {Answer::Yes};
  print(Option::General);
  // Put back before the checks. The environment belongs to the whole process, and later tests
  // would otherwise look for their temporary folder under a plain file.
  if (was) qputenv("TMPDIR", *was);
  else qunsetenv("TMPDIR");
  // This is the sole message: the failure comes before the preview question, so the scripted Yes
  // is not used and the printer is not mentioned.
  EXPECT_EQ(messages(), QStringList({QString::fromUtf8(
                            "Operação não realizada.\nA pasta temporária da impressão não pôde ser criada em \"%1\": "
                            "veja se essa pasta existe, aceita arquivos novos e tem espaço no disco.")
                                         .arg(notAFolder)}));
  EXPECT_TRUE(testSeam().previews.isEmpty());
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
}

TEST_F(ReportsTest, AListTheSpoolerRefusesSaysSoAndPrintsNothing) {
  openDialog();
  // With an output file set, a list that is accepted ends up as a PDF the test can read, without a
  // real printer.
  Report::printer().setOutputFormat(QPrinter::PdfFormat);
  Report::printer().setOutputFileName(pdf("printed"));
  testSeam().spoolerRefusal = "a fila RECUSA não aceita trabalhos";
  testSeam().answers = {Answer::No};
  print(Option::General);
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?", "Operação não realizada. Verifique a impressora."}));
  // The attempt is recorded even though the spooler turned it down; the missing file shows that
  // nothing was drawn.
  EXPECT_EQ(testSeam().prints.size(), 1);
  EXPECT_FALSE(QFile::exists(pdf("printed")));
  EXPECT_TRUE(Forms::find<Impe>());
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);

  // Taken, the same list prints and nothing is said.
  testSeam().clear();
  testSeam().answers = {Answer::No};
  print(Option::General);
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?"}));
  EXPECT_TRUE(pdfText(pdf("printed")).contains("Total: 3 cliente(s)"));
  // Report::printer() keeps its settings after the test ends, so the file name is taken off again.
  Report::printer().setOutputFileName(QString());
}

// The customer list sent to the queues of a spooler of the test's own by the
// program's own printing; the answers are scripted.
class SpooledReportsTest : public ReportsTest {
 protected:
  // The base fixture comes first since the spooler tests need the same customers. Where no spooler
  // can be started the test is skipped with the reason, and the seam is then not swapped.
  void SetUp() override {
    ReportsTest::SetUp();
    QString why;
    if (!spooler.start(&why)) GTEST_SKIP() << why.toStdString();
    setSeam(&seam);
  }
  // The seam installed by SetUp is a member of this fixture, so the shared one goes back in before
  // the fixture is destroyed. This also runs after a skip, when it changes nothing.
  void TearDown() override {
    setSeam(&testSeam());
    // The printer names a queue of a spooler about to go.
    Report::printer().setOutputFormat(QPrinter::PdfFormat);
    ReportsTest::TearDown();
  }
  // The printer set to the queue, as "&Seleciona" leaves it.
  void choose(const QString& queue) {
    // Without a file name and in native format the output goes to a queue. Reading the name back
    // confirms that Qt accepted it, with the spooler's log as the explanation if not. A failed
    // ASSERT leaves this helper but not the test that called it.
    Report::printer().setOutputFileName(QString());
    Report::printer().setOutputFormat(QPrinter::NativeFormat);
    Report::printer().setPrinterName(queue);
    ASSERT_EQ(Report::printer().printerName(), queue) << spooler.log().toStdString();
  }
  // The general list sent to the printer (No to the preview): what was said.
  QStringList printList() {
    // Cleared for each list, so that messages and the count of print jobs belong to this call
    // alone; the answer is set afterwards.
    seam.clear();
    seam.answers = {Answer::No};
    print(Option::General);
    return seam.messageTexts();
  }
  TestSpooler spooler;
  SpoolingSeam seam;
};

TEST_F(SpooledReportsTest, AListToAQueueThatRefusesTheJobSaysSo) {
  openDialog();
  ASSERT_TRUE(spooler.addQueue("RECUSA", "file:///dev/null"));
  ASSERT_TRUE(spooler.reject("RECUSA"));
  ASSERT_TRUE(spooler.addQueue("REMOVIDA", "file:///dev/null"));
  struct Case {
    const char* queue;
    bool removeAfterChoice;  // the queue is gone since it was chosen
  } cases[] = {{"RECUSA", false}, {"REMOVIDA", true}};
  for (const Case& c : cases) {
    // The queue has to exist while it is being chosen, because choose checks its name; it can be
    // removed only after that.
    choose(c.queue);
    if (c.removeAfterChoice) {
      ASSERT_TRUE(spooler.remove(c.queue));
    }
    EXPECT_EQ(printList(), QStringList({"Deseja visualizar a impressão?", "Operação não realizada. Verifique a impressora."}))
        << c.queue;
    // One job was tried for each queue: the refusal comes from the printing itself, not from a
    // check that avoids it.
    EXPECT_EQ(seam.prints.size(), 1) << c.queue;
    EXPECT_EQ(seam.pointer(), Pointer::Normal) << c.queue;
  }
  EXPECT_TRUE(Forms::find<Impe>());
}

TEST_F(SpooledReportsTest, APrintFromThePreviewToAQueueThatRefusesSaysSo) {
  openDialog();
  ASSERT_TRUE(spooler.addQueue("RECUSA", "file:///dev/null"));
  ASSERT_TRUE(spooler.reject("RECUSA"));
  choose("RECUSA");
  // Uses the real preview window in place of the scripted one, so a modal dialog has to be
  // operated.
  seam.desktopPreview = true;
  // The operator answers Yes; in the preview he presses its print button
  // and confirms the printer dialog, or closes it.
  bool pressPrint = false, pressed = false, confirmed = false;
  // The print call does not return while a modal window is open, but timers still run inside that
  // window's event loop. This one looks every 50 ms at the topmost modal window and acts on it.
  QTimer operatorAtTheScreen;
  // Looked up through Qt's own translation context, so the button is found in whatever language is
  // loaded.
  const QString printCaption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  QObject::connect(&operatorAtTheScreen, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* chooser = qobject_cast<QPrintDialog*>(top)) {
      confirmed = true;
      chooser->accept();
    } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(top); preview && !pressed) {
      // Remembered because the timer keeps firing while the preview is open; without it the button
      // would be pressed again at each tick.
      pressed = true;
      if (!pressPrint) return preview->reject();
      for (QAction* a : preview->findChildren<QAction*>())
        if (a->text() == printCaption) {
          // Its printer dialog waits for this timer too: pressed once the
          // timer's turn is over.
          QTimer::singleShot(0, a, &QAction::trigger);
          return;
        }
      ADD_FAILURE() << "the preview has no print button";
      preview->reject();
    }
  });
  QTimer giveUp;  // a window that never closes fails the test instead of hanging it
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  operatorAtTheScreen.start(50);
  for (const bool print : {false, true}) {
    pressPrint = print;
    pressed = confirmed = false;
    // Restarted for each pass, giving the closed preview and the printed one 20 seconds apiece.
    giveUp.start(20000);
    seam.clear();
    seam.answers = {Answer::Yes};
    // The loop variable hides the fixture's method of the same name, hence the explicit this.
    this->print(Option::General);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(confirmed, print);
    // Only the print is a job: the preview itself asks nothing of the queue.
    EXPECT_EQ(seam.messageTexts(), print ? QStringList({"Deseja visualizar a impressão?",
                                                        "Operação não realizada. Verifique a impressora."})
                                         : QStringList({"Deseja visualizar a impressão?"}));
  }
}

TEST_F(SpooledReportsTest, AListToAPdfQueueComesOutWhole) {
  QString why;
  if (!spooler.addPdfQueue("PDF", &why)) GTEST_SKIP() << why.toStdString();
  openDialog();
  choose("PDF");
  EXPECT_EQ(printList(), QStringList({"Deseja visualizar a impressão?"}));
  // The job is handed over before the queue has written its file, so the test waits up to 30
  // seconds for one PDF.
  const QStringList out = spooler.waitForPdfs(1, 30000);
  ASSERT_EQ(out.size(), 1) << spooler.log().toStdString();
  // The page the queue wrote holds every word the list rendered to a file
  // holds (pieces of one line may come out in another order), rows whole.
  const auto words = [](const QStringList& pages) {
    // Sorted but not made unique, so a word printed twice on one side must also appear twice on
    // the other.
    QStringList w = pages.join(QChar(' ')).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    w.sort();
    return w;
  };
  const QStringList pages = pdfPages(out[0]);
  EXPECT_EQ(pages.size(), 1);
  // The comparison page is rendered from the feed that the print has just filled, so both hold the
  // same rows.
  EXPECT_EQ(words(pages), words(render("R1.rpt", "Rela.Mdb")));
  const QString printed = pages.join(QString()).simplified();
  EXPECT_TRUE(printed.contains("ANA Aninha 3333-1111 Recife")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Total: 3 cliente(s)")) << printed.toStdString();
}

TEST_F(ReportsTest, SelecionaOpensThePrinterChoiceAndTheFormOpensTheDialog) {
  openDialog();
  dialog->SSCommand1->click();
  EXPECT_EQ(testSeam().printerDialogs, 1);
  dialog->SSCommand5->click();
  settle();
  // The dialog is gone from here on, so its pointer must no longer be used; the customer form is
  // still there with its button enabled.
  EXPECT_EQ(Forms::find<Impe>(), nullptr);
  EXPECT_TRUE(form->SSCommand7->isEnabled());
}

}  // namespace
