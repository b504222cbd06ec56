#pragma once
// A record set, opened by a Database (include Database.h): the rows of a
// query read forward from the first, or those of a table, edited and added
// to (a row is deleted by a statement). Fields are read by name; Database.h
// says how each kind of column reads.
#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Database;
class Param;
class RecordSet;

class Field {
 public:
  QString text() const;      // Null reads as empty text
  bool isNull() const;
  // The amount the field holds, by the one rule of an amount's stored forms
  // (StoredAmount.h), rounded once to `decimals`; an integer expression
  // reads as ten-thousandths.
  Money money(int decimals = 4) const;
  QDate date() const;
  qint64 toInt() const;
  double toDouble() const;
  QVariant value() const;    // the stored value
  // The stored value exactly, its type and bytes, to be bound again (a
  // position in a list compared with the column as the engine orders it).
  Param stored() const;
  QString name() const;
  // Between Edit/AddNew and Update: sets the column, converted to its kind.
  Field& operator=(const Param& v);
  Field& operator=(const Field& other);

 private:
  Field(RecordSet* rs, int index, QString name) : rs_(rs), index_(index), name_(std::move(name)) {}
  RecordSet* rs_;
  int index_;      // result column, or -1 for a table column outside the result
  QString name_;
  friend class RecordSet;
};

class RecordSet {
 public:
  RecordSet();
  ~RecordSet();
  RecordSet(RecordSet&&) noexcept;
  RecordSet& operator=(RecordSet&&) noexcept;

  // A set is read forward, from its first row.
  bool isEOF();
  void MoveNext();

  Field operator[](const QString& name);
  Field operator[](int index);
  int fieldCount() const;
  QString fieldName(int index) const;

  void Edit();
  void AddNew();
  void Update();
  void Close();

  // Every row as text, for lists and grids: rows of the named columns.
  QStringList column(const QString& name);

 struct State;  // opaque

 private:
  explicit RecordSet(std::unique_ptr<State> s);
  std::unique_ptr<State> s_;
  friend class Database;
  friend class Field;
};
