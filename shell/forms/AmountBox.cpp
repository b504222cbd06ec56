#include "AmountBox.h"

#include "shell/data/Money.h"

#include <QFocusEvent>

AmountBox::AmountBox(int decimals, QWidget* parent) : MaskEdBox(parent), decimals_(decimals) {
  setMaxLength(64);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Before the window's own leave logic, which then reads what the box
  // will show.
  on.Leaving = [this] {
    if (editing_) show(rounded(text()));
  };
}

QString AmountBox::Text() const { return editing_ ? text() : value_; }

void AmountBox::setValue(const QString& t) {
  value_ = t;
  show(editing_ ? t : formatted(t));
}

void AmountBox::show(const QString& t) {
  const bool blocked = blockSignals(true);
  setText(t);
  blockSignals(blocked);
}

QString AmountBox::formatted(const QString& t) const {
  // Text that is not an amount is shown as it stands.
  const auto m = Money::parse(t, decimals_);
  return m ? m->format(decimals_) : t;
}

QString AmountBox::rounded(const QString& t) const { return keepsTyped_ ? t : Money::roundedText(t, decimals_); }

// The field shows the text as typed while it is being edited, and its
// display form again when the editing ends.
void AmountBox::beginEditing() {
  editing_ = true;
  show(value_);
}

void AmountBox::endEditing() {
  value_ = rounded(text());
  editing_ = false;
  show(formatted(value_));
}

void AmountBox::typeAsEntered(const std::function<void()>& typing) {
  if (editing_) return typing();
  beginEditing();
  typing();
  endEditing();
}

// A popup, a menu or a message box over the form is no move of the focus.
static bool realMove(const QFocusEvent* e) {
  return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

void AmountBox::focusInEvent(QFocusEvent* e) {
  if (!editing_) {
    beginEditing();
    selectAll();
  }
  MaskEdBox::focusInEvent(e);
}

void AmountBox::focusOutEvent(QFocusEvent* e) {
  if (editing_ && realMove(e)) endEditing();
  MaskEdBox::focusOutEvent(e);
}
