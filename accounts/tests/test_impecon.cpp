/*
 * Runs the accounts reports end to end on a seeded ledger, from the rows put in the feed table to
 * the text read back from the PDF. The first group of tests fills the feed directly and renders a
 * template over it; the second works the choosers and dialogs by key and click. Both share the
 * temporary folder with its databases and templates, the fixed clock and the test seam, which
 * supplies message answers and records what was asked. The order matters: the feed must be filled
 * before a render, and answers and the preview path must be set before the print button is
 * clicked.
 */
#include "LedgerFixture.h"
#include "accounts/IMPECON2.h"
#include "accounts/IMPECON3.h"
#include "accounts/IMPECON4.h"
#include "accounts/Impecon.h"
#include "shell/report/Report.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QAbstractItemView>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <sqlite3.h>

using namespace formtest;
using namespace ledgerfixture;
using AccountReports::Order;

namespace {

class AccountReportsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Fixes today at 20/03/2024, the date that a dialog test later expects in a start box left
    // empty.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    seed();
    // The name written here is looked for on the page of every case in the template test, so it
    // must be in place before a render.
    Database::OpenDatabase("C15.Mdb")
        .Execute("UPDATE C15 SET NOME = 'TRANSPORTES CAMINOVA LTDA', CIDADE = 'Recife', UF = 'PE'");
  }
  QString pdf(const QString& name) const { return folder.path() + "/" + name + ".pdf"; }
  // Prints whatever the feed holds at the moment, so the caller fills it first. The PDF takes the
  // template's name, and rendering the same template twice in a test writes to the same path. A
  // failed run is recorded but does not stop the test, and the pages are still read.
  QStringList render(const QString& templateName) {
    Report::Job job;
    job.templateName = templateName;
    job.dataFile = AccountReports::kFeed;
    job.destination = Report::Destination::Pdf;
    job.pdfPath = pdf(templateName);
    QString error;
    EXPECT_TRUE(Report::run(job, &error)) << error.toStdString();
    return pdfPages(job.pdfPath);
  }
};

