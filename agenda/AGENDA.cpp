/*
 * Shows and edits the agenda: one appointment in the fields, a day's list below them and three
 * panels of coming days. Form_Load fills everything for today, and the buttons then read or write
 * through AgendaData and redraw what changed. The key of the appointment shown is kept in the
 * codigo label, apart from the fields, and altera, apaga, anterior and proximo work on that key.
 * Long lists go through feed, which reads them in pieces as the grid is scrolled. Most reads fail
 * silently and leave a list empty, while failed writes stop the action before the fields are
 * cleared.
 */
#include "AGENDA.h"

#include "AGENDA2.h"
#include "AGENDA3.h"
#include "AGENDA4.h"
#include "AgendaData.h"
#include "Cale.h"
#include "Holidays.h"
#include "TELEFONE.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/OptionToggle.h"
#include "shell/forms/Procedures.h"

#include <QHeaderView>
#include <QTimer>

#include <functional>
#include <memory>

using Toolbar::Picture;

namespace {
const int kWidth = 11160;
const int kHeight = 8160;

// Each heading is padded with blanks to the width at the same index in kPads, so the two arrays
// must keep the same order and length.
const char* const kHeadings[] = {"HORA", "POSIÇÃO", "EVENTO", "CONTROLE"};
const int kPads[] = {5, 19, 175, 9};

// A list shows a few screenfuls at once and reads on as it is scrolled to
// its end: a busy month holds thousands of appointments.
const int kFirstRows = 60;
const int kMoreRows = 200;

// Fills the grid from the list after the rows it has: the first rows now,
// the rest as it is scrolled; `put` writes an appointment into a row.
template <class List>
void feed(FlexGrid* g, List list, std::function<void(int, const Row&)> put) {
  // The list is shared because the reading function is copied into the grid and goes on being
  // called after feed has returned.
  auto l = std::make_shared<List>(std::move(list));
  // A read that fails ends the list where it is.
  auto more = [g, l, put](int n) {
    // The rows are fetched before the grid grows, so a failed read leaves no blank rows behind.
    std::vector<Row> rows;
    if (!Failures::attempt([&] { rows = l->fetch(n); }, Failures::silent())) return false;
    int row = g->Rows();
    g->setRows(row + static_cast<int>(rows.size()));
    for (const Row& r : rows) put(row++, r);
    return !l->atEnd();
  };
  // A new list starts at its first row: left where the last one was
  // scrolled to, at its end, it could never be scrolled on to read more.
  if (g->Rows() <= 1) g->scrollToTop();
  // Scrolling is hooked up only when the first 60 rows did not reach the end of the list.
  if (more(kFirstRows)) g->feedAsScrolled([more] { return more(kMoreRows); });
}

// The leading number of a counter's text (0 when there is none).
int counter(const TextBox* t) {
  // Reading stops at the first character that is not a digit: "12a" gives 12 and "a12" gives 0.
  int n = 0;
  for (QChar c : t->text()) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}
}  // namespace

AGENDA::AGENDA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Agenda"), kWidth, kHeight) { build(); }

