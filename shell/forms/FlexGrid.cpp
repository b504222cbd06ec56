/*
 * Wraps a Qt table as a text grid with fixed heading cells and a remembered current cell. Cell
 * items are created on demand by cell(), which gives them the fixed look or the column's
 * alignment; changes to the row, column or fixed counts restyle the fixed area. Long lists can
 * grow in two ways: a feed called when the scroll bar reaches its end, or a callback told how many
 * rows to have ready as the view or current cell moves.
 */
#include "FlexGrid.h"

#include "Layout.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {
// Headings and values are often padded with blanks to a width in characters;
// the blanks are not drawn, so a padded text that fits shows whole instead of
// ending in "…". The cell keeps its text as set.
class UnpaddedCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Only trailing blanks go: "Nome   " is drawn as "Nome", while leading blanks still indent.
    qsizetype end = option->text.size();
    while (end > 0 && option->text.at(end - 1) == QLatin1Char(' ')) --end;
    option->text.truncate(end);
  }
};
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new UnpaddedCells(this));
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  verticalHeader()->setMinimumSectionSize(14);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  setRowCount(2);
  setColumnCount(2);
  attachEvents(this, &on);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
    // Qt reports -1 when there is no current cell; the last real position is then kept.
    if (r >= 0) row_ = r;
    if (c >= 0) col_ = c;
  });
  styleFixed();
}

void FlexGrid::setRows(int n) {
  // A row count set from outside means new contents, so it drops the scroll feed; the flag spares
  // a count set by the feed itself.
  if (!feedingRows_) more_ = nullptr;
  setRowCount(n);
  styleFixed();
}
void FlexGrid::setCols(int n) {
  setColumnCount(n);
  rightAligned_.resize(n);
  styleFixed();
}
void FlexGrid::setFixedRows(int n) { fixedRows_ = n; styleFixed(); }
void FlexGrid::setFixedCols(int n) { fixedCols_ = n; styleFixed(); }

// An item made here belongs to the table. Fixed cells are enabled only, so they cannot be
// selected, and the fixed look wins over right alignment.
QTableWidgetItem* FlexGrid::cell(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    if (row < fixedRows_ || col < fixedCols_) {
      it->setBackground(Colors::ButtonFace);
      it->setFlags(Qt::ItemIsEnabled);
    } else if (col < rightAligned_.size() && rightAligned_[col]) {
      it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setItem(row, col, it);
  }
  return it;
}

void FlexGrid::styleFixed() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (r < fixedRows_ || c < fixedCols_) {
        QTableWidgetItem* it = cell(r, c);
        it->setBackground(Colors::ButtonFace);
        it->setFlags(Qt::ItemIsEnabled);
      }
}

// Reading never creates an item; a cell not yet written gives null text.
QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
  cell(row, col)->setText(text);
}

void FlexGrid::setCellBackColor(const QColor& c) { cell(row_, col_)->setBackground(c); }

QColor FlexGrid::CellBackColor() const {
  const QTableWidgetItem* it = item(row_, col_);
  // A cell without a brush of its own shows the grid's background, so that colour is the answer.
  if (!it || it->background().style() == Qt::NoBrush) return BackColor();
  return it->background().color();
}

void FlexGrid::setColWidthTw(int col, int twips) { setColumnWidth(col, Layout::px(twips)); }

void FlexGrid::setHeadings(const QList<Heading>& columns, const QList<int>& widthsTw) {
  setCols(int(columns.size()));
  setFixedCols(0);
  // Cuts the grid down to its heading row and ends any scroll feed, so rows and feed must be set
  // after the headings.
  setRows(1);
  const QFontMetrics fm(font());
  for (int i = 0; i < int(columns.size()); ++i) {
    const QString text = columns[i].text.leftJustified(columns[i].pad);
    setTextMatrix(0, i, text);
    // A missing or zero width means the column is measured from its heading, padding blanks
    // included.
    const int w = i < int(widthsTw.size()) ? widthsTw[i] : 0;
    if (w > 0) setColWidthTw(i, w);
    else setColumnWidth(i, fm.horizontalAdvance(text) + 12);  // the cell's margins
  }
}

// Widths round down, so they do not overrun the usable space: 5360 twips with shares 1, 1, 1
// leaves 5000 and gives 1666 each, 4998 in all. Shares adding up to zero give zero widths.
QList<int> FlexGrid::shareOut(int totalTw, const QList<int>& shares) {
  const int usable = totalTw - 360;  // room for the scroll bar
  int total = 0;
  for (int s : shares) total += s;
  QList<int> widths;
  for (int s : shares) widths << (total > 0 ? usable * s / total : 0);
  return widths;
}

// Cells that exist are realigned now; the stored flag serves those cell() creates later.
void FlexGrid::setColAlignmentRight(int col, bool right) {
  if (col >= rightAligned_.size()) rightAligned_.resize(col + 1);
  rightAligned_[col] = right;
  for (int r = fixedRows_; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col))
      it->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// Empties the headings as well, but keeps the row count, colours and alignment.
void FlexGrid::Clear() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

// The feed returns false when it has no more rows, and is then dropped.
void FlexGrid::feedAsScrolled(std::function<bool()> more) { more_ = std::move(more); }

void FlexGrid::fillAsShown(QObject* context, std::function<void(int rows)> fillTo) {
  connect(verticalScrollBar(), &QScrollBar::valueChanged, context, [this, fillTo] {
    // The last visible row, or -1 when the rows end above the bottom edge; the whole row count is
    // used then.
    const int bottom = rowAt(viewport()->height() - 1);
    fillTo((bottom < 0 ? Rows() : bottom) + kStepRows);
  });
  connect(this, &QTableWidget::currentCellChanged, context, [fillTo](int row) { fillTo(row + kStepRows); });
}

// Removes every connection from the grid and its scroll bar to this context, not just those of
// fillAsShown(), so the context should carry no others that must stay.
void FlexGrid::stopFilling(QObject* context) {
  verticalScrollBar()->disconnect(context);
  disconnect(context);
}

void FlexGrid::verticalScrollbarValueChanged(int value) {
  QTableWidget::verticalScrollbarValueChanged(value);
  // Asks for more only at the very end of the scroll range, one call per arrival there.
  if (!more_ || value < verticalScrollBar()->maximum()) return;
  // The feed adds its rows through setRows, which must not end it.
  feedingRows_ = true;
  const bool left = more_();
  feedingRows_ = false;
  if (!left) more_ = nullptr;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  QTableWidget::mousePressEvent(e);
  const QModelIndex idx = indexAt(e->position().toPoint());
  // A press outside the cells leaves the remembered cell alone, yet Click still fires.
  if (idx.isValid()) { row_ = idx.row(); col_ = idx.column(); }
  if (on.Click) on.Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  // The position is set before the base class runs, so handlers of Qt's own double-click signals
  // already find the new cell.
  if (idx.isValid()) { row_ = idx.row(); col_ = idx.column(); }
  QTableWidget::mouseDoubleClickEvent(e);
  if (on.DblClick) on.DblClick();
}
