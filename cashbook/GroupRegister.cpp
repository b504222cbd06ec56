/*
 * Keeps the groups of one side of the chart of accounts, revenue or expense, as side_ tells every
 * read and write. The window proposes the next free code, the user types a name, and saving or
 * deleting goes through ChartData. After either succeeds, reset() empties the fields, proposes a
 * code again and reloads the grid. Typing the code of an existing group brings up its name, so the
 * same fields serve for adding and for changing.
 */
#include "GroupRegister.h"

#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>

using Toolbar::Picture;

GroupRegister::GroupRegister(const char* name, const QString& caption, ChartData::Side side, int gridLeft, int gridTop)
    : RegisterForm(QString::fromLatin1(name), caption, 5640, 5040), side_(side) {
  setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
  const int lh = 225, fh = 315;
  label(QStringLiteral("CÓD."), 240, 240, 615, lh);
  R1 = make<TextBox>(240, 480, 615, fh);
  R1->setMaxLength(2);
  label(QStringLiteral("GRUPO"), 975, 240, 4335, lh);
  R2 = make<TextBox>(975, 480, 4335, fh);
  SSCommand1 = pictureButton(this, 3570, 900, 585, 585, Picture::Save, QStringLiteral("Grava"), 28, [this] {
    updateDerived();
    grava();
  });
  SSCommand5 = pictureButton(this, 4155, 900, 585, 585, Picture::Delete, QStringLiteral("Apaga"), 28,
                             [this] { exclui(); });
  Command2 = pictureButton(this, 4740, 900, 585, 585, Picture::Back, QStringLiteral("Volta"), 28, [this] { Unload(); });
  // The grid fills the window down to a margin of 240: from 240, 1680 it is 5160 by 3120, and from
  // 120, 1560 it is 5280 by 3240.
  DBGrid1 = make<FlexGrid>(gridLeft, gridTop, 5640 - gridLeft - 240, 5040 - gridTop - 240);
  DBGrid1->setFixedCols(0);
  DBGrid1->setCols(2);
  DBGrid1->setRows(1);
  DBGrid1->setTextMatrix(0, 0, QStringLiteral("CÓD."));
  DBGrid1->setTextMatrix(0, 1, QStringLiteral("GRUPO"));
  DBGrid1->setColWidthTw(0, 900);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

  // The name comes first and the code after the buttons, because a code is already proposed when
  // the window opens.
  setTabOrder(R2, SSCommand1);
  setTabOrder(SSCommand1, SSCommand5);
  setTabOrder(SSCommand5, Command2);
  setTabOrder(Command2, R1);
  setTabOrder(R1, DBGrid1);
  KeyFilters::enter(this, R1);
  KeyFilters::enter(this, R2);
  R1->on.LostFocus = [this] { leaveCode(); };

  // A check returns an empty text for a good value and otherwise the message to show.
  auto code = [](const QString& c) {
    return ChartData::isGroupCode(c) ? QString() : QStringLiteral("O código do grupo deve ter dois dígitos, de 01 a 99.");
  };
  // "a1" and "codigo" are the keys grava() reads back.
  fields_.add("a1", R2).check([](const QString& n) {
    return n.isEmpty() ? QStringLiteral("O nome do grupo não foi digitado.") : QString();
  });
  fields_.add("codigo", R1).check(code);
}

void GroupRegister::Form_Load() {
  Centraliza(this);
  reset();
  FocusMoves::focusLater(this, R2);
}

void GroupRegister::fillGrid() {
  std::vector<ChartData::Group> groups;
  // A failed read leaves the grid with its former rows.
  if (!Failures::attempt([&] { groups = ChartData::groups(side_); })) return;
  // Setting the exact count also drops the rows of deleted groups: three groups make four rows,
  // with groups[0] in row 1 under the headings.
  DBGrid1->setRows(1 + static_cast<int>(groups.size()));
  for (size_t i = 0; i < groups.size(); ++i) {
    DBGrid1->setTextMatrix(static_cast<int>(i) + 1, 0, groups[i].code);
    DBGrid1->setTextMatrix(static_cast<int>(i) + 1, 1, groups[i].name);
  }
}

// Empty fields, the next free code, the grid as the file now is.
void GroupRegister::reset() {
  fields_.clear();
  std::optional<QString> next;
  // Past "99" no code is proposed; the operator types a free one.
  Failures::attempt([&] { next = ChartData::nextCode(side_); });
  R1->setText(next.value_or(QString()));
  fillGrid();
}

void GroupRegister::leaveCode() {
  // Padded before the lookup, so the group is searched by the code in its stored form.
  R1->setText(ChartData::padCode(R1->text()));
  std::optional<QString> name;
  // A code no group has leaves the name as typed.
  Failures::attempt([&] { name = ChartData::groupName(side_, R1->text()); }, Failures::lockedOnly());
  // The stored name replaces whatever was typed before the code was entered.
  if (name) R2->setText(*name);
}

void GroupRegister::grava() {
  // Padded again because saving does not depend on the code field having lost the focus; the check
  // below then sees the final code.
  R1->setText(ChartData::padCode(R1->text()));
  if (!fields_.validate(this)) return;
  const Row r = fields_.values();
  // On failure the fields keep what was typed, so the user can try again.
  if (!Failures::attempt([&] { ChartData::saveGroup(side_, r["codigo"], r["a1"]); })) return;
  MsgBox(QStringLiteral("Plano cadastrado."));
  reset();
  R2->setFocus(Qt::OtherFocusReason);
}

void GroupRegister::exclui() {
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  // The group deleted is the one whose code stands in R1, not the row selected in the grid.
  if (!Failures::attempt([&] { ChartData::removeGroup(side_, R1->text()); })) return;
  reset();
}
