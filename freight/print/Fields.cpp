/*
 * Gives a grid its heading row and reports where its columns start, so callers can line controls
 * up with them.
 */
#include "Fields.h"

namespace PrintFields {

QVector<int> setHeadings(FlexGrid* grid, std::initializer_list<Heading> headings) {
  QList<FlexGrid::Heading> columns;
  for (const Heading& h : headings) columns.append({QString::fromUtf8(h.text), h.width});
  grid->setHeadings(columns);
  grid->setFixedRows(1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTextElideMode(Qt::ElideNone);
  QVector<int> left;
  int x = 0;
  for (int c = 0; c < grid->Cols(); ++c) {
    // Stored before the width is added: widths 40, 70 and 30 give 0, 40 and 110.
    left << x;
    x += grid->columnWidth(c);
  }
  return left;
}

}  // namespace PrintFields
