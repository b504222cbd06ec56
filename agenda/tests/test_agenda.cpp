// The agenda window driven as the operator does: the day list and the
// coming-days panels, day and record navigation, adding, changing and
// deleting, the date field, the calendar and the option lists.
#include "agenda/AGENDA.h"
#include "agenda/Cale.h"
#include "shell/testsupport/FormTesting.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>

using formtest::click;
using formtest::column;
using formtest::leave;
using formtest::messages;
using formtest::press;
using formtest::retype;
using formtest::settle;

namespace {

class AgendaTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Wednesday 16/12/2026.
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  }
  Database db() const { return folder.open("AGENDA.Mdb"); }
  void add(const QString& key, const QDate& d, const QString& hour, const QString& event,
           const QString& group = "G") {
    db().Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, 'ABERTA', ?)",
                 {key, Param(d), hour, group, event});
  }
  static QString header(FlexGrid* g) { return g->TextMatrix(0, 0); }
  QStringList stored() const {
    QStringList out;
    RecordSet rs = db().OpenRecordset("SELECT CODIGO, A1, A2, A3, A4, A5 FROM AGENDA ORDER BY CODIGO");
    for (; !rs.isEOF(); rs.MoveNext())
      out << rs["CODIGO"].text() + "|" + rs["A1"].text() + "|" + rs["A2"].text() + "|" + rs["A3"].text() + "|" +
                 rs["A4"].text() + "|" + rs["A5"].text();
    return out;
  }
  void fill(AGENDA* f, const QString& date, const QString& hour, const QString& event) {
    retype(f->A1, date);
    leave();
    retype(f->A2, hour);
    retype(f->A5, event);
  }
};

QDate dec(int d) { return QDate(2026, 12, d); }

TEST_F(AgendaTest, OpensOnTodayWithThePanelsOfTheComingDays) {
  add("0000001", dec(16), "10:00", "HOJE");
  add("0000002", dec(17), "09:00", "REUNIÃO");
  add("0000003", dec(17), "08:30", "BANCO");
  add("0000004", dec(17), "09:00", "ALMOÇO");
  add("0000005", dec(18), "14:00", "DEPOIS");
  add("0000006", dec(19), "07:00", "TERCEIRO DIA");
  add("0000007", QDate(2027, 1, 15), "07:00", "TRINTA DIAS");
  add("0000008", QDate(2027, 1, 16), "07:00", "TRINTA E UM");
  AGENDA* f = formtest::show<AGENDA>();
  EXPECT_EQ(f->A4->Text(), "ABERTA");
  EXPECT_EQ(f->A1->Text(), "16/12/2026");
  EXPECT_EQ(f->data->text(), "16/12/2026");
  EXPECT_EQ(f->XDD->text(), "Quarta");
  EXPECT_EQ(f->CT->text(), "Quarta-16/12");
  EXPECT_EQ(f->HORA->text(), "10:00:00");
  EXPECT_EQ(f->nr->text(), "8");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 0).trimmed(), "HORA");
  EXPECT_EQ(f->Grid1->TextMatrix(0, 2).size(), 175);
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"HOJE"}));
  EXPECT_EQ(column(f->Grid1, 3), QStringList({"0000001"}));
  EXPECT_EQ(column(f->Grid2), QStringList({"=> 08:30 - BANCO", "=> 09:00 - REUNIÃO", "=> 09:00 - ALMOÇO"}));
  EXPECT_EQ(header(f->Grid2), "Quinta-17/12 - Total - 003" + QString(65, ' '));
  EXPECT_EQ(column(f->Grid3), QStringList({"=> 14:00 - DEPOIS"}));
  EXPECT_EQ(header(f->Grid3).trimmed(), "Sexta-18/12 - Total - 001");
  // Four weeks from the third day on: thirty days ahead is in, thirty-one is not.
  EXPECT_EQ(column(f->Grid4), QStringList({"=> 19/12/2026 - TERCEIRO DIA", "=> 15/01/2027 - TRINTA DIAS"}));
  EXPECT_EQ(header(f->Grid4).trimmed(), "Sábado-19/12 - Total - 002");
  EXPECT_TRUE(f->Timer1->isActive());
  EXPECT_EQ(f->Timer1->interval(), 500);
}

