#pragma once
// The open-accounts search of a ledger (BUSCON payables, BUSCON1
// receivables): lists the open accounts of a due-date range, of one
// supplier or customer or of one document number, in a chosen order, with
// their count and total, and opens the settlement dialog on one of them.
#include "OpenSearches.h"
#include "SettlementData.h"
#include "shell/forms/RegisterForm.h"

class OpenSearch : public RegisterForm, public OpenSearches::ControlBox {
  Q_OBJECT
 public:
  OpenSearch(const char* name, SettlementData::Ledger ledger, int heightTw);

  void Form_Load() override;

  // The listings: the range ("Busca"), one name (leaving D9), one document
  // number (leaving Text2), and the range in the order of Combo1.
  void lista();
  void porNome();
  void porDocumento();
  void BUS();
  // Opens the settlement dialog on the account of a code (TEXT1, the grid).
  void abreConta(const QString& code);
  // The settled-accounts search and the totals by chart of accounts, once
  // they are part of the program.
  void buscaBaixas();
  void buscaPlano();
  // The payables search's way to one customer's accounts; no control has it.
  void abreCliente();
  // Forgets the code of "BUSCA POR CONTROLE:", so leaving that box opens
  // nothing until a code is typed again; the settled-account view calls it
  // when it is closed with "&Volta".
  void esqueceControle() override;

  SettlementData::Ledger ledger() const { return ledger_; }

  ComboBox* A26;      // "TIPO DE BUSCA:", disabled
  MaskEdBox* A2;      // "DATA INICIAL:"
  MaskEdBox* A3;      // "DATA FINAL:"
  CommandButton* Command1;  // "Busca"
  TextBox* TEXT1;     // "BUSCA POR CONTROLE:"
  TextBox* Text2;     // "BUSCA POR Nº DOCUMENTO:"
  ComboBox* D9;       // "FORNECEDOR:" / "CLIENTE:"
  ComboBox* Combo1;   // "ORDENAR TABELA POR ORDEM:"
  ToolButton *SSCommand5, *SSCommand2, *SSCommand3;  // "&Volta", "Busca &Baixas", "Busca &Plano"
  FlexGrid* Grid1;
  Label* NN;          // count
  Label* D11;         // total

 private:
  void build();
  void wire();
  void checkBounds(bool last);
  void reset();
  void mostra(const SettlementData::Listing& l);
  // Writes the first `rows` listed rows into the grid: it has a row for
  // every account from the start, but its cells are filled as it scrolls.
  void fillTo(int rows);
  void pickFromGrid();
  void controle();
  QString dialogName() const;

  SettlementData::Ledger ledger_;
  std::vector<SettlementData::Listed> listed_;
  int filled_ = 0;  // rows of listed_ written into the grid
};

class BUSCON : public OpenSearch {
  Q_OBJECT
 public:
  static constexpr const char* kName = OpenSearches::kPayables;
  BUSCON() : OpenSearch(kName, SettlementData::Ledger::Payables, 8790) {}
};

class BUSCON1 : public OpenSearch {
  Q_OBJECT
 public:
  static constexpr const char* kName = OpenSearches::kReceivables;
  BUSCON1() : OpenSearch(kName, SettlementData::Ledger::Receivables, 8595) {}
};
