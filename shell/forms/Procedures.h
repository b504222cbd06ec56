#pragma once
// The field procedures every form calls from its key handlers.
#include <QColor>
#include <QString>

class QWidget;
class ComboBox;
class FlexGrid;

// Enter (13) moves the focus on as Tab would, once the key event is over,
// and is cancelled; any other key is left alone.
void TeclaEnter(QWidget* form, int& key);
// Moves a form to the middle of the screen (now, or when it is first shown);
// where the middle would leave part of it off the screen's available area
// (a panel, a form as large as the screen), as far inside it as it takes.
void Centraliza(QWidget* form);
// Value fields: digits, one decimal comma (a full stop becomes a comma) and
// Backspace pass; everything else is cancelled. Returns the key code.
int MascaraValor(const QString& text, int& key);
// Name combos: completes the typed prefix from the list, case-blind.
void AutoCompleta(ComboBox* combo, int& key);
// Paints the data rows of a grid in alternating colours.
void ZebraGrid(FlexGrid* grid, const QColor& color);