void AGENDA::build() {
  RegisterForm::BarLayout bar;
  bar.leftTw = 1560;
  bar.topTw = 60;
  bar.widthTw = 960;
  bar.heightTw = 720;
  bar.stepTw = 1000;
  bar.iconPx = 22;
  bar.captioned = true;
  // The returned widget is the parent of the controls below, and their positions are measured
  // inside it.
  QWidget* c = commandBar(
      {{QStringLiteral("Inclui"), Picture::Save, QStringLiteral("&Inclui"), [this] { inclui(); }, &SSCommand1},
       {QStringLiteral("Limpa"), Picture::New, QStringLiteral("&Limpa"), [this] { limpa(); }, &SSCommand2},
       {QStringLiteral("Altera"), Picture::Save, QStringLiteral("A&ltera"), [this] { altera(); }, &SSCommand4},
       {QStringLiteral("Apaga"), Picture::Delete, QStringLiteral("&Apaga"), [this] { apaga(); }, &SSCommand5},
       {QStringLiteral("Feriados"), Picture::List, QStringLiteral("&Feriados"),
        [] { Forms::showModal(QString::fromLatin1(AGENDA2::kName)); }, &Command7},
       {QStringLiteral("Relança"), Picture::New, QStringLiteral("&Relança"),
        [] { Forms::showModal(QString::fromLatin1(AGENDA4::kName)); }, &Command8},
       {QStringLiteral("Pesquisa"), Picture::Search, QStringLiteral("&Pesquisa"),
        [] { Forms::showModal(QString::fromLatin1(AGENDA3::kName)); }, &SSCommand3},
       {QStringLiteral("Telefones"), Picture::List, QStringLiteral("Telefones"),
        [] { Forms::showModal(QString::fromLatin1(TELEFONE::kName)); }, &Command15},
       {QStringLiteral("Volta"), Picture::Back, QStringLiteral("&Volta"), [this] { Unload(); }, &SSCommand8}},
      bar, &menu);
  Label* title = label(QStringLiteral("Agenda"), 120, 180, 1400, 480, c);
  title->setFont(Layout::font(18, true));

  // Each label stands at the top of its block and its field lh below it. The first block starts at
  // 960, so its fields are at 1170, and the next block starts 660 further down.
  const int lh = 210, fh = 315;
  auto small = [&](const QString& tip, int left, int top) {
    auto* b = make<CommandButton>(c, left, top, 300, fh, QStringLiteral("..."));
    b->setToolTip(tip);
    // Focus comes by the Tab key alone, so a click on one of these buttons does not itself take
    // the keyboard from the field being filled.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
  };
  int r = 960;
  label(QStringLiteral("POSIÇÃO:"), 120, r, 1800, lh, c);
  A4 = make<ComboBox>(c, 120, r + lh, 1800, fh);
  Command5 = small(QStringLiteral("Cadastra Posições"), 1920, r + lh);
  label(QStringLiteral("DATA:"), 2340, r, 1200, lh, c);
  A1 = make<MaskEdBox>(c, 2340, r + lh, 1200, fh);
  A1->setMask(QStringLiteral("##/##/####"));
  Command9 = small(QStringLiteral("Calendário"), 3540, r + lh);
  label(QStringLiteral("HORA:"), 3960, r, 1000, lh, c);
  A2 = make<ComboBox>(c, 3960, r + lh, 1000, fh);
  label(QStringLiteral("GRUPO:"), 5100, r, 2400, lh, c);
  A3 = make<ComboBox>(c, 5100, r + lh, 2400, fh);
  Command4 = small(QStringLiteral("Cadastra Grupos"), 7500, r + lh);
  r += 660;
  label(QStringLiteral("EVENTO:"), 120, r, 7380, lh, c);
  A5 = make<ComboBox>(c, 120, r + lh, 7380, fh);
  Command6 = small(QStringLiteral("Cadastra Eventos"), 7500, r + lh);

  // The day box on the right.
  label(QStringLiteral("HOJE É DIA:"), 8040, 960, 1500, lh, c);
  data = label(QString(), 8040, 960 + lh, 1200, lh, c);
  XDD = label(QString(), 9300, 960 + lh, 900, lh, c);
  HORA = label(QString(), 10200, 960 + lh, 900, lh, c);
  label(QStringLiteral("AGENDA DO DIA:"), 8040, 1500, 1500, lh, c);
  CT = label(QString(), 8040, 1500 + lh, 3000, lh, c);
  CT->setFont(Layout::font(9.75, true));
  Command1 = make<CommandButton>(c, 8040, 2040, 600, fh, QStringLiteral("<"));
  Command1->setToolTip(QStringLiteral("Volta um dia"));
  Command3 = make<CommandButton>(c, 8700, 2040, 1200, fh, QStringLiteral("HOJE"));
  Command2 = make<CommandButton>(c, 9960, 2040, 600, fh, QStringLiteral(">"));
  Command2->setToolTip(QStringLiteral("Avança um dia"));
  nr = label(QString(), 10620, 2040, 480, fh, c);
  codigo = label(QString(), 10620, 1500, 15, lh, c);  // the key: too narrow to be seen
  // These hidden boxes hold how many days the next press of the day buttons moves: Text1 for > and
  // Text2 for <.
  Text1 = make<TextBox>(c, 0, 0, 15, 15);
  Text2 = make<TextBox>(c, 0, 0, 15, 15);
  Text1->hide();
  Text2->hide();

  Grid1 = make<FlexGrid>(c, 120, 2520, 10920, 2640);
  Grid1->setCols(4);
  Grid1->setFixedCols(0);
  // Row 0 is the heading, so a grid with one row is an empty list.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Grid1->setTextElideMode(Qt::ElideNone);  // the headings are padded with blanks
  const int usable = 10920 - 360;
  // The event column takes what the other three leave: 10560 - 900 - 1800 - 1200 = 6660.
  const int wide[] = {900, 1800, usable - 900 - 1800 - 1200, 1200};
  for (int i = 0; i < 4; ++i) {
    Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]).leftJustified(kPads[i]));
    Grid1->setColWidthTw(i, wide[i]);
  }
  Command10 = make<CommandButton>(c, 120, 5220, 1500, fh, QStringLiteral("> VER TODOS"));
  const Picture moves[] = {Picture::First, Picture::Previous, Picture::Next, Picture::Last};
  // The three arrays run in parallel, in the order first, previous, next, last. The button numbers
  // do not follow that order: Command12 is the last record and Command13 the previous one.
  CommandButton** record[] = {&Command11, &Command13, &Command14, &Command12};
  const char* const tips[] = {"Primeiro", "Anterior", "Próximo", "Último"};
  for (int i = 0; i < 4; ++i) {
    *record[i] = make<CommandButton>(c, 9600 + i * 360, 5220, 360, fh, QString());
    (*record[i])->setIcon(Toolbar::icon(moves[i], 16));
    (*record[i])->setToolTip(QString::fromUtf8(tips[i]));
  }
  // The panels start at 120, 3780 and 7440, with 60 between them, so the third ends at 11040,
  // level with the right edge of Grid1.
  int left = 120;
  for (FlexGrid** g : {&Grid2, &Grid3, &Grid4}) {
    *g = make<FlexGrid>(c, left, 5640, 3600, 2400);
    (*g)->setCols(1);
    (*g)->setFixedCols(0);
    (*g)->setRows(1);
    (*g)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (*g)->horizontalHeader()->setStretchLastSection(true);
    (*g)->setTextElideMode(Qt::ElideNone);
    left += 3660;
  }

  // The event is checked before the position.
  fields_.add("A5", A5).check([](const QString& v) {
    return v.isEmpty() ? QStringLiteral("Evento não localizado.") : QString();
  });
  fields_.add("A4", A4).emptyIs(AgendaData::kOpen).check([](const QString& v) {
    return v.isEmpty() ? QStringLiteral("Posição não localizada.") : QString();
  });
  fields_.add("A1", A1).date().emptyIs([] { return Dates::todayText(); });
  fields_.add("A2", A2);
  fields_.add("A3", A3);

  A2->setList(AgendaData::hours());
  // The hour starts blank even though its list has been filled.
  A2->setText(QString());
  for (ComboBox* b : {A2, A3, A4, A5})
    KeyFilters::typeAhead(this, b);
  KeyFilters::enter(this, A1);
  A4->on.selectOnEntry = false;
  A3->dropOnEntry();  // the groups drop open on entry
  A1->on.LostFocus = [this] { leaveDate(); };
  Grid1->on.DblClick = [this] { fromGrid(); };

  connect(Command9, &QPushButton::clicked, this, [this] { escolheData(); });
  connect(Command4, &QPushButton::clicked, this, [this] {
    editaLista(A3, AgendaData::kGroups, QStringLiteral("Cadastro de Grupos"),
               QStringLiteral("Digite o novo grupo e clique no botão OK "));
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    editaLista(A4, AgendaData::kPositions, QStringLiteral("Cadastro de Posições"),
               QStringLiteral("Digite a nova posição e clique no botão OK "));
  });
  connect(Command6, &QPushButton::clicked, this, [this] {
    editaLista(A5, AgendaData::kEvents, QStringLiteral("Cadastro de Eventos"),
               QStringLiteral("Digite o novo evento e clique no botão OK "));
  });
  connect(Command1, &QPushButton::clicked, this, [this] { voltaUmDia(); });
  connect(Command2, &QPushButton::clicked, this, [this] { avancaUmDia(); });
  connect(Command3, &QPushButton::clicked, this, [this] { hoje(); });
  connect(Command10, &QPushButton::clicked, this, [this] { verTodos(); });
  connect(Command11, &QPushButton::clicked, this, [this] { primeiro(); });
  connect(Command13, &QPushButton::clicked, this, [this] { anterior(); });
  connect(Command14, &QPushButton::clicked, this, [this] { proximo(); });
  connect(Command12, &QPushButton::clicked, this, [this] { ultimo(); });

  // Tab follows the fields as they are laid out, from position through date, hour and group to
  // event.
  setTabOrder(A4, A1);
  setTabOrder(A1, A2);
  setTabOrder(A2, A3);
  setTabOrder(A3, A5);

  // The clock: the program's only timer.
  Timer1 = new QTimer(this);
  // Two ticks a second keep the clock from skipping a second when a tick comes late. The timer is
  // started at the end of Form_Load.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { tick(); });
}

