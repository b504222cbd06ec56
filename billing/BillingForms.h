#pragma once
// What the billing windows share: the day a date box names, the read-only
// lists of the two searches and their captioned picture buttons.
#include "shell/forms/Form.h"
#include "shell/forms/Toolbar.h"

#include <QDate>
#include <utility>
#include <vector>

namespace BillingForms {

// The day the digits of a "##/##/####" box name; invalid when they name none.
QDate dayOf(const MaskEdBox* box);
// A read-only list with one heading row: each heading padded with blanks to
// its width in characters, each column `px` pixels wide.
void headings(FlexGrid* grid, const std::vector<std::pair<QString, int>>& cols, const std::vector<int>& px);
// A picture button with its caption beside the picture.
ToolButton* button(Form* form, int leftTw, int topTw, const QString& caption, Toolbar::Picture picture);

}  // namespace BillingForms
