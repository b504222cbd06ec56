#pragma once
// What the billing windows share: the read-only lists of the two searches
// and their captioned picture buttons.
#include "shell/forms/Form.h"
#include "shell/forms/Toolbar.h"

#include <utility>
#include <vector>

namespace BillingForms {

// A read-only list with one heading row: each heading padded with blanks to
// its width in characters, each column `px` pixels wide.
void headings(FlexGrid* grid, const std::vector<std::pair<QString, int>>& cols, const std::vector<int>& px);
// A picture button with its caption beside the picture.
ToolButton* button(Form* form, int leftTw, int topTw, const QString& caption, Toolbar::Picture picture);

}  // namespace BillingForms