TEST_F(AgendaTest, EmptyPanelsCountZeroAndASaturdayStartsThemOnSunday) {
  Clock::setFixed(QDateTime(QDate(2026, 12, 26), QTime(8, 0)));  // a Saturday at the year's end
  add("0000001", QDate(2027, 1, 1), "08:00", "ANO NOVO");
  AGENDA* f = formtest::show<AGENDA>();
  EXPECT_EQ(header(f->Grid2).trimmed(), "Domingo-27/12 - Total - 000");
  EXPECT_EQ(header(f->Grid3).trimmed(), "Segunda-28/12 - Total - 000");
  EXPECT_EQ(header(f->Grid4).trimmed(), "Terça-29/12 - Total - 001");
  EXPECT_EQ(column(f->Grid4), QStringList({"=> 01/01/2027 - ANO NOVO"}));
  EXPECT_EQ(f->Grid1->Rows(), 1);
}

// A busy day, a busy month and the whole agenda show their first rows at
// once and the rest as the list is scrolled to its end, in the same order;
// the panel's total counts them all.
TEST_F(AgendaTest, BusyListsCountEveryAppointmentAndShowTheRestAsTheyAreScrolled) {
  // Odd ones today, even ones on the 20th; hours repeat every 24.
  auto hour = [](int i) { return QString("%1:00").arg(1 + i % 24, 2, 10, QChar('0')); };
  {
    Database d = db();
    Transaction t(d);
    for (int i = 1; i <= 300; ++i)
      d.Execute("INSERT INTO AGENDA (CODIGO, A1, A2, A3, A4, A5) VALUES (?, ?, ?, 'G', 'ABERTA', ?)",
                {QString("%1").arg(i, 7, 10, QChar('0')), Param(i % 2 ? dec(16) : dec(20)), hour(i),
                 QString("E%1").arg(i)});
    t.commit();
  }
  // By hour text, equal hours as stored.
  std::vector<int> today, later;
  for (int i = 1; i <= 300; ++i) (i % 2 ? today : later).push_back(i);
  auto byHour = [&](int a, int b) { return hour(a) < hour(b); };
  std::stable_sort(today.begin(), today.end(), byHour);
  std::stable_sort(later.begin(), later.end(), byHour);
  QStringList dayList, monthPanel;
  for (int i : today) dayList << QString("E%1").arg(i);
  for (int i : later) monthPanel << QString("=> 20/12/2026 - E%1").arg(i);

  AGENDA* f = formtest::show<AGENDA>();
  EXPECT_EQ(header(f->Grid4).trimmed(), "Sábado-19/12 - Total - 150");
  struct Case {
    FlexGrid* grid;
    int col;
    QStringList expected;
  };
  for (const Case& c : {Case{f->Grid1, 2, dayList}, Case{f->Grid4, 0, monthPanel}}) {
    EXPECT_LT(c.grid->Rows(), 151);
    for (int i = 0; i < 10 && c.grid->feeding(); ++i) {
      c.grid->verticalScrollBar()->setValue(c.grid->verticalScrollBar()->maximum());
      settle();
    }
    EXPECT_FALSE(c.grid->feeding());
    EXPECT_EQ(column(c.grid, c.col), c.expected);
  }
  // VER TODOS: every appointment by hour, then day.
  std::vector<int> all;
  for (int i = 1; i <= 300; ++i) all.push_back(i);
  std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
    return std::make_pair(hour(a), a % 2 ? 16 : 20) < std::make_pair(hour(b), b % 2 ? 16 : 20);
  });
  QStringList everything;
  for (int i : all) everything << QString("E%1").arg(i);
  // From the end of the day list, scrolled there above.
  click(f->Command10);
  EXPECT_LT(f->Grid1->Rows(), 301);
  for (int i = 0; i < 10 && f->Grid1->feeding(); ++i) {
    f->Grid1->verticalScrollBar()->setValue(f->Grid1->verticalScrollBar()->maximum());
    settle();
  }
  EXPECT_EQ(column(f->Grid1, 2), everything);
}

