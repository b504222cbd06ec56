/*
 * Runs the window that registers vehicles by plate. build() creates the controls, ties the fields
 * to the columns x1 to x7 through fields_ and sets what leaving a field does; Form_Load() then
 * fills the grid. Leaving a newly typed plate loads its vehicle, and a double click on the grid
 * takes that same path. A successful save or a confirmed delete ends in limpa(), which empties the
 * fields and reads the grid again.
 */
#include "veiculo.h"

#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>

using FocusMoves::moveFocusLater;
using Toolbar::Picture;

namespace {
// In the units of the positions in build(). 9000 less 120 on either side gives the 8760 of the
// grid, and the grid ends at 3240 + 3540 = 6780, which leaves 120 below it.
const int kWidth = 9000;
const int kHeight = 6900;

// The headings, padded as the columns are wide.
const char* const kHeadings[] = {"PLACA", "VEÍCULO", "ANO"};
// One entry per heading, in the same order. Another column needs an entry in both arrays, a higher
// loop limit in build() and its text in fillGrid().
const int kPads[] = {22, 62, 13};
}  // namespace

veiculo::veiculo()
    : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Veículos"), kWidth, kHeight) {
  build();
}

void veiculo::build() {
  // Each command carries the address of the member that is to hold its button, and the menu is
  // passed the same way, so none of these pointers may be used before this call.
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                            &SSCommand1},
                           {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { novo(); },
                            &SSCommand2},
                           {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                            [this] { exclui(); }, &SSCommand5},
                           {QStringLiteral("Relatório"), Picture::Print, QStringLiteral("Relatório"),
                            [this] { relatorio(); }, &Command1},
                           {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                            &Command2}},
                          captionedBar(), &menu);

  const int lh = 210, fh = 315;
  // Puts the caption right above its box. For r = 840 the box runs from 1050 to 1365, which leaves
  // 75 before the next row at 1440.
  auto text = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, c);
    return make<TextBox>(c, left, top + lh, width, fh);
  };
  int r = 840;
  label(QStringLiteral("PLACA:"), 120, r, 1140, lh, c);
  X1 = make<MaskEdBox>(c, 120, r + lh, 1140, fh);
  X1->setMask(QStringLiteral("??\?-####"));
  X2 = text(QStringLiteral("VEÍCULO:"), 1380, r, 4440);
  X3 = text(QStringLiteral("ANO:"), 5940, r, 600);
  // The year is kept as two characters, such as 19.
  X3->setMaxLength(2);
  X4 = text(QStringLiteral("COR:"), 6660, r, 2220);
  r += 600;
  X5 = text(QStringLiteral("RENAVAM:"), 120, r, 3000);
  X6 = text(QStringLiteral("CHASSI:"), 3240, r, 5640);
  r += 600;
  label(QStringLiteral("OBSERVAÇÕES:"), 120, r, 3000, lh, c);
  X7 = make<MemoBox>(c, 120, r + lh, 8760, 900);
  // Tab leaves the note instead of being typed into it.
  X7->setTabChangesFocus(true);

  Grid1 = make<FlexGrid>(c, 120, 3240, 8760, 3540);
  QList<FlexGrid::Heading> headings;
  QList<int> pads;
  for (int i = 0; i < 3; ++i) {
    headings.append({QString::fromUtf8(kHeadings[i]), kPads[i]});
    pads << kPads[i];
  }
  Grid1->setHeadings(headings, FlexGrid::shareOut(8760, pads));
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->horizontalHeader()->setStretchLastSection(true);

  // ClipText() is the plate without the mask's own characters, so an untouched plate is empty here
  // although Text() is not. An empty result means no objection. A half-typed plate passes and is
  // stopped later, in grava().
  fields_.add("x1", X1).check([this](const QString&) {
    return X1->ClipText().isEmpty() ? QStringLiteral("A placa do veículo não foi digitada.") : QString();
  });
  fields_.add("x2", X2);
  fields_.add("x3", X3);
  fields_.add("x4", X4);
  fields_.add("x5", X5);
  fields_.add("x6", X6);
  fields_.add("x7", X7);

  // Enter moves on in the plate to the chassis; the note takes it as a new line.
  KeyFilters::enter(this, X1);
  for (TextBox* t : {X2, X3, X4, X5, X6}) KeyFilters::enter(this, t);
  using FocusMoves::onLeave;
  // Leaving the plate shows the vehicle of a plate typed into it; passing
  // through it keeps the vehicle on screen with its edits.
  keyField(X1, [this](const QString&) { loadPlate(); });
  // Must stay after keyField(): it wraps the handler the plate has at this moment.
  X1->on.LostFocus = onLeave(X1->on.LostFocus);
  // The move is queued because the focus is still changing when this handler runs. Leaving the
  // colour therefore ends on the RENAVAM even when another field was clicked.
  X4->on.LostFocus = onLeave([this] { moveFocusLater(this, X5); });
  X5->on.LostFocus = onLeave([this] { moveFocusLater(this, X6); });
  X6->on.LostFocus = onLeave([this] { moveFocusLater(this, X7); });
  Grid1->on.DblClick = [this] { pickFromGrid(); };

  // Fields, then the toolbar commands, the grid and the print button.
  setTabOrder(X7, Grid1);
}

