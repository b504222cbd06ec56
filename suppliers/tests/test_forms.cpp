/*
 * Drives the supplier form, the stock movement form and the print dialogs as an operator would, by
 * typing, clicking and answering questions, then checks the boxes, the stored data and the text of
 * the printed PDFs. Questions and messages pass through testSeam(): a test sets the answers before
 * the step that asks and reads lastMessage() or previews after it. SupplierForms fixes the date
 * and names the PDF files, and StockForm adds a product with a known stock. One test runs a second
 * operator as well and keeps the two in step with words sent back and forth.
 */
#include "shell/data/Database.h"
#include "shell/report/Report.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PdfText.h"
#include "suppliers/FORNE.h"
#include "suppliers/IMPEESTO.h"
#include "suppliers/IMPEOS.h"
#include "suppliers/IMPEPED.h"
#include "suppliers/Impeos2.h"
#include "suppliers/MOVI.h"
#include "suppliers/SupplierData.h"
#include "suppliers/StockData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPrinter>

#include <functional>
#include <utility>

using namespace formtest;

namespace {

class SupplierForms : public FormTest {
 protected:
  // The clock stands at 15/03/2024 10:00, so the date a new form opens with can be compared as
  // fixed text.
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  }
  // Each print within a test takes a name of its own, so the text read back cannot come from an
  // earlier print.
  QString pdf(const QString& name) const { return folder.path() + "/" + name + ".pdf"; }
  // The text of the one page the preview wrote.
  QString previewed(const QString& name) {
    // Exactly one preview may have been recorded, so a test that prints several times has to clear
    // the seam in between. A file without pages gives an empty text, and the caller's search for
    // an expected word then fails.
    EXPECT_EQ(testSeam().previews.size(), 1);
    const QStringList pages = pdfPages(pdf(name));
    return pages.isEmpty() ? QString() : pages.join('\f');
  }
  // Sends what goes to the printer into a PDF file, so that a print answered with Não can be read
  // back with pdfText like a previewed one.
  void toPrinter(const QString& name) {
    Report::printer().setOutputFormat(QPrinter::PdfFormat);
    Report::printer().setOutputFileName(pdf(name));
  }
};

// A supplier row ready to save, with every column set so that none is left out. a1 stays empty, so
// save gives the codes itself: on an empty register the first row becomes 000001, the second
// 000002.
Row stored(const QString& name, const QString& cnpj = QString()) {
  Row r;
  for (const QString& col : SupplierData::columns()) r.set(col, QString());
  r.set("a2", name);
  r.set("a4", "01/02/2024");
  r.set("a8", cnpj);
  return r;
}

// ------------------------------------------------------------ suppliers

TEST_F(SupplierForms, NewSupplierWithContactsSavedFromTheToolbar) {
  FORNE* f = show<FORNE>();
  EXPECT_EQ(f->A4->Text(), "15/03/2024");
  EXPECT_EQ(f->A1->text(), "");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  EXPECT_FALSE(f->c4->isEnabled());
  // A box formats its text when the focus leaves it, hence a leave() after each entry: the ten
  // digits 1133334444 typed below read (11)3333-4444 only afterwards.
  type(f->A2, "Ferragens Sul");
  leave();
  type(f->A5, "1133334444");
  leave();
  EXPECT_EQ(f->A5->text(), "(11)3333-4444");
  focus(f->A8);
  keys(f->A8, "11222333000181");
  leave();
  EXPECT_EQ(f->A8->Text(), "11222333/0001-81");
  focus(f->A31);
  keys(f->A31, "Ana");
  leave();
  keys(f->A32, "ana@sul.com");
  leave();
  keys(f->A33, "0102");
  click(f->Command1);
  // Bia is added with a name alone. Her e-mail and birthday must be stored as empty text, which
  // also shows that nothing of Ana's stayed behind in the boxes.
  focus(f->A31);
  keys(f->A31, "Bia");
  click(f->Command1);
  EXPECT_EQ(f->Grid1->Rows(), 3);
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), " Operação realizada com  sucesso.");
  EXPECT_EQ(f->A1->text(), "000001");
  auto s = SupplierData::load("000001");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->row["a5"], "(11)3333-4444");
  // The slash and dash belong to the box; the register holds the fourteen digits alone.
  EXPECT_EQ(s->row["a8"], "11222333000181");
  EXPECT_EQ(s->contacts, (SupplierData::Contacts{{"Ana", "ana@sul.com", "01/02"}, {"Bia", "", ""}}));

  // Removing a contact, then Novo: the stored contacts stay.
  f->Grid1->setRow(1);
  // The double click takes Ana out of the grid only, 3 rows down to 2. Stored contacts are
  // rewritten by a save, and none follows here, so both are still counted at the end.
  f->Grid1->on.DblClick();
  EXPECT_EQ(f->Grid1->Rows(), 2);
  press(f->A3, Qt::Key_F2);
  EXPECT_EQ(f->A1->text(), "");
  EXPECT_EQ(f->A8->mask(), "##############");
  EXPECT_EQ(SupplierData::contacts("000001").size(), 2u);
}