// Each template over the feed its report fills: heading, rows, subtotals
// and totals as the PDF reads back.
TEST_F(AccountReportsTest, EachTemplatePrintsItsFeedWithTotals) {
  struct Case {
    // Optional because the lookup by title and order can come back empty; the loop asserts it
    // before use.
    std::optional<AccountReports::Variant> v;
    // The plan or name the report is restricted to; empty for the period reports.
    QString chosen;
    // These are regular expressions, so literal dots and parentheses are escaped, and " +" absorbs
    // the variable gaps between columns.
    QStringList shown;  // patterns, in page order
  };
  const QString pay = "RELATÓRIO DE CONTAS A PAGAR", paid = "RELATÓRIO DE CONTAS PAGAS";
  const QString receive = "RELATÓRIO DE CONTAS A RECEBER", received = "RELATÓRIO DE CONTAS RECEBIDAS";
  // The date that orders the report comes first on each row and decides which bills belong to
  // March. Document 102, emitted 10/03 and due 31/03, is in both payables lists. Document 101,
  // emitted 01/02, is only in the due list, and 108, due 25/04, only in the emission list. Hence
  // 355,50 by due date against 390,50 by emission, with three bills in each.
  const Case cases[] = {
      {AccountReports::byPeriod(pay, Order::Due), {},
       {"RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO\\.", "Período: 1/03/2024 a 31/03/2024", "VENCIMENTO EM 03/2024",
        "05/03/2024 +01/02/2024 +101 +IMOBILIÁRIA ALFA +Histórico 101 +Boleto +>02-ALUGUEL +100,00",
        "31/03/2024 +10/03/2024 +102 +POSTO BETA", "Subtotal de 03/2024: 3 conta\\(s\\) +355,50",
        "TOTAL GERAL: 3 conta\\(s\\) +355,50"}},
      {AccountReports::byPeriod(pay, Order::Emission), {},
       {"EMISSÃO EM 03/2024", "05/03/2024 +25/04/2024 +108", "10/03/2024 +31/03/2024 +102",
        "15/03/2024 +01/04/2024 +103", "TOTAL GERAL: 3 conta\\(s\\) +390,50"}},
      {AccountReports::byPeriod(paid, Order::Due), {},
       {"RELATÓRIO DE CONTAS PAGAS - VENCIMENTO\\.", "PAGO EM +VALOR PAGO +DOC\\. PGTO\\.",
        "10/03/2024 +20/02/2024 +104 +IMOBILIÁRIA ALFA.* 300,00 +12/03/2024 +310,00 +CH 55",
        "TOTAL GERAL: 2 conta\\(s\\) +340,00 +310,00"}},
      {AccountReports::byPeriod(paid, Order::Emission), {}, {"EMISSÃO EM 03/2024", "TOTAL GERAL: 1 conta\\(s\\) +40,00"}},
      {AccountReports::byPeriod(received, Order::Payment), {},
       {"RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO\\.", "PAGAMENTO EM 03/2024",
        "28/03/2024 +31/03/2024 +202 +TRANSPORTES GAMA LTDA", "TOTAL GERAL: 1 conta\\(s\\) +1\\.000,00 +1\\.000,00"}},
      {AccountReports::byPeriod(receive, Order::Due), {},
       {"VENCIMENTO EM 03/2024", "01/03/2024 +15/02/2024 +203 +COMÉRCIO DELTA", "TOTAL GERAL: 2 conta\\(s\\) +2\\.200,25"}},
      {AccountReports::byPlan(pay + " POR PLANO DE CONTAS", Order::Due), ">03-COMBUSTÍVEL",
       {"PLANO DE CONTAS: >03-COMBUSTÍVEL", "31/03/2024 +10/03/2024 +102 +POSTO BETA",
        "TOTAL GERAL: 1 conta\\(s\\) +250,50"}},
      {AccountReports::byPlan(pay + " POR PLANO DE CONTAS", Order::Emission), ">03-COMBUSTÍVEL",
       {"EMISSÃO EM 03/2024", "TOTAL GERAL: 3 conta\\(s\\) +390,50"}},
      {AccountReports::byPlan(received + " POR PLANO DE CONTAS", Order::Payment), ">01-FRETES",
       {"PAGAMENTO EM 03/2024", "28/03/2024 +31/03/2024 +02/03/2024 +202",
        "TOTAL GERAL: 1 conta\\(s\\) +1\\.000,00 +1\\.000,00"}},
      {AccountReports::byPlan(paid + " POR PLANO DE CONTAS", Order::Due), ">02-ALUGUEL",
       {"RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - VENCIMENTO\\.", "TOTAL GERAL: 1 conta\\(s\\) +300,00 +310,00"}},
      {AccountReports::byName("CONTAS A PAGAR POR FORNECEDOR."), "POSTO BETA",
       {"RELATÓRIO DE CONTAS A PAGAR POR FORNECEDOR", "FORNECEDOR: POSTO BETA",
        "31/03/2024 +10/03/2024 +102 +Histórico 102 +Boleto +>03-COMBUSTÍVEL +250,50",
        "TOTAL GERAL: 1 conta\\(s\\) +250,50"}},
      {AccountReports::byName("RELATÓRIO DE CONTAS PAGAS POR CLIENTE"), "IMOBILIÁRIA ALFA",
       {"CLIENTE: IMOBILIÁRIA ALFA", "TOTAL GERAL: 1 conta\\(s\\) +300,00 +310,00"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.v);
    // Each fill has to replace the rows of the case before, otherwise the counts and totals below
    // would add up across cases.
    AccountReports::fill(*c.v, march(), c.chosen);
    const QStringList pages = render(c.v->templateName);
    // Stops the test here unless there is exactly one page, which also keeps the index below in
    // range.
    ASSERT_EQ(pages.size(), 1) << c.v->rela.toStdString();
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains("TRANSPORTES CAMINOVA LTDA")) << c.v->templateName.toStdString();
    EXPECT_TRUE(page.contains("Página 1 de 1"));
    // Search position that moves past each match, so the patterns must appear in the listed order
    // and not just somewhere on the page. A pattern that fails leaves it where it was, and the
    // remaining ones are still tried from there.
    int at = 0;
    for (const QString& p : c.shown) {
      const QRegularExpressionMatch m = QRegularExpression(p).match(page, at);
      EXPECT_TRUE(m.hasMatch()) << c.v->templateName.toStdString() << ": " << p.toStdString() << "\n"
                                << page.toStdString();
      if (m.hasMatch()) at = int(m.capturedEnd());
    }
  }
  // The settled sides of the templates shared by payables and receivables.
  AccountReports::fill(*AccountReports::byName("RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"), march(),
                       "TRANSPORTES GAMA LTDA");
  EXPECT_TRUE(render("R13.rpt")[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +1\\.000,00 +1\\.000,00")));
  AccountReports::fill(*AccountReports::byPeriod(received, Order::Due), march());
  // A plain text search, unlike its neighbours, so the parentheses are not escaped; only the count
  // is checked.
  EXPECT_TRUE(render("R7.rpt")[0].contains("TOTAL GERAL: 1 conta(s)"));
  AccountReports::fill(*AccountReports::byPeriod(receive, Order::Emission), march());
  EXPECT_TRUE(render("R66.rpt")[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +1\\.500,00")));
  AccountReports::fill(*AccountReports::byPeriod(paid, Order::Payment), march());
  // By payment date only the bill of 300,00 settled with 310,00 on 12/03 counts; the 40,00 one in
  // the due-date list of paid bills has no paid amount there and drops out.
  EXPECT_TRUE(render("R777.rpt")[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +300,00 +310,00")));
}

// The dialogs as the operator drives them.
class DialogTest : public AccountReportsTest {
 protected:
  template <class T>
  T* open(const QString& title) {
    // The title is set before the form is shown because one dialog class serves several reports,
    // and the title tells them apart.
    T* f = Forms::get<T>();
    f->setTitle(title);
    EXPECT_TRUE(present(f));
    return f;
  }
  // Types the period and leaves the end box.
  void period(ImpeconDialog* f, const QString& from, const QString& to) {
    // Each box is left after typing because the date is checked on leaving, not while typing.
    retype(f->A2, from);
    leave();
    retype(f->A3, to);
    leave();
  }
  // Reads the fixed preview path, so a test must first point the seam's previewPdf at the same
  // name.
  QStringList previewPages() { return pdfPages(pdf("preview")); }
};

// Each chooser entry opens its dialog, loaded afresh, with the exact title.
TEST_F(DialogTest, TheChoosersOpenEachReportWithItsTitle) {
  struct Case {
    const char* chooser;
    int entry;
    const char* dialog;
    const char* title;
  };
  const Case cases[] = {
      {"Impecon", 0, "IMPECON2", "RELATÓRIO DE CONTAS A PAGAR"},
      {"Impecon", 1, "IMPECON4", "CONTAS A PAGAR POR FORNECEDOR."},
      {"Impecon", 2, "IMPECON2", "RELATÓRIO DE CONTAS PAGAS"},
      {"Impecon1", 0, "IMPECON2", "RELATÓRIO DE CONTAS A RECEBER"},
      {"Impecon1", 1, "IMPECON2", "RELATÓRIO DE CONTAS RECEBIDAS"},
      {"Impecon1", 2, "IMPECON4", "CONTAS A RECEBER POR CLIENTE."},
  };
  for (const Case& c : cases) {
    // The cast gives null when the loaded form is not a chooser, and the assertion below then ends
    // the test.
    auto* chooser = qobject_cast<ImpeconChooser*>(Forms::load(c.chooser));
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(present(chooser));
    settle();
    // The receivables chooser drops its list by itself, and an open popup would take the Enter
    // meant for the box.
    chooser->Combo1->hidePopup();
    EXPECT_EQ(chooser->Combo1->ListCount(), 3);
    // Picking alone opens nothing; Enter with nothing picked neither.
    EXPECT_EQ(chooser->Combo1->ListIndex(), -1);
    chooser->Combo1->setFocus();
    press(chooser->Combo1);
    EXPECT_FALSE(Forms::instance(c.dialog));
    chooser->Combo1->setFocus();
    // Selecting by code stands for picking with the mouse or arrows: the dialog must wait for
    // Enter.
    chooser->Combo1->setListIndex(c.entry);
    settle();
    EXPECT_FALSE(Forms::instance(c.dialog));
    // The second round starts with the entry already picked and the first dialog unloaded, so it
    // proves that the same choice can be opened again.
    for (int round = 0; round < 2; ++round) {
      QString title;
      bool modal = false;
      // Queued before the key press because a modal dialog can hold that call in its own event
      // loop; the timer then fires inside it, notes the title and closes it. If no dialog opens,
      // the title stays empty and the comparison below fails. The captured locals belong to this
      // round, so settle() must let the timer run before the round ends.
      QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<ImpeconDialog*>(Forms::instance(c.dialog))) {
          title = d->title();
          modal = d->isModal();
          d->Unload();
        }
      });
      chooser->Combo1->setFocus();
      press(chooser->Combo1);
      settle();
      EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.chooser << " " << c.entry << " " << round;
      EXPECT_TRUE(modal);
      EXPECT_FALSE(Forms::instance(c.dialog));
      // Closing the report keeps the choice in the list.
      EXPECT_EQ(chooser->Combo1->ListIndex(), c.entry);
    }
    chooser->SSCommand5->click();
    settle();
    EXPECT_FALSE(Forms::instance(c.chooser));
  }
}

TEST_F(DialogTest, TheReceivablesListDropsOpenAndEnterMovesOn) {
  auto* payables = show<Impecon>();
  settle();
  EXPECT_FALSE(payables->Combo1->view()->isVisible());
  EXPECT_EQ(payables->Combo1->palette().color(QPalette::Button), Colors::Entry);
  payables->Unload();
  settle();
  auto* receivables = show<Impecon1>();
  settle();
  EXPECT_TRUE(receivables->Combo1->view()->isVisible());
  receivables->Combo1->hidePopup();
  receivables->Combo1->setFocus();
  // With nothing picked, Enter passes the focus to the close button and opens no report.
  press(receivables->Combo1);
  settle();
  EXPECT_TRUE(receivables->SSCommand5->hasFocus());
  EXPECT_FALSE(Forms::instance("IMPECON2"));
}

// The period report from the keyboard: the feed, the question, the preview
// with its totals; Cancel prints nothing; the hidden order under an open title
// only empties the feed.
TEST_F(DialogTest, ThePeriodReportPreviewsItsRows) {
  auto* f = open<IMPECON2>("RELATÓRIO DE CONTAS A PAGAR");
  EXPECT_TRUE(f->T1->isChecked());
  // The payment order has no place in a report of open bills, so its button must be either hidden
  // or outside the form's area.
  EXPECT_FALSE(f->T3->isVisibleTo(f) && f->rect().contains(f->T3->geometry()));
  period(f, "01032024", "31032024");
  testSeam().previewPdf = pdf("preview");
  // The answer is queued ahead of the click because the question is asked while the click is being
  // handled.
  testSeam().answers = {Answer::Yes};
  f->SSCommand7->click();
  settle();
  ASSERT_EQ(testSeam().messages.size(), 1u);
  EXPECT_EQ(testSeam().messages[0].text, "Deseja visualizar a impressão?");
  EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(testSeam().messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(feed().size(), 3);
  QStringList pages = previewPages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO."));
  EXPECT_TRUE(pages[0].contains("Período: 1/03/2024 a 31/03/2024"));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("TOTAL GERAL: 3 conta\\(s\\) +355,50")));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);

  // Cancel: the new rows stay, nothing runs.
  testSeam().clear();
  // Switching to emission order makes the refill visible: the count stays at three, but document
  // 108 is in the feed only under this order.
  f->T2->setChecked(true);
  testSeam().answers = {Answer::Cancel};
  f->SSCommand7->click();
  settle();
  EXPECT_TRUE(testSeam().previews.isEmpty());
  EXPECT_EQ(feed().size(), 3);
  // feed() returns this bill third although its date, 05/03, puts it first on the printed page, so
  // do not rely on the feed being in date order.
  EXPECT_EQ(feed()[2], "05/03/2024|25/04/2024|108|60,00|>03-COMBUSTÍVEL|posto beta|~|~|~");

  // The payment order under an open title: the feed emptied, no question.
  testSeam().clear();
  // Checked by code, since the operator cannot reach this button under an open title.
  f->T3->setChecked(true);
  f->SSCommand7->click();
  settle();
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_TRUE(feed().isEmpty());
  EXPECT_TRUE(Forms::instance("IMPECON2"));
}

TEST_F(DialogTest, AnEmptyBoundBecomesTodayOnLeavingAndTheWidestDatesAtPrint) {
  auto* f = open<IMPECON2>("RELATÓRIO DE CONTAS RECEBIDAS");
  // Leaving the start box empty gives today; the end box never entered is
  // the far future at print.
  focus(f->A2);
  leave();
  EXPECT_EQ(f->A2->Text(), "20/03/2024");
  // 31 February does not exist, so leaving the box replaces it with today, just as an empty one.
  retype(f->A2, "31022024");
  leave();
  EXPECT_EQ(f->A2->Text(), "20/03/2024");
  // Clears the box without leaving it, so the replacement by today does not step in and the print
  // has to supply the bound.
  f->A2->setValue(QString());
  // Cancel is enough here: the bounds, the heading and the rows are all written before the
  // question is asked.
  testSeam().answers = {Answer::Cancel};
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(f->A2->Text(), "30/12/1900");
  EXPECT_EQ(f->A3->Text(), "30/12/2099");
  EXPECT_EQ(heading(), "RELATÓRIO DE CONTAS RECEBIDAS - VENCIMENTO.|30/12/1900|30/12/2099|~|");
  EXPECT_EQ(feed().size(), 1);

  // Enter in the end box moves to "&Volta", and Enter there closes.
  focus(f->A3);
  press(f->A3);
  settle();
  EXPECT_TRUE(f->SSCommand5->hasFocus());
  press(f->SSCommand5);
  settle();
  EXPECT_FALSE(Forms::instance("IMPECON2"));

  // The name report keeps its own replacement for the start box.
  auto* g = open<IMPECON4>("CONTAS A RECEBER POR CLIENTE.");
  focus(g->A2);
  leave();
  // Here leaving the empty box gives the earliest date at once, where the period report gave
  // today.
  EXPECT_EQ(g->A2->Text(), "30/12/1900");
}

TEST_F(DialogTest, AFailedPrintSaysSoAndKeepsTheDialog) {
  auto* f = open<IMPECON2>("RELATÓRIO DE CONTAS A PAGAR");
  period(f, "01032024", "31032024");
  const QString failed = "Operação não realizada. Verifique a impressora.";
  // A missing template.
  folder.remove("R6.rpt");
  testSeam().answers = {Answer::Yes};
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?", failed}));
  EXPECT_EQ(feed().size(), 3);
  // The printer fails ("No").
  testSeam().clear();
  // Also leaves emission-order rows in the feed, which the locked attempt further down must not
  // disturb.
  f->T2->setChecked(true);
  // Takes the shared printer off file output, so that answering No has to go to a native printer.
  Report::printer().setOutputFileName(QString());
  Report::printer().setOutputFormat(QPrinter::NativeFormat);
  testSeam().answers = {Answer::No};
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(messages(), QStringList({"Deseja visualizar a impressão?", failed}));
  // A ledger another user holds while it commits: no question, the rows as
  // they were.
  testSeam().clear();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file(LedgerData::kPayables).toUtf8().constData(), &other), SQLITE_OK);
  // A second connection holds the payables file exclusively, so the dialog's own access to it is
  // refused until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Asks for the other order on purpose: had the refill gone through, the feed would now hold
  // due-date rows.
  f->T1->setChecked(true);
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(messages(), QStringList({failed}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Both orders give three rows, so the count alone cannot show that the feed was kept; the
  // document number of the first row is checked too.
  EXPECT_EQ(feed().size(), 3);
  EXPECT_EQ(feed()[0].section('|', 2, 2), "102");  // the emission-order rows of the print before
  EXPECT_TRUE(Forms::instance("IMPECON2"));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
  // "&Seleciona" opens the printer choice.
  f->SSCommand3->click();
  EXPECT_EQ(testSeam().printerDialogs, 1);
}

TEST_F(DialogTest, ThePlanAndNameReportsNeedTheirChoice) {
  auto* f = open<IMPECON3>("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS");
  // A marker row: it is still the only one after the refused print, which shows that the choice is
  // checked before the feed is touched.
  Database::OpenDatabase(AccountReports::kFeed).Execute("INSERT INTO Rela3 (D9) VALUES ('ANTES')");
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(messages(), QStringList({"Selecione o Plano de Contas."}));
  EXPECT_TRUE(f->A1->hasFocus());
  EXPECT_EQ(feed().size(), 1);
  testSeam().clear();
  period(f, "01032024", "31032024");
  f->A1->setText(">03-COMBUSTÍVEL");
  f->T2->setChecked(true);
  testSeam().previewPdf = pdf("preview");
  testSeam().answers = {Answer::Yes};
  f->SSCommand7->click();
  settle();
  EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNoCancel);
  QStringList pages = previewPages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("PLANO DE CONTAS: >03-COMBUSTÍVEL"));
  // By due date this plan has one March bill of 250,50; by emission it has three, because the
  // other two fall due in April.
  EXPECT_TRUE(pages[0].contains(QRegularExpression("TOTAL GERAL: 3 conta\\(s\\) +390,50")));
  f->Unload();
  settle();

  // Added before the dialog is opened, since the name list is already expected to be loaded when
  // it appears.
  Database::OpenDatabase("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'TRANSPORTES GAMA LTDA')");
  auto* g = open<IMPECON4>("CONTAS A RECEBER POR CLIENTE.");
  EXPECT_EQ(g->D9->list(), QStringList({"TRANSPORTES GAMA LTDA"}));
  testSeam().clear();
  g->SSCommand7->click();
  settle();
  EXPECT_EQ(messages(), QStringList({"Selecione o Cliente."}));
  EXPECT_TRUE(g->D9->hasFocus());
  testSeam().clear();
  period(g, "01032024", "31032024");
  g->D9->setText("TRANSPORTES GAMA LTDA");
  testSeam().answers = {Answer::Yes};
  g->SSCommand7->click();
  settle();
  // The name report offers no Cancel, unlike the period and plan reports.
  EXPECT_EQ(testSeam().messages[0].buttons, MsgButtons::YesNo);
  // Same path as the plan preview above, so the customer heading checked below also proves that
  // the file was written anew.
  pages = previewPages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("CONTAS A RECEBER POR CLIENTE."));
  EXPECT_TRUE(pages[0].contains("CLIENTE: TRANSPORTES GAMA LTDA"));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +1\\.500,00")));
}

