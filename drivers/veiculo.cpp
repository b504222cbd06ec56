#include "veiculo.h"

#include "FormSupport.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>
#include <QTimer>

using DriverForms::moveFocusLater;
using DriverForms::Picture;

namespace {
const int kWidth = 9000;
const int kHeight = 6900;

// The headings, padded as the columns are wide.
const char* const kHeadings[] = {"PLACA", "VEÍCULO", "ANO"};
const int kPads[] = {22, 62, 13};
}  // namespace

veiculo::veiculo() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Veículos"), kWidth, kHeight) {
  build();
}

void veiculo::build() {
  QWidget* c = DriverForms::commandBar(
      this,
      {[this] { grava(); }, [this] { novo(); }, [this] { exclui(); }, [this] { relatorio(); }, [this] { volta(); }},
      {&SSCommand1, &SSCommand2, &SSCommand5, &Command1, &Command2}, &menu);

  const int lh = 210, fh = 315;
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
  X3->setMaxLength(2);
  X4 = text(QStringLiteral("COR:"), 6660, r, 2220);
  r += 600;
  X5 = text(QStringLiteral("RENAVAM:"), 120, r, 3000);
  X6 = text(QStringLiteral("CHASSI:"), 3240, r, 5640);
  r += 600;
  label(QStringLiteral("OBSERVAÇÕES:"), 120, r, 3000, lh, c);
  X7 = make<MemoBox>(c, 120, r + lh, 8760, 900);
  X7->setTabChangesFocus(true);

  Grid1 = make<FlexGrid>(c, 120, 3240, 8760, 3540);
  Grid1->setCols(3);
  Grid1->setFixedCols(0);
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  const int total = kPads[0] + kPads[1] + kPads[2];
  const int usable = 8760 - 360;  // room for the scroll bar
  for (int i = 0; i < 3; ++i) {
    Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]).leftJustified(kPads[i]));
    Grid1->setColWidthTw(i, usable * kPads[i] / total);
  }

  // Enter moves on in the plate to the chassis; the note takes it as a new line.
  for (int i = 0; i < 6; ++i) {
    QWidget* w = fieldOf(i);
    ControlEvents* ev = i == 0 ? &X1->on : &static_cast<TextBox*>(w)->on;
    ev->KeyPress = [this](int& k) { TeclaEnter(this, k); };
  }
  using DriverForms::onLeave;
  X1->on.LostFocus = onLeave([this] { leavePlate(); });
  X4->on.LostFocus = onLeave([this] { moveFocusLater(this, X5); });
  X5->on.LostFocus = onLeave([this] { moveFocusLater(this, X6); });
  X6->on.LostFocus = onLeave([this] { moveFocusLater(this, X7); });
  Grid1->on.DblClick = [this] { pickFromGrid(); };

  // Fields, then the toolbar commands, the grid and the print button.
  setTabOrder(X7, Grid1);
}

QWidget* veiculo::fieldOf(int i) const {
  QWidget* const all[] = {X1, X2, X3, X4, X5, X6, X7};
  return all[i];
}

void veiculo::Form_Load() {
  Centraliza(this);
  fillGrid();
  QTimer::singleShot(0, this, [this] { X1->setFocus(Qt::OtherFocusReason); });
}

void veiculo::fillGrid() {
  Grid1->setRows(1);
  std::vector<Drivers::Row> rows;
  try {
    rows = VehicleData::all();
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  Grid1->setRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, rows[i]["x1"]);
    Grid1->setTextMatrix(i + 1, 1, rows[i]["x2"]);
    Grid1->setTextMatrix(i + 1, 2, rows[i]["x3"]);
  }
}

void veiculo::limpa() {
  X1->setValue(QString());
  for (TextBox* t : {X2, X3, X4, X5, X6}) t->clear();
  X7->setText(QString());
  fillGrid();
  X1->setFocus(Qt::OtherFocusReason);
}

void veiculo::leavePlate() {
  X1->setValue(X1->Text().toUpper());
  std::optional<Drivers::Row> v;
  try {
    v = VehicleData::byPlate(X1->Text());
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  if (!v) return;
  X1->setValue((*v)["x1"]);
  X2->setText((*v)["x2"]);
  X3->setText((*v)["x3"]);
  X4->setText((*v)["x4"]);
  X5->setText((*v)["x5"]);
  X6->setText((*v)["x6"]);
  X7->setText((*v)["x7"]);
}

void veiculo::pickFromGrid() {
  const int row = Grid1->Row();
  // The heading row is no vehicle.
  if (row < 1 || row >= Grid1->Rows()) return;
  X1->setValue(Grid1->TextMatrix(row, 0));
  focusField(X1);
  moveFocus(true);
}

void veiculo::grava() {
  if (X1->ClipText().isEmpty()) {
    MsgBox(QStringLiteral("A placa do veículo não foi digitada."));
    focusField(X1);
    return;
  }
  if (!VehicleData::isCompletePlate(X1->Text())) {
    MsgBox(QStringLiteral("A placa do veículo está incompleta: digite três letras e quatro números."));
    focusField(X1);
    return;
  }
  // The plate is stored upper-cased, also when saved from the menu
  // without leaving the plate field.
  X1->setValue(X1->Text().toUpper());
  Drivers::Row row;
  row.set("x1", X1->Text());
  row.set("x2", X2->text());
  row.set("x3", X3->text());
  row.set("x4", X4->text());
  row.set("x5", X5->text());
  row.set("x6", X6->text());
  row.set("x7", X7->Text());
  try {
    VehicleData::save(row);
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  MsgBox(QStringLiteral("Veículo cadastrado"));
  limpa();
}

void veiculo::exclui() {
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  try {
    VehicleData::remove(X1->Text());
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  limpa();
}

void veiculo::relatorio() {
  Report::Job job;
  job.dataFile = QStringLiteral("veiculo.Mdb");
  job.templateName = QStringLiteral("vei.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Veículos");
  if (!Report::run(job)) MsgBox(QStringLiteral("Operação não realizada. Verifique a impressora."));
}
