#pragma once
// The option-list editor of the accounts: keeps the list of account types,
// of histories or of chart-of-accounts items, as its title (TT) says, and
// tells the entry window that opened it what it added or removed.
#include "shell/forms/OptionListEditor.h"

class c2 : public OptionListEditor {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c2";
  c2();
};
