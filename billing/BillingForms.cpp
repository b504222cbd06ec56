/*
 * Gives the billing windows a common look: read-only grids selected by whole rows, and captioned
 * picture buttons of one size.
 */
#include "BillingForms.h"

#include <QHeaderView>

using Layout::tw;

namespace BillingForms {

// Titles and widths are matched by position, so both lists need the same length and order. The
// last column stretches over the space left, whatever width it is given.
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
  ToolButton* b = Toolbar::pictureButton(form, nullptr, leftTw, topTw, tw(96), tw(30), picture, caption, 20);
  b->setText(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Lets a click take the focus as well as Tab, so a field being edited is left first.
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

}  // namespace BillingForms
