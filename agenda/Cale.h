#pragma once
// The calendar picker: one month as a grid of day numbers, opened under the
// date field it fills; GetDate is the only way in.
#include "shell/forms/Form.h"

#include <QDate>

class CaleMonth;

class Cale : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Cale";
  Cale();

  // Opens the calendar modal under `control` (when given), starting at
  // `date`; true when the operator confirmed a day, which is then in `date`;
  // false, `date` untouched, when he closed it otherwise.
  static bool GetDate(QDate& date, const QString& caption = QString(), QWidget* control = nullptr);

  QDate workingDate() const { return working_; }
  bool confirmed() const { return confirmed_; }
  // Makes a date the working date and shows it.
  void SetDate(const QDate& d);
  void confirm();

  Label *lblPrev, *lblMonth, *lblNext;
  CaleMonth* picMonth;

 private:
  friend class CaleMonth;
  struct Choice {
    bool confirmed = false;
    QDate date;
  };
  void start(const QDate& d);
  Choice* choice_ = nullptr;
  QDate working_;
  bool confirmed_ = false;
};

// The month grid: seven columns from Sunday, six rows of day cells.
class CaleMonth : public QWidget {
  Q_OBJECT
 public:
  explicit CaleMonth(Cale* owner);
  int cellWidth() const;
  int cellHeight() const;
  // The top-left corner of the day's cell of the shown month.
  QPoint cellOf(int day) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int offset() const;
  Cale* owner_;
};
