#pragma once
// One record as the forms and the registers hand it to each other: the text
// of each column by name, compared case-blind ("c1" = "C1"). A column set
// to a null text holds Null: it reads as empty text but stays apart from an
// empty text when it is written back.
#include <QHash>
#include <QString>
#include <QStringList>

class Row {
 public:
  // Empty text for a Null column or a column not in the row.
  QString operator[](const QString& column) const { return cols_.value(column.toUpper()); }
  QString text(const QString& column) const { return (*this)[column]; }
  bool has(const QString& column) const { return cols_.contains(column.toUpper()); }
  // True for a Null column and for a column not in the row.
  bool isNull(const QString& column) const { return cols_.value(column.toUpper()).isNull(); }
  void set(const QString& column, const QString& value) { cols_.insert(column.toUpper(), value); }
  void setNull(const QString& column) { cols_.insert(column.toUpper(), QString()); }
  void remove(const QString& column) { cols_.remove(column.toUpper()); }
  // The columns held, in upper case.
  QStringList columns() const { return cols_.keys(); }
  bool isEmpty() const { return cols_.isEmpty(); }
  bool operator==(const Row& o) const { return cols_ == o.cols_; }
  bool operator!=(const Row& o) const { return !(*this == o); }

 private:
  QHash<QString, QString> cols_;
};
