#pragma once
// The key rules a form sets on its fields, each as the field's KeyPress. In
// every one Enter moves on to the next field of `form` (TeclaEnter):
//
//   KeyFilters::enter(this, c5);       // any other key as typed
//   KeyFilters::enterTo(this, A3, A1); // Enter moves to A1 instead
//   KeyFilters::digits(this, codigo);  // digits and Backspace only
//   KeyFilters::typeAhead(this, C15);  // a typed beginning completed from the list
//   KeyFilters::value(this, D4);       // the value rule (MascaraValor)
//   KeyFilters::money(this, N21);      // the same, to the cent once left
//
// A value box takes a paste or a drop whole, as one amount, or refuses it
// whole; a window with a key handler of its own on a value box calls
// valueKey in it and gives the box amountPastes.
#include "AmountBox.h"
#include "Controls.h"
#include "FocusMoves.h"
#include "Procedures.h"

namespace KeyFilters {

// Any control with its events (`on`).
template <class Field>
void enter(QWidget* form, Field* f) {
  f->on.KeyPress = [form](int& k) { TeclaEnter(form, k); };
}

// Enter moves to `next` once the key is over (not to the next field);
// any other key as typed.
template <class Field>
void enterTo(Form* form, Field* f, QWidget* next, Qt::FocusReason reason = Qt::OtherFocusReason) {
  f->on.KeyPress = [form, next, reason](int& k) {
    if (k != 13) return;
    k = 0;
    FocusMoves::focusLater(form, next, reason);
  };
}

template <class Field>
void digits(QWidget* form, Field* f) {
  f->on.KeyPress = [form](int& k) {
    TeclaEnter(form, k);
    if (k != 8 && (k < '0' || k > '9')) k = 0;
  };
}

inline void typeAhead(QWidget* form, ComboBox* c) {
  c->on.KeyPress = [form, c](int& k) {
    AutoCompleta(c, k);
    TeclaEnter(form, k);
  };
}

// One typed key of a value box whose text as typed is `text`: the value
// rule (MascaraValor), and a digit that would make the amount larger than
// the largest one an operator may type refused with the message that names
// the limit.
void valueKey(QLineEdit* box, const QString& text, int& key);

// A paste or a drop into the box read whole, as one amount of the box's
// rule (digits and one comma, no sign): it goes in as the box types it
// ("1.234,56" as "1234,56"); a text that is not one amount, or that leaves
// the box holding none, is refused whole; one larger than the largest entry
// is refused with its message.
void amountPastes(ControlEvents& on);

namespace detail {
template <class Field>
void valueRule(QWidget* form, Field* f) {
  f->on.KeyPress = [form, f](int& k) {
    if (k == 13) {
      TeclaEnter(form, k);
      return;
    }
    valueKey(f, f->Text(), k);
  };
  amountPastes(f->on);
}
}  // namespace detail

// A text or value box: the rule is given the box's text as typed.
inline void value(QWidget* form, TextBox* t) { detail::valueRule(form, t); }
inline void value(QWidget* form, AmountBox* a) { detail::valueRule(form, a); }

// A text box that holds money: the value rule, and the box once left holds
// its amount to the cent, rounded once from what was typed (a value box of
// two decimals does so by itself).
void money(QWidget* form, TextBox* t);

}  // namespace KeyFilters
