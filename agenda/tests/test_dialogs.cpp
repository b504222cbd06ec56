// The agenda's dialogs driven as the operator does: holidays, automatic
// scheduling, the search and its print, and the phone book.
#include "agenda/AGENDA.h"
#include "agenda/AGENDA2.h"
#include "agenda/AGENDA3.h"
#include "agenda/AGENDA4.h"
#include "agenda/TELEFONE.h"
#include "shell/data/Feeds.h"
#include "shell/report/Report.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/PdfText.h"

#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

using formtest::click;
using formtest::column;
using formtest::leave;
using formtest::messages;
using formtest::retype;
using formtest::settle;

namespace {

// The dialogs are worked through their fields, buttons and menus, and the outcome is checked in
// three places: the widgets, the messages that testSeam() collects in place of real message boxes,
// and the database files. Answers to a question have to be queued before the action that asks it.
class DialogsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The clock stands still at 16 December 2026, so a date that a dialog fills in from today can
    // be compared with a fixed text.
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  }
  Database agenda() const { return folder.open("AGENDA.Mdb"); }
  // Writes straight to the table, past the dialogs, so a test can choose keys and order. The
  // status in A4 is ABERTA for all rows made here.
  void add(const QString& key, const QDate& d, const QString& hour, const QString& group, const QString& event) {
    agenda().Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, 'ABERTA', ?)",
                     {key, Param(d), hour, group, event});
  }
  // Fields are parted by a bar, so an empty one still shows and spaces inside a text can't be
  // taken for a border.
  QStringList agendaRows() const {
    QStringList out;
    RecordSet rs = agenda().OpenRecordset("SELECT CODIGO, A1, A2, A3, A4, A5 FROM AGENDA ORDER BY CODIGO");
    for (; !rs.isEOF(); rs.MoveNext())
      out << rs["CODIGO"].text() + "|" + rs["A1"].text() + "|" + rs["A2"].text() + "|" + rs["A3"].text() + "|" +
                 rs["A4"].text() + "|" + rs["A5"].text();
    return out;
  }
};

QDate dec(int d) { return QDate(2026, 12, d); }

TEST_F(DialogsTest, HolidaysAreAddedOnceWithARealDayAndDeletedFromTheList) {
  AGENDA2* f = formtest::show<AGENDA2>();
  // An empty list still has one row, the heading, so holidays start at row 1.
  EXPECT_EQ(f->Grid1->Rows(), 1);
  f->Grid1->setRow(0);
  f->Grid1->on.DblClick();  // the heading: nothing asked
  EXPECT_TRUE(messages().isEmpty());
  // The third round repeats 25 December. It is dropped silently: the list and the table keep two
  // rows and no message appears.
  for (const char* day : {"2512", "0105", "2512"}) {
    retype(f->a1, day);
    leave();
    retype(f->Text1, QString("Feriado d'") + day);
    // Leaving the name field is what saves; there is no button to press.
    leave();
  }
  // While the dialog stays open, holidays are listed as typed, not by calendar.
  EXPECT_EQ(column(f->Grid1), QStringList({"25/12", "01/05"}));
  EXPECT_EQ(folder.open("AGE4.mdb").scalar("SELECT count(*) FROM AGE").toInt(), 2);
  EXPECT_TRUE(messages().isEmpty());
  // An impossible day is refused in words, the typing kept.
  retype(f->a1, "3102");
  leave();
  retype(f->Text1, "Nunca");
  leave();
  EXPECT_EQ(messages(), QStringList({"Data inválida: digite o dia e o mês do feriado (dd/mm)."}));
  EXPECT_EQ(f->Text1->text(), "Nunca");
  EXPECT_EQ(folder.open("AGE4.mdb").scalar("SELECT count(*) FROM AGE").toInt(), 2);
  // Reopened: calendar order. Deleting one closes the dialog.
  Forms::unloadAll();
  // Drops the messages collected so far, so the later check sees only what the deletion asks.
  testSeam().clear();
  f = formtest::show<AGENDA2>();
  EXPECT_EQ(column(f->Grid1), QStringList({"01/05", "25/12"}));
  // Row 2 is 25/12, as row 0 is the heading and row 1 is 01/05.
  f->Grid1->setRow(2);
  testSeam().answers = {Answer::Yes};
  f->Grid1->on.DblClick();
  // The dialog closes itself after the deletion; pending events have to run before find() can
  // report it gone.
  settle();
  EXPECT_EQ(messages(), QStringList({"Deseja apagar este lançamento?"}));
  EXPECT_EQ(folder.open("AGE4.mdb").scalar("SELECT group_concat(A1) FROM AGE").toString(), "0105");
  EXPECT_EQ(Forms::find<AGENDA2>(), nullptr);
}