TEST_F(AgendaTest, DayButtonsStepFromTheDateFieldAndTheCaptionFromToday) {
  add("0000001", dec(19), "09:00", "SÁBADO");
  add("0000002", dec(18), "09:00", "SEXTA");
  add("0000003", dec(21), "09:00", "SEGUNDA");
  AGENDA* f = formtest::show<AGENDA>();
  retype(f->A1, "20122026");
  leave();
  click(f->Command1);
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"SÁBADO"}));
  EXPECT_EQ(f->CT->text(), "Terça-15/12");
  click(f->Command1);
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"SEXTA"}));
  EXPECT_EQ(f->CT->text(), "Segunda-14/12");
  click(f->Command2);
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"SEGUNDA"}));
  EXPECT_EQ(f->CT->text(), "Quinta-17/12");
  // HOJE: the labels and counters back to today; the list stays (the field
  // is another day) and the panels follow the field's date.
  click(f->Command3);
  EXPECT_EQ(f->CT->text(), "Quarta-16/12");
  EXPECT_EQ(f->Text1->text(), "1");
  EXPECT_EQ(f->Text2->text(), "1");
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"SEGUNDA"}));
  EXPECT_EQ(column(f->Grid2), QStringList({"=> 09:00 - SEGUNDA"}));
  // All appointments, by hour text.
  add("0000004", dec(10), "08:30", "CEDO");
  click(f->Command10);
  EXPECT_EQ(column(f->Grid1, 2).front(), "CEDO");
  EXPECT_EQ(f->Grid1->Rows(), 5);
}

TEST_F(AgendaTest, ADateIsReadDayFirstAndAnInvalidOneBecomesToday) {
  folder.open("AGE4.mdb").Execute("INSERT INTO AGE (A1, A2) VALUES ('0503', 'Feriado municipal')");
  AGENDA* f = formtest::show<AGENDA>();
  retype(f->A1, "05032027");
  leave();
  EXPECT_EQ(f->A1->Text(), "05/03/2027");
  EXPECT_EQ(messages(), QStringList({"Feriado municipal"}));
  retype(f->A5, "DENTISTA");
  click(f->SSCommand1);
  EXPECT_EQ(stored(), QStringList({"0000001|05/03/2027|||ABERTA|DENTISTA"}));
  EXPECT_EQ(db().scalar("SELECT A1 FROM AGENDA").toString(), "2027-03-05");
  for (const char* bad : {"31022027", "1612", "", "00132026"}) {
    SCOPED_TRACE(bad);
    testSeam().clear();
    retype(f->A1, bad);
    leave();
    EXPECT_EQ(f->A1->Text(), "16/12/2026");
    EXPECT_TRUE(messages().isEmpty());
  }
}

