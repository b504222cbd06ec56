#pragma once
// The option-list editor of the accounts: keeps the list of account types,
// of histories or of chart-of-accounts items, as its title (TT) says, and
// tells the entry window that opened it what it added or removed.
#include "shell/forms/Form.h"

#include <QPointer>

// What a window that opens the editor offers it: the list of its field of
// this column (D7 types, D6 histories, D8 items) gained one option at the
// end, or was read again whole. The field keeps its text.
class OptionListOpener {
 public:
  virtual ~OptionListOpener() = default;
  virtual void optionAdded(const QString& column, const QString& option) = 0;
  virtual void optionsChanged(const QString& column, const QStringList& options) = 0;
};

class c2 : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "c2";
  c2();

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
  void carregaLista();
  OptionListOpener* opener() const;

  OptionListOpener* opener_ = nullptr;
  QPointer<QObject> openerAlive_;
};
