#pragma once
// What the freight-bill lists and dialogs share of their fields: a list grid
// with a heading row of padded texts.
#include "shell/forms/Controls.h"

#include <QDate>
#include <QVector>

#include <initializer_list>

namespace PrintFields {

struct Heading {
  const char* text;  // with its leading blank
  int width;         // padded width in characters
};
// Makes the grid a read-only list with one heading row and no fixed column;
// each column as wide as its padded heading. Returns each column's left edge.
QVector<int> setHeadings(FlexGrid* grid, std::initializer_list<Heading> headings);

}  // namespace PrintFields