TEST_F(AgendaTest, AddingChangingAndDeletingAnAppointment) {
  AGENDA* f = formtest::show<AGENDA>();
  // The event is checked first, then the position.
  f->A4->setText("");
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({"Evento não localizado."}));
  EXPECT_TRUE(f->A5->hasFocus());
  retype(f->A5, "REUNIÃO");
  click(f->SSCommand1);
  EXPECT_EQ(messages().back(), "Posição não localizada.");
  EXPECT_TRUE(f->A4->hasFocus());
  EXPECT_TRUE(stored().isEmpty());

  testSeam().clear();
  retype(f->A4, "ABERTA");
  fill(f, "16122026", "09:30", "REUNIÃO");
  retype(f->A3, "DIRETORIA");
  click(f->SSCommand1);
  EXPECT_EQ(messages(), QStringList({"Agendamento realizado com sucesso."}));
  EXPECT_EQ(stored(), QStringList({"0000001|16/12/2026|09:30|DIRETORIA|ABERTA|REUNIÃO"}));
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"REUNIÃO"}));
  EXPECT_EQ(f->A5->Text(), "");
  EXPECT_EQ(f->A4->Text(), "ABERTA");
  EXPECT_EQ(f->codigo->text(), "");
  EXPECT_TRUE(f->A4->hasFocus());

  // Another day leaves the day list as it was and lands in the panels.
  testSeam().clear();
  fill(f, "17122026", "08:00", "BANCO");
  click(f->SSCommand1);
  EXPECT_EQ(column(f->Grid1, 2), QStringList({"REUNIÃO"}));
  EXPECT_EQ(column(f->Grid2), QStringList({"=> 08:00 - BANCO"}));

  // Changing without a loaded appointment writes nothing and says nothing.
  testSeam().clear();
  fill(f, "16122026", "11:00", "OUTRO");
  click(f->SSCommand4);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(stored().size(), 2);

  // Loaded from the list, changed, then deleted.
  f->Grid1->setRow(1);
  f->Grid1->on.DblClick();
  EXPECT_EQ(f->codigo->text(), "0000001");
  EXPECT_EQ(f->A3->Text(), "DIRETORIA");
  EXPECT_EQ(f->A2->Text(), "09:30");
  retype(f->A4, "FECHADA");
  click(f->SSCommand4);
  EXPECT_EQ(messages(), QStringList({"Agendamento alterado com sucesso."}));
  EXPECT_EQ(stored().front(), "0000001|16/12/2026|09:30|DIRETORIA|FECHADA|REUNIÃO");

  testSeam().clear();
  click(f->Command11);  // first
  EXPECT_EQ(f->codigo->text(), "0000001");
  testSeam().answers = {Answer::No};
  click(f->SSCommand5);
  EXPECT_EQ(stored().size(), 2);
  testSeam().answers = {Answer::Yes};
  click(f->SSCommand5);
  EXPECT_EQ(messages().back(), "Deseja realmente apagar este agendamento?");
  EXPECT_EQ(stored(), QStringList({"0000002|17/12/2026|08:00||ABERTA|BANCO"}));
  EXPECT_EQ(f->Grid1->Rows(), 1);
}

TEST_F(AgendaTest, AKeyClashKeepsTheTypedAppointmentAndSaysSo) {
  db().Execute("CREATE TRIGGER taken BEFORE INSERT ON AGENDA "
               "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: AGENDA.CODIGO'); END");
  AGENDA* f = formtest::show<AGENDA>();
  fill(f, "18122026", "09:30", "REUNIÃO");
  click(f->SSCommand1);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages().front().contains("não foi gravado"));
  EXPECT_EQ(f->A5->Text(), "REUNIÃO");
  EXPECT_EQ(f->A1->Text(), "18/12/2026");
  EXPECT_EQ(f->A2->Text(), "09:30");
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(AgendaTest, RecordButtonsWalkTheKeyOrder) {
  add("0000001", dec(1), "08:00", "UM");
  add("0000002", dec(2), "08:00", "DOIS");
  add("0000010", dec(3), "08:00", "DEZ");
  AGENDA* f = formtest::show<AGENDA>();
  // Nothing shown: previous and next do nothing.
  click(f->Command13);
  click(f->Command14);
  EXPECT_EQ(f->codigo->text(), "");
  click(f->Command12);
  EXPECT_EQ(f->codigo->text(), "0000010");
  EXPECT_EQ(f->A1->Text(), "03/12/2026");
  click(f->Command14);  // past the last: nothing changes
  EXPECT_EQ(f->codigo->text(), "0000010");
  click(f->Command13);
  EXPECT_EQ(f->A5->Text(), "DOIS");
  click(f->Command13);
  EXPECT_EQ(f->A5->Text(), "UM");
  click(f->Command13);  // before the first: nothing changes
  EXPECT_EQ(f->codigo->text(), "0000001");
  click(f->Command14);
  EXPECT_EQ(f->codigo->text(), "0000002");
}

