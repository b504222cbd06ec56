#include "cashbook/BUSCAIXA.h"
#include "cashbook/CAIXA.h"
#include "cashbook/CashDialogs.h"
#include "cashbook/ChartData.h"
#include "cashbook/GroupRegister.h"
#include "cashbook/Impecx.h"
#include "cashbook/PLANO.h"
#include "shell/data/Dates.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PdfText.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <functional>

#include <sqlite3.h>

using formtest::settle;

namespace {

const QDate kToday(2024, 3, 15);

void add(const QDate& d, const QString& op, const char* value, const QString& history = QStringLiteral("h"),
         const QString& plan = QString()) {
  CashData::Entry e;
  e.date = d;
  e.operation = op;
  e.value = *Money::parse(QString::fromUtf8(value));
  e.history = history;
  e.plan = plan;
  e.document = QStringLiteral("123");
  CashData::add(e);
}

std::vector<CashData::Stored> book() { return CashData::period(QDate(1900, 1, 1), QDate(2100, 1, 1)); }

class CashForms : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(kToday, QTime(14, 30, 5)));
  }
  CAIXA* open() {
    Forms::setMainWindow(nullptr);
    CAIXA* f = formtest::show<CAIXA>();
    settle();
    return f;
  }
  QString pdf(const QString& name) const { return folder.path() + "/" + name + ".pdf"; }
};

TEST_F(CashForms, EntriesTypedAreSavedAndTheDayFiguresFollow) {
  add(kToday.addDays(-1), CashData::kCredit, "500,00");
  CAIXA* f = open();
  EXPECT_EQ(f->A9->text(), "0,00");
  EXPECT_EQ(f->AX->text(), "500,00");

  // A debit of 1.234,56 and a credit of 1.000,00 as the operator types them.
  struct Typed {
    int operation;
    const char* value;
    const char* history;
  };
  for (const Typed& t : {Typed{0, "1234,56", "Pagamento"}, Typed{1, "1000", "Recebimento"}}) {
    formtest::focus(f->A2);
    f->A2->setListIndex(t.operation);
    formtest::type(f->A3, "77");
    formtest::type(f->A5, QString::fromUtf8(t.value));
    formtest::type(f->A6, QString::fromUtf8(t.history));
    formtest::click(f->Command16);
    settle();
  }
  EXPECT_EQ(f->Grid1->Rows(), 3);
  EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "1.234,56");
  EXPECT_EQ(f->A7->text(), "1.234,56");
  EXPECT_EQ(f->A8->text(), "1.000,00");
  EXPECT_EQ(f->A9->text(), "-234,56");
  EXPECT_EQ(f->AX->text(), "265,44");
  EXPECT_EQ(f->NN->text(), "0000003");
  EXPECT_EQ(f->A5->Text(), "0,00");
  EXPECT_TRUE(f->A6->text().isEmpty());

  // Without a history nothing is written.
  formtest::click(f->Command16);
  EXPECT_EQ(testSeam().lastMessage(), "O campo [Histórico], não pode ficar em branco.");
  // A lone comma is no value.
  formtest::type(f->A6, "X");
  f->A5->setValue(",");  // as pasted
  formtest::click(f->Command16);
  EXPECT_EQ(testSeam().lastMessage(), "O campo [VALOR], não contém um valor válido.");
  EXPECT_EQ(book().size(), 3u);

  // Picking the debit and deleting it.
  f->Grid1->setRow(1);
  f->Grid1->on.DblClick();
  EXPECT_EQ(testSeam().lastMessage(), "Conta selecionada.");
  EXPECT_EQ(f->NN->text(), "0000002");
  EXPECT_EQ(f->A6->text(), "Pagamento");
  EXPECT_EQ(f->Grid1->Rows(), 2);
  testSeam().answers = {Answer::Yes};
  formtest::click(f->Command11);
  EXPECT_EQ(testSeam().lastMessage(), "Exclusão realizada com sucesso.");
  EXPECT_EQ(f->A9->text(), "1.000,00");
  EXPECT_EQ(book().size(), 2u);
}

