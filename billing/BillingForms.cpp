#include "BillingForms.h"

#include "shell/data/Dates.h"

#include <QHeaderView>

using Layout::tw;

namespace BillingForms {

QDate dayOf(const MaskEdBox* box) { return Dates::typed(box->ClipText()); }

void headings(FlexGrid* grid, const std::vector<std::pair<QString, int>>& cols, const std::vector<int>& px) {
  QList<FlexGrid::Heading> headings;
  QList<int> widths;
  for (const auto& c : cols) headings.append({c.first, c.second});
  for (int w : px) widths << tw(w);
  grid->setHeadings(headings, widths);
  grid->setFixedRows(1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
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
