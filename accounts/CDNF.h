#pragma once
// Billing of a freight bill ("Faturamento"): the bill's total is split into
// instalments, each with a due date and a destination, and `confirma` posts
// them together, the "CAIXA" ones as cash-book credits and the "CONTAS" ones
// as open receivables.
//
// The freight-bill form opens it after a save: it loads the form by its
// name (the loading fills its defaults), hands over the bill with
// lancaConhecimento (FreightBilling.h) and shows it modal. Nothing is
// handed back.
#include "FreightBilling.h"
#include "shell/data/Money.h"
#include "shell/forms/Form.h"

#include <QDate>

class CDNF : public Form, public FreightBilling::Receiver {
  Q_OBJECT
 public:
  static constexpr const char* kName = FreightBilling::kForm;
  CDNF();
  void Form_Load() override;

  // The bill to post: its number (NR.DOC.), date (DATA:, replacing today's),
  // freight total (TOTAL:) and sender (CLIENTE:).
  void lancaConhecimento(const QString& number, const QDate& date, Money total, const QString& customer) override;

  // Posts every instalment of the grid, all or nothing, and closes. A
  // refused or failed posting says so and keeps the dialog and its grid.
  void confirma();

  MaskEdBox* C1 = nullptr;        // "DATA:" the bill date
  TextBox* C2 = nullptr;          // "CLIENTE:" the customer of every posted row
  Label* C3 = nullptr;            // "TOTAL:" the bill's total
  TextBox* C4 = nullptr;          // "NR.PARC." number of instalments
  MaskEdBox* C5 = nullptr;        // "VLR. PARC.:" value of the next instalment
  ComboBox* C6 = nullptr;         // "LANÇAR EM:" CAIXA or CONTAS
  TextBox* C8 = nullptr;          // "NR.DIAS" days from today to the due date
  MaskEdBox* C7 = nullptr;        // "VENC.:" due date of the next instalment
  ComboBox* D8 = nullptr;         // "PLANO DE CONTAS:" item of every posted row
  TextBox* ND = nullptr;          // "NR.DOC." document number of every posted row
  FlexGrid* Grid1 = nullptr;      // the instalments: "Venc.", "Valor", "Lançar"
  TextBox* NN = nullptr;          // key of the row being written (out of sight)
  CommandButton* Command3 = nullptr;  // "< LANÇA"
  CommandButton* Command1 = nullptr;  // "F1 - CONFIRMA"
  CommandButton* Command2 = nullptr;  // "F2 - FECHA"

 private:
  void instalmentValue();   // leaving C4
  void dueFromDays();       // leaving C8
  void checkDue();          // leaving C7
  void addInstalment();     // Command3
  void removeInstalment();  // double click on the grid
  void proposeNext();
  void leaveValue();        // leaving C5
  void refuseValue();       // says the value of C5 cannot be read

  Money total_;
  QString refusedValue_;  // the unreadable text the last leaving of C5 refused

  int pointerRow_ = -1;  // the grid row under the last double click, -1 for none
};
