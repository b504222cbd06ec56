#pragma once
// The search page of the freight-bill form: the bills of a period, of every
// status or of one, with their count and the total of their delivery
// amounts; the period again by number, sender or invoice; a double click
// hands the bill's number to the form, which loads it; and the list printed
// through its report feed. The page reads the register and never writes it.
#include "BillLists.h"
#include "shell/forms/Controls.h"

#include <QObject>
#include <QVector>

#include <functional>

class FreightSearch : public QObject {
  Q_OBJECT
 public:
  // Called with the number of the bill picked from the list.
  using Pick = std::function<void(const QString& number)>;
  // Lays the page's controls out on `page`, which owns them.
  FreightSearch(QWidget* page, Pick pick);

  // The state of an opened form: both bounds today, an empty list, "0" and
  // "0,00".
  void reset();
  // Lists the period in an order; byStatus keeps only the bills whose status
  // is exactly the text of Combo1. Only the date lists are striped.
  void carrega(BillLists::Order order, bool byStatus);
  void relatorio();
  // The pick of the current line of the list; the heading row picks nothing.
  void escolhe();

  // The page's fields in the order Enter and Tab move through them.
  QVector<QWidget*> tabOrder() const;

  MaskEdBox* D1 = nullptr;
  MaskEdBox* D2 = nullptr;
  CommandButton* Command3 = nullptr;  // "< CARREGA" every status
  ComboBox* Combo1 = nullptr;
  CommandButton* Command4 = nullptr;  // "< CARREGA" one status
  ToolButton* Command9 = nullptr;     // by number
  ToolButton* Command10 = nullptr;    // by sender
  ToolButton* Command15 = nullptr;    // by invoice
  FlexGrid* Grid1 = nullptr;
  Label* t2 = nullptr;  // count
  Label* t1 = nullptr;  // total of the delivery amounts
  CommandButton* Command5 = nullptr;  // "> RELATÓRIO"

 private:
  void checkBounds();
  // What the shown list covers, for the report's heading.
  QString period_;
  QWidget* page_;
  Pick pick_;
};
