/*
 * Creates a series of equal appointments from one rule, either a weekday or a day of the month.
 * The window has two groups of the same fields, and both confirm buttons end in run, which picks
 * the group by its flag. There the fields are checked, the rule is tested by Scheduling::refusal,
 * the dates are planned and the appointments are stored, in that order. Afterwards the base date
 * moves on to where the plan stopped, so that a further run continues the series.
 */
#include "AGENDA4.h"

#include "AgendaData.h"
#include "Scheduling.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

#include <QGroupBox>

AGENDA4::AGENDA4() : Form(QString::fromLatin1(kName), QStringLiteral("Agendamento Automático"), 9360, 5400) {
  label(QStringLiteral("DATA BASE:"), 120, 120, 1200, 210);
  a1 = make<MaskEdBox>(120, 330, 1200, 315);
  a1->setMask(QStringLiteral("##/##/####"));
  CC = make<TextBox>(8040, 120, 1200, 315);
  CC->setEnabled(false);

  // Lays out one option box and hands its widgets back through the reference parameters, which are
  // the form's own members. Positions are relative to the box: the first row has captions at 300
  // and fields at 300 + 210 = 510, the second has captions at 960 and the event field at 1170.
  auto option = [&](const QString& title, int top, const QString& dayCaption, ComboBox*& day, TextBox*& count,
                    ComboBox*& hour, ComboBox*& group, ComboBox*& event, CommandButton*& go) {
    auto* box = make<QGroupBox>(120, top, 9120, 1980, title);
    const int lh = 210, fh = 315, r = 300;
    label(dayCaption, 120, r, 1800, lh, box);
    day = make<ComboBox>(box, 120, r + lh, 1800, fh);
    label(QStringLiteral("QTDA. DE VEZES P/ AGENDAR:"), 2040, r, 2500, lh, box);
    count = make<TextBox>(box, 2040, r + lh, 1200, fh);
    count->setMaxLength(5);
    label(QStringLiteral("HORA:"), 4560, r, 1000, lh, box);
    hour = make<ComboBox>(box, 4560, r + lh, 1000, fh);
    label(QStringLiteral("GRUPO:"), 5700, r, 3300, lh, box);
    group = make<ComboBox>(box, 5700, r + lh, 3300, fh);
    label(QStringLiteral("EVENTO:"), 120, r + 660, 7560, lh, box);
    event = make<ComboBox>(box, 120, r + 660 + lh, 7560, fh);
    go = make<CommandButton>(box, 7800, r + 660, 1200, 600, QStringLiteral("&Confirma"));
  };
  option(QStringLiteral("1º OPÇÃO - AGENDAMENTO POR DIA DA SEMANA"), 780, QStringLiteral("POR DIA DA SEMANA:"), C1, C2,
         C3, C4, C5, SSCommand8);
  option(QStringLiteral("2º OPÇÃO - AGENDAMENTO POR DIA DO MÊS"), 2880, QStringLiteral("POR DIA DO MÊS:"), D1, D2, D3,
         D4, D5, Command1);
  Command2 = make<CommandButton>(8040, 4920, 1200, 360, QStringLiteral("&Volta"));

  fields_.add("a1", a1).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  for (ComboBox* b : {C1, C3, C4, C5, D1, D3, D4, D5}) {
    b->on.selectOnEntry = false;
    KeyFilters::typeAhead(this, b);
  }
  for (TextBox* t : {C2, D2}) {
    fields_.add(t == C2 ? "C2" : "D2", t).emptyIs(QStringLiteral("0"));
    // TeclaEnter sees the key first. Of what is left only the digits and 8, the backspace, pass;
    // setting k to 0 discards the key. Together with the length limit this keeps the count between
    // 0 and 99999 when typed.
    t->on.KeyPress = [this](int& k) {
      TeclaEnter(this, k);
      if (k != 0 && k != 8 && (k < '0' || k > '9')) k = 0;
    };
  }
  a1->on.colourOnFocus = false;
  KeyFilters::enter(this, a1);
  connect(SSCommand8, &QPushButton::clicked, this, [this] { porSemana(); });
  connect(Command1, &QPushButton::clicked, this, [this] { porMes(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Unload(); });
  QWidget* order[] = {C1, C2, C3, C4, C5, D1, D2, D3, D4, D5, SSCommand8, Command1, Command2, a1};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Both options receive the same group, event and hour lists. Only the day combos start with a
// choice; hour, group and event start blank and have to be filled before run goes on.
void AGENDA4::Form_Load() {
  Centraliza(this);
  fields_.clear();
  QStringList groups, events;
  // A list that cannot be read leaves its combos empty: the operator types.
  Failures::attempt([&] { groups = OptionLists::options(AgendaData::kGroups); }, Failures::silent());
  Failures::attempt([&] { events = OptionLists::options(AgendaData::kEvents); }, Failures::silent());
  for (ComboBox* b : {C4, D4}) { b->setList(groups); b->setText(QString()); }
  for (ComboBox* b : {C5, D5}) { b->setList(events); b->setText(QString()); }
  for (ComboBox* b : {C3, D3}) { b->setList(AgendaData::hours()); b->setText(QString()); }
  QStringList week;
  // Weekday numbers have Sunday as 1, so this order shows Monday first and Sunday last.
  for (int w : {2, 3, 4, 5, 6, 7, 1}) week << AgendaData::NomeDia(w);
  C1->setList(week);
  C1->setText(week.front());
  QStringList days;
  // Padded to two digits, \"01\" to \"31\"; the chosen text is passed on unchanged as the day of
  // the rule.
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
  D1->setList(days);
  D1->setText(days.front());
}

void AGENDA4::porSemana() { run(true); }
void AGENDA4::porMes() { run(false); }

// Works on one of the two field groups; nothing typed in the other group has an effect.
void AGENDA4::run(bool weekly) {
  ComboBox* day = weekly ? C1 : D1;
  TextBox* count = weekly ? C2 : D2;
  ComboBox* hour = weekly ? C3 : D3;
  ComboBox* group = weekly ? C4 : D4;
  ComboBox* event = weekly ? C5 : D5;
  SetPointer(Pointer::Hourglass);
  // Stops at the first empty field and puts the focus there. The count is not among them, since an
  // empty or zero count is handled further down.
  for (ComboBox* b : {day, hour, group, event}) {
    if (b->Text().isEmpty()) {
      focusField(b);
      SetPointer(Pointer::Normal);
      return;
    }
  }
  const Scheduling::Rule rule{weekly ? Scheduling::By::Weekday : Scheduling::By::MonthDay, day->Text()};
  const QString refused = Scheduling::refusal(rule);
  if (!refused.isEmpty()) {
    // A day that can never match would examine days without end.
    SetPointer(Pointer::Normal);
    MsgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(day);
    return;
  }
  // Text that is no number gives 0, and then nothing is planned, the base date stays and the
  // message reports 0 appointments.
  const int n = count->text().toInt();
  int added = 0;
  if (n > 0) {
    QDate base = Dates::parse(a1->ClipText());
    if (!base.isValid()) base = Clock::today();
    // The plan is worked out in full before anything is stored; add then receives the whole series
    // at once.
    const Scheduling::Series series = Scheduling::plan(rule, n, base);
    if (!Failures::attempt([&] { added = Scheduling::add(series, hour->Text(), group->Text(), event->Text()); }))
      return;
    CC->setText(QString::number(series.examined));
    // The next base date comes from the plan itself, so pressing the button again goes on after
    // this series.
    a1->setValue(Dates::toText(series.next));
  }
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Agendamento realizado com sucesso.\n%1 agendamento(s) incluído(s).").arg(added));
}
