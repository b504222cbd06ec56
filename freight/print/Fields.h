#pragma once
// What the freight-bill lists and dialogs share of their fields: a date box
// read as the day its typed digits name, and a list grid with a heading row
// of padded texts.
#include "shell/forms/Controls.h"

#include <QDate>
#include <QVector>

#include <initializer_list>

namespace PrintFields {

// The day the eight typed digits of a "##/##/####" box name; invalid when
// fewer are typed or they name no day.
QDate typedDate(const MaskEdBox* box);

struct Heading {
  const char* text;  // with its leading blank
  int width;         // padded width in characters
};
// Makes the grid a read-only list with one heading row and no fixed column;
// each column as wide as its padded heading. Returns each column's left edge.
QVector<int> setHeadings(FlexGrid* grid, std::initializer_list<Heading> headings);

}  // namespace PrintFields