// A long name, history and item print in full on their rows.
TEST_F(DialogTest, LongTextsPrintInFull) {
  // The odd last word occurs nowhere else, so finding it shows that the end of the name was not
  // cut off.
  const QString name = "DISTRIBUIDORA DE COMBUSTÍVEIS E LUBRIFICANTES SÃO JOÃO DO RIO VERMELHO LTDA EPPFINAL";
  Database::OpenDatabase(LedgerData::kPayables)
      .Execute("UPDATE CADA SET D9 = ?, D6 = ? WHERE CODIGO = '000002'",
               {name, QString("Abastecimento da frota na viagem de Recife a Porto Alegre com nota fiscal 123")});
  // One fill serves the three templates below; they read the same feed, whichever report they
  // normally belong to.
  AccountReports::fill(*AccountReports::byPeriod("RELATÓRIO DE CONTAS A PAGAR", Order::Due), march());
  for (const char* t : {"R6.rpt", "R7.rpt", "R10.rpt"}) {
    const QStringList pages = render(t);
    ASSERT_EQ(pages.size(), 1);
    // U+2026 is the ellipsis that Qt puts in place of text it shortens to fit.
    EXPECT_FALSE(pages[0].contains(QChar(0x2026))) << t;
    // Checked word by word because a long name may wrap, and the line break would defeat a search
    // for the whole.
    for (const QString& word : name.split(' ')) EXPECT_TRUE(pages[0].contains(word)) << t << " " << word.toStdString();
    EXPECT_TRUE(pages[0].contains("Alegre")) << t;
  }
}

}  // namespace