// The save has to check for itself, because a value can be in a box that was never left. The count
// at the end shows that neither attempt stored anything.
TEST_F(SupplierForms, SaveRefusesWhatLeavingWouldHaveRefused) {
  FORNE* f = show<FORNE>();
  click(f->SSCommand1);
  EXPECT_EQ(testSeam().lastMessage(), "O campo Razão Social, não pode ficar em branco.");
  type(f->A2, "X");
  // The plain mask goes in first so that all fourteen digits are taken. The length is right, so
  // the check digits alone can refuse the number: twelve ones give a weighted sum of 58, the
  // remainder by 11 is 3, and the first check digit would have to be 8, not 1.
  f->A8->setMask("##############");
  f->A8->setValue("11111111111111");  // wrong check digits, typed without leaving
  f->c1->trigger();
  EXPECT_EQ(testSeam().lastMessage(), "O CNPJ / CPF informado não é válido.");
  EXPECT_EQ(SupplierData::count(), 0);
}

// Ctrl+V, "Colar" and a drop type in every kind of box of the form, whose
// function keys still work from any of them; a drop of which nothing is
// typed is refused, so a move from another program keeps its text.
TEST_F(SupplierForms, PastedAndDroppedTextIsTypedInEveryBox) {
  FORNE* f = show<FORNE>();
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("Ferragens Sul");
  focus(f->A2);
  QTest::keyClick(f->A2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->A2->currentText(), "Ferragens Sul");
  clip->setText("Sul Ltda");
  focus(f->A3);
  pasteFromMenu(f->A3);
  EXPECT_EQ(f->A3->text(), "Sul Ltda");
  clip->setText("20/02/2024");
  focus(f->A4);
  QTest::keyClick(f->A4, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->A4->Text(), "20/02/2024");
  leave();
  EXPECT_EQ(f->A4->Text(), "20/02/2024");
  // The pasted text brings dots, a slash and a dash of its own. The fourteen digits must survive
  // them and come out in the layout the box gives a typed number.
  clip->setText("11.222.333/0001-81");
  focus(f->A8);
  pasteFromMenu(f->A8);
  leave();
  EXPECT_EQ(f->A8->Text(), "11222333/0001-81");

  // Dropped while another box has the focus.
  EXPECT_TRUE(drop(f->A10, "Rua das Flores, 10"));
  EXPECT_EQ(f->A10->text(), "Rua das Flores, 10");
  // The drop is aimed at the line edit inside the combo box, the part that takes text.
  EXPECT_TRUE(drop(f->A20->lineEdit(), "Parafusos"));
  EXPECT_EQ(f->A20->currentText(), "Parafusos");
  EXPECT_TRUE(drop(f->A33, "0102"));
  EXPECT_EQ(f->A33->Text(), "01/02");
  // No letter of this word fits a place in the date, so nothing is typed, drop() returns false and
  // the date pasted earlier stays.
  EXPECT_FALSE(drop(f->A4, "ontem"));
  EXPECT_EQ(f->A4->Text(), "20/02/2024");

  press(f->A3, Qt::Key_F1);  // Grava
  EXPECT_EQ(testSeam().lastMessage(), " Operação realizada com  sucesso.");
  auto s = SupplierData::load("000001");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->row["a2"], "Ferragens Sul");
  EXPECT_EQ(s->row["a3"], "Sul Ltda");
  EXPECT_EQ(s->row["a4"], "20/02/2024");
  EXPECT_EQ(s->row["a8"], "11222333000181");
  EXPECT_EQ(s->row["a10"], "Rua das Flores, 10");
  EXPECT_EQ(s->row["a20"], "Parafusos");
}

