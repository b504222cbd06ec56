#include "Fields.h"

#include "shell/data/Dates.h"

#include <QFontMetrics>

namespace PrintFields {

QDate typedDate(const MaskEdBox* box) {
  const QString digits = box->ClipText();
  if (digits.size() != 8) return {};
  return Dates::parse(Dates::formatDigits(digits, QStringLiteral("00/00/0000")));
}

QVector<int> setHeadings(FlexGrid* grid, std::initializer_list<Heading> headings) {
  grid->setCols(int(headings.size()));
  grid->setRows(1);
  grid->setFixedCols(0);
  grid->setFixedRows(1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTextElideMode(Qt::ElideNone);
  const QFontMetrics fm(grid->font());
  QVector<int> left;
  int x = 0, c = 0;
  for (const Heading& h : headings) {
    const QString text = QString::fromUtf8(h.text).leftJustified(h.width, QLatin1Char(' '));
    grid->setTextMatrix(0, c, text);
    grid->setColumnWidth(c, fm.horizontalAdvance(text) + 12);
    left << x;
    x += grid->columnWidth(c);
    ++c;
  }
  return left;
}

}  // namespace PrintFields
