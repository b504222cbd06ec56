#include "BillingForms.h"

#include "shell/data/Clock.h"
#include "shell/data/Dates.h"

#include <QHeaderView>

using Layout::tw;

namespace BillingForms {

QString today() { return Dates::toText(Clock::today()); }

QDate dayOf(const MaskEdBox* box) {
  const QString digits = box->ClipText();
  if (digits.size() != 8) return QDate();
  return Dates::parse(Dates::formatDigits(digits, QStringLiteral("00/00/0000")));
}

void checkDay(MaskEdBox* box) {
  if (!dayOf(box).isValid()) box->setValue(today());
}

void headings(FlexGrid* grid, const std::vector<std::pair<QString, int>>& cols, const std::vector<int>& px) {
  grid->setCols(int(cols.size()));
  grid->setRows(1);
  grid->setFixedCols(0);
  grid->setFixedRows(1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < int(cols.size()); ++c) {
    grid->setTextMatrix(0, c, cols[c].first.leftJustified(cols[c].second, QLatin1Char(' ')));
    if (c < int(px.size())) grid->setColumnWidth(c, px[c]);
  }
  grid->horizontalHeader()->setStretchLastSection(true);
}

ToolButton* button(Form* form, int leftTw, int topTw, const QString& caption, Toolbar::Picture picture) {
  auto* b = form->make<ToolButton>(leftTw, topTw, tw(96), tw(30), caption);
  b->setText(caption);
  b->setIcon(Toolbar::icon(picture, 20));
  b->setIconSize(QSize(20, 20));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setFocusPolicy(Qt::StrongFocus);
  b->on.KeyDown = [b](int& k, Qt::KeyboardModifiers) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      k = 0;
      b->click();
    }
  };
  return b;
}

}  // namespace BillingForms
