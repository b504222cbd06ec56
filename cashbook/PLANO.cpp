/*
 * Builds and runs a window that edits two lists of sub-groups, revenue and expense, side by side.
 * The same private methods serve both sides: each takes a Half, which carries the side passed to
 * ChartData and the widgets to read and fill. Leaving the code field looks up the group's name;
 * leaving the group field looks up the code and lists that group's items. Adding and removing go
 * through ChartData inside Failures::attempt, and the grids change only after the call has
 * succeeded.
 */
#include "PLANO.h"

#include "CashData.h"
#include "GroupRegister.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>

using ChartData::Side;

PLANO::PLANO() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Plano de Contas"), 11520, 7320) {
  // The side must be set before buildHalf, which reads it to decide whether the half gets a limit
  // field and a second chart column.
  revenue_.side = Side::Revenue;
  expense_.side = Side::Expense;
  // The buttons come back in the order group list, add, remove all, hence Command1, Command3,
  // Command2 here and 6, 5, 4 below.
  buildHalf(revenue_, 120, QStringLiteral("RECEITAS"), &Command1, &Command3, &Command2);
  buildHalf(expense_, 5880, QStringLiteral("DESPESAS"), &Command6, &Command5, &Command4);
  // These are second pointers to the widgets the halves hold, so they can only be set once both
  // halves are built.
  R1 = revenue_.code; R2 = revenue_.group; R3 = revenue_.sub; Grid1 = revenue_.items; Grid2 = revenue_.chart;
  DR1 = expense_.code; DR2 = expense_.group; DR3 = expense_.sub; DR4 = expense_.limit;
  dGrid1 = expense_.items; dGrid2 = expense_.chart;
  auto* line = make<QFrame>(5760, 120, 30, 7080);
  line->setFrameShape(QFrame::VLine);

  // The window's tab order.
  QWidget* order[] = {R1, R2, R3, Command3, Grid1, Command1, Grid2, Command2, Command4, Command6,
                      DR1, DR2, DR3, DR4, Command5, dGrid1, dGrid2};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The revenue group completes a name as it is typed; the expense one does not.
  KeyFilters::typeAhead(this, R2);
  // The dialog is opened by its registry name, so it must have been registered under that same
  // kName.
  Command1->on.Click = [] { Forms::showModal(QString::fromLatin1(PR::kName)); };
  Command6->on.Click = [] { Forms::showModal(QString::fromLatin1(PRd::kName)); };
}

