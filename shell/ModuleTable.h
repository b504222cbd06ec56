#pragma once
// The one table of what the operator can open from the main window: each
// module's password column, its form, its main-menu item and its sub-menu
// option. The menu bar, the four sub-menu dialogs, the password gate and the
// password prompt all read it, so they cannot disagree.
#include <QString>

#include <functional>
#include <vector>

enum class MenuGroup { Cadastros, Documentacao, Financeiro, Operacional };

// How an entry opens its form: through the password gate (modal), modal
// without the gate, or modeless beside the main window.
enum class OpenMode { Gate, Modal, Modeless };

struct ModuleEntry {
  const char* column;         // CDSEN column guarding the form; "" when there is no gate
  const char* form;
  MenuGroup group;
  const char* menuItem;       // caption in the menu bar
  const char* menuControl;    // the menu item's name
  const char* option;         // caption in the group's sub-menu dialog
  const char* optionControl;  // the option button's name
  int optionLeft, optionTop;  // twips
  OpenMode mode;
  // Opened by the sub-menu option instead, modeless, when the gate finds the
  // row missing or the column unset.
  const char* fallback = "";
};

struct MenuGroupInfo {
  MenuGroup group;
  const char* title;      // top-level caption, blanks included
  const char* control;
  const char* dialog;     // sub-menu dialog
};

const std::vector<ModuleEntry>& moduleTable();
const std::vector<MenuGroupInfo>& menuGroups();
const MenuGroupInfo& groupInfo(MenuGroup g);
// The entry whose password column is exactly `column` (case counts).
const ModuleEntry* entryForColumn(const QString& column);

// Whether the entry's form is built (registered); entries that are not stay
// visible but cannot be chosen. A sub-menu option also counts its fallback.
bool isAvailable(const ModuleEntry& e, bool inSubMenu = false);

// Shows a form of the table, modal or modeless. Tests replace the opener to
// see which form would open without opening it.
using FormOpener = std::function<void(const QString& form, bool modal)>;
void setFormOpener(FormOpener opener);  // an empty opener restores the real one
void openForm(const QString& form, bool modal);