// What the operator types or pastes into VALOR is stored to the cent,
// rounded once from what was typed; the box once left shows it, and the
// grid, the day's figures, the file and the day's print agree.
TEST_F(CashForms, AnAmountIsStoredAsTheBoxShowsItAndTheFiguresAndPrintAddThatUp) {
  CAIXA* f = open();
  auto save = [&](const std::function<void()>& value) {
    formtest::focus(f->A2);
    f->A2->setListIndex(1);  // Crédito
    value();
    formtest::type(f->A6, "Recebimento");
    formtest::click(f->Command16);
    settle();
  };
  // A typed point is the decimal comma; the fifth decimal never rounds the
  // fourth before the cents are taken.
  for (const char* typed : {"10.005", "10.005", "10.005", "10.00499"})
    save([&] {
      formtest::type(f->A5, QString::fromUtf8(typed));
      formtest::leave();
      EXPECT_EQ(f->A5->displayed(), QString::fromUtf8(typed) == QLatin1String("10.005") ? "10,01" : "10,00");
    });
  // A pasted amount is read whole.
  save([&] {
    formtest::focus(f->A5);
    QGuiApplication::clipboard()->setText(QStringLiteral("R$ 1.234,56"));
    QTest::keyClick(f->A5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->A5->text(), "1234,56");
  });
  EXPECT_EQ(formtest::column(f->Grid1, 4), (QStringList{"10,01", "10,01", "10,01", "10,00", "1.234,56"}));
  EXPECT_EQ(f->A8->text(), "1.274,59");
  EXPECT_EQ(f->A9->text(), "1.274,59");
  EXPECT_EQ(f->AX->text(), "1.274,59");
  // The file holds the cents, as a count of ten-thousandths.
  EXPECT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT group_concat(A5, ' ') FROM (SELECT A5 FROM CADA ORDER BY CODIGO)"))
                .toString(),
            QStringLiteral("100100 100100 100100 100000 12345600"));
  testSeam().previewPdf = pdf("day");
  formtest::click(f->Command6);
  const QString text = pdfText(pdf("day"));
  EXPECT_EQ(text.count(QStringLiteral("10,01")), 3) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("1.274,59"))) << text.toStdString();

  // Past the largest amount an operator may type, the key is refused and
  // the limit named; so is a paste.
  testSeam().clear();
  formtest::type(f->A5, QStringLiteral("99999999999999,99"));
  EXPECT_EQ(f->A5->text(), "999999999,99");
  ASSERT_FALSE(testSeam().messageTexts().isEmpty());
  EXPECT_EQ(testSeam().messageTexts().first(), QString::fromUtf8("O valor não pode passar de 999.999.999,99."));
  testSeam().clear();
  f->A5->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("1.000.000.000,00"));
  QTest::keyClick(f->A5, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->A5->text(), "999999999,99");
  EXPECT_EQ(testSeam().messageTexts(), QStringList{QString::fromUtf8("O valor não pode passar de 999.999.999,99.")});
}

// A book whose totals no amount can hold (amounts an outside tool stored):
// the window opens, tells it, lists the entries and goes on working.
TEST_F(CashForms, TotalsTooLargeAreToldAndTheWindowStillWorks) {
  {
    Database db = Database::OpenDatabase(CashData::kFile);
    for (int i = 1; i <= 12; ++i)
      db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5, A6) VALUES (?, ?, 'Crédito', 999999999999999900, 'x')"),
                 {QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), kToday.addDays(-1)});
  }
  const QString tooLarge = QString::fromUtf8("O total passa de 99.999.999.999.999,99 e não pode ser calculado.");
  CAIXA* f = open();
  EXPECT_EQ(testSeam().messageTexts(), QStringList{tooLarge});
  EXPECT_EQ(f->A8->text(), "0,00");  // today's figures are whole
  EXPECT_EQ(f->AX->text(), "");
  // Every entry of the book listed, the figures left without a figure.
  testSeam().clear();
  formtest::click(f->Command4);
  EXPECT_EQ(f->Grid1->Rows(), 13);
  EXPECT_EQ(testSeam().messageTexts(), QStringList{tooLarge});
  EXPECT_EQ(f->A8->text(), "");
  EXPECT_EQ(f->A9->text(), "");
  // An entry is still saved, and the day's figures show it.
  testSeam().clear();
  formtest::focus(f->A2);
  f->A2->setListIndex(1);
  formtest::type(f->A5, "5");
  formtest::type(f->A6, "Recebimento");
  formtest::click(f->Command16);
  settle();
  EXPECT_EQ(book().size(), 13u);
  EXPECT_EQ(f->A8->text(), "5,00");
  EXPECT_TRUE(testSeam().messageTexts().isEmpty());  // the book's own balance was told at the opening
}