TEST_F(AgendaTest, TheCalendarOpensUnderTheDateFieldAndFillsIt) {
  AGENDA* f = formtest::show<AGENDA>();
  QRect under, field;
  QString title;
  QTimer::singleShot(0, [&] {
    Cale* c = Forms::find<Cale>();
    ASSERT_TRUE(c);
    title = c->windowTitle();
    under = c->frameGeometry();
    field = QRect(f->A1->mapToGlobal(QPoint(0, 0)), f->A1->size());
    QTest::keyClick(c->picMonth, Qt::Key_Right);
    QTest::keyClick(c->picMonth, Qt::Key_PageDown);
    QTest::keyClick(c->picMonth, Qt::Key_Return);
  });
  click(f->Command9);
  settle();
  EXPECT_EQ(title, "Data p/ Agendamento");
  EXPECT_GE(under.top(), field.bottom());
  EXPECT_LE(under.top(), field.bottom() + 30);
  EXPECT_EQ(f->A1->Text(), "17/01/2027");
  EXPECT_TRUE(f->A1->hasFocus());

  // Esc leaves the field as it was, after any number of moves.
  QTimer::singleShot(0, [&] {
    Cale* c = Forms::find<Cale>();
    ASSERT_TRUE(c);
    QTest::keyClick(c->picMonth, Qt::Key_PageUp);
    QTest::keyClick(c->picMonth, Qt::Key_Escape);
  });
  click(f->Command9);
  settle();
  EXPECT_EQ(f->A1->Text(), "17/01/2027");
}

// The group list drops open when its field is entered; Enter on the open
// list keeps the field's value (never the first entry) and moves on, and
// typing on it completes the field as with the list closed.
TEST_F(AgendaTest, TheGroupListDropsOpenOnEntryAndEnterKeepsItsValue) {
  Database groups = folder.open("AGE2.mdb");
  for (const char* g : {"DIRETORIA", "OFICINA", "VENDAS"}) groups.Execute("INSERT INTO AGE (AGE) VALUES (?)", {g});
  groups.Close();
  add("0000001", dec(16), "09:00", "VISITA", "VENDAS");
  AGENDA* f = formtest::show<AGENDA>();
  struct Case {
    bool stored;        // an appointment loaded from the day list
    const char* typed;  // typed on the open list, or nothing
    const char* kept;
  } cases[] = {{false, nullptr, ""}, {true, nullptr, "VENDAS"}, {false, "o", "OFICINA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    click(f->SSCommand2);  // Limpa
    if (c.stored) {
      f->Grid1->setRow(1);
      f->Grid1->on.DblClick();
      settle();
    }
    formtest::tabInto(f->A2);
    press(f->A2);  // Enter from the hour enters the group
    ASSERT_TRUE(f->A3->view()->isVisible()) << "the list drops open on entry";
    EXPECT_FALSE(f->A3->lineEdit()->hasSelectedText());
    if (c.typed) {
      formtest::keys(f->A3->view(), c.typed);
      settle();
      EXPECT_FALSE(f->A3->view()->isVisible());
      press(f->A3);
    } else {
      press(f->A3->view());
    }
    EXPECT_FALSE(f->A3->view()->isVisible());
    EXPECT_EQ(f->A3->Text(), c.kept);
    EXPECT_TRUE(f->A5->hasFocus()) << "Enter moves on to the event";
  }
}

TEST_F(AgendaTest, OptionListsAddAndDeleteThroughTheirButtons) {
  AGENDA* f = formtest::show<AGENDA>();
  EXPECT_EQ(f->A4->list(), QStringList({"ABERTA"}));
  testSeam().inputs = {"Dona Ana's"};
  click(f->Command4);
  EXPECT_EQ(f->A3->list(), QStringList({"Dona Ana's"}));
  EXPECT_EQ(f->A3->Text(), "");
  EXPECT_TRUE(messages().isEmpty());
  // Typed in other letters: found, and deleted on Sim.
  testSeam().inputs = {"DONA ANA'S"};
  testSeam().answers = {Answer::Yes};
  click(f->Command4);
  EXPECT_EQ(messages(), QStringList({"Confirma exclusão: DONA ANA'S?", "Operação realizada com sucesso."}));
  EXPECT_TRUE(f->A3->list().isEmpty());
  // Não and Cancel change nothing.
  testSeam().clear();
  testSeam().inputs = {"ABERTA"};
  testSeam().answers = {Answer::No};
  click(f->Command5);
  testSeam().inputs = {QString()};
  click(f->Command6);
  EXPECT_EQ(folder.open("AGE1.mdb").scalar("SELECT count(*) FROM AGE").toInt(), 1);
  EXPECT_EQ(folder.open("AGE3.mdb").scalar("SELECT count(*) FROM AGE").toInt(), 0);
}

}  // namespace
