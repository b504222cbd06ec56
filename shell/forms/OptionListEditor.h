#pragma once
// The option-list editor ("Cadastro"): keeps one one-column list of options
// (a customer's salespeople or regions, an account's types or histories) as
// its title (TT) says, and tells the window that opened it what it added or
// removed. One editor serves every register that keeps such lists; each
// gives it its own name and titles:
//
//   class c2 : public OptionListEditor { ... c2() : OptionListEditor(setup()) {} };
//   Forms::get<c2>()->abreLista(QStringLiteral("CADASTRO DE TIPO"), this);
#include "Failures.h"
#include "Form.h"
#include "shell/data/OptionLists.h"

#include <QPointer>

#include <functional>
#include <vector>

// What a window that opens the editor offers it: the list of its field of
// this column gained one option at the end, or was read again whole. The
// field keeps its text.
class OptionListOpener {
 public:
  virtual ~OptionListOpener() = default;
  virtual void optionAdded(const QString& column, const QString& option) = 0;
  virtual void optionsChanged(const QString& column, const QStringList& options) = 0;
};

class OptionListEditor : public Form {
  Q_OBJECT
 public:
  // One title the editor knows: the list it keeps and the opener's field
  // fed by it (empty: no window offers the list).
  struct List {
    QString title;
    OptionLists::List list;
    QString column;
  };
  struct Setup {
    QString name;             // the form's name in the program
    std::vector<List> lists;  // compared with the title whole and exactly
    // How a list file the engine refuses is reported; a lock always ends
    // the command where it is.
    Failures::Policy failures = Failures::report();
    // The window told of changes when the opener handed none (may be null).
    std::function<OptionListOpener*()> defaultOpener;
    // Tab order "Volta", "&Apaga", "&Inclui", the list, instead of the list
    // first and the buttons left to right.
    bool buttonsFirst = false;
  };

  explicit OptionListEditor(Setup setup);

  void Form_Load() override;
  void Form_Activate() override;

  // Shows the editor modally for the list of this title; `opener` (a form,
  // may be null) hears of every change.
  void abreLista(const QString& title, OptionListOpener* opener);

  // "&Inclui", "&Apaga".
  void inclui();
  void apaga();

  Label* TT;
  Label* Label2;
  ComboBox* NOME;
  CommandButton* Command1;
  CommandButton* Command2;
  CommandButton* Command3;
  TextBox* Text1;

 private:
  const List* listOf(const QString& title) const;
  void carregaLista();
  OptionListOpener* opener(const List& l) const;

  Setup setup_;
  OptionListOpener* opener_ = nullptr;
  QPointer<QObject> openerAlive_;
};
