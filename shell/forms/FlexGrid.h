#pragma once
#include "ControlEvents.h"

#include <QTableWidget>

#include <functional>

// A grid in the flex-grid manner: row 0 (the fixed rows) is a heading row
// that is still a row of the grid; cells have text and colours by row and
// column; a double click reports the row under the pointer as Row().
class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ControlEvents on;

  int Rows() const { return rowCount(); }
  void setRows(int n);
  int Cols() const { return columnCount(); }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  int Row() const { return row_; }
  int Col() const { return col_; }
  void setRow(int r) { row_ = r; }
  void setCol(int c) { col_ = c; }
  // Background of the current cell (Row, Col).
  void setCellBackColor(const QColor& c);
  QColor CellBackColor() const;
  QColor BackColor() const { return Colors::Rest; }
  void setColWidthTw(int col, int twips);
  void setColAlignmentRight(int col, bool right = true);
  // A heading of a list: its text and the width in characters it is padded
  // to with blanks (the padding is part of the heading's text, as the lists
  // show and print it).
  struct Heading {
    QString text;
    int pad = 0;
  };
  // Makes the grid a list of these columns under one heading row (no other
  // row, no fixed column), each heading padded to its width. Column i is
  // widthsTw[i] twips wide; a column without a width (or 0) is as wide as
  // its padded heading in the grid's font.
  void setHeadings(const QList<Heading>& columns, const QList<int>& widthsTw = {});
  // `totalTw`, less the room the vertical scroll bar takes, shared out
  // among the columns in proportion to `shares`.
  static QList<int> shareOut(int totalTw, const QList<int>& shares);
  void Clear();   // empties every cell, keeps rows and columns
  void setRedraw(bool on) { setUpdatesEnabled(on); }
  // A long listing read as the grid is scrolled to its end, as the item
  // views fetch more of a model: `more` adds the next rows and returns false
  // once there are none left. Empty, or setRows, ends it.
  void feedAsScrolled(std::function<bool()> more);
  bool feeding() const { return static_cast<bool>(more_); }
  // A listing whose grid has a row for every entry from the start and whose
  // cells are filled as they are shown: the caller fills kFirstRows first;
  // `fillTo` is then called with the rows to fill as the grid scrolls (down
  // to the last row in view, and kStepRows more) and as the current row
  // moves (down to it, and kStepRows more). The calls end with `context`,
  // or at stopFilling(context).
  static constexpr int kFirstRows = 200;  // more than a screenful
  static constexpr int kStepRows = 500;   // added at a time
  void fillAsShown(QObject* context, std::function<void(int rows)> fillTo);
  // Ends every call the grid and its scroll bar make to `context`, as a
  // page whose listing goes before the grid does.
  void stopFilling(QObject* context);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void verticalScrollbarValueChanged(int value) override;

 private:
  QTableWidgetItem* cell(int row, int col);
  void styleFixed();
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 1;
  int col_ = 1;
  QVector<bool> rightAligned_;
  std::function<bool()> more_;
  bool feedingRows_ = false;
};
