#pragma once
// The four sub-menu dialogs: each offers one group of modules to open (registers, documents, finance, operations).
// Each lists its group of the module table as option buttons; "&AVANÇAR >>"
// opens the chosen module the way the menu bar does, "Volta" closes the dialog.
#include "ModuleTable.h"
#include "shell/forms/Form.h"

#include <vector>

class SubMenu : public Form {
  Q_OBJECT
 public:
  struct Option {
    OptionButton* button;
    const ModuleEntry* entry;
  };

  Label* Image6;
  Label* Label1;
  ToolButton* Command5;
  CommandButton* SSCommand2;
  std::vector<Option> options;

  OptionButton* option(const QString& name) const;
  // "&AVANÇAR >>": opens the selected option's module.
  void SSCommand2_Click();

 protected:
  struct Geometry {
    int width, height;
    int bannerLeft, labelLeft;
    int avancaLeft, avancaTop;
    int voltaLeft;
  };
  SubMenu(const char* name, const QString& caption, MenuGroup group, const Geometry& l);

 private:
  void choose(const ModuleEntry& e);
  MenuGroup group_;
};

// "Menu - Cadastro": opens the registers (drivers, customers, vehicles, suppliers).
class OPERA : public SubMenu {
  Q_OBJECT
 public:
  static constexpr const char* kName = "OPERA";
  OPERA();
};

// "Menu - Documentação": opens the documents (freight bill and letter, loading order, manifest, maintenance, fleet).
class opera1 : public SubMenu {
  Q_OBJECT
 public:
  static constexpr const char* kName = "opera1";
  opera1();
};

// "Menu - Financeiro": opens the financial modules (cash book, payables, receivables, bills, receipts).
class opera3 : public SubMenu {
  Q_OBJECT
 public:
  static constexpr const char* kName = "opera3";
  opera3();
};

// "Menu - Operacional": opens the operational forms (company data, backup, passwords, agenda).
class OPERA5 : public SubMenu {
  Q_OBJECT
 public:
  static constexpr const char* kName = "OPERA5";
  OPERA5();
};
