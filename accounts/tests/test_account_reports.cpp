#include "LedgerFixture.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/SavesMeanwhile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ledgerfixture;
using AccountReports::Order;

namespace {

class FeedTest : public ::testing::Test {
 protected:
  void SetUp() override { seed(); }
  ProgramFolder folder;
};

const QString kPayOpen = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR");
const QString kReceiveOpen = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
const QString kPaid = QStringLiteral("RELATÓRIO DE CONTAS PAGAS");
const QString kReceived = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS");

struct Case {
  const char* report;  // "period", "plan", "name"
  QString title;
  Order order;
  QString chosen;
  QString templateName;
  QString heading;  // RELA|DI|DF|TIPO|EMPRESA of the rows
  QStringList rows;
};

std::optional<AccountReports::Variant> variant(const Case& c) {
  const QByteArray r(c.report);
  if (r == "period") return AccountReports::byPeriod(c.title, c.order);
  if (r == "plan") return AccountReports::byPlan(c.title, c.order);
  return AccountReports::byName(c.title);
}

// Every report of every title and order over the one fixture: the rows it
// copies, in the order the ledger is read, and what it writes with them.
TEST_F(FeedTest, EachReportCopiesItsRows) {
  const QString bounds = QStringLiteral("1/03/2024|31/03/2024");
  const Case cases[] = {
      // Open payables by due date: exact "Pagar" and "A", both bounds kept.
      {"period", kPayOpen, Order::Due, {}, "R6.rpt", "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO.|" + bounds + "|~|",
       {"01/02/2024|05/03/2024|101|100,00|>02-ALUGUEL|IMOBILIÁRIA ALFA|~|~|~",
        "01/01/2024|12/03/2024|109|5,00|>04-OUTROS|POSTO BETA |~|~|~",
        "10/03/2024|31/03/2024|102|250,50|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      // By emission date, still read in due-date order.
      {"period", kPayOpen, Order::Emission, {}, "R66.rpt", "RELATÓRIO DE CONTAS A PAGAR - EMISSÃO.|" + bounds + "|~|",
       {"10/03/2024|31/03/2024|102|250,50|>03-COMBUSTÍVEL|POSTO BETA|~|~|~",
        "15/03/2024|01/04/2024|103|80,00|>03-COMBUSTÍVEL|POSTO BETA|~|~|~",
        "05/03/2024|25/04/2024|108|60,00|>03-COMBUSTÍVEL|posto beta|~|~|~"}},
      {"period", kPaid, Order::Due, {}, "R7.rpt", "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO.|" + bounds + "|~|",
       {"20/02/2024|10/03/2024|104|300,00|>02-ALUGUEL|IMOBILIÁRIA ALFA|12/03/2024|310,00|CH 55",
        "01/03/2024|20/03/2024|105|40,00|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      {"period", kPaid, Order::Emission, {}, "R77.rpt", "RELATÓRIO DE CONTAS PAGAS - EMISSÃO.|" + bounds + "|~|",
       {"01/03/2024|20/03/2024|105|40,00|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      // By payment date: a settled row without one is left out, D2 takes it.
      {"period", kPaid, Order::Payment, {}, "R777.rpt", "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO.|" + bounds + "|~|",
       {"12/03/2024|10/03/2024|104|300,00|>02-ALUGUEL|IMOBILIÁRIA ALFA|12/03/2024|310,00|CH 55"}},
      {"period", kReceiveOpen, Order::Due, {}, "R6.rpt", "RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO.|" + bounds + "|~|",
       {"15/02/2024|01/03/2024|203|700,25|>01-FRETES|COMÉRCIO DELTA|~|~|~",
        "01/03/2024|15/03/2024|201|1.500,00|>01-FRETES|TRANSPORTES GAMA LTDA|~|~|~"}},
      {"period", kReceiveOpen, Order::Emission, {}, "R66.rpt",
       "RELATÓRIO DE CONTAS A RECEBER - EMISSÃO.|" + bounds + "|~|",
       {"01/03/2024|15/03/2024|201|1.500,00|>01-FRETES|TRANSPORTES GAMA LTDA|~|~|~"}},
      {"period", kReceived, Order::Due, {}, "R7.rpt", "RELATÓRIO DE CONTAS RECEBIDAS - VENCIMENTO.|" + bounds + "|~|",
       {"02/03/2024|31/03/2024|202|1.000,00|>01-FRETES|TRANSPORTES GAMA LTDA|28/03/2024|1.000,00|DEP 9"}},
      {"period", kReceived, Order::Payment, {}, "R777.rpt", "RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO.|" + bounds + "|~|",
       {"28/03/2024|31/03/2024|202|1.000,00|>01-FRETES|TRANSPORTES GAMA LTDA|28/03/2024|1.000,00|DEP 9"}},

      // One chart-of-accounts item, exactly as typed.
      {"plan", kPayOpen + " POR PLANO DE CONTAS", Order::Due, ">03-COMBUSTÍVEL", "R10.rpt",
       "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - VENCIMENTO.|" + bounds + "|PLANO DE CONTAS: >03-COMBUSTÍVEL|",
       {"10/03/2024|31/03/2024|102|250,50|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      // Read in emission order.
      {"plan", kPayOpen + " POR PLANO DE CONTAS", Order::Emission, ">03-COMBUSTÍVEL", "R101.rpt",
       "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - EMISSÃO.|" + bounds + "|PLANO DE CONTAS: >03-COMBUSTÍVEL|",
       {"05/03/2024|25/04/2024|108|60,00|>03-COMBUSTÍVEL|posto beta|~|~|~",
        "10/03/2024|31/03/2024|102|250,50|>03-COMBUSTÍVEL|POSTO BETA|~|~|~",
        "15/03/2024|01/04/2024|103|80,00|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      // Open accounts by pay date: only the reversed one carries one.
      {"plan", kPayOpen + " POR PLANO DE CONTAS", Order::Payment, ">03-COMBUSTÍVEL", "R101.rpt",
       "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - OPERAÇÃO.|" + bounds + "|PLANO DE CONTAS: >03-COMBUSTÍVEL|",
       {"05/03/2024|25/04/2024|108|60,00|>03-COMBUSTÍVEL|posto beta|18/03/2024|~|~"}},
      {"plan", kPayOpen + " POR PLANO DE CONTAS", Order::Due, ">03-combustível", "R10.rpt", QString(), {}},
      {"plan", kPayOpen + " POR PLANO DE CONTAS", Order::Due, ">03-COMBUSTÍVEL ", "R10.rpt", QString(), {}},
      {"plan", kReceiveOpen + " POR PLANO DE CONTAS", Order::Payment, ">01-FRETES", "R102.rpt", QString(), {}},
      {"plan", kPaid + " POR PLANO DE CONTAS", Order::Due, ">03-COMBUSTÍVEL", "R11.rpt",
       "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - VENCIMENTO.|" + bounds + "|PLANO DE CONTAS: >03-COMBUSTÍVEL|",
       {"01/03/2024|20/03/2024|105|40,00|>03-COMBUSTÍVEL|POSTO BETA|~|~|~"}},
      {"plan", kReceived + " POR PLANO DE CONTAS", Order::Payment, ">01-FRETES", "R102.rpt",
       "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS - OPERAÇÃO.|" + bounds + "|PLANO DE CONTAS: >01-FRETES|",
       {"02/03/2024|31/03/2024|202|1.000,00|>01-FRETES|TRANSPORTES GAMA LTDA|28/03/2024|1.000,00|DEP 9"}},

      // One supplier or customer by due date; D9 of the feed is the item.
      {"name", "CONTAS A PAGAR POR FORNECEDOR.", Order::Due, "POSTO BETA", "R12.rpt",
       "RELATÓRIO DE CONTAS A PAGAR POR FORNECEDOR|" + bounds + "|FORNECEDOR: POSTO BETA|",
       {"10/03/2024|31/03/2024|102|250,50|>03-COMBUSTÍVEL|>03-COMBUSTÍVEL|~|~|~"}},
      {"name", "CONTAS A RECEBER POR CLIENTE.", Order::Due, "TRANSPORTES GAMA LTDA", "R12.rpt",
       "CONTAS A RECEBER POR CLIENTE.|" + bounds + "|CLIENTE: TRANSPORTES GAMA LTDA|",
       {"01/03/2024|15/03/2024|201|1.500,00|>01-FRETES|>01-FRETES|~|~|~"}},
      {"name", "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", Order::Due, "IMOBILIÁRIA ALFA", "R13.rpt",
       "RELATÓRIO DE CONTAS PAGAS POR CLIENTE|" + bounds + "|CLIENTE: IMOBILIÁRIA ALFA|",
       {"20/02/2024|10/03/2024|104|300,00|>02-ALUGUEL|>02-ALUGUEL|12/03/2024|310,00|CH 55"}},
      {"name", "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE", Order::Due, "TRANSPORTES GAMA LTDA", "R13.rpt",
       "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE|" + bounds + "|CLIENTE: TRANSPORTES GAMA LTDA|",
       {"02/03/2024|31/03/2024|202|1.000,00|>01-FRETES|>01-FRETES|28/03/2024|1.000,00|DEP 9"}},
      {"name", "CONTAS A PAGAR POR FORNECEDOR.", Order::Due, "posto beta", "R12.rpt", QString(), {}},
  };
  for (const Case& c : cases) {
    const auto v = variant(c);
    ASSERT_TRUE(v) << c.title.toStdString();
    EXPECT_EQ(v->templateName, c.templateName) << c.title.toStdString();
    EXPECT_EQ(AccountReports::fill(*v, march(), c.chosen), c.rows.size()) << c.title.toStdString();
    EXPECT_EQ(feed(), c.rows) << c.title.toStdString() << " " << int(c.order);
    EXPECT_EQ(heading(), c.heading) << c.title.toStdString() << " " << int(c.order);
  }
}

TEST_F(FeedTest, TitlesWithoutAReport) {
  EXPECT_FALSE(AccountReports::byPeriod(kPayOpen, Order::Payment));
  EXPECT_FALSE(AccountReports::byPeriod(kReceiveOpen, Order::Payment));
  EXPECT_FALSE(AccountReports::byPeriod(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR."), Order::Due));
  EXPECT_FALSE(AccountReports::byPeriod(QString(), Order::Due));
  EXPECT_FALSE(AccountReports::byPlan(kPayOpen, Order::Due));
  EXPECT_FALSE(AccountReports::byName(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR CLIENTE")));
  EXPECT_FALSE(AccountReports::byName(QStringLiteral("CONTAS A RECEBER POR CLIENTE")));
  // The open receivables by pay date keep the heading they have always had.
  EXPECT_EQ(AccountReports::byPlan(kReceiveOpen + " POR PLANO DE CONTAS", Order::Payment)->rela,
            "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS - EMISSÃO.");
}

TEST_F(FeedTest, BoundsAndHeadingDates) {
  EXPECT_EQ(AccountReports::headingDate("05032024"), "5/03/2024");
  EXPECT_EQ(AccountReports::headingDate("12032024"), "12/03/2024");
  EXPECT_EQ(AccountReports::headingDate("30121900"), "30/12/1900");
  const auto v = AccountReports::byPeriod(kReceiveOpen, Order::Due);
  // A single day on the start bound, and one a day later.
  EXPECT_EQ(AccountReports::fill(*v, {d("01/03/2024"), d("01/03/2024"), "1/03/2024", "1/03/2024"}), 1);
  EXPECT_EQ(AccountReports::fill(*v, {d("02/03/2024"), d("14/03/2024"), "2/03/2024", "14/03/2024"}), 0);
  EXPECT_EQ(AccountReports::fill(*v, {d("15/03/2024"), d("15/03/2024"), "15/03/2024", "15/03/2024"}), 1);
  // A start after the end copies nothing; the far bounds take everything.
  EXPECT_EQ(AccountReports::fill(*v, {d("31/03/2024"), d("01/03/2024"), "31/03/2024", "1/03/2024"}), 0);
  EXPECT_EQ(AccountReports::fill(*v, {d("30/12/1900"), d("30/12/2099"), "30/12/1900", "30/12/2099"}), 2);
}

// Rows an older print left never stay beside these, and a refill that
// fails leaves the feed as the last print left it.
TEST_F(FeedTest, ARefillReplacesTheFeedAllOrNothing) {
  Database::OpenDatabase(AccountReports::kFeed).Execute("INSERT INTO Rela3 (D9, D5) VALUES ('DE OUTRO', 1)");
  const auto v = AccountReports::byPeriod(kReceiveOpen, Order::Due);
  ASSERT_EQ(AccountReports::fill(*v, march()), 2);
  EXPECT_EQ(feed().size(), 2);
  const QStringList before = feed();

  // A row the feed refuses half way.
  Feeds::open(AccountReports::kFeed)
      .Execute("CREATE TRIGGER refuse BEFORE INSERT ON Rela3 WHEN NEW.D4 = 201 BEGIN SELECT RAISE(ABORT, 'x'); END");
  EXPECT_THROW(AccountReports::fill(*v, march()), DbError);
  EXPECT_EQ(feed(), before);
  Feeds::open(AccountReports::kFeed).Execute("DROP TRIGGER refuse");

  // A ledger another user holds while it commits: refused after the wait,
  // not waited on forever.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file(LedgerData::kReceivables).toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    AccountReports::fill(*v, march());
    ADD_FAILURE() << "a held ledger was read";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isLocked()) << e.message().toStdString();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(feed(), before);

  // A missing ledger.
  folder.remove(LedgerData::kReceivables);
  EXPECT_THROW(AccountReports::fill(*v, march()), DbError);
  EXPECT_EQ(feed(), before);
  AccountReports::clear();
  EXPECT_TRUE(feed().isEmpty());
}

// The reports copy a ledger while other operators go on saving accounts
// into it: no save waits on the copy longer than its one read.
TEST_F(FeedTest, AReportHoldsNoSaveIntoTheLedgerOff) {
  const auto v = AccountReports::byPeriod(kPayOpen, Order::Due);
  const QStringList saves =
      savesDuring(LedgerData::kPayables, "INSERT INTO CADA (D1, BX) VALUES ('Pagar', 'A')",
                  [&] { EXPECT_GE(AccountReports::fill(*v, march()), 1); });
  EXPECT_FALSE(saves.isEmpty());
  EXPECT_EQ(saves.filter("failed"), QStringList());
}

TEST_F(FeedTest, TheListsTheDialogsOffer) {
  // The delivered item list and supplier register, emptied: empty lists.
  Database c6 = Database::OpenDatabase("C6.Mdb");
  c6.Execute("DELETE FROM A1");
  Database fornex = Database::OpenDatabase("FORNEX.MDB");
  fornex.Execute("DELETE FROM CLI");
  EXPECT_TRUE(AccountReports::planItems().isEmpty());
  Database::OpenDatabase("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0002', 'ZECA'), ('0001', 'ANA')");
  EXPECT_EQ(AccountReports::names(), QStringList({"ANA", "ZECA"}));

  c6.Execute("INSERT INTO A1 (A1) VALUES ('>02-ALUGUEL'), ('>01-FRETES')");
  fornex.Execute("INSERT INTO CLI (a2) VALUES ('POSTO BETA'), ('AUTO PEÇAS')");
  EXPECT_EQ(AccountReports::planItems(), QStringList({">01-FRETES", ">02-ALUGUEL"}));
  EXPECT_EQ(AccountReports::names(), QStringList({"ANA", "ZECA", "AUTO PEÇAS", "POSTO BETA"}));
}

}  // namespace