TEST_F(SupplierForms, MovesAndLookupLoadWholeSuppliers) {
  // ALFA becomes 000001 with a fourteen-digit CNPJ and BETA 000002 with an eleven-digit CPF, so a
  // move between them has to change the layout of A8 along with the values.
  SupplierData::save(stored("ALFA", "11222333000181"), {{"Ana", "", ""}});
  SupplierData::save(stored("BETA", "52998224725"), {});
  FORNE* f = show<FORNE>();
  click(f->Command12);
  EXPECT_EQ(f->A2->Text(), "BETA");
  EXPECT_EQ(f->A8->Text(), "529.982.247-25");
  EXPECT_EQ(f->Grid1->Rows(), 1);
  click(f->Command11);  // at the last supplier nothing changes
  EXPECT_EQ(f->A1->text(), "000002");
  click(f->Command10);
  EXPECT_EQ(f->A2->Text(), "ALFA");
  // A loaded CNPJ is shown with dots, while one typed into the box reads 11222333/0001-81. An
  // expected text has to follow the way the number came in.
  EXPECT_EQ(f->A8->Text(), "11.222.333/0001-81");
  EXPECT_EQ(f->Grid1->TextMatrix(1, 0), "Ana");

  // A name that is nobody's typed over the supplier shown: Sim corrects it.
  testSeam().answers = {Answer::Yes};
  retype(f->A2, "ALFA NOVA");
  leave();
  EXPECT_EQ(testSeam().lastMessage(), "Deseja alterar o cadastro atual?");
  EXPECT_EQ(f->A1->text(), "000001");
  // The form still holds code 000001, so this save changes ALFA's row in place; under a new code
  // the count below would be 3.
  click(f->SSCommand1);
  EXPECT_EQ(SupplierData::load("000001")->row["a2"], "ALFA NOVA");
  EXPECT_EQ(SupplierData::count(), 2);

  // Não starts a new supplier keeping what was typed.
  testSeam().answers = {Answer::No};
  retype(f->A2, "GAMA");
  leave();
  EXPECT_EQ(f->A1->text(), "");
  EXPECT_EQ(f->A8->Text(), "11.222.333/0001-81");
  // With the code emptied the save adds a row: GAMA becomes 000003, and 000001 keeps the name it
  // had.
  click(f->SSCommand1);
  EXPECT_EQ(f->A1->text(), "000003");
  EXPECT_EQ(SupplierData::load("000001")->row["a2"], "ALFA NOVA");

  // A new supplier named like a stored one is offered it, not loaded over.
  press(f->A2, Qt::Key_F2);
  testSeam().clear();
  testSeam().answers = {Answer::No};
  type(f->A2, "beta");
  leave();
  EXPECT_EQ(testSeam().lastMessage(), "Fornecedor encontrado, deseja consultar os dados do mesmo?");
  EXPECT_EQ(f->A1->text(), "");
  testSeam().answers = {Answer::Yes};
  // Leaving the box again with the same text repeats the offer. Sim now loads the whole supplier,
  // so the name changes from the typed "beta" to the stored "BETA".
  focus(f->A2);
  leave();
  EXPECT_EQ(f->A1->text(), "000002");
  EXPECT_EQ(f->A2->Text(), "BETA");
}

