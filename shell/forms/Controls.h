#pragma once
// The controls the forms are built of, with the behaviour the forms rely
// on: entry/rest colours, select-on-entry, a KeyPress hook that may
// change or cancel the typed character (key codes as characters: Enter 13,
// Backspace 8; editing shortcuts such as Ctrl+A or Ctrl+Z never reach it, and
// a pasted or dropped text is typed through it), and a LostFocus that fires only on
// real moves (Tab, click, a move by code), never when a popup, menu or other
// window takes the focus.
#include "ControlEvents.h"
#include "FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

class ListSource;
class PagedModel;

// Sets a field's background colour.
void setBackColor(QWidget* w, const QColor& c);
// Paints a window's (or panel's) own background in a colour.
void setWindowColor(QWidget* w, const QColor& c);

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  ControlEvents on;
  // The same as text(): every field control reads by Text(), so code that
  // reads any of them reads alike.
  QString Text() const { return text(); }
};

// Multi-line text box.
class MemoBox : public QTextEdit {
  Q_OBJECT
 public:
  explicit MemoBox(QWidget* parent = nullptr);
  ControlEvents on;
  QString Text() const { return toPlainText(); }
  void setText(const QString& t) { setPlainText(t); }
};

// Masked input. Mask characters: # digit, ? letter, A or a letter or digit,
// & any character, > upper-case what follows, < lower-case; anything else is
// a literal.
class MaskEdBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit MaskEdBox(QWidget* parent = nullptr);
  ControlEvents on;
  void setMask(const QString& mask);
  QString mask() const { return mask_; }
  // The text as shown, literals and a blank for every empty place
  // ("   -    "): what a key or a whole value is compared and stored as.
  QString Text() const;
  // The typed characters alone: whether anything was typed, and a value
  // stored without its literals (a CPF's digits). Without a mask both are the
  // text. (QLineEdit's text() keeps the literals but drops the blanks; a
  // masked value is never read through it.)
  QString ClipText() const;
  // Writes the text from code (with or without the literals): fires no
  // event, and a focused box keeps its caret on the first empty place. Write
  // a masked box this way rather than by QLineEdit's setText(), which leaves
  // the caret past where typing is taken.
  void setValue(const QString& t);
  // The first place of the mask still blank (the text's length when none).
  int firstFree() const;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void toFirstFree();
  QString mask_;
  QVector<bool> places_;  // true where the mask takes a character
};

// Combo box; editable unless made a fixed list. Its list is a model, so a
// list of many thousands of names fills in one go. A register's list too long
// to read whole at every opening comes from a source instead: the open list
// reads it as it is scrolled, and a typed beginning is completed by the
// source's index (see AutoCompleta).
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr, bool editable = true);
  ControlEvents on;
  QString Text() const { return currentText(); }
  void setText(const QString& t);
  void setList(const QStringList& items);
  // The list from this source, its first page read now (a DbError from it
  // leaves the combo as it was); setList, Clear or another source end it.
  void setSource(std::shared_ptr<const ListSource> source);
  const ListSource* source() const;
  // The whole list: from a source, read whole (kept while its file is
  // unchanged).
  QStringList list() const;
  void AddItem(const QString& item);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return count(); }
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int i) { setCurrentIndex(i); }
  void showPopup() override;
  // Opens the list on entry, as Alt+Down would, without selecting the text.
  // On the open list typing and Tab go to the field as with the list
  // closed, and Enter takes the highlighted entry (the field's own value
  // unless the operator moved) and moves on.
  void dropOnEntry();
  bool dropsOnEntry() const { return dropKeys_ != nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void endSource(bool keepEntries);
  void readAbove();
  QStringListModel* model_;
  PagedModel* paged_ = nullptr;
  bool opening_ = false;
  QObject* popupEnter_ = nullptr;
  QObject* dropKeys_ = nullptr;
};

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);
  ControlEvents on;

 protected:
  // A double click lands on the list's viewport, past the events filter:
  // anywhere in the list it is the list's DblClick, an empty list's too.
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
  ControlEvents on;

 protected:
  void keyPressEvent(QKeyEvent* e) override;  // Enter clicks, as Space does
};

// A toolbar picture button: takes the focus when clicked, so the field being
// left runs its leave logic before the command.
class ToolButton : public QToolButton {
  Q_OBJECT
 public:
  explicit ToolButton(const QString& tip, QWidget* parent = nullptr);
  ControlEvents on;
};

class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
  ControlEvents on;
};

class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
  ControlEvents on;
};

class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
  ControlEvents on;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Tabbed pages.
class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);
  // Adds a page and returns it, for placing controls on it in twips.
  QWidget* addPage(const QString& caption);
};
