#pragma once
// The open accounts of the two ledgers (payables Contas.Mdb, receivables
// recebe.Mdb) as the search windows list them, the account the settlement
// dialog shows, the interest of a late payment, and the three commands on
// an open account: its settlement (with the relaunch of a receivable
// received short and the cash-book entry, all in one transaction), its
// correction and its deletion. Every function opens the files it needs and
// closes them again; engine failures come out as DbError.
#include "accounts/EntryData.h"
#include "accounts/Interest.h"
#include "accounts/LedgerData.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace SettlementData {

using EntryData::Ledger;

// One listed account, as the grid shows it.
struct Listed {
  QString due;       // D3, dd/mm/yyyy
  QString document;  // D4
  QString value;     // D5, "###,###.00" (",50" under one)
  QString type;      // D7
  QString name;      // D9
  QString key;       // CODIGO as stored
  QString history;   // D6
  QString kind;      // D1
  Money amount;      // D5
};

struct Listing {
  std::vector<Listed> rows;
  Money total;  // of D5 over the rows
};

// The orders of the order list, by its entries: "VENCIMENTO", "Nº DOC",
// "VALOR", "TIPO", "CLIENTE", "HISTÓRICO".
enum class Order { Due, Document, Value, Type, Name, History };
// The order of an entry, compared exactly; nothing for any other text.
std::optional<Order> orderOf(const QString& entry);
const QStringList& orderEntries();

// The grid's text of a value: ",50" under one, "1.234,50" above.
QString gridValue(Money m);

// The open accounts (BX exactly "A") of the ledger's own kind (D1 exactly
// "Pagar" or "Receber") due between the two days, both included, in the
// order chosen (ties by entry order).
Listing range(Ledger l, const QDate& from, const QDate& to, Order order = Order::Due);
// The same, of one supplier or customer, the name compared exactly.
Listing named(Ledger l, const QDate& from, const QDate& to, const QString& name);
// The open accounts of any kind and due date whose document number is the
// number typed, by due date; a text that is not a number lists nothing.
Listing byDocument(Ledger l, const QString& typed);

// One customer's open accounts of the payables ledger, of either kind, due
// between the two days (an account without a due date included), by due
// date; the name compared exactly.
struct CustomerListing {
  std::vector<Listed> rows;
  Money payables;     // D5 of the "Pagar" rows
  Money receivables;  // D5 of the "Receber" rows
};
CustomerListing customerAccounts(const QString& name, const QDate& from, const QDate& to);

// The account the dialog shows, and whether it is open (its state exactly
// the open one).
struct Shown {
  LedgerData::Record account;
  bool open = false;
};
std::optional<Shown> account(Ledger l, const QString& key);

// Days from the due date to `today` (negative while it lies ahead).
int daysLate(const QDate& due, const QDate& today);

// The interest of a late payment, the same figure the settled view shows.
using AccountInterest::interest;

// A command refused before anything was written.
struct Refusal : std::runtime_error {
  enum Reason { NotFound, Settled };
  explicit Refusal(Reason r) : std::runtime_error("refused"), reason(r) {}
  Reason reason;
};

// The account as the dialog's boxes hold it, already read.
struct Account {
  QString key;                    // NN
  QString kind;                   // D1 as typed
  QDate emission, due;            // D2, D3
  std::optional<qint64> document; // D4
  Money value;                    // D5
  QString history;                // D6
  QString type;                   // D7
  QString plan;                   // D8
  QString counterpart;            // D9
};

struct Payment {
  QDate date;        // PG
  Money paid;        // VP
  QString document;  // DVP
  QString daysLate;  // G1, as typed
  QString rate;      // G2, as typed
  QString interest;  // G3, as typed
};

struct Settled {
  QString relaunchKey;  // the new open account of a receivable received short
  QString cashKey;      // the cash-book entry (empty for an operation of no side)
};

// Settles the open account: its row written with BX "F" and the payment; a
// receivable ("Receber" in the receivables ledger) received short reopens
// its rest under the next free number; an operation exactly "Pagar" books a
// cash debit, exactly "Receber" a cash credit, dated `today`. One
// transaction over the ledger and the cash book: all of it or nothing.
// Throws Refusal (no such account, or already settled) before writing, and
// DbError after rolling back.
Settled settle(Ledger l, const Account& a, const Payment& p, const QDate& today);

// Writes the boxes back into the open account (its state and payment stay).
// Throws Refusal as settle does.
void correct(Ledger l, const Account& a);
// Deletes the open account. Throws Refusal as settle does.
void remove(Ledger l, const QString& key);

}  // namespace SettlementData
