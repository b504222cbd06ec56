/*
 * Tests the text a value box would hold before a key or paste goes in, by parsing it as Money. A
 * refused key is set to 0 and a refused paste returns nullopt; an amount that parses but fails
 * isEntry also brings a message. Money boxes round to two decimals when left.
 */
#include "KeyFilters.h"

#include "shell/data/Money.h"
#include "shell/seam/Seam.h"

#include <QLineEdit>

namespace KeyFilters {

void valueKey(QLineEdit* box, const QString& text, int& key) {
  MascaraValor(text, key);
  if (key < '0' || key > '9') return;
  // A digit replaces the selection: with "2" selected in "12,5", from is 1 and to is 2, so typing
  // 9 tests "19,5".
  const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
  const int to = box->hasSelectedText() ? from + int(box->selectedText().size()) : from;
  const std::optional<Money> m = Money::parse(text.left(from) + QChar(key) + text.mid(to));
  if (!m || m->isEntry()) return;
  key = 0;
  MsgBox(Money::entryRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void amountPastes(ControlEvents& on) {
  on.PasteWhole = [](const QString& pasted, const QString& before, const QString& after) -> std::optional<QString> {
    const std::optional<QString> typed = Money::asTyped(pasted);
    if (!typed || typed->startsWith(QLatin1Char('-'))) return std::nullopt;
    const QString whole = before + *typed + after;
    if (whole.count(QLatin1Char(',')) > 1) return std::nullopt;
    const std::optional<Money> m = Money::parse(whole);
    if (!m) return std::nullopt;
    if (!m->isEntry()) {
      MsgBox(Money::entryRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
      return std::nullopt;
    }
    return typed;
  };
}

void money(QWidget* form, TextBox* t) {
  value(form, t);
  t->on.Leaving = [t] {
    const QString cents = Money::roundedText(t->text(), 2);
    if (cents == t->text()) return;
    // Rewriting the text here is not an edit by the operator, so the box's change signals are held
    // back.
    const bool blocked = t->blockSignals(true);
    t->setText(cents);
    t->blockSignals(blocked);
  };
}

}  // namespace KeyFilters
