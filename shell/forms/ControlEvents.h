#pragma once
// The events a form hooks on a control and the shared behaviour behind them
// (the colours, the entry, the typing, the leaving: see Controls.h), put on
// a widget by an events filter (ControlEvents.cpp).
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace Colors {
inline const QColor Entry(255, 255, 192);   // field with the focus
inline const QColor Rest(255, 255, 255);    // field without it
inline const QColor Stripe(0, 255, 255);    // every second row of a striped grid
inline const QColor ButtonFace(240, 240, 240);
inline const QColor Panel(224, 224, 224);       // the main window's own dialogs
}  // namespace Colors

// Events a form hooks on a control.
struct ControlEvents {
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  // Runs on leaving before LostFocus: a rule the field table gives the field
  // (a date box left without a date shows today), so the form's own leave
  // logic already sees its outcome.
  std::function<void()> Leaving;
  std::function<void(int& key)> KeyPress;
  std::function<void(int& key, Qt::KeyboardModifiers mods)> KeyDown;
  std::function<void()> Change;
  // A paste or a drop the box reads whole instead of typing it key by key
  // (a value box takes one amount or nothing): given the pasted text and
  // the box's text before and after the selection it replaces, the text to
  // put in, or nothing to refuse it whole, the box keeping what it had.
  std::function<std::optional<QString>(const QString& pasted, const QString& before, const QString& after)> PasteWhole;
  std::function<void()> Click;
  std::function<void()> DblClick;
  bool selectOnEntry = true;   // select the whole text on entry
  bool colourOnFocus = true;   // light yellow on entry, white on leaving
};

// Installs the shared behaviour on a widget (done by every control of
// Controls.h).
void attachEvents(QWidget* w, ControlEvents* ev);

// A text pasted or dropped into a one-line box as the box takes it: each
// run of line breaks and tabs between words one blank, those before the
// first word and after the last left out, and no other control character.
QString oneLine(const QString& pasted);
