#include "AGENDA2.h"

#include "Holidays.h"
#include "shell/data/Dates.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

#include <QHeaderView>

AGENDA2::AGENDA2() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro de Feriados"), 6000, 5400) {
  label(QStringLiteral("DATA:"), 120, 120, 800, 210);
  a1 = make<MaskEdBox>(120, 330, 800, 315);
  a1->setMask(QStringLiteral("##/##"));
  label(QStringLiteral("FERIADO:"), 1040, 120, 4800, 210);
  Text1 = make<TextBox>(1040, 330, 4800, 315);
  Grid1 = make<FlexGrid>(120, 780, 5760, 3900);
  Grid1->setCols(2);
  Grid1->setFixedCols(0);
  Grid1->setRows(1);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setTextMatrix(0, 0, QStringLiteral("DATA"));
  Grid1->setTextMatrix(0, 1, QStringLiteral("FERIADO"));
  Grid1->setColWidthTw(0, 900);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Command1 = make<CommandButton>(4680, 4800, 1200, 420, QStringLiteral("&VOLTA"));

  // The check answers with the message to show, and an empty string means the value is accepted.
  fields_.add("A1", a1).typedOnly().check([](const QString& v) {
    return Holidays::isDayMonth(v) ? QString()
                                   : QStringLiteral("Data inválida: digite o dia e o mês do feriado (dd/mm).");
  }, MsgIcon::Exclamation);
  fields_.add("A2", Text1);
  a1->on.colourOnFocus = false;
  Text1->on.colourOnFocus = false;
  Text1->on.selectOnEntry = false;
  KeyFilters::enter(this, a1);
  KeyFilters::enter(this, Text1);
  Text1->on.LostFocus = [this] { adiciona(); };
  Grid1->on.DblClick = [this] { apaga(); };
  connect(Command1, &QPushButton::clicked, this, [this] { Unload(); });
  setTabOrder(a1, Text1);
  setTabOrder(Text1, Grid1);
  setTabOrder(Grid1, Command1);
}

void AGENDA2::Form_Load() {
  Centraliza(this);
  Grid1->setRows(1);
  shown_.clear();
  std::vector<std::pair<QString, QString>> rows;
  if (!Failures::attempt([&] { rows = Holidays::all(); })) return;
  for (const auto& [ddmm, text] : rows) append(ddmm, text);
}

// Grid and shown_ must grow together here: apaga finds the stored key through the line number,
// because the grid shows the date with a slash and not as stored.
void AGENDA2::append(const QString& ddmm, const QString& text) {
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  Grid1->setTextMatrix(r, 0, Dates::formatDigits(ddmm, QStringLiteral("00/00")));
  Grid1->setTextMatrix(r, 1, text);
  shown_.emplace_back(ddmm, text);
}

void AGENDA2::adiciona() {
  // An empty description stores nothing, so the operator can tab through the field to reach the
  // grid.
  if (Text1->text().isEmpty()) return;
  // A day and month that no year has is refused; the fields keep what was typed.
  if (!fields_.validate(this)) return;
  const QString ddmm = a1->ClipText();
  const QString text = Text1->text();
  bool added = false;
  // A failure returns before the fields are cleared, so the typed holiday can be tried again.
  if (!Failures::attempt([&] { added = Holidays::add(ddmm, text); })) return;
  if (added) append(ddmm, text);
  fields_.clear();
  focusField(a1);
}

void AGENDA2::apaga() {
  const int r = Grid1->Row();
  // Refuses the heading and a missing selection. With three holidays the valid lines are 1 to 3,
  // matching shown_[0] to shown_[2].
  if (r < 1 || r >= Grid1->Rows() || r > static_cast<int>(shown_.size())) return;
  if (MsgBox(QStringLiteral("Deseja apagar este lançamento?"), MsgButtons::YesNo, MsgIcon::Question,
             windowTitle()) != Answer::Yes)
    return;
  const auto [ddmm, text] = shown_[r - 1];
  if (!Failures::attempt([&] { Holidays::remove(ddmm, text); })) return;
  Unload();
}