// The dialog has two halves that share the base date a1: the C fields with SSCommand8 schedule by
// weekday, the D fields with Command1 by day of the month. A run moves the base on, so the order
// of the steps below matters.
TEST_F(DialogsTest, SchedulingAddsTheSeriesAndSaysHowMany) {
  AGENDA4* f = formtest::show<AGENDA4>();
  EXPECT_EQ(f->a1->Text(), "16/12/2026");
  EXPECT_EQ(f->C1->Text(), "Segunda");
  EXPECT_EQ(f->D1->list().size(), 31);
  // The hour missing: the focus goes there, nothing written, no message.
  retype(f->C2, "3");
  click(f->SSCommand8);
  EXPECT_TRUE(f->C3->hasFocus());
  EXPECT_TRUE(messages().isEmpty());
  retype(f->C3, "09:30");
  retype(f->C4, "DIRETORIA");
  retype(f->C5, "REUNIÃO");
  // The date is typed as eight digits, and leaving the field makes the dialog take it over.
  retype(f->a1, "01012025");
  leave();
  f->C1->setText("Domingo");
  click(f->SSCommand8);
  EXPECT_EQ(messages(), QStringList({"Agendamento realizado com sucesso.\n3 agendamento(s) incluído(s)."}));
  EXPECT_EQ(agendaRows(), QStringList({"0000001|05/01/2025|09:30|DIRETORIA|ABERTA|REUNIÃO",
                                       "0000002|12/01/2025|09:30|DIRETORIA|ABERTA|REUNIÃO",
                                       "0000003|19/01/2025|09:30|DIRETORIA|ABERTA|REUNIÃO"}));
  // The third Sunday is 19 January, so 19 days were examined from the 1st and the base moves to
  // the 20th.
  EXPECT_EQ(f->a1->Text(), "20/01/2025");
  EXPECT_EQ(f->CC->text(), "19");
  // The mouse pointer must be back to normal once the run is over.
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);

  // Monthly, continuing from the base the run left.
  testSeam().clear();
  retype(f->D2, "2");
  retype(f->D3, "08:00");
  retype(f->D4, "G");
  retype(f->D5, "ALUGUEL");
  // From 20 January the 31st falls on 31 January and then, with February passed over, on 31 March.
  f->D1->setText("31");
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList({"Agendamento realizado com sucesso.\n2 agendamento(s) incluído(s)."}));
  EXPECT_EQ(agendaRows().mid(3), QStringList({"0000004|31/01/2025|08:00|G|ABERTA|ALUGUEL",
                                              "0000005|31/03/2025|08:00|G|ABERTA|ALUGUEL"}));
  // A day no month has is refused before any day is examined.
  testSeam().clear();
  // Set by code to a value outside the 31 entries of the list, as typing into the box could do.
  f->D1->setText("32");
  click(f->Command1);
  EXPECT_EQ(messages(), QStringList({"Dia do mês inválido: escolha um dia de 01 a 31."}));
  f->C1->setText("Feriado");
  click(f->SSCommand8);
  // Only the last message is compared, because the one about the month day is still in the
  // collection.
  EXPECT_EQ(messages().back(), "Dia da semana inválido: escolha um dia da lista (Segunda a Domingo).");
  // A count of zero adds nothing and says so.
  testSeam().clear();
  f->C1->setText("Segunda");
  retype(f->C2, "00");
  click(f->SSCommand8);
  EXPECT_EQ(messages(), QStringList({"Agendamento realizado com sucesso.\n0 agendamento(s) incluído(s)."}));
  // Still the five rows from the two good runs; neither the refusals nor the zero count added one.
  EXPECT_EQ(agendaRows().size(), 5);
}