// A matching name is not enough to delete: the form needs the code, which it has once Command9 has
// loaded ALFA. The delete then takes the contacts too and empties the form.
TEST_F(SupplierForms, DeleteTestsTheCode) {
  SupplierData::save(stored("ALFA"), {{"Ana", "", ""}});
  FORNE* f = show<FORNE>();
  testSeam().answers = {Answer::No};
  type(f->A2, "ALFA");
  leave();  // offered and refused: the form holds a new supplier
  click(f->SSCommand5);
  EXPECT_EQ(testSeam().lastMessage(), "Faça a busca do cadastro para depois excluir.");
  EXPECT_EQ(SupplierData::count(), 1);
  click(f->Command9);
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(SupplierData::count(), 0);
  EXPECT_TRUE(SupplierData::contacts("000001").empty());
  EXPECT_EQ(f->A2->Text(), "");
}

// ---------------------------------------------------------------- stock

class StockForm : public SupplierForms {
 protected:
  void SetUp() override {
    SupplierForms::SetUp();
    // P1 costs 12,50 (1250 cents) and starts with a stock of 10, the figure from which the stock
    // checks below count.
    Database::OpenDatabase("PRODU.MDB")
        .Execute("INSERT INTO CLIENTE (CD, A1, A7, A9) VALUES ('P1', 'PARAFUSO', ?, ?)",
                 {Money::fromCents(1250), Money::fromUnits(10)});
    Database::OpenDatabase("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'ACME')");
  }
  // The result is used without a test for a missing product, which holds because SetUp stores P1
  // and no test here removes it.
  static QString stock() { return StockData::stockOf("P1")->plain(); }
  // Enters one line as the operator does: leaving the name box fills in the code, the quantity is
  // typed, the cost is left as offered, and Command1 moves the line into the grid. keys() has no
  // focus() before it, so it counts on leave() having moved on to p3.
  void addLine(MOVI* m, const QString& qty) {
    type(m->p1, "PARAFUSO");
    leave();
    EXPECT_EQ(m->p2->text(), "P1");
    keys(m->p3, qty);
    leave();
    leave();  // the cost box: the subtotal
    click(m->Command1);
  }
};

// The stock of P1 runs through the whole test: 10 at the start, 13 after 3 in, 8 after 5 out, 9
// when the first movement grows from 3 to 4, and 5 once that movement is deleted and its 4 are
// taken back.
TEST_F(StockForm, MovementInOutResaveAndDelete) {
  MOVI* m = show<MOVI>();
  EXPECT_EQ(m->a3->text(), "000001");
  m->Grid2->setRow(0);
  m->Grid2->on.DblClick();  // the heading row loads nothing
  EXPECT_EQ(m->a3->text(), "000001");
  m->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), "Lance todos os produtos antes de gravar.");
  addLine(m, "3");
  EXPECT_EQ(m->Grid1->TextMatrix(1, 4), "37,50");
  m->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), "Digite o nome do fornecedor.");
  // Two refused saves, one without lines and one without a name, have left the stock alone.
  EXPECT_EQ(stock(), "10");
  type(m->A5, "AC");
  EXPECT_EQ(m->A5->Text(), "ACME");
  m->saveAction->trigger();
  EXPECT_EQ(testSeam().lastMessage(), "Movimentação gravada com sucesso.");
  EXPECT_EQ(stock(), "13");
  EXPECT_EQ(StockData::load("000001")->total, "0,00");  // as the box shows it
  m->saveAction->trigger();  // saved again: counted once
  EXPECT_EQ(stock(), "13");

  // Goods out typed without the accent.
  m->newAction->trigger();
  EXPECT_EQ(m->a3->text(), "000002");
  // The operation decides whether the stock goes up or down, so the box must recognise the word
  // without its accent before the 5 can be taken off.
  retype(m->A1, "saida");
  leave();
  EXPECT_EQ(m->A1->Text(), "SAÍDA");
  type(m->A5, "ACME");
  addLine(m, "5");
  m->saveAction->trigger();
  EXPECT_EQ(stock(), "8");

  // Loaded from the list, changed and saved; then deleted.
  m->newAction->trigger();
  ASSERT_EQ(m->Grid2->Rows(), 3);
  // The row is found by the movement number in column 5, so the test does not depend on the order
  // of the two movements.
  int row = m->Grid2->TextMatrix(1, 5) == "000001" ? 1 : 2;
  m->Grid2->setRow(row);
  m->Grid2->on.DblClick();
  EXPECT_EQ(m->a3->text(), "000001");
  EXPECT_EQ(m->Grid1->Rows(), 2);
  // The loaded movement has its line of 3 and now gets one of 1. Saving takes back the stored 3
  // and adds 4: 8 - 3 + 4 = 9.
  addLine(m, "1");
  m->saveAction->trigger();
  EXPECT_EQ(stock(), "9");
  testSeam().answers = {Answer::Yes};
  m->deleteAction->trigger();
  EXPECT_EQ(stock(), "5");
  EXPECT_EQ(m->Grid2->Rows(), 2);

  // The movement report of the goods out, to the preview.
  testSeam().previewPdf = pdf("movi");
  // Movement 000002 is the one left to show; 000001 was goods in and is deleted by now, so its
  // number must not appear.
  m->imprimeSaidas();
  const QString text = previewed("movi");
  EXPECT_TRUE(text.contains("MOVIMENTO DE ESTOQUE"));
  EXPECT_TRUE(text.contains("SAÍDA"));
  EXPECT_TRUE(text.contains("PARAFUSO"));
  EXPECT_FALSE(text.contains("Controle: 000001"));
}

