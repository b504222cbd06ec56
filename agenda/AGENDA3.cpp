/*
 * Lists the appointments of a period and prints what is listed. Leaving the final date searches
 * the whole period, and leaving the group field with something in it searches again for that group
 * alone. Both searches go through pesquisa, which replaces the grid lines and the total. Printing
 * does not query again: imprime takes the lines from the grid, writes them to the report feed and
 * then runs the report on it, so a search has to come first.
 */
#include "AGENDA3.h"

#include "AgendaData.h"
#include "Cale.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"

#include <QHeaderView>

AGENDA3::AGENDA3() : Form(QString::fromLatin1(kName), QStringLiteral("Pesquisa"), 8325, 6615) {
  label(QStringLiteral("DT.INICIAL:"), 120, 120, 1095, 210);
  A1 = make<MaskEdBox>(120, 360, 1095, 315);
  Command9 = make<CommandButton>(1200, 360, 240, 315, QStringLiteral("..."));
  Command9->setToolTip(QStringLiteral("Calendário"));
  label(QStringLiteral("DT.FINAL:"), 1560, 120, 1095, 210);
  A2 = make<MaskEdBox>(1560, 360, 1095, 315);
  Command1 = make<CommandButton>(2640, 360, 240, 315, QStringLiteral("..."));
  Command1->setToolTip(QStringLiteral("Calendário"));
  for (MaskEdBox* b : {A1, A2}) b->setMask(QStringLiteral("##/##/####"));
  label(QStringLiteral("GRUPO:"), 3000, 120, 2055, 210);
  A3 = make<ComboBox>(3000, 360, 2055, 315);
  label(QStringLiteral("TOTAL:"), 5280, 120, 705, 210);
  nr = label(QStringLiteral("0"), 5280, 360, 705, 315);
  // Builds one of the large buttons, with its caption under a 32-pixel icon; only the left edge,
  // picture and caption differ.
  auto picture = [this](int left, Toolbar::Picture p, const QString& caption) {
    auto* b = make<ToolButton>(left, 120, 735, 975, QString());
    b->setText(caption);
    b->setIcon(Toolbar::icon(p, 32));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
  };
  SSCommand7 = picture(6600, Toolbar::Picture::Print, QStringLiteral("&Imprime"));
  SSCommand8 = picture(7440, Toolbar::Picture::Back, QStringLiteral("&Volta"));
  Grid1 = make<FlexGrid>(120, 1200, 8055, 5295);
  Grid1->setCols(1);
  Grid1->setFixedCols(0);
  Grid1->setRows(1);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setTextMatrix(0, 0, QStringLiteral("Agendamentos") + QString(160, QLatin1Char(' ')));
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Grid1->setTextElideMode(Qt::ElideNone);  // the heading is padded with blanks

  fields_.add("A1", A1).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  fields_.add("A2", A2).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  fields_.add("A3", A3);

  for (MaskEdBox* b : {A1, A2}) KeyFilters::enter(this, b);
  KeyFilters::typeAhead(this, A3);
  A3->on.selectOnEntry = false;
  // Going back to the initial date drops the listed lines, so results of the former period do not
  // stand under a date being changed.
  A1->on.GotFocus = [this] { Grid1->setRows(1); };
  A2->on.LostFocus = [this] { pesquisa(false); };
  // An empty group keeps the listing that leaving the final date produced, which covers all
  // groups.
  A3->on.LostFocus = [this] {
    if (!A3->Text().isEmpty()) pesquisa(true);
  };
  connect(Command9, &QPushButton::clicked, this, [this] { calendario(A1); });
  connect(Command1, &QPushButton::clicked, this, [this] { calendario(A2); });
  connect(SSCommand7, &QToolButton::clicked, this, [this] { imprime(); });
  connect(SSCommand8, &QToolButton::clicked, this, [this] { Unload(); });
  // The keyboard path runs from the dates and group to the grid and the way out; the calendar and
  // print buttons come last. Eight widgets make seven neighbouring pairs, hence the i + 1 bound.
  QWidget* order[] = {A1, A2, A3, Grid1, SSCommand8, Command9, Command1, SSCommand7};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void AGENDA3::Form_Load() {
  Centraliza(this);
  nr->setText(QStringLiteral("0"));
  fields_.clear();
  QStringList groups;
  // A group list that cannot be read leaves the combo empty: the operator types.
  Failures::attempt([&] { groups = OptionLists::options(AgendaData::kGroups); }, Failures::silent());
  A3->setList(groups);
  A3->setText(QString());
  focusField(A1);
}

// Total and grid are reset before the read, so a failed query leaves zero and a bare heading, not
// the lines of an earlier search.
void AGENDA3::pesquisa(bool byGroup) {
  nr->setText(QStringLiteral("0"));
  Grid1->setRows(1);
  const QDate from = Dates::parse(A1->ClipText());
  const QDate to = Dates::parse(A2->ClipText());
  std::vector<Row> rows;
  // No value means no condition on the group at all. An empty string would be a different request,
  // as it would match only appointments whose group is empty.
  const std::optional<QString> group = byGroup ? std::optional<QString>(A3->Text()) : std::nullopt;
  if (!Failures::attempt([&] { rows = AgendaData::period(from, to, group); })) return;
  Grid1->setRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    Grid1->setTextMatrix(i + 1, 0, QStringLiteral("=> ") + rows[i]["A1"] + QStringLiteral(" - ") + rows[i]["A2"] +
                                       QStringLiteral(" - ") + rows[i]["A5"]);
  nr->setText(QString::number(rows.size()));
}

QStringList AGENDA3::lines() const {
  QStringList out;
  for (int r = 1; r < Grid1->Rows(); ++r) out << Grid1->TextMatrix(r, 0);
  return out;
}

void AGENDA3::imprime() {
  const QStringList listed = lines();
  if (listed.isEmpty()) return;
  const QString from = Dates::formatDigits(A1->ClipText(), QStringLiteral("00/00/0000"));
  const QString to = Dates::formatDigits(A2->ClipText(), QStringLiteral("00/00/0000"));
  // The feed must hold the lines before the report runs, since the report reads that file. It is
  // filled before the printer is chosen, so cancelling the dialog leaves the new lines in the
  // feed.
  if (!Failures::attempt([&] { AgendaData::fillFeed(listed, from, to, A3->Text()); })) return;
  // Cancel in the printer dialog prints nothing.
  if (!Report::selectPrinter()) return;
  Report::Job job;
  job.dataFile = AgendaData::kFeed;
  job.templateName = QStringLiteral("AGENDA.rpt");
  job.destination = Report::Destination::Printer;
  job.title = QStringLiteral("Agenda");
  Failures::printed(Report::run(job));
}

// Opens the calendar on the date in the box, or on today when the box holds no complete valid
// date. The box is written only after a confirmed choice; closing the calendar keeps what was
// typed.
void AGENDA3::calendario(MaskEdBox* box) {
  QDate d = Dates::parse(box->ClipText());
  if (!d.isValid()) d = Clock::today();
  if (!Cale::GetDate(d, QStringLiteral("Data p/ Agendamento"), box)) return;
  box->setValue(Dates::toText(d));
  focusField(box);
}