TEST_F(CashForms, ListingsShowTheBalanceOfWhatTheyList) {
  add(kToday.addDays(-1), CashData::kCredit, "500,00");
  add(kToday.addDays(-1), CashData::kDebit, "0,50");
  add(kToday, CashData::kCredit, "100,00");
  CAIXA* f = open();
  formtest::retype(f->A1, "14032024");
  formtest::click(f->Command3);
  EXPECT_EQ(f->Grid1->Rows(), 3);
  EXPECT_EQ(f->Grid1->TextMatrix(2, 4), ",50");
  EXPECT_EQ(f->A9->text(), "499,50");
  formtest::click(f->Command4);
  EXPECT_EQ(f->Grid1->Rows(), 4);
  EXPECT_EQ(f->A9->text(), "599,50");
}

TEST_F(CashForms, OpeningAndClosingBookTheirEntriesDatedToday) {
  add(kToday.addDays(-3), CashData::kCredit, "900,00");
  add(kToday, CashData::kDebit, "150,00");
  CAIXA* f = open();
  // Another date listed: the closing is still offered today's balance.
  formtest::retype(f->A1, "12032024");
  formtest::click(f->Command3);
  struct Case {
    const char* dialog;
    const char* typed;  // null: the value offered
    const char* offered;
    const char* operation;
    const char* value;
    const char* history;
  };
  const Case cases[] = {
      {"FECHACX", nullptr, "-150,00", "Crédito", "150,0000", "Fechamento de cx - retirada."},
      {"ABRECX", "12.5", "0,00", "Crédito", "12,5000", "Abertura de cx - saldo inicial."},
      {"FECHACX", nullptr, "12,50", "Débito", "12,5000", "Fechamento de cx - retirada."},
  };
  for (const Case& c : cases) {
    CashDialog* d = nullptr;
    QTimer::singleShot(0, [&] {
      d = static_cast<CashDialog*>(Forms::instance(QString::fromLatin1(c.dialog)));
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->A1->Text(), QString::fromUtf8(c.offered)) << c.dialog;
      if (c.typed) formtest::retype(d->A1, QString::fromUtf8(c.typed));
      formtest::click(d->Command28);
    });
    formtest::click(QString::fromLatin1(c.dialog) == "ABRECX" ? f->Command1 : f->Command2);
    settle();
    const CashData::Stored last = book().back();
    EXPECT_EQ(last.date, kToday);
    EXPECT_EQ(last.operation, QString::fromUtf8(c.operation));
    EXPECT_EQ(last.value.format(4), QString::fromUtf8(c.value).replace(".", ""));
    EXPECT_EQ(last.document, "14:30:05");
    EXPECT_EQ(last.history, QString::fromUtf8(c.history));
  }
  EXPECT_EQ(f->A9->text(), "0,00");
}

TEST_F(CashForms, ClosingRefusesAValueThatIsNoNumber) {
  FECHACX* d = formtest::show<FECHACX>();
  // As pasted: typing lets one comma in only where none stands yet.
  d->A1->setValue(",");
  formtest::click(d->Command28);
  EXPECT_EQ(testSeam().lastMessage(), "O campo [VALOR DE RETIRADA], não contém um valor válido.");
  EXPECT_TRUE(book().empty());
  EXPECT_TRUE(d->isVisible());
}

