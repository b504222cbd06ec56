#pragma once
// The fields of a register window, declared once: the column each field
// shows, how its text is read and written, what it holds when the window is
// cleared and what a save checks. Loading a record, clearing the window,
// reading what a save stores and the checks at save all run from this one
// table, so no field is forgotten in one of them.
//
//   fields_.add("A1", A1).required("Nome/Razão Social");
//   fields_.add("A3", A3).date().emptyIs([] { return Dates::todayText(); });
//   fields_.add("A24", A24).typedOnly().check(cpfMessage);
//   fields_.add("C43", C43).amount("FRETE PESO").emptyIs("0,00");
//
//   fields_.load(row);                        // a stored record onto the window
//   fields_.clear();                          // every field to its empty value
//   if (!fields_.validate(this)) return;      // the checks, in table order
//   const Row r = fields_.values();           // what the save stores
//
// The kind of a field follows its widget: a TextBox, a MemoBox, a ComboBox
// (its text), an AmountBox (the text as typed), a MaskEdBox (its text with
// the literals, or with `typedOnly` the typed characters alone, or with
// `date` the eight digits laid out as dd/mm/yyyy). Writing a field from
// code fires none of its events.
#include "shell/data/Row.h"
#include "shell/seam/Seam.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <deque>
#include <vector>

class Form;

class FieldTable {
 public:
  enum class Kind { Text, Memo, List, Masked, Typed, Date, Amount };

  class Field {
   public:
    Field(QString column, QWidget* widget, Kind kind);

    // A MaskEdBox stored and loaded as its typed characters only.
    Field& typedOnly();
    // A MaskEdBox holding a date: read as "dd/mm/yyyy" from its digits.
    Field& date();
    // An AmountBox whose text must read as an amount; an unreadable one is
    // refused with "O campo [caption], não contém um valor válido.".
    Field& amount(const QString& caption);
    // Refused empty with "O campo [caption], não pode ficar em branco.".
    Field& required(const QString& caption);
    // A check run at save: the message to show, or an empty text to pass.
    Field& check(std::function<QString(const QString& value)> fn, MsgIcon icon = MsgIcon::None);
    // What clear() puts in (empty text unless said otherwise).
    Field& emptyIs(const QString& value);
    Field& emptyIs(std::function<QString()> value);
    // A date box left empty, half typed or holding no date shows today on
    // leaving, before the form's own leave logic runs.
    Field& todayWhenLeftEmpty();
    // clear() leaves the field as it is (a key the window forms itself).
    Field& keptOnClear();
    // Stored as Null when the field reads empty (a blank masked box whose
    // column must stay unset).
    Field& nullWhenBlank();
    // Shown on load, never part of what a save stores.
    Field& notStored();

    const QString& column() const { return column_; }
    QWidget* widget() const { return widget_; }
    Kind kind() const { return kind_; }
    bool stored() const { return stored_; }

    QString read() const;
    void write(const QString& value) const;
    void clear() const;
    // The first refusal of this field's checks, or an empty text.
    QString refusal(MsgIcon* icon = nullptr) const;

   private:
    struct Check {
      std::function<QString(const QString&)> fn;
      MsgIcon icon;
    };
    QString column_;
    QPointer<QWidget> widget_;
    Kind kind_;
    std::function<QString()> empty_;
    std::vector<Check> checks_;
    bool keptOnClear_ = false;
    bool nullWhenBlank_ = false;
    bool stored_ = true;
  };

  // Declares a field; the kind follows the widget's class.
  Field& add(const QString& column, QWidget* widget);

  // Every field from the row; a column the row lacks reads as empty.
  void load(const Row& r) const;
  // Every field to its empty value, except those kept on clear.
  void clear() const;
  // What a save stores: every stored field's column and text.
  Row values() const;
  // Runs the checks in table order; the first refusal is shown, its field
  // takes the focus (its page shown) and the answer is false. The refusal
  // bears `title` when the window names one for its messages.
  bool validate(Form* form, const QString& title = QString()) const;

  QString text(const QString& column) const;
  void setText(const QString& column, const QString& value) const;
  QWidget* widget(const QString& column) const;
  const Field* field(const QString& column) const;
  const std::deque<Field>& fields() const { return fields_; }

  // The text of any field widget as the table reads it, and writing it
  // from code without firing its events (lookups that fill fields).
  static QString textOf(const QWidget* w);
  static void setTextOf(QWidget* w, const QString& value);

 private:
  std::deque<Field> fields_;  // a deque: add() hands out references that must stay valid
};