// --------------------------------------------------------------- prints

TEST_F(SupplierForms, OrderPrintFindsTheOrderFirst) {
  // Order 55 is the only one stored, while the order handed to the dialog says 56. The number in
  // the box is looked up before anything prints: 56 is refused, and after 55 is typed the same
  // contents print under that number.
  Database::OpenDatabase("TLPED.Mdb").Execute("INSERT INTO TLPED (CODIGO) VALUES ('55')");
  IMPEPED* d = show<IMPEPED>();
  EXPECT_TRUE(d->A1->isChecked());
  PrintFeeds::Order o;
  o.code = "56";
  o.header.set("A1", "Cliente de nome muito comprido que precisa sair inteiro no pedido impresso sem cortes");
  o.items = {{"Parafuso sextavado", "P1", "3", "12,50", "37,50", ""}};
  d->setOrder(o);
  click(d->SSCommand2);
  EXPECT_EQ(testSeam().lastMessage(), "Pedido não localizado.");
  retype(d->NP, "55");
  testSeam().previewPdf = pdf("pedi");
  testSeam().answers = {Answer::Yes};
  click(d->SSCommand2);
  QString text = previewed("pedi");
  EXPECT_TRUE(text.contains("PEDIDO Nº 55"));
  EXPECT_TRUE(text.contains("Parafuso sextavado"));
  // The long name may be broken over several lines. simplified() turns each break into a single
  // space, so the search finds the end of the name wherever it wrapped.
  EXPECT_TRUE(text.simplified().contains("sair inteiro no pedido impresso sem cortes"));
  // Half sheet to the printer; Cancel runs nothing.
  d->a2->setChecked(true);
  toPrinter("pedi2");
  testSeam().answers = {Answer::No};
  click(d->SSCommand2);
  EXPECT_TRUE(pdfText(pdf("pedi2")).contains("PEDIDO Nº 55"));
  testSeam().answers = {Answer::Cancel};
  testSeam().clear();
  click(d->SSCommand2);
  EXPECT_TRUE(testSeam().previews.isEmpty());
}