TEST_F(CashForms, SearchTotalsEditsAndTheWipe) {
  add(QDate(1999, 12, 31), CashData::kDebit, "1,00");
  add(kToday, CashData::kDebit, "100,00");
  add(kToday, QStringLiteral("débito"), "50,25");
  add(kToday, QStringLiteral("Outro"), "7,00");
  BUSCAIXA* s = formtest::show<BUSCAIXA>();
  settle();
  EXPECT_EQ(s->model()->rowCount(), 4);  // listed, the one before 2000 too
  EXPECT_EQ(s->A7->Text(), "150,25");
  EXPECT_EQ(s->A8->Text(), "0,00");
  EXPECT_EQ(s->A9->Text(), "-150,25");

  // A period search after the question.
  formtest::focus(s->A3);
  formtest::retype(s->A3, "15032024");
  testSeam().answers = {Answer::Yes};
  formtest::focus(s->A2);
  EXPECT_EQ(s->A2->Text(), "01/01/2000");

  // A refused edit is reported and stored nowhere; a stored one moves the totals.
  QAbstractItemModel* m = s->model();
  const QModelIndex value = m->index(1, 4);
  EXPECT_FALSE(m->setData(m->index(1, 1), "Debito"));
  EXPECT_EQ(testSeam().lastMessage(), "O campo [Operação], deve ser Débito ou Crédito.");
  EXPECT_FALSE(m->setData(value, ","));
  EXPECT_EQ(testSeam().lastMessage(), "O campo [Valor], não contém um valor válido.");
  EXPECT_EQ(s->A7->Text(), "150,25");
  EXPECT_TRUE(m->setData(m->index(1, 1), "Crédito"));
  EXPECT_EQ(s->A7->Text(), "100,00");
  EXPECT_EQ(s->A8->Text(), "50,25");
  EXPECT_EQ(s->A9->Text(), "-49,75");

  // The access code: cancelled, wrong or padded answers change nothing.
  for (const QString& typed : {QString(), QStringLiteral("errada"), QStringLiteral(" telumbra")}) {
    testSeam().inputs = {typed};
    formtest::click(s->Command6);
  }
  EXPECT_EQ(book().size(), 4u);
  testSeam().inputs = {QStringLiteral("telumbra")};
  formtest::click(s->Command6);
  settle();
  EXPECT_EQ(testSeam().lastMessage(),
            "Operação realizada.\nCópia do que foi apagado, na pasta do programa: "
            "\"Caixa antes de zerar 15.03.2024 14.30.Mdb\".");
  EXPECT_TRUE(book().empty());
  EXPECT_EQ(Forms::instance("BUSCAIXA"), nullptr);
}

// Another operator books a cash entry of the day given: its commit may
// wait far longer than the folder's wait, so that while it waits a third
// operator meets it.
CN_OPERATOR_ACTION(bookCashEntry) {
  Database db = Database::OpenDatabase(CashData::kFile);
  sqlite3_busy_timeout(db.handle(), 10000);
  Transaction t(db);
  CashData::Entry e;
  e.date = Dates::parse(Operator::args().value(0));
  e.operation = CashData::kCredit;
  e.value = Money::fromUnits(77);
  e.history = QStringLiteral("outro operador");
  CashData::add(db, e);
  Operator::say(QStringLiteral("committing"));
  QElapsedTimer waited;
  waited.start();
  try {
    t.commit();
  } catch (const DbError&) {
    Operator::say(QStringLiteral("locked"));
    return 1;
  }
  Operator::say(QStringLiteral("saved %1").arg(waited.elapsed()));
  return 0;
}

// A third operator's view of a day, when told.
CN_OPERATOR_ACTION(viewCashDay) {
  Operator::say(QStringLiteral("ready"));
  if (Operator::hear() != QLatin1String("go")) return 1;
  const QDate d = Dates::parse(Operator::args().value(0));
  try {
    const std::vector<CashData::Stored> rows = CashData::day(d);
    CashData::dayTotals(d);
    Operator::say(QStringLiteral("viewed %1").arg(rows.size()));
  } catch (const DbError&) {
    Operator::say(QStringLiteral("locked"));
  }
  return 0;
}

// A book longer than the search's first screenful: 450 entries of 1,00,
// entry i dated `dateOf(i)`, a debit where `debit(i)` says so.
void addLongBook(const std::function<QDate(int)>& dateOf, const std::function<bool(int)>& debit) {
  Database db = Database::OpenDatabase(CashData::kFile);
  Transaction t(db);
  for (int i = 0; i < 450; ++i) {
    CashData::Entry e;
    e.date = dateOf(i);
    e.operation = debit(i) ? CashData::kDebit : CashData::kCredit;
    e.value = Money::fromUnits(1);
    e.history = QStringLiteral("lançamento %1").arg(i);
    CashData::add(db, e);
  }
  t.commit();
}

// Scrolls the search's grid down as the operator does, until it has read
// the whole list.
void scrollToTheEnd(BUSCAIXA* s) {
  for (int i = 0; i < 20 && s->model()->canFetchMore(QModelIndex()); ++i) {
    s->DBGrid1->scrollToBottom();
    settle();
  }
}