// The listing goes by hour first and by date second, so 09:00 on the 17th comes before 10:00 on
// the 16th. FORA, on the 18th, lies outside the period and must not appear.
TEST_F(DialogsTest, SearchListsThePeriodByHourAndTheGroupCaseBlind) {
  add("0000001", dec(16), "10:00", "DIRETORIA", "REUNIÃO");
  add("0000002", dec(17), "09:00", "diretoria", "BANCO");
  add("0000003", dec(16), "09:00", "OFICINA", "REVISÃO");
  add("0000004", dec(18), "07:00", "DIRETORIA", "FORA");
  AGENDA3* f = formtest::show<AGENDA3>();
  EXPECT_EQ(f->nr->text(), "0");
  EXPECT_TRUE(f->A1->hasFocus());
  retype(f->A1, "16122026");
  leave();
  retype(f->A2, "17122026");
  // Leaving a field runs the search again; no button is needed.
  leave();
  EXPECT_EQ(f->lines(), QStringList({"=> 16/12/2026 - 09:00 - REVISÃO", "=> 17/12/2026 - 09:00 - BANCO",
                                     "=> 16/12/2026 - 10:00 - REUNIÃO"}));
  EXPECT_EQ(f->nr->text(), "3");
  // Written unlike either stored form, DIRETORIA or diretoria, and it has to find both while
  // leaving out OFICINA.
  retype(f->A3, "Diretoria");
  leave();
  EXPECT_EQ(f->lines(), QStringList({"=> 17/12/2026 - 09:00 - BANCO", "=> 16/12/2026 - 10:00 - REUNIÃO"}));
  EXPECT_EQ(f->nr->text(), "2");

  // The feed holds exactly the lines listed; the print goes to a PDF.
  const QString pdf = folder.file("agenda.pdf");
  Report::printer().setOutputFormat(QPrinter::PdfFormat);
  Report::printer().setOutputFileName(pdf);
  click(f->SSCommand7);
  QStringList feed;
  // Sorted by rowid, the order of writing, which is the order the report has to print in. Period
  // and group are repeated on each line, the group as the operator typed it.
  RecordSet rs = Feeds::read("AGE5.Mdb").OpenRecordset("SELECT Codigo, DI, DF, GRUPO, A1 FROM AGE ORDER BY rowid");
  for (; !rs.isEOF(); rs.MoveNext())
    feed << rs["Codigo"].text() + "|" + rs["DI"].text() + "|" + rs["DF"].text() + "|" + rs["GRUPO"].text() + "|" +
                rs["A1"].text();
  EXPECT_EQ(feed, QStringList({"1|16/12/2026|17/12/2026|GRUPO:  Diretoria|=> 17/12/2026 - 09:00 - BANCO",
                               "1|16/12/2026|17/12/2026|GRUPO:  Diretoria|=> 16/12/2026 - 10:00 - REUNIÃO"}));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("16/12/2026 a 17/12/2026")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("GRUPO: +Diretoria"))) << text.toStdString();
  // Compares positions in the text taken from the PDF: BANCO has to be printed above REUNIÃO, as
  // on the screen.
  EXPECT_LT(text.indexOf("BANCO"), text.indexOf("REUNIÃO")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total: 2 agendamento(s)")) << text.toStdString();
  EXPECT_TRUE(messages().isEmpty());

  // Cancel in the printer dialog prints nothing.
  QFile::remove(pdf);
  testSeam().printerChoice = false;
  click(f->SSCommand7);
  EXPECT_FALSE(QFile::exists(pdf));
  // Two clicks, two dialogs: the operator was asked again and the refusal alone kept the file from
  // being made.
  EXPECT_EQ(testSeam().printerDialogs, 2);
  // The printer object is shared between calls, so the file name would otherwise stay set for
  // later printing.
  Report::printer().setOutputFileName(QString());
  // A start after the end lists nothing, and nothing prints.
  retype(f->A1, "18122026");
  leave();
  retype(f->A2, "17122026");
  leave();
  EXPECT_EQ(f->nr->text(), "0");
  click(f->SSCommand7);
  // The count stays at two: with an empty list the printer dialog isn't even opened.
  EXPECT_EQ(testSeam().printerDialogs, 2);
}