void veiculo::Form_Load() {
  Centraliza(this);
  // Notes the blank plate as the one shown, so leaving it untouched starts no lookup.
  keyShown(X1->Text());
  fillGrid();
  FocusMoves::focusLater(this, X1);
}

void veiculo::fillGrid() {
  // Cut down to the heading before reading, so a failed read leaves an empty list and not outdated
  // rows.
  Grid1->setRows(1);
  std::vector<Drivers::Row> rows;
  if (!Failures::attempt([&] { rows = VehicleData::all(); })) return;
  // One row more than there are vehicles, for the heading: two vehicles make three rows and fill
  // rows 1 and 2.
  Grid1->setRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, rows[i]["x1"]);
    Grid1->setTextMatrix(i + 1, 1, rows[i]["x2"]);
    Grid1->setTextMatrix(i + 1, 2, rows[i]["x3"]);
  }
}

void veiculo::limpa() {
  fields_.clear();
  // Has to follow the clear, so that the blank plate is the one noted. Typing the plate just saved
  // then counts as new and loads it again.
  keyShown(X1->Text());
  fillGrid();
  X1->setFocus(Qt::OtherFocusReason);
}

void veiculo::loadPlate() {
  // Done before the lookup, so abc1234 turns into ABC-1234 on screen even when no vehicle has that
  // plate.
  X1->setValue(X1->Text().toUpper());
  std::optional<Drivers::Row> v;
  if (!Failures::attempt([&] { v = VehicleData::byPlate(X1->Text()); })) return;
  // A plate no vehicle has keeps what the other fields show.
  if (!v) return;
  fields_.load(*v);
  // load() also fills X1 from x1, so the plate is read again here and not taken from before the
  // load.
  keyShown(X1->Text());
}

void veiculo::pickFromGrid() {
  const int row = Grid1->Row();
  // The heading row is no vehicle.
  if (row < 1 || row >= Grid1->Rows()) return;
  // Nothing is loaded directly here. The plate is set, entered and left again, and its own leave
  // handler fetches the vehicle; the focus ends on the model.
  X1->setValue(Grid1->TextMatrix(row, 0));
  focusField(X1);
  moveFocus(true);
}

void veiculo::grava() {
  // An empty plate is refused here with its own message, before the check for a half-typed one.
  if (!fields_.validate(this)) return;
  if (!VehicleData::isCompletePlate(X1->Text())) {
    MsgBox(QStringLiteral("A placa do veículo está incompleta: digite três letras e quatro números."));
    focusField(X1);
    return;
  }
  // The plate is stored upper-cased, also when saved from the menu
  // without leaving the plate field.
  X1->setValue(X1->Text().toUpper());
  // On failure this returns before limpa(), so the typed data stays on screen for another try.
  if (!Failures::attempt([&] { VehicleData::save(fields_.values()); })) return;
  MsgBox(QStringLiteral("Veículo cadastrado"));
  limpa();
}

void veiculo::exclui() {
  // An empty plate names no vehicle: the question, then only a clear window.
  if (!removeShown(QStringLiteral("Deseja realmente apagar este registro?"),
                   [this] { return X1->ClipText().isEmpty() || VehicleData::remove(X1->Text()); }))
    return;
  // Reached only when the question was confirmed and the removal succeeded; otherwise the fields
  // stay as they are.
  limpa();
}

void veiculo::relatorio() {
  // The job names no selection of vehicles, so the preview covers the whole register.
  Report::Job job;
  job.dataFile = QStringLiteral("veiculo.Mdb");
  job.templateName = QStringLiteral("vei.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Veículos");
  Failures::printed(Report::run(job));
}