// The search open on a book longer than its first screenful holds nothing
// of the file: another operator's entry goes through at once, a third's view
// of the day meanwhile waits for nothing, and the search still scrolls to
// its end (showing that entry) and corrects in place.
TEST_F(CashForms, TheSearchOpenOnALongBookKeepsNoOtherOperatorWaiting) {
  addLongBook([](int i) { return kToday.addDays(-1 - i / 50); }, [](int i) { return i % 3 != 0; });
  BUSCAIXA* s = formtest::show<BUSCAIXA>();
  settle();
  QAbstractItemModel* m = s->model();
  ASSERT_EQ(m->rowCount(), 200);
  ASSERT_TRUE(m->canFetchMore(QModelIndex()));

  const QString today = Dates::toText(kToday);
  OtherOperator viewer("viewCashDay", {today});
  viewer.waitFor("ready");
  OtherOperator writer("bookCashEntry", {today});
  writer.waitFor("committing");
  viewer.tell("go");
  EXPECT_EQ(viewer.waitFor("viewed").section(' ', 0, 0), "viewed") << "the view of the day waited its whole wait";
  const QString saved = writer.waitFor("saved");
  EXPECT_LT(saved.section(' ', 1).toInt(), 5000) << saved.toStdString();
  EXPECT_EQ(writer.finish(), 0);
  EXPECT_EQ(viewer.finish(), 0);

  // Scrolled to its end as the operator does, the list holds every entry
  // once, the other operator's last (it is dated last).
  scrollToTheEnd(s);
  ASSERT_FALSE(m->canFetchMore(QModelIndex()));
  ASSERT_EQ(m->rowCount(), 451);
  QSet<QString> keys;
  for (int r = 0; r < m->rowCount(); ++r) keys.insert(m->index(r, 6).data().toString());
  EXPECT_EQ(keys.size(), 451);
  const int last = m->rowCount() - 1;
  EXPECT_EQ(m->index(last, 5).data().toString(), "outro operador");

  // Corrected in place, on the file and in the totals.
  EXPECT_TRUE(m->setData(m->index(last, 4), "80,00"));
  EXPECT_EQ(m->index(last, 4).data().toString(), "80,00");
  const std::vector<CashData::Stored> day = CashData::day(kToday);
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day.front().value.format(), "80,00");
  EXPECT_EQ(s->A8->Text(), "230,00");  // 150 credits of 1,00 and the 80,00
}

// Another operator's correction of one cell, as the cash search makes it.
CN_OPERATOR_ACTION(correctCashEntry) {
  const QStringList& a = Operator::args();
  const QString why = CashData::correct(a.value(0), a.value(1), a.value(2));
  Operator::say(QStringLiteral("corrected"));
  return why.isEmpty() ? 0 : 1;
}

// An entry further down the list that another operator's correction moves
// into the head already shown cannot be shown in its place: once the grid
// reads on, the window says that the book changed and, asked to, reads the
// list again, which shows every entry once, that one where it now stands.
TEST_F(CashForms, TheSearchSaysTheBookChangedWhenAnEntryMovesIntoTheEntriesShown) {
  addLongBook([](int i) { return kToday.addDays(i - 450); }, [](int) { return false; });
  BUSCAIXA* s = formtest::show<BUSCAIXA>();
  settle();
  QAbstractItemModel* m = s->model();
  ASSERT_EQ(m->rowCount(), 200);

  // The 301st entry dated as the 11th.
  OtherOperator other("correctCashEntry", {"0000301", "A1", Dates::toText(kToday.addDays(10 - 450))});
  other.waitFor("corrected");
  ASSERT_EQ(other.finish(), 0);

  const QString changed = QString::fromUtf8(
      "O caixa foi alterado depois que esta lista foi lida, e algum lançamento pode não estar no seu lugar na "
      "lista. Deseja ler a lista de novo?");
  testSeam().answers.push_back(Answer::Yes);
  scrollToTheEnd(s);
  ASSERT_EQ(formtest::messages(), QStringList({changed}));
  scrollToTheEnd(s);
  ASSERT_EQ(m->rowCount(), 450);
  QStringList keys;
  for (int r = 0; r < m->rowCount(); ++r) keys << m->index(r, 6).data().toString();
  EXPECT_EQ(keys.indexOf("0000301"), 11);
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 450);
  EXPECT_EQ(formtest::messages().size(), 1);
}