void AGENDA::tick() {
  const QString now = Clock::now().toString(QStringLiteral("hh:mm:ss"));
  // About every other tick falls in the same second, and then the label is left alone.
  if (HORA->text() != now) HORA->setText(now);
}

QDate AGENDA::fieldDate() const { return DateBox::dateIn(A1); }
void AGENDA::setFieldDate(const QDate& d) { A1->setValue(Dates::toText(d)); }

void AGENDA::loadLists() {
  // An option list that cannot be read leaves its combo's list empty: the
  // operator can still type the value.
  const std::pair<ComboBox*, OptionLists::List> lists[] = {
      {A4, AgendaData::kPositions}, {A3, AgendaData::kGroups}, {A5, AgendaData::kEvents}};
  for (const auto& [box, list] : lists) {
    QStringList items;
    Failures::attempt([&] { items = OptionLists::options(list); }, Failures::silent());
    // The text is saved and put back around the new list, so reloading the options does not lose
    // what the box shows.
    const QString keep = box->Text();
    box->setList(items);
    box->setText(keep);
  }
}

// The labels and the date field are set before the day list is read, because the test on the date
// compares the two.
void AGENDA::Form_Load() {
  Centraliza(this);
  // The count is a courtesy: an unreadable file shows none.
  Failures::attempt([&] { nr->setText(QString::number(AgendaData::count())); }, Failures::silent());
  // The counters start at 1 so that the first press moves one day away.
  Text1->setText(QStringLiteral("1"));
  Text2->setText(QStringLiteral("1"));
  loadLists();
  A4->setText(AgendaData::kOpen);
  const QDate today = Clock::today();
  setFieldDate(today);
  for (FlexGrid* g : {Grid1, Grid2, Grid3, Grid4}) g->setRows(1);
  tick();
  data->setText(Dates::toText(today));
  XDD->setText(AgendaData::NomeDia(AgendaData::weekdayOf(today)));
  CT->setText(AgendaData::RotuloDia(today));
  if (Dates::toText(fieldDate()) == data->text()) MostraDia(A1->ClipText());
  tigri();
  Timer1->start();
}

