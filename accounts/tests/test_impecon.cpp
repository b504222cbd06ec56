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

using namespace formtest;
using namespace ledgerfixture;
using AccountReports::Order;

namespace {

class AccountReportsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    seed();
    Database::OpenDatabase("C15.Mdb")
        .Execute("UPDATE C15 SET NOME = 'TRANSPORTES CAMINOVA LTDA', CIDADE = 'Recife', UF = 'PE'");
  }
  QString pdf(const QString& name) const { return folder.path() + "/" + name + ".pdf"; }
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
    std::optional<AccountReports::Variant> v;
    QString chosen;
    QStringList shown;  // patterns, in page order
  };
  const QString pay = "RELATÓRIO DE CONTAS A PAGAR", paid = "RELATÓRIO DE CONTAS PAGAS";
  const QString receive = "RELATÓRIO DE CONTAS A RECEBER", received = "RELATÓRIO DE CONTAS RECEBIDAS";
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
    AccountReports::fill(*c.v, march(), c.chosen);
    const QStringList pages = render(c.v->templateName);
    ASSERT_EQ(pages.size(), 1) << c.v->rela.toStdString();
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains("TRANSPORTES CAMINOVA LTDA")) << c.v->templateName.toStdString();
    EXPECT_TRUE(page.contains("Página 1 de 1"));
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
  EXPECT_TRUE(render("R7.rpt")[0].contains("TOTAL GERAL: 1 conta(s)"));
  AccountReports::fill(*AccountReports::byPeriod(receive, Order::Emission), march());
  EXPECT_TRUE(render("R66.rpt")[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +1\\.500,00")));
  AccountReports::fill(*AccountReports::byPeriod(paid, Order::Payment), march());
  EXPECT_TRUE(render("R777.rpt")[0].contains(QRegularExpression("TOTAL GERAL: 1 conta\\(s\\) +300,00 +310,00")));
}

}  // namespace
