/*
 * Keeps replacement figures per plate in one grid and maintenance notes for the plate in T1 in
 * another, with storage left to MaintenanceData. The constructor places the controls and wires
 * their events; Form_Load then fills the plate list and Grid1. Two pieces of state link separate
 * actions: editing_ carries a plate from editaTrocas to the save in gravaTrocas, and picked_
 * carries a note from escolheNota to the delete in exclui. Storage calls run inside
 * Failures::attempt, and the save and delete handlers stop on a false result, leaving their inputs
 * as they were.
 */
#include "MANU.h"

#include "drivers/Lookup.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QHeaderView>

namespace {
const int kWidth = 11400;
const int kHeight = 7200;
const int lh = 210, fh = 315;
}  // namespace

MANU::MANU() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Manutenção"), kWidth, kHeight) {
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setStyleSheet(QStringLiteral("MANU { background-color: #E0E0E0; }"));
  QWidget* c = this;
  label(QStringLiteral("PLACA:"), 120, 120, 1800, lh, c);
  T1 = make<ComboBox>(c, 120, 120 + lh, 1800, fh);
  label(QStringLiteral("REGISTRO DE TROCAS"), 2100, 60, 6000, lh, c);
  // Puts a caption at 300 and its box right under it at 300 + 210 = 510. The calls step left by
  // 1620, a box width of 1500 plus a gap of 120.
  auto figure = [&](const QString& caption, int left) {
    label(caption, left, 300, 1500, lh, c);
    auto* t = make<TextBox>(c, left, 300 + lh, 1500, fh);
    t->setMaxLength(64);
    return t;
  };
  T2 = figure(QStringLiteral("MOTOR"), 2100);
  T3 = figure(QStringLiteral("CAIXA"), 3720);
  T4 = figure(QStringLiteral("DIFERENCIAL"), 5340);
  T5 = figure(QStringLiteral("FILTROS"), 6960);
  Command1 = make<CommandButton>(c, 8640, 300 + lh - 30, 1200, fh + 60, QStringLiteral("< GRAVA"));
  // Placed at 11400 + 600 = 12000, beyond the right edge, so it isn't seen, yet it is wired to
  // Unload and has a place in the tab order.
  Command2 = make<CommandButton>(c, kWidth + 600, 300, 600, fh + 60, QString());
  Command5 = make<CommandButton>(c, 9960, 300 + lh - 30, 1320, fh + 60, QStringLiteral("< RELATÓRIO"));
  Grid1 = make<FlexGrid>(c, 120, 960, kWidth - 240, 1980);
  Command6 = make<CommandButton>(c, kWidth - 1560, 3000, 1440, fh + 60, QStringLiteral("&Exclui"));
  Grid1->setCols(5);
  Grid1->setFixedCols(0);
  // Row 0 holds the headings and data starts at row 1, which is why the handlers turn away any row
  // below 1.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const char* heads[] = {"PLACA", "MOTOR", "CAIXA", "DIFERENCIAL", "FILTROS"};
  for (int i = 0; i < 5; ++i) {
    Grid1->setTextMatrix(0, i, QString::fromUtf8(heads[i]));
    // (11400 - 600) / 5 gives 2160 per column, 10800 in all, which fits the grid's width of 11160.
    Grid1->setColWidthTw(i, (kWidth - 600) / 5);
  }
  label(QStringLiteral("HISTÓRICO DE MANUTENÇÕES"), 120, 3480, 4000, lh, c);
  memo = make<MemoBox>(c, 120, 3480 + lh, kWidth - 1800, 1000);
  Command3 = make<CommandButton>(c, kWidth - 1560, 3480 + lh, 1440, fh + 60, QStringLiteral("< GRAVA"));
  Command4 = make<CommandButton>(c, kWidth - 1560, 3480 + lh + 480, 1440, fh + 60, QStringLiteral("< EXCLUI"));
  // Spans -2000 to -1000, left of the window. It carries the code of the picked note, and exclui
  // takes an empty NN to mean that nothing is picked.
  NN = make<TextBox>(c, -2000, 3480, 1000, fh);
  Grid2 = make<FlexGrid>(c, 120, 4800, kWidth - 240, 2280);
  Grid2->setCols(2);
  Grid2->setFixedCols(0);
  Grid2->setRows(1);
  Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2->setTextMatrix(0, 0, QStringLiteral("HISTÓRICO"));
  Grid2->setColWidthTw(0, kWidth - 1800);
  Grid2->setColWidthTw(1, 1000);

  KeyFilters::enter(this, T1);
  // Leaving the plate box reloads the notes, so Grid2 follows the plate in T1.
  T1->on.LostFocus = [this] { mostraHistorico(); };
  for (TextBox* t : {T2, T3, T4, T5}) KeyFilters::digits(this, t);
  connect(Command1, &QPushButton::clicked, this, [this] { gravaTrocas(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Unload(); });
  connect(Command3, &QPushButton::clicked, this, [this] { gravaHistorico(); });
  connect(Command4, &QPushButton::clicked, this, [this] { exclui(); });
  connect(Command5, &QPushButton::clicked, this, [this] { relatorio(); });
  Grid1->on.DblClick = [this] { editaTrocas(); };
  Grid1->on.KeyDown = [this](int& k, Qt::KeyboardModifiers) {
    if (k != Qt::Key_Delete) return;
    k = 0;
    excluiTrocas();
  };
  connect(Command6, &QPushButton::clicked, this, [this] { excluiTrocas(); });
  Grid2->on.DblClick = [this] { escolheNota(); };
  const QList<QWidget*> order = {T1, T2, T3, T4, T5, Command1, Command2, Grid1, Command6, memo, Command3, Command4, NN,
                                 Grid2, Command5};
  // Links neighbours pair by pair from the front; Qt builds the chain correctly only when the
  // pairs are set in this order.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MANU::Form_Load() {
  Centraliza(this);
  for (TextBox* t : {T2, T3, T4, T5}) t->setText(QStringLiteral("0"));
  Grid2->setRows(1);
  fillChanges();
  // Without the vehicle register the plate is typed (only a lock is reported).
  Failures::attempt([&] { T1->setList(Drivers::vehiclePlates()); }, Failures::lockedOnly());
  FocusMoves::focusLater(this, T1);
}