TEST_F(DialogsTest, PhoneBookSearchesSavesAndDeletes) {
  TELEFONE* f = formtest::show<TELEFONE>();
  EXPECT_EQ(f->id->text(), "000001");
  EXPECT_EQ(f->DBGrid1->Rows(), 1);
  QStringList menu;
  for (QAction* a : f->menu->actions()) menu << a->text();
  // The order is checked because the steps below pick entries by position: 0 saves, 1 starts a new
  // contact, 2 deletes.
  EXPECT_EQ(menu, QStringList({"Grava", "Novo", "Exclui", "Imprime", "Volta"}));
  EXPECT_FALSE(f->imprimeAction->isEnabled());

  f->menu->actions()[0]->trigger();
  EXPECT_EQ(messages(), QStringList({"Digite o nome antes."}));
  testSeam().clear();
  f->A1->setText("JOSÉ 100% SILVA");
  f->A5->setText("11 5555");
  f->A16->setText("linha 1\nlinha 2");
  f->menu->actions()[0]->trigger();
  // The form stays on the contact just saved, so this second save rewrites ID 000001 instead of
  // adding another row.
  f->A2->setText("ZÉ");
  f->menu->actions()[0]->trigger();
  EXPECT_EQ(messages(), QStringList({"Operação realizada com sucesso.", "Operação realizada com sucesso."}));
  // The count must be 1, and the line break in the notes has to be stored as typed.
  EXPECT_EQ(folder.open("TELEFONE.mdb").scalar("SELECT count(*) || '|' || A2 || '|' || A16 FROM telefone").toString(),
            "1|ZÉ|linha 1\nlinha 2");
  f->menu->actions()[1]->trigger();  // Novo
  EXPECT_EQ(f->id->text(), "000002");
  EXPECT_EQ(f->A1->text(), "");
  f->A1->setText("JOSEFA");
  f->menu->actions()[0]->trigger();

  f->SSTab1->setCurrentIndex(0);
  // The list follows the typing, with no button pressed.
  formtest::type(f->Text1, "josé");
  EXPECT_EQ(column(f->DBGrid1, 1), QStringList({"JOSÉ 100% SILVA"}));
  retype(f->Text1, "JOSÉ 100%");
  EXPECT_EQ(column(f->DBGrid1, 1), QStringList({"JOSÉ 100% SILVA"}));
  // The underscore is taken as a letter to find, not as a wildcard, so neither JOSÉ nor JOSEFA
  // fits.
  retype(f->Text1, "JOS_");
  EXPECT_TRUE(column(f->DBGrid1, 1).isEmpty());
  retype(f->Text1, "");
  // By name, accents aside: "JOSE 1.." before "JOSEF..".
  EXPECT_EQ(column(f->DBGrid1, 1), QStringList({"JOSÉ 100% SILVA", "JOSEFA"}));
  // The grid is for looking and choosing only; contacts are changed on the form.
  EXPECT_EQ(f->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

  // Opened from the list, then deleted.
  f->DBGrid1->setRow(1);
  f->DBGrid1->on.DblClick();
  settle();
  EXPECT_EQ(f->SSTab1->currentIndex(), 1);
  EXPECT_EQ(f->id->text(), "000001");
  EXPECT_EQ(f->A2->text(), "ZÉ");
  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  f->menu->actions()[2]->trigger();
  EXPECT_EQ(messages(), QStringList({"Confirma exclusão?"}));
  EXPECT_EQ(folder.open("TELEFONE.mdb").scalar("SELECT group_concat(A1) FROM telefone").toString(), "JOSEFA");
  // JOSEFA keeps 000002, the highest ID, so the cleared form offers 000003. The deleted 000001 is
  // not handed out again.
  EXPECT_EQ(f->id->text(), "000003");
  EXPECT_EQ(f->A1->text(), "");
}

// A click on a page's tab shows that page, whatever the operator did
// before: the search stays reachable after entries were saved and deleted.
TEST_F(DialogsTest, PhoneBookTabClickAlwaysShowsItsPage) {
  TELEFONE* f = formtest::show<TELEFONE>();
  QTabBar* bar = f->SSTab1->tabBar();
  // A real mouse click in the middle of the tab, not setCurrentIndex(), so the way the tab bar
  // handles the press and moves the focus is tested too.
  auto clickTab = [&](int i) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    settle();
  };
  // The tab bar, the page index and the visible page have to agree, and the focus must be on the
  // bar or inside that page, not left on a hidden one. The line number passed in tells which call
  // failed.
  auto shows = [&](int i, int line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(f->SSTab1->currentIndex(), i);
    EXPECT_EQ(bar->currentIndex(), i);
    for (int p = 0; p < f->SSTab1->count(); ++p) EXPECT_EQ(f->SSTab1->widget(p)->isVisible(), p == i) << "page " << p;
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == bar || f->SSTab1->widget(i)->isAncestorOf(focus)))
        << (focus ? focus->metaObject()->className() : "no focus");
  };

  click(f->Command3);  // AVANÇA >> to Cadastra
  shows(1, __LINE__);
  EXPECT_TRUE(f->A1->hasFocus());
  click(f->Command2);  // AVANÇA >> to Observações
  shows(2, __LINE__);
  clickTab(1);
  shows(1, __LINE__);
  click(f->A1);
  formtest::keys(f->A1, "ANA");
  formtest::menu(f->menu, "Grava");
  formtest::menu(f->menu, "Novo");
  click(f->A1);
  // BETO is saved and then deleted, which leaves ANA as the only contact for the search below.
  formtest::keys(f->A1, "BETO");
  formtest::menu(f->menu, "Grava");
  testSeam().answers = {Answer::Yes};
  formtest::menu(f->menu, "Exclui");
  settle();

  clickTab(0);
  shows(0, __LINE__);
  click(f->Text1);
  formtest::keys(f->Text1, "an");
  EXPECT_EQ(column(f->DBGrid1, 1), QStringList({"ANA"}));
  // Goes through the other pages after the search has been used, to see that it can still be left
  // and reached again.
  clickTab(2);
  shows(2, __LINE__);
  clickTab(1);
  shows(1, __LINE__);
  clickTab(0);
  shows(0, __LINE__);
}

TEST_F(DialogsTest, PhoneBookReportPrintsEveryContact) {
  // The contact is stored before the form opens, so the report depends on what is in the table and
  // not on anything typed.
  folder.open("TELEFONE.mdb").Execute("INSERT INTO telefone (ID, A1, A5) VALUES ('000001', 'ANA', '11 1111')");
  TELEFONE* f = formtest::show<TELEFONE>();
  // Sends the preview to a file whose text can be read back; it has to be set before imprime()
  // runs.
  testSeam().previewPdf = folder.file("fones.pdf");
  f->imprime();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(pdfText(folder.file("fones.pdf")).contains("ANA"));
}

}  // namespace
