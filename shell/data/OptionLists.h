#pragma once
// The one-column option lists: one data file per list, its table holding
// one option per row in a text column of the table's own name (table A1,
// column A1; the agenda's lists AGE, AGE). The option's text is its key, found
// by the program's text comparison (letter case not told apart). Each list
// is named once, where its register says how it keeps its options:
//
//   OptionLists::options(QStringLiteral("C2.Mdb"));                  // a list as most keep it
//   const auto natures = OptionLists::List(kNatures).storedUpper().removingEvery();
//   if (OptionLists::has(natures, typed)) OptionLists::remove(natures, typed);
#include <QString>
#include <QStringList>

namespace OptionLists {

struct List {
  // A list kept as most are: table and column A1, an option stored as
  // typed, a removal taking the first row equal to the option. Not
  // explicit: a file's name stands for such a list wherever one is asked.
  List(const QString& file) : file(file) {}
  List(const char* file) : file(QString::fromUtf8(file)) {}

  // The same list in a table (and column) of another name.
  List inTable(const QString& name) const {
    List l = *this;
    l.table = name;
    return l;
  }
  // The same list storing each option in upper case.
  List storedUpper() const {
    List l = *this;
    l.upperCase = true;
    return l;
  }
  // The same list whose removal takes every row equal to the option.
  List removingEvery() const {
    List l = *this;
    l.everyEqual = true;
    return l;
  }

  QString file;
  QString table = QStringLiteral("A1");
  bool upperCase = false;
  bool everyEqual = false;
};

// Every option in the order of its text, a Null as "".
QStringList options(const List& list);
// Whether the list holds the option.
bool has(const List& list, const QString& option);
// Adds the option unless the list holds it already; true when added.
bool add(const List& list, const QString& option);
// Removes the option (the first row equal to it, or every one, as the list
// keeps them); true when a row went.
bool remove(const List& list, const QString& option);

}  // namespace OptionLists