// Empties the grid before reading, so a failed read leaves just the headings and no outdated rows.
void MANU::fillChanges() {
  std::vector<MaintenanceData::Changes> rows;
  Grid1->setRows(1);
  if (!Failures::attempt([&] { rows = MaintenanceData::all(); })) return;
  // One row more than the data: three records give four rows, with rows[0] shown in row 1.
  Grid1->setRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& r = rows[i];
    // Same column order as the headings; editaTrocas reads the figures back by these positions.
    const QStringList cells = {r.plate, r.engine, r.gearbox, r.differential, r.filters};
    for (int c = 0; c < 5; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
}

void MANU::gravaTrocas() {
  if (T1->Text().isEmpty()) return;
  // The plate's row is written in place: a new plate gets one, a plate
  // that has one has its figures replaced.
  if (!Failures::attempt([&] {
        // editing_ is empty for a plain entry; after a double click it names the plate whose row
        // is being corrected, even if T1 now holds another.
        MaintenanceData::save({T1->Text(), T2->text(), T3->text(), T4->text(), T5->text()}, editing_);
      }))
    return;
  // Cleared only after a successful save, so a failed one can be retried as the same correction.
  // Left set, it would turn the next entry into a correction too.
  editing_.clear();
  fillChanges();
  T1->setText(QString());
  for (TextBox* t : {T2, T3, T4, T5}) t->setText(QStringLiteral("0"));
  T1->setFocus(Qt::OtherFocusReason);
}

void MANU::editaTrocas() {
  const int row = Grid1->Row();
  if (row < 1 || row >= Grid1->Rows()) return;
  // The figures come up for correction; the plate keeps its row until the
  // correction is saved.
  editing_ = Grid1->TextMatrix(row, 0);
  FieldTable::setTextOf(T1, editing_);
  T2->setText(Grid1->TextMatrix(row, 1));
  T3->setText(Grid1->TextMatrix(row, 2));
  T4->setText(Grid1->TextMatrix(row, 3));
  T5->setText(Grid1->TextMatrix(row, 4));
  // Setting the text from code doesn't take focus away from T1, so the notes are loaded here
  // explicitly.
  mostraHistorico();
  T2->setFocus(Qt::OtherFocusReason);
}

void MANU::excluiTrocas() {
  // The row the operator stands on, by keyboard or by a click.
  const int row = Grid1->currentRow();
  if (row < 1 || row >= Grid1->Rows()) return;
  // Copied before the refill, since the plate is still needed afterwards to compare with editing_.
  const QString plate = Grid1->TextMatrix(row, 0);
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  if (!Failures::attempt([&] { MaintenanceData::remove(plate); })) return;
  // A correction of the plate just deleted would move no row any more.
  if (editing_ == plate) editing_.clear();
  fillChanges();
  Grid1->setFocus(Qt::OtherFocusReason);
}

// Fills Grid2 with text in column 0 and code in column 1, the layout escolheNota relies on. A
// failed read leaves only the heading.
void MANU::mostraHistorico() {
  Grid2->setRows(1);
  std::vector<MaintenanceData::Note> notes;
  if (!Failures::attempt([&] { notes = MaintenanceData::notes(T1->Text()); })) return;
  Grid2->setRows(1 + static_cast<int>(notes.size()));
  for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
    Grid2->setTextMatrix(i + 1, 0, notes[i].text);
    Grid2->setTextMatrix(i + 1, 1, notes[i].code);
  }
}