TEST_F(SupplierForms, ServiceOrderPrints) {
  Database::OpenDatabase("OS.Mdb").Execute("INSERT INTO OS (CODIGO) VALUES ('7')");
  // An UPDATE changes nothing in an empty table, so this counts on C17 having a row already. A1 is
  // looked for in the print of SSCommand2 and A2 in that of SSCommand7.
  Database::OpenDatabase("C17.Mdb").Execute("UPDATE C17 SET A1 = 'Garantia de noventa dias', A2 = 'Retirar em 30 dias'");
  PrintFeeds::ServiceOrder so;
  so.code = "7";
  so.fields.set("O1", "Cliente da ordem");
  so.fields.set("HH", "10:30");
  so.items = {{"Troca de óleo", "S1", "1", "80,00", "80,00", ""}};

  IMPEOS* d = show<IMPEOS>();
  d->setServiceOrder(so);
  testSeam().previewPdf = pdf("os");
  testSeam().answers = {Answer::Yes};
  click(d->SSCommand2);
  QString text = previewed("os");
  EXPECT_TRUE(text.contains("COMPROVANTE"));
  EXPECT_TRUE(text.contains("Garantia de noventa dias"));
  toPrinter("os3");
  testSeam().answers = {Answer::No};
  click(d->SSCommand7);
  text = pdfText(pdf("os3"));
  EXPECT_TRUE(text.contains("ORDEM DE SERVIÇO"));
  EXPECT_TRUE(text.contains("Retirar em 30 dias"));
  retype(d->codigo, "8");
  click(d->SSCommand2);
  EXPECT_EQ(testSeam().lastMessage(), "Ordem de Serviço não localizada.");
  Forms::unloadAll();

  // previewed() accepts exactly one preview, so the receipt's has to be cleared before the titled
  // print makes its own.
  testSeam().clear();
  Impeos2* t = show<Impeos2>();
  EXPECT_EQ(t->TT->text(), "ORD. DE SERVIÇO");
  t->setServiceOrder(so);
  retype(t->TT, "ORÇAMENTO");
  testSeam().previewPdf = pdf("os2");
  testSeam().answers = {Answer::Yes};
  click(t->SSCommand2);
  text = previewed("os2");
  EXPECT_TRUE(text.contains("ORÇAMENTO"));
  EXPECT_TRUE(text.contains("Troca de óleo"));
}

// A service order as the order window hands it to the titled print.
PrintFeeds::ServiceOrder serviceOrder(const QString& code, const QString& customer) {
  PrintFeeds::ServiceOrder so;
  so.code = code;
  so.fields.set("O1", customer);
  so.items = {{"Troca de óleo", "S1", "1", "80,00", "80,00", ""}};
  return so;
}

// Another operator at the titled service-order print: the order of the
// first argument, for the customer of the second, previewed into the PDF
// file of the third when told to print.
CN_OPERATOR_ACTION(printTitledServiceOrder) {
  const QStringList& args = Operator::args();
  Impeos2* d = Forms::get<Impeos2>();
  // The return value names the step that failed: 1 when the dialog did not open, 2 when another
  // word than "print" arrived. The test reads it through finish().
  if (!present(d)) return 1;
  d->setServiceOrder(serviceOrder(args.value(0), args.value(1)));
  Operator::say("ready");
  if (Operator::hear() != "print") return 2;
  testSeam().previewPdf = args.value(2);
  testSeam().answers = {Answer::Yes};
  click(d->SSCommand2);
  Operator::say("printed");
  return 0;
}

// The scripted seam, with something that happens while the operator has
// not yet answered the preview question.
class AnsweringLate : public ScriptedSeam {
 public:
  std::function<void()> meanwhile;
  Answer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override {
    // The question is known by its exact text, so a change of its wording would keep meanwhile
    // from running. exchange empties the member before the call, so a later question does not run
    // it again.
    if (text == "Deseja visualizar a impressão?" && meanwhile) std::exchange(meanwhile, nullptr)();
    return ScriptedSeam::message(text, buttons, icon, title);
  }
};

