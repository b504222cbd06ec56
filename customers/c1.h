#pragma once
// The option-list editor of the customer register: salespeople, regions,
// classifications (the customer form's lists) and professions. Its title
// (TT) picks the list file; the customer form's lists follow what it adds
// and removes.
#include "shell/forms/OptionListEditor.h"

class c1 : public OptionListEditor {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c1";
  c1();
};