// The day arrives either as the field's bare digits or as text from Dates::toText, so the parsing
// here has to accept both.
void AGENDA::MostraDia(const QString& day) {
  // The old rows go before the read, so after a failure the grid does not keep another day's
  // appointments.
  Grid1->setRows(1);
  AgendaData::Listing listing;
  // The day list says nothing when the agenda cannot be read: it stays empty.
  if (!Failures::attempt([&] { listing = AgendaData::Listing::day(Dates::parse(day)); }, Failures::silent())) return;
  feed(Grid1, std::move(listing), [this](int row, const Row& r) { putAppointment(row, r); });
}

void AGENDA::putAppointment(int row, const Row& r) {
  Grid1->setTextMatrix(row, 0, r["A2"]);
  Grid1->setTextMatrix(row, 1, r["A4"]);
  Grid1->setTextMatrix(row, 2, r["A5"]);
  // The key in the last column is what fromGrid reads back to find the appointment, so the column
  // cannot move without changing it there.
  Grid1->setTextMatrix(row, 3, r["CODIGO"]);
}

// The key is set together with the fields so that a later change or removal acts on the
// appointment on screen.
void AGENDA::MostraCompromisso(const Row& r) {
  codigo->setText(r["CODIGO"]);
  fields_.load(r);
}