TEST_F(CashForms, AWipeWithoutItsCopySaysWhyAndKeepsTheBookAndTheWindow) {
  add(kToday, CashData::kDebit, "100,00");
  QDir(folder.path()).mkpath("Caixa antes de zerar 15.03.2024 14.30.Mdb-journal");
  BUSCAIXA* s = formtest::show<BUSCAIXA>();
  settle();
  testSeam().inputs = {QStringLiteral("TELUMBRA")};
  formtest::click(s->Command6);
  settle();
  EXPECT_TRUE(testSeam().lastMessage().startsWith("Operação não realizada.\nA cópia de segurança de Caixa.Mdb"))
      << testSeam().lastMessage().toStdString();
  EXPECT_EQ(book().size(), 1u);
  EXPECT_EQ(Forms::instance("BUSCAIXA"), s);
  EXPECT_EQ(s->model()->rowCount(), 1);  // the grid lists again what it listed
}

TEST_F(CashForms, ChartWindowAddsItemsAndGroupRegisterRefusesBadCodes) {
  ChartData::saveGroup(ChartData::Side::Revenue, "03", "FRETES");
  PLANO* p = formtest::show<PLANO>();
  formtest::type(p->R1, "3");
  formtest::leave();
  EXPECT_EQ(p->R1->text(), "03");
  EXPECT_EQ(p->R2->Text(), "FRETES");
  formtest::type(p->R3, "CIF");
  testSeam().answers = {Answer::Yes};
  formtest::click(p->Command3);
  EXPECT_EQ(p->Grid1->TextMatrix(1, 0), ">03-CIF");
  EXPECT_EQ(p->Grid2->TextMatrix(1, 0), ">>FRETES");
  EXPECT_EQ(p->Grid2->TextMatrix(2, 0), ">03-CIF");
  Forms::unloadAll();

  PR* r = formtest::show<PR>();
  EXPECT_EQ(r->R1->text(), "04");
  formtest::retype(r->R1, "ab");
  formtest::retype(r->R2, "OUTROS");
  formtest::click(r->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), "O código do grupo deve ter dois dígitos, de 01 a 99.");
  formtest::retype(r->R1, "3");
  formtest::focus(r->R2);
  EXPECT_EQ(r->R2->text(), "FRETES");
  formtest::retype(r->R2, "FRETES E CARGAS");
  formtest::click(r->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), "Plano cadastrado.");
  EXPECT_EQ(ChartData::groups(ChartData::Side::Revenue).size(), 1u);
  EXPECT_EQ(ChartData::groupName(ChartData::Side::Revenue, "03"), "FRETES E CARGAS");
}

TEST_F(CashForms, PrintsReadBackFromPdf) {
  QFile::remove(folder.file("C15.Mdb"));
  add(kToday, CashData::kCredit, "150,50", "Recebimento", ">01-FRETES");
  add(kToday, CashData::kDebit, "50,00", "Pagamento", ">02-LUZ");
  add(kToday.addDays(-20), CashData::kCredit, "9,00");
  CAIXA* f = open();
  testSeam().previewPdf = pdf("day");
  formtest::click(f->Command6);
  QString text = pdfText(pdf("day"));
  EXPECT_TRUE(text.contains("Pagamento 123")) << text.toStdString();
  EXPECT_TRUE(text.contains("Forma:"));
  EXPECT_TRUE(text.contains("100,50"));
  EXPECT_FALSE(text.contains("9,00"));

  // The period print, by item; without an item chosen it asks for one.
  Impecx* p = formtest::show<Impecx>();
  p->Combo1->setListIndex(3);
  formtest::click(p->SSCommand7);
  EXPECT_EQ(testSeam().lastMessage(), "Selecione o plano de contas antes de imprimir");
  p = formtest::show<Impecx>();
  f->Combo1->setText(">01-FRETES");
  formtest::retype(p->A2, "01032024");
  formtest::retype(p->A3, "15032024");
  p->Combo1->setListIndex(3);
  testSeam().answers = {Answer::Yes};
  testSeam().previewPdf = pdf("plan");
  formtest::click(p->SSCommand7);
  text = pdfText(pdf("plan"));
  EXPECT_TRUE(text.contains(">01-FRETES")) << text.toStdString();
  EXPECT_TRUE(text.contains("109,5"));  // the balance up to the end, from 1980 on
  EXPECT_FALSE(text.contains("Pagamento"));

  p->Combo1->setListIndex(-1);
  testSeam().answers = {Answer::Yes};
  testSeam().previewPdf = pdf("all");
  formtest::click(p->SSCommand7);
  EXPECT_EQ(p->Combo1->currentText(), "COMPLETO");
  text = pdfText(pdf("all"));
  EXPECT_TRUE(text.contains("Pagamento")) << text.toStdString();
  EXPECT_TRUE(text.contains("Recebimento"));
}

}  // namespace
