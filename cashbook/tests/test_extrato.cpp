#include "cashbook/BankData.h"
#include "cashbook/EXTRATO.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using formtest::settle;

namespace {

const QDate kToday(2024, 3, 15);

// An entry stored as another session of the program left it.
void stored(const char* code, const char* key, const QString& kind, qint64 cents, const QDate& due,
            const char* mark = nullptr) {
  Database::OpenDatabase(BankData::kFile)
      .Execute("INSERT INTO BAN (Codigo, E1, D1, D2, D3, D4, D5, D6) VALUES (?, ?, ?, ?, 'antigo', ?, ?, ?)",
               {code, key, due, kind, due, Money::fromCents(cents), mark ? Param(mark) : Param()});
}

int count() { return Database::OpenDatabase(BankData::kFile).scalar("SELECT count(*) FROM BAN").toInt(); }

QString column(const QString& code, const char* col) {
  return Database::OpenDatabase(BankData::kFile)
      .scalar(QStringLiteral("SELECT %1 FROM BAN WHERE Codigo = ?").arg(col), {code})
      .toString();
}

class Statement : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
  }

  EXTRATO* open() {
    Forms::setMainWindow(nullptr);
    EXTRATO* f = formtest::show<EXTRATO>();
    settle();
    return f;
  }

  // Types the account's key and moves on with Enter, as the operator does.
  void account(EXTRATO* f, const QString& key) {
    formtest::focus(f->E1);
    formtest::keys(f->E1, key);
    formtest::press(f->E1);
  }

  // Types one entry from the operation date on; leaving the value asks to
  // record it, answered Yes.
  void entry(EXTRATO* f, int kind, const char* history, const char* due, const char* value) {
    formtest::retype(f->D1, "05032024");
    formtest::focus(f->D2);
    f->D2->setListIndex(kind);
    formtest::type(f->D3, QString::fromUtf8(history));
    formtest::type(f->D20, "77");
    formtest::retype(f->D4, QString::fromUtf8(due));
    formtest::type(f->D5, QString::fromUtf8(value));
    testSeam().answers = {Answer::Yes};
    formtest::leave(Qt::Key_Return);
  }

  void command(EXTRATO* f, const QString& caption) { formtest::menu(f->menu, caption); }

  // The six totals as the window shows them.
  QString totals(EXTRATO* f) {
    QStringList t;
    for (AmountBox* b : {f->D12, f->D9, f->D8, f->D11, f->D10, f->SL}) t << b->displayed();
    return t.join(" ");
  }

  void doubleClick(EXTRATO* f, int row, int col) {
    const QRect cell = f->Grid1->visualRect(f->Grid1->model()->index(row, col));
    QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
  }

  void select(EXTRATO* f, int row) {
    f->Grid1->setCurrentCell(row, 3);
    formtest::press(f->Grid1);
  }
};

