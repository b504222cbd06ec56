#pragma once
// What the payables window (Contas) and the receivables window (Contas1)
// share: one layout, the same fields, commands and hints over their own
// ledger. A new account is typed and included, open or already settled;
// the last account is relaunched thirty days on; an account is shown by its
// number (NN, outside the visible area). The option-list editor reaches the
// window only through optionAdded/optionsChanged.
#include "EntryData.h"
#include "c2.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

#include <optional>

class LedgerForm : public RegisterForm, public OptionListOpener {
  Q_OBJECT
 public:
  LedgerForm(const char* name, EntryData::Ledger ledger, int heightTw);

  void Form_Load() override;

  // Prepares the window for a new account: today's dates, "0,00", every
  // other field empty, no number; the tick of CN and the lists stay.
  void limpa();

  // Commands.
  void inclui();
  void relanca();
  void busca();
  void imprime();
  void volta() { Unload(); }
  // Opens the option-list editor under one of its titles.
  void editaLista(const QString& title);

  // Shows the account of a number typed into NN.
  void carregaNumero(const QString& typed);

  // The limit labels of the payables window, from the item in D8.
  void updateDerived() override;

  void optionAdded(const QString& column, const QString& option) override;
  void optionsChanged(const QString& column, const QStringList& options) override;

  EntryData::Ledger ledger() const { return ledger_; }

  Label* Label1;  // heading
  ToolButton *SSCommand3, *SSCommand10, *SSCommand6, *SSCommand4, *SSCommand7, *SSCommand5;
  ComboBox* D1;       // "OPERAÇÃO:", fixed
  MaskEdBox* D2;      // "DATA EMISSÃO:"
  MaskEdBox* D3;      // "DATA VENC.:"
  TextBox* D4;        // "Nº DOC.:"
  AmountBox* D5;      // "VALOR:"
  ComboBox* D7;       // "TIPO:"
  ComboBox* D6;       // "HISTÓRICO:"
  ComboBox* D8;       // "PLANO DE CONTAS:"
  ComboBox* D9;       // "FORNECEDOR:" / "CLIENTE:"
  TextBox* D10;       // phone, hidden
  Label* Image1;      // opens the type list
  Label* Image2;      // opens the history list
  CheckBox* CN;       // "INCLUIR E BAIXAR"
  Label* vl1 = nullptr;  // payables: the item's spending limit
  Label* vl2 = nullptr;  // payables: the item's open total
  // Out of sight.
  TextBox* NN;
  Label* NOME;
  TextBox* BARRA;
  TextBox* Text1;
  TextBox* TT;

 private:
  void build(int heightTw);
  void declareFields();
  void wire();
  void fillLists();
  // The limit and open total of the item in D8, shown in vl1 and vl2;
  // nothing when they could not be read (a failure said as `policy` says).
  std::optional<EntryData::Limit> limite(const Failures::Policy& policy);
  ComboBox* listField(const QString& column) const;
  void hint(QWidget* w, const QString& text);

  EntryData::Ledger ledger_;
};