void MANU::gravaHistorico() {
  if (T1->Text().isEmpty()) return;
  if (MsgBox(QStringLiteral("Confirma histórico?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  MaintenanceData::Note n;
  if (!Failures::attempt([&] { n = MaintenanceData::addNote(T1->Text(), memo->Text()); })) return;
  // The new note is appended without rereading the list: with a heading and two notes, Rows() is
  // 3, the grid grows to 4 and the note goes into row 3. Its code comes from what addNote
  // returned.
  const int r = Grid2->Rows();
  Grid2->setRows(r + 1);
  Grid2->setTextMatrix(r, 0, n.text);
  Grid2->setTextMatrix(r, 1, n.code);
}

void MANU::escolheNota() {
  const int row = Grid2->Row();
  if (row < 1 || row >= Grid2->Rows()) return;
  // The grid holds no plate, so it is taken from T1 at the moment of the double click.
  picked_ = {Grid2->TextMatrix(row, 1), T1->Text(), Grid2->TextMatrix(row, 0)};
  memo->setText(picked_.text);
  NN->setText(picked_.code);
}

void MANU::exclui() {
  // With no note picked, the button just refreshes the list.
  if (NN->text().isEmpty()) {
    mostraHistorico();
    return;
  }
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  // The note picked, by its code and its text: a code typed into NN, or one
  // a newer note took after a delete, names no note picked.
  MaintenanceData::Note n = picked_.code == NN->text() ? picked_ : MaintenanceData::Note{NN->text(), T1->Text(), memo->Text()};
  // Separates two outcomes: a failed call returns early with the pick kept, while a call that ran
  // but removed nothing leads to the message at the end.
  bool removed = false;
  if (!Failures::attempt([&] { removed = MaintenanceData::removeNote(n); })) return;
  // Both are reset together, so a second click lands in the refresh branch above instead of
  // repeating the delete.
  picked_ = {};
  NN->setText(QString());
  mostraHistorico();
  if (!removed) MsgBox(QStringLiteral("Nenhum histórico foi apagado: escolha o histórico na lista com um duplo clique."));
}

void MANU::relatorio() {
  Report::Job job;
  // The report is given the whole changes file; neither the plate in T1 nor the row selected in
  // Grid1 narrows it.
  job.dataFile = MaintenanceData::kChanges;
  job.templateName = QStringLiteral("MANU.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Manutenção");
  Failures::printed(Report::run(job));
}