TEST_F(Statement, TheBalancesOfOneAccountAndAMarkedDebit) {
  // Due before the period (29/02 to 15/03): in the balances only; after it: nowhere.
  stored("0000001", "MOVIMENTO", BankData::kCredit, 10000, QDate(2024, 2, 1), "OK");
  stored("0000002", "MOVIMENTO", BankData::kDebit, 5000, QDate(2024, 3, 20));
  stored("0000003", "COBRANCA", BankData::kCredit, 90000, QDate(2024, 3, 10), "OK");
  EXTRATO* f = open();
  EXPECT_EQ(QApplication::focusWidget(), f->E1);
  EXPECT_EQ(f->D6->Text(), "29/02/2024");
  EXPECT_EQ(f->D7->Text(), "15/03/2024");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 7), "Impostos");

  account(f, "MOVIMENTO");
  EXPECT_EQ(QApplication::focusWidget(), f->D1);
  EXPECT_EQ(f->E3->text(), "BANCO DA CONTA MOVIMENTO");
  EXPECT_EQ(f->E1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(totals(f), "0,00 100,00 0,00 100,00 100,00 2.100,00");

  // A debit of 1.000,00 at 0,38 % and a credit of 500,00, typed one after the other.
  entry(f, 0, "Tarifa", "10032024", "1000");
  EXPECT_EQ(QApplication::focusWidget(), f->D2);
  EXPECT_EQ(f->D1->Text(), "05/03/2024");
  EXPECT_EQ(f->D4->Text(), "15/03/2024");
  EXPECT_TRUE(f->D3->text().isEmpty() && f->D5->Text().isEmpty() && f->D20->text().isEmpty());
  entry(f, 1, "Depósito", "12032024", "500");
  ASSERT_EQ(f->Grid1->Rows(), 3);
  const QStringList debit = {"10/03/2024", "05/03/2024", "Débito", "Tarifa", "77", "1.000,00", "", "3,80", "", "0000004"};
  const QStringList credit = {"12/03/2024", "05/03/2024", "Crédito", "Depósito", "77", "", "500,00", "", "OK", "0000005"};
  for (int col = 0; col < 10; ++col) {
    EXPECT_EQ(f->Grid1->TextMatrix(1, col), debit[col]) << col;
    EXPECT_EQ(f->Grid1->TextMatrix(2, col), credit[col]) << col;
  }
  // Taxes, credits, debits, real balance, bank balance, balance with the limit.
  const QString unmarked = "3,80 600,00 1.003,80 -403,80 596,20 1.596,20";
  EXPECT_EQ(totals(f), unmarked);

  // The debit marked cleared: stored at once, counted from the next listing.
  doubleClick(f, 1, 2);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 8), "OK");
  EXPECT_EQ(column("0000004", "D6"), "OK");
  EXPECT_EQ(totals(f), unmarked);
  const QString marked = "3,80 600,00 1.003,80 -403,80 -403,80 1.596,20";
  command(f, "&Atualizar");
  EXPECT_EQ(totals(f), marked);
  command(f, "&Atualizar");
  EXPECT_EQ(totals(f), marked);
  // Clicking the heading row marks nothing; the mark comes off again.
  doubleClick(f, 0, 8);
  doubleClick(f, 1, 8);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 8), "");
  EXPECT_TRUE(column("0000004", "D6").isEmpty());
  EXPECT_FALSE(formtest::messages().contains("Operação não realizada."));
}

TEST_F(Statement, AKeyInLowerCaseListsTheEntriesStoredInUpperCase) {
  stored("0000001", "MOVIMENTO", BankData::kCredit, 10000, QDate(2024, 3, 1), "OK");
  stored("0000002", "Movimento", BankData::kDebit, 50, QDate(2024, 3, 2));
  stored("0000003", "COBRANCA", BankData::kCredit, 90000, QDate(2024, 3, 3), "OK");
  EXTRATO* f = open();
  account(f, "movimento");
  ASSERT_EQ(f->Grid1->Rows(), 3);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 9), "0000001");
  EXPECT_EQ(f->Grid1->TextMatrix(2, 5), ",50");
  EXPECT_EQ(f->D9->displayed(), "100,00");
  // A new entry under the lower-case key belongs to the same account.
  entry(f, 1, "Depósito", "14032024", "1");
  command(f, "&Atualizar");
  EXPECT_EQ(f->Grid1->Rows(), 4);
  EXPECT_EQ(f->D9->displayed(), "101,00");

  // A key no account has: the message, an empty key and an empty statement.
  account(f, "NENHUMA");
  EXPECT_EQ(testSeam().lastMessage(), "Conta não encontrada.");
  EXPECT_EQ(QApplication::focusWidget(), f->E1);
  EXPECT_TRUE(f->E1->text().isEmpty() && f->E3->text().isEmpty());
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(totals(f), "0,00 0,00 0,00 0,00 0,00 0,00");
}

