#pragma once
// A value box: a masked field without a mask whose amount shows in its
// display format ("#,##0.00", or with three decimals) while the field does
// not have the focus, and as typed while it has. Text() is always the text
// as typed or as set by code, never the display form. A typed amount with
// more decimals than the box shows is rounded to them once, half away from
// zero, when the box is left ("10,005" becomes "10,01"): what it then shows
// is what it holds, and what a save stores. A box of a rate or a quantity
// (keepsTypedDecimals) keeps every decimal typed; only its display shows
// the box's decimals.
#include "Controls.h"

#include <functional>

class AmountBox : public MaskEdBox {
  Q_OBJECT
 public:
  explicit AmountBox(int decimals = 2, QWidget* parent = nullptr);
  QString Text() const;
  // Sets the text from code; fires no event.
  void setValue(const QString& t);
  // The text shown while the field does not have the focus.
  QString displayed() const { return text(); }
  // The text a save stores: Text(), its decimals past the box's own rounded
  // off once, as leaving the box rounds them.
  QString value() const { return rounded(Text()); }
  int decimals() const { return decimals_; }
  // A rate or a quantity, not money: the typed decimals stay.
  void keepTypedDecimals() { keepsTyped_ = true; }
  // Runs `typing` on the text as typed, as when the field has the focus (a
  // text dropped on the field while another one has it); the field shows
  // its display form again afterwards.
  void typeAsEntered(const std::function<void()>& typing);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QString formatted(const QString& t) const;
  QString rounded(const QString& t) const;
  void show(const QString& t);
  void beginEditing();
  void endEditing();
  int decimals_;
  bool editing_ = false;
  bool keepsTyped_ = false;
  QString value_;
};