// One operator prints service order 12 and leaves the preview question
// open while a second operator prints order 13 through the same dialog:
// each one's print shows that operator's own order.
TEST_F(SupplierForms, APrintShowsItsOwnOrderWhateverAnotherOperatorPrintsMeanwhile) {
  Database::OpenDatabase("OS.Mdb").Execute("INSERT INTO OS (CODIGO) VALUES ('12'), ('13')");
  OtherOperator other("printTitledServiceOrder", {"13", "CLIENTE TREZE", pdf("other")});
  // Waiting here makes sure the other operator's dialog already holds order 13 before this one is
  // filled with order 12.
  other.waitFor("ready");
  Impeos2* d = show<Impeos2>();
  d->setServiceOrder(serviceOrder("12", "CLIENTE DOZE"));
  retype(d->TT, "ORÇAMENTO");

  AnsweringLate late;
  late.previewPdf = pdf("mine");
  late.answers = {Answer::Yes};
  // The other print runs from start to end inside this operator's open question. Rows shared
  // between the two would therefore carry TREZE into this print or DOZE into the other.
  late.meanwhile = [&] {
    other.tell("print");
    other.waitFor("printed");
  };
  setSeam(&late);
  click(d->SSCommand2);
  // late is a local object, so the seam has to be put back before the test ends and destroys it.
  setSeam(&testSeam());
  EXPECT_EQ(other.finish(), 0);

  EXPECT_EQ(late.previews, QStringList{"ORÇAMENTO 12"});
  const QString mine = pdfText(pdf("mine"));
  EXPECT_TRUE(mine.contains("Nº 12")) << mine.toStdString();
  EXPECT_TRUE(mine.contains("CLIENTE DOZE"));
  EXPECT_FALSE(mine.contains("TREZE"));
  const QString theirs = pdfText(pdf("other"));
  EXPECT_TRUE(theirs.contains("Nº 13")) << theirs.toStdString();
  EXPECT_TRUE(theirs.contains("CLIENTE TREZE"));
  EXPECT_FALSE(theirs.contains("DOZE"));
}

TEST_F(SupplierForms, StockReports) {
  Database e = Database::OpenDatabase("ESTO.Mdb");
  // Both items are in the group MOTOR, but brand and flag differ, and CORREIA alone is under its
  // minimum, 20000 in E30 against 50000 in E25. A report that chooses wrongly thus shows the other
  // item's name.
  e.Execute("INSERT INTO ESTO (CODIGO, NOME, E7, E26, E28, E30, E25) VALUES "
            "('01', 'CORREIA', 'ACME', 'MOTOR', 'S', 20000, 50000), ('02', 'FILTRO', 'ZETA', 'MOTOR', 'N', 90000, 10000)");
  Database::OpenDatabase("SAIDA.Mdb").Execute("INSERT INTO SAIDA (CODIGO, COD, PRODUTO, QTDA) VALUES ('1', '01', 'CORREIA', '3')");
  IMPEESTO* d = show<IMPEESTO>();
  // Options count from 1 and list positions from 0, so print(4) picks position 3.
  auto print = [&](int option) {
    d->Combo1->hidePopup();
    d->Combo1->setListIndex(option - 1);
    click(d->SSCommand7);
  };
  click(d->SSCommand7);
  EXPECT_EQ(testSeam().lastMessage(), "Selecione a opção, antes de imprimir.");
  print(4);
  EXPECT_EQ(testSeam().lastMessage(),
            "Para imprimir por marca, selecione a mesma na tela do estoque antes da impressão.");
  struct Case {
    int option;
    QString value, expect, absent;
  };
  // The value is a group for option 3, a brand for 4 and 9, and a product code for 5. An empty
  // last text means nothing has to be absent, as with option 3, whose group holds both items.
  const Case cases[] = {{1, "", "FILTRO", "MARCA"},       {2, "", "CORREIA", "FILTRO"},
                        {3, "MOTOR", "GRUPO: MOTOR", ""},  {4, "ZETA", "MARCA: ZETA", "CORREIA"},
                        {5, "01", "CORREIA", "FILTRO"},    {7, "", "CORREIA", "FILTRO"},
                        {8, "", "TABELA DE PREÇOS", "FILTRO"}, {9, "ACME", "MARCA: ACME", "FILTRO"}};
  for (const Case& c : cases) {
    testSeam().clear();
    d->setChoice(c.value);
    const QString name = "e" + QString::number(c.option);
    testSeam().previewPdf = pdf(name);
    testSeam().answers = {Answer::Yes};
    print(c.option);
    const QString text = previewed(name);
    EXPECT_TRUE(text.contains(c.expect)) << c.option << text.toStdString();
    if (!c.absent.isEmpty()) {
      EXPECT_FALSE(text.contains(c.absent)) << c.option;
    }
  }
  toPrinter("e1p");
  testSeam().answers = {Answer::No};
  print(1);
  EXPECT_TRUE(pdfText(pdf("e1p")).contains("CORREIA"));
}

}  // namespace