// Lays out one half with x positions relative to x0 and wires its events. The handlers keep a
// pointer to h, so h must live as long as the window; the constructor passes its own members.
void PLANO::buildHalf(Half& h, int x0, const QString& heading, ToolButton** groups, CommandButton** add,
                      CommandButton** removeAll) {
  const bool expense = h.side == Side::Expense;
  const int lh = 225, fh = 315;
  Label* title = label(heading, x0, 120, 5520, 300);
  title->setFont(Layout::font(9.75, true));
  title->setAlignment(Qt::AlignCenter);
  label(QStringLiteral("CÓD."), x0, 480, 615, lh);
  h.code = make<TextBox>(x0, 720, 615, fh);
  h.code->setMaxLength(2);
  label(QStringLiteral("GRUPO"), x0 + 735, 480, 4200, lh);
  h.group = make<ComboBox>(x0 + 735, 720, 4200, fh);
  *groups = pictureButton(this, x0 + 5055, 690, 420, 375, Toolbar::Picture::List,
                          expense ? QStringLiteral("Grupos de despesas") : QStringLiteral("Grupos de receitas"), 20,
                          {});
  // The expense field is narrower to make room for the limit: that one starts at 3240 and is 1095
  // wide, ending at 4335, where the revenue field ends.
  const int subWidth = expense ? 3120 : 4335;
  label(QStringLiteral("SUB-GRUPO"), x0, 1140, subWidth, lh);
  h.sub = make<TextBox>(x0, 1380, subWidth, fh);
  // A null limit marks the revenue half; the code below and adiciona test for it before touching
  // the field.
  h.limit = nullptr;
  if (expense) {
    label(QStringLiteral("VLR.MÁXIMO"), x0 + 3240, 1140, 1095, lh);
    h.limit = make<AmountBox>(x0 + 3240, 1380, 1095, fh, 2);
  }
  *add = make<CommandButton>(x0 + 4455, 1380, 1020, fh, QStringLiteral("< ADICIONA"));
  h.items = make<FlexGrid>(x0, 1800, 5400, 1800);
  h.chart = make<FlexGrid>(x0, 3720, 5400, 2880);
  for (FlexGrid* g : {h.items, h.chart}) {
    g->setFixedCols(0);
    g->setCols(g == h.chart && expense ? 2 : 1);
    // Row 0 holds the headings, so a grid with one row is empty and data starts at row 1.
    g->setRows(1);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setTextMatrix(0, 0, QStringLiteral("PLANO"));
    g->setColWidthTw(0, g->Cols() == 2 ? 3840 : 5040);
    g->horizontalHeader()->setStretchLastSection(true);
  }
  if (expense) {
    h.chart->setTextMatrix(0, 1, QStringLiteral("VALOR"));
    h.chart->setColAlignmentRight(1);
  }
  *removeAll = make<CommandButton>(x0, 6720, 2415, 375, QStringLiteral("> EXCLUI SUB-GRUPO"));

  Half* half = &h;
  KeyFilters::enter(this, h.code);
  KeyFilters::enter(this, h.group);
  KeyFilters::enter(this, h.sub);
  h.code->on.LostFocus = [this, half] { leaveCode(*half); };
  h.group->on.LostFocus = [this, half] { leaveGroup(*half); };
  if (h.limit) {
    KeyFilters::enter(this, h.limit);
    // A limit left empty becomes zero.
    h.limit->on.LostFocus = [half] {
      if (half->limit->Text().isEmpty()) half->limit->setValue(QStringLiteral("0,00"));
    };
  }
  (*add)->on.Click = [this, half] { adiciona(*half); };
  (*removeAll)->on.Click = [this, half] { excluiGrupo(*half); };
  h.items->on.DblClick = [this, half] { excluiItem(*half); };
}

void PLANO::Form_Load() {
  Centraliza(this);
  carrega();
  FocusMoves::focusLater(this, R1);
}

// Empties both item grids, which stay so until a group field is left again. The group text is
// saved and put back around setList, so a reload doesn't lose what was typed. If the names can't
// be read, the old list stays.
void PLANO::carrega() {
  DR4->setValue(QStringLiteral("0,00"));
  for (const Half* h : {&revenue_, &expense_}) {
    fillItems(*h, {});
    const QString typed = h->group->Text();
    QStringList names;
    if (Failures::attempt([&] { names = ChartData::groupNames(h->side); })) h->group->setList(names);
    h->group->setText(typed);
    fillChart(*h, false);
  }
}

void PLANO::fillItems(const Half& h, const QStringList& items) {
  h.items->setRows(1 + items.size());
  for (int i = 0; i < items.size(); ++i) h.items->setTextMatrix(i + 1, 0, items[i]);
}

// The lines are read before the grid is touched, so a failed read leaves the chart as it was.
void PLANO::fillChart(const Half& h, bool byName) {
  std::vector<ChartData::ChartLine> lines;
  if (!Failures::attempt([&] { lines = ChartData::chart(h.side, byName); })) return;
  h.chart->setRows(1 + static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    h.chart->setTextMatrix(static_cast<int>(i) + 1, 0, lines[i].text);
    if (h.chart->Cols() == 2) h.chart->setTextMatrix(static_cast<int>(i) + 1, 1, lines[i].limit);
  }
}