TEST_F(Statement, EntriesThatAreNotStored) {
  EXTRATO* f = open();
  // No account: said before any question.
  formtest::focus(f->D5);
  formtest::leave();
  EXPECT_EQ(testSeam().lastMessage(), "Conta não encontrada.");
  EXPECT_EQ(QApplication::focusWidget(), f->E1);
  account(f, "MOVIMENTO");
  testSeam().messages.clear();

  // Not confirmed; without a history (nothing said); without a value; a value that is no amount.
  entry(f, 0, "Tarifa", "10032024", "10");
  testSeam().answers.clear();
  formtest::focus(f->D5);
  formtest::leave();  // answered No
  EXPECT_EQ(count(), 1);
  struct Case {
    const char* history;
    const char* value;
    const char* message;  // after the question
  };
  const Case cases[] = {{"", "10", nullptr},
                        {"Tarifa", "", "O campo [VALOR], não contém um valor válido."},
                        {"Tarifa", "abc", "O campo [VALOR], não contém um valor válido."},
                        {"Tarifa", "0", "O campo [VALOR], não contém um valor válido."}};
  for (const Case& c : cases) {
    testSeam().messages.clear();
    f->D3->setText(QString::fromUtf8(c.history));
    formtest::retype(f->D5, QString::fromUtf8(c.value));
    testSeam().answers = {Answer::Yes};
    formtest::leave();
    EXPECT_EQ(formtest::messages().size(), c.message ? 2 : 1) << c.value;
    if (c.message) {
      EXPECT_EQ(testSeam().lastMessage(), c.message);
    }
    EXPECT_EQ(count(), 1) << c.value;
  }
  EXPECT_EQ(f->Grid1->Rows(), 2);
}

TEST_F(Statement, SelectingAndChangingAnEntryBothWays) {
  EXTRATO* f = open();
  account(f, "MOVIMENTO");
  entry(f, 0, "Tarifa", "10032024", "1000");
  doubleClick(f, 1, 0);  // cleared
  ASSERT_EQ(column("0000001", "D6"), "OK");

  // Enter on the debit copies it into the fields; changed into a credit.
  select(f, 1);
  EXPECT_EQ(testSeam().lastMessage(), "Lançamento selecionado.");
  EXPECT_EQ(f->Text11->text(), "0000001");
  EXPECT_EQ(f->D2->Text(), "Débito");
  EXPECT_EQ(f->D5->Text(), "1.000,00");
  EXPECT_EQ(f->D4->Text(), "10/03/2024");
  formtest::focus(f->D2);
  f->D2->setListIndex(1);
  command(f, "A&ltera");
  EXPECT_EQ(column("0000001", "D6"), "OK");
  EXPECT_TRUE(column("0000001", "D7").isEmpty());
  EXPECT_EQ(f->Grid1->TextMatrix(1, 6), "1.000,00");
  EXPECT_EQ(f->D12->displayed(), "0,00");
  EXPECT_EQ(QApplication::focusWidget(), f->D2);

  // Back into a debit: not cleared, the account's tax.
  select(f, 1);
  f->D2->setListIndex(0);
  formtest::retype(f->D5, "100");
  command(f, "A&ltera");
  EXPECT_TRUE(column("0000001", "D6").isEmpty());
  EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "100,00");
  EXPECT_EQ(f->Grid1->TextMatrix(1, 7), ",38");
  EXPECT_EQ(f->Grid1->TextMatrix(1, 8), "");
  EXPECT_EQ(f->D12->displayed(), "0,38");
  EXPECT_EQ(count(), 1);
}

TEST_F(Statement, DeleteOnlyWithinTheAccountShown) {
  stored("0000001", "MOVIMENTO", BankData::kCredit, 10000, QDate(2024, 3, 1), "OK");
  stored("0000002", "COBRANCA", BankData::kCredit, 20000, QDate(2024, 3, 2), "OK");
  EXTRATO* f = open();
  command(f, "A&paga");
  EXPECT_EQ(testSeam().lastMessage(),
            "Para apagar um lançamento, de um clique sobre o lançamento e tecle [ENTER], para selecionar o mesmo, "
            "depois clique em apaga.");
  account(f, "MOVIMENTO");
  select(f, 1);
  EXPECT_EQ(f->NN->text(), "0000001");
  // Another account chosen: the entry selected before is no longer at hand.
  account(f, "COBRANCA");
  EXPECT_TRUE(f->NN->text().isEmpty());
  testSeam().messages.clear();
  command(f, "A&paga");
  EXPECT_TRUE(testSeam().lastMessage().startsWith("Para apagar um lançamento"));
  EXPECT_EQ(count(), 2);

  // This account's entry goes, with no question; the window is emptied.
  select(f, 1);
  testSeam().messages.clear();
  command(f, "A&paga");
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(column("0000002", "Codigo").isEmpty());
  EXPECT_TRUE(f->E1->text().isEmpty() && f->E3->text().isEmpty());
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(totals(f), "0,00 0,00 0,00 0,00 0,00 0,00");
  command(f, "A&paga");
  EXPECT_TRUE(testSeam().lastMessage().startsWith("Para apagar um lançamento"));
}

