#pragma once
// The key rules a form sets on its fields, each as the field's KeyPress. In
// every one Enter moves on to the next field of `form` (TeclaEnter):
//
//   KeyFilters::enter(this, c5);       // any other key as typed
//   KeyFilters::digits(this, codigo);  // digits and Backspace only
//   KeyFilters::typeAhead(this, C15);  // a typed beginning completed from the list
//   KeyFilters::value(this, D4);       // the value rule (MascaraValor)
#include "AmountBox.h"
#include "Controls.h"
#include "Procedures.h"

namespace KeyFilters {

// Any control with its events (`on`).
template <class Field>
void enter(QWidget* form, Field* f) {
  f->on.KeyPress = [form](int& k) { TeclaEnter(form, k); };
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

namespace detail {
template <class Field, class Typed>
void valueRule(QWidget* form, Field* f, Typed typed) {
  f->on.KeyPress = [form, typed](int& k) {
    if (k == 13) {
      TeclaEnter(form, k);
      return;
    }
    MascaraValor(typed(), k);
  };
}
}  // namespace detail

// A text or value box: the rule is given the box's text as typed.
inline void value(QWidget* form, TextBox* t) { detail::valueRule(form, t, [t] { return t->text(); }); }
inline void value(QWidget* form, AmountBox* a) { detail::valueRule(form, a, [a] { return a->Text(); }); }

}  // namespace KeyFilters