// The padded code is written back first, and the lookup uses that form. When no name is found, the
// group's text is left alone.
void PLANO::leaveCode(const Half& h) {
  h.code->setText(ChartData::padCode(h.code->text()));
  std::optional<QString> name;
  // A code no group has shows nothing; an unreadable file the same.
  Failures::attempt([&] { name = ChartData::groupName(h.side, h.code->text()); }, Failures::lockedOnly());
  if (name) FieldTable::setTextOf(h.group, *name);
}

// Items are listed by the code field, after the name has had its chance to change it. A failed
// read leaves the list empty, which clears the grid.
void PLANO::leaveGroup(const Half& h) {
  std::optional<QString> code;
  Failures::attempt([&] { code = ChartData::groupCode(h.side, h.group->Text()); }, Failures::lockedOnly());
  if (code) h.code->setText(*code);
  QStringList items;
  Failures::attempt([&] { items = ChartData::itemsOf(h.side, h.code->text()); }, Failures::lockedOnly());
  fillItems(h, items);
}

// Checks run from the code to the limit, and each refusal but the empty sub-group's shows a
// message and puts the focus on the field at fault. Nothing is stored before the user confirms.
void PLANO::adiciona(const Half& h) {
  if (h.code->text().isEmpty()) {
    MsgBox(QStringLiteral("Selecione o grupo antes."));
    focusField(h.code);
    return;
  }
  std::optional<QString> name;
  if (!Failures::attempt([&] { name = ChartData::groupName(h.side, h.code->text()); })) return;
  if (!name) {
    MsgBox(QStringLiteral("Grupo não cadastrado."));
    focusField(h.code);
    return;
  }
  if (h.group->Text().isEmpty()) {
    MsgBox(QStringLiteral("Selecione o grupo antes."));
    focusField(h.group);
    return;
  }
  if (h.sub->text().isEmpty()) return;
  // Stays at its default for revenue, which has no limit field.
  Money limit;
  if (h.limit) {
    if (h.limit->Text().isEmpty()) h.limit->setValue(QStringLiteral("0,00"));
    const std::optional<Money> m = CashData::amount(h.limit->Text());
    if (!m) {
      MsgBox(QStringLiteral("O campo [VLR.MÁXIMO], não contém um valor válido."));
      focusField(h.limit);
      return;
    }
    limit = *m;
  }
  if (MsgBox(QStringLiteral("Confirma inclusão deste plano de contas?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  const ChartData::SubGroup g{h.code->text(), h.group->Text(), h.sub->text(), limit};
  if (!Failures::attempt([&] { ChartData::addSubGroup(h.side, g); })) return;
  // The new item is appended without reading the list again: with 3 rows the grid grows to 4 and
  // the text goes in row 3. Code and group are kept, so another sub-group can follow at once.
  h.items->setRows(h.items->Rows() + 1);
  h.items->setTextMatrix(h.items->Rows() - 1, 0, ChartData::itemText(g.code, g.name));
  if (h.limit) h.limit->setValue(QStringLiteral("0,00"));
  h.sub->clear();
  focusField(h.sub);
  fillChart(h, false);
}

// Row 0 is the heading, so a double click there, or in a grid without items, does nothing. The
// cell's text is what identifies the item to ChartData.
void PLANO::excluiItem(const Half& h) {
  const int row = h.items->Row();
  if (h.items->Rows() < 2 || row < 1 || row >= h.items->Rows()) return;
  if (MsgBox(QStringLiteral("Confirma exclusão?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  const QString item = h.items->TextMatrix(row, 0);
  if (!Failures::attempt([&] { ChartData::removeItem(h.side, item); })) return;
  carrega();
}

void PLANO::excluiGrupo(const Half& h) {
  if (h.group->Text().isEmpty()) {
    MsgBox(QStringLiteral("Selecione o grupo antes."));
    focusField(h.group);
    return;
  }
  if (!Failures::attempt([&] { ChartData::removeSubGroupsOf(h.side, h.code->text()); })) return;
  fillItems(h, {});
  fillChart(h, true);
}