// A panel that spans several days begins its lines with the date, and a panel of one day with the
// hour. The writer captures by value because it may run again while the panel is scrolled.
void AGENDA::fillPanel(FlexGrid* g, AgendaData::Listing listing, bool withDate) {
  feed(g, std::move(listing), [g, withDate](int row, const Row& r) {
    g->setTextMatrix(row, 0, QStringLiteral("=> ") + r[withDate ? "A1" : "A2"] + QStringLiteral(" - ") + r["A5"]);
  });
}

// The count is padded to three digits, so 7 shows as 007, while 1000 keeps its four.
void AGENDA::setPanelHeader(FlexGrid* g, const QDate& first, int count) {
  g->setTextMatrix(0, 0, AgendaData::RotuloDia(first) + QStringLiteral(" - Total - ") +
                             QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0')) + QString(65, QLatin1Char(' ')));
}

// Grid2 takes tomorrow, Grid3 the day after and Grid4 days 3 to 30 from today. The date field is
// also set to today, so a caller that still needs the typed date must use it first.
void AGENDA::tigri() {
  const QDate today = Clock::today();
  setFieldDate(today);
  int counts[3] = {0, 0, 0};
  FlexGrid* panels[] = {Grid2, Grid3, Grid4};
  for (int k = 0; k < 3; ++k) {
    panels[k]->setRows(1);
    AgendaData::Listing listing;
    // The panels say nothing when the agenda cannot be read: they stay empty.
    const bool read = Failures::attempt(
        [&] {
          listing = k < 2 ? AgendaData::Listing::day(today.addDays(k + 1))
                          : AgendaData::Listing::between(today.addDays(3), today.addDays(30));
        },
        Failures::silent());
    // The count stays 0 for a panel that could not be read, and its heading is still written
    // below.
    if (!read) continue;
    // The total has to be taken before the listing is moved into the panel.
    counts[k] = listing.total();
    fillPanel(panels[k], std::move(listing), k == 2);
  }
  for (int k = 0; k < 3; ++k) setPanelHeader(panels[k], today.addDays(k + 1), counts[k]);
}

// Leaves no appointment selected: with the key empty, altera and apaga write nothing until another
// one is loaded.
void AGENDA::limpa() {
  tigri();
  Text1->setText(QStringLiteral("1"));
  Text2->setText(QStringLiteral("1"));
  fields_.clear();
  codigo->setText(QString());
  focusField(A4);
}

void AGENDA::leaveDate() {
  // An empty date becomes today first, so the holiday search has a day and month to look for.
  DateBox::todayIfNoDate(A1);
  // The first four digits are day and month, so 25/12/2024 is looked up as 2512 whatever the year.
  const QString ddmm = A1->ClipText().left(4);
  std::optional<QString> holiday;
  // A holiday list that cannot be read only costs the warning.
  Failures::attempt([&] { holiday = Holidays::find(ddmm); }, Failures::silent());
  if (holiday) MsgBox(*holiday);
}

void AGENDA::fromGrid() {
  const int row = Grid1->Row();
  // Row 0 is the heading, and a double click there loads nothing.
  if (row < 1 || row >= Grid1->Rows()) return;
  const QString key = Grid1->TextMatrix(row, 3);
  if (key.isEmpty()) return;
  codigo->setText(key);
  std::optional<Row> r;
  // This read is not silent, unlike those of the lists, because the operator asked for this one
  // appointment.
  if (Failures::attempt([&] { r = AgendaData::byKey(key); }) && r) MostraCompromisso(*r);
  focusField(A4);
}

// A failed write or a key already taken returns before limpa, so the typed values stay for another
// try.
void AGENDA::inclui() {
  if (!fields_.validate(this)) return;
  if (!fieldDate().isValid()) setFieldDate(Clock::today());
  std::optional<QString> key;
  if (!Failures::attempt([&] { key = AgendaData::add(fields_.values()); })) return;
  if (!key) {
    // Another station took the key meanwhile: nothing was written.
    MsgBox(QStringLiteral("O agendamento não foi gravado: o código já existe. Os dados digitados foram mantidos; "
                          "clique em Inclui novamente."),
           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  MsgBox(QStringLiteral("Agendamento realizado com sucesso."));
  // The day list is redrawn before limpa, which puts today back in the date field: afterwards the
  // test could no longer tell which day the new appointment is for.
  if (Dates::toText(fieldDate()) == data->text()) MostraDia(A1->ClipText());
  Failures::attempt([&] { nr->setText(QString::number(AgendaData::count())); }, Failures::silent());
  limpa();
}

// With no appointment loaded nothing is written and no message appears, but the form is still
// redrawn and cleared.
void AGENDA::altera() {
  if (!fields_.validate(this)) return;
  if (!fieldDate().isValid()) setFieldDate(Clock::today());
  bool changed = false;
  const QString key = codigo->text();
  if (!key.isEmpty() && !Failures::attempt([&] { changed = AgendaData::update(key, fields_.values()); })) return;
  if (changed) MsgBox(QStringLiteral("Agendamento alterado com sucesso."));
  // The values are already written, so the field can go back to today and the grid shows today's
  // list even when the appointment was moved to another day.
  setFieldDate(Clock::today());
  if (Dates::toText(fieldDate()) == data->text()) MostraDia(A1->ClipText());
  limpa();
}

// The fields must pass their checks before the question is asked, and any answer but yes leaves
// everything as it was.
void AGENDA::apaga() {
  if (!fields_.validate(this)) return;
  if (MsgBox(QStringLiteral("Deseja realmente apagar este agendamento?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  const QString key = codigo->text();
  if (!key.isEmpty() && !Failures::attempt([&] { AgendaData::remove(key); })) return;
  setFieldDate(Clock::today());
  // The date field was just set to today, so the grid returns to today's list whatever day it was
  // showing.
  MostraDia(A1->ClipText());
  Failures::attempt([&] { nr->setText(QString::number(AgendaData::count())); }, Failures::silent());
  limpa();
}

void AGENDA::voltaUmDia() {
  // The date field is not moved, so the distance must grow with each press: the first reads 1 and
  // stores 2, the second goes back two days.
  const int n = counter(Text2);
  CT->setText(AgendaData::RotuloDia(Clock::today().addDays(-n)));
  MostraDia(Dates::toText(fieldDate().addDays(-n)));
  Text2->setText(QString::number(n + 1));
}

void AGENDA::avancaUmDia() {
  const int n = counter(Text1);
  CT->setText(AgendaData::RotuloDia(Clock::today().addDays(n)));
  MostraDia(Dates::toText(fieldDate().addDays(n)));
  // Counted apart from the backward presses. limpa and hoje set both counters back to 1.
  Text1->setText(QString::number(n + 1));
}

void AGENDA::hoje() {
  Text1->setText(QStringLiteral("1"));
  Text2->setText(QStringLiteral("1"));
  const QDate today = Clock::today();
  tick();
  data->setText(Dates::toText(today));
  XDD->setText(AgendaData::NomeDia(AgendaData::weekdayOf(today)));
  CT->setText(AgendaData::RotuloDia(today));
  const QDate d = fieldDate();
  // The day list is read again only when the date field holds today.
  if (data->text() == Dates::toText(d)) MostraDia(A1->ClipText());
  FlexGrid* panels[] = {Grid2, Grid3, Grid4};
  // The panels follow the date field here, one day each. The third is a single day too, unlike in
  // tigri, so its lines begin with the hour.
  for (int k = 0; k < 3; ++k) {
    panels[k]->setRows(1);
    AgendaData::Listing listing;
    // As the day list: an unreadable agenda leaves the panels empty.
    if (Failures::attempt([&] { listing = AgendaData::Listing::day(d.addDays(k + 1)); }, Failures::silent()))
      fillPanel(panels[k], std::move(listing), false);
  }
}

void AGENDA::verTodos() {
  // Back to the heading row, so that feed takes this as a new list and scrolls to the top.
  Grid1->setRows(1);
  // As the day list: an unreadable agenda leaves the list empty.
  feed(Grid1, AgendaData::AllByHour(), [this](int row, const Row& r) { putAppointment(row, r); });
}

// The record buttons change nothing when the agenda cannot be read: the
// fields keep what they show.
void AGENDA::primeiro() {
  // Takes two functions, one that reads the record and one that shows it.
  navigate([] { return AgendaData::first(); }, [this](const Row& r) { MostraCompromisso(r); });
}

void AGENDA::ultimo() {
  navigate([] { return AgendaData::last(); }, [this](const Row& r) { MostraCompromisso(r); });
}

void AGENDA::anterior() {
  const QString key = codigo->text();
  if (key.isEmpty()) return;
  std::optional<Row> here, r;
  // Both reads share one attempt, so a failure in either leaves the fields alone. The neighbour is
  // looked for only while the appointment shown still exists.
  if (!Failures::attempt([&] {
        here = AgendaData::byKey(key);
        if (here) r = AgendaData::before(key);
      },
                         Failures::silent()))
    return;
  if (r) MostraCompromisso(*r);
}

// Differs from anterior when the appointment shown has been removed: here the calendar opens,
// there nothing happens.
void AGENDA::proximo() {
  const QString key = codigo->text();
  if (key.isEmpty()) return;
  std::optional<Row> here, r;
  if (!Failures::attempt([&] {
        here = AgendaData::byKey(key);
        if (here) r = AgendaData::after(key);
      },
                         Failures::silent()))
    return;
  if (!here) {
    // The appointment shown is gone: the calendar offers another day.
    escolheData();
    return;
  }
  // After the last appointment there is no next one, and the fields keep showing it.
  if (!r) {
    SetPointer(Pointer::Normal);
    return;
  }
  MostraCompromisso(*r);
}

void AGENDA::escolheData() {
  QDate d = fieldDate();
  // The calendar needs a valid day to open on, so an empty or incomplete date starts it at today.
  if (!d.isValid()) d = Clock::today();
  // When no date is chosen the field keeps its text and the focus is not moved.
  if (!Cale::GetDate(d, QStringLiteral("Data p/ Agendamento"), A1)) return;
  setFieldDate(d);
  // The window takes the keyboard back once the calendar has gone.
  activateWindow();
  focusField(A1);
}

// The combo and the list must be the same pair as in loadLists, or the box would offer another
// field's options.
void AGENDA::editaLista(ComboBox* combo, const OptionLists::List& list, const QString& title, const QString& prompt) {
  OptionToggle::run(this, combo, list, prompt, {title, Failures::report(), true});
}