TEST_F(Statement, PeriodFieldsClearAndRefillTheStatement) {
  stored("0000001", "MOVIMENTO", BankData::kCredit, 10000, QDate(2024, 3, 1), "OK");
  stored("0000002", "MOVIMENTO", BankData::kCredit, 20000, QDate(2024, 1, 10), "OK");
  EXTRATO* f = open();
  account(f, "MOVIMENTO");
  ASSERT_EQ(f->Grid1->Rows(), 2);
  formtest::focus(f->D6);
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->SL->displayed(), "2.300,00");  // the start date leaves it
  formtest::keys(f->D6, "31022005");
  formtest::press(f->D6);
  EXPECT_EQ(f->D6->Text(), "15/03/2024");  // no such date: today
  EXPECT_EQ(QApplication::focusWidget(), f->D7);
  EXPECT_EQ(f->SL->displayed(), "0,00");
  formtest::retype(f->D7, "01012024");
  f->D6->setValue("01/01/2024");
  formtest::press(f->D7);
  EXPECT_EQ(QApplication::focusWidget(), f->D1);
  // 01/01 to 01/01: nothing listed, while the balances count up to the end date.
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_EQ(f->D9->displayed(), "0,00");
  formtest::retype(f->D7, "31032024");
  formtest::press(f->D7);
  EXPECT_EQ(f->Grid1->Rows(), 3);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 0), "10/01/2024");
  EXPECT_EQ(f->D9->displayed(), "300,00");
}

TEST_F(Statement, TheStatementPrintsToPdf) {
  EXTRATO* f = open();
  command(f, "Imprime Extrato");
  EXPECT_EQ(testSeam().lastMessage(), "Realize a consulta antes da impressão.");
  EXPECT_EQ(QApplication::focusWidget(), f->E1);

  account(f, "MOVIMENTO");
  entry(f, 0, "Tarifa bancária", "10032024", "1000");
  entry(f, 1, "Depósito do cliente", "12032024", "500");
  stored("0000009", "COBRANCA", BankData::kCredit, 777700, QDate(2024, 3, 12), "OK");
  const QString pdf = folder.path() + "/extrato.pdf";
  testSeam().previewPdf = pdf;
  testSeam().answers = {Answer::Yes};
  command(f, "Imprime Extrato");
  EXPECT_EQ(testSeam().lastMessage(), "Deseja visualizar a impressão?");
  const QString text = pdfText(pdf);
  for (const char* want : {"EXTRATO BANCÁRIO", "NOME DA EMPRESA", "BANCO DA CONTA MOVIMENTO", "00001-0",
                           "Período: 29/02/2024 a 15/03/2024", "Tarifa bancária", "Depósito do cliente", "1.000,00",
                           "500,00", "3,80", "1.496,20", "496,20", "-503,80", "2.000,00", "2 lançamento(s)"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("7.777,00"));

  // A period without entries still prints its account and figures.
  formtest::retype(f->D7, "01012024");
  f->D6->setValue("01/01/2024");
  formtest::press(f->D7);
  testSeam().answers = {Answer::Yes};
  command(f, "Imprime Extrato");
  const QString empty = pdfText(pdf);
  EXPECT_TRUE(empty.contains("Período: 01/01/2024 a 01/01/2024")) << empty.toStdString();
  EXPECT_TRUE(empty.contains("0 lançamento(s)"));
  EXPECT_TRUE(empty.contains("2.000,00"));
}

}  // namespace
