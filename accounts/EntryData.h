#pragma once
// What the payables and receivables entry windows read and write, apart
// from any window: the lists they offer, an account by its number, the
// spending limit of an expense item, the relaunch of the last account and
// the inclusion of a new one (with the cash-book credit of a receivable
// entered as received, in the same transaction). Every function opens the
// files it needs and closes them again; failures come out as DbError.
#include "shell/data/ChangeStamp.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace EntryData {

enum class Ledger { Payables, Receivables };

// Contas.Mdb or recebe.Mdb.
QString fileOf(Ledger l);
// The operation of the ledger's rows: "Pagar" or "Receber".
QString operationOf(Ledger l);

inline const QString kHistories = QStringLiteral("C8.Mdb");
inline const QString kTypes = QStringLiteral("C7.Mdb");
inline const QString kPlanOptions = QStringLiteral("C6.Mdb");
inline const QString kSuppliers = QStringLiteral("FORNEX.MDB");

// The chart-of-accounts items of the ledger's side (expense sub-groups of
// DES.Mdb, revenue sub-groups of rec.Mdb) as accounts name them:
// ">" + R1 + "-" + R3, in the order of the group code.
QStringList planItems(Ledger l);
// Company names of every supplier (FORNEX.MDB), in name order.
QStringList suppliers();
// Names of every customer (CADA.Mdb), in name order.
QStringList customers();
// The customer names, then the supplier names, each in name order, as the
// report of one customer or supplier offers them; a register that is not in
// the program folder adds none.
QStringList customersThenSuppliers();
// The same names read a page at a time, for the combos.
std::shared_ptr<const ListSource> customerSource();

// The customers whose name holds `part` anywhere (blanks around it left
// out, letter case not counting), in name order; an empty part gives every
// customer with a name.
QStringList customersNamed(const QString& part);
// The first customer of this name (as the engine compares names): its name
// and first phone, the phone empty when unset.
struct NamedCustomer {
  QString name;
  QString phone;
};
std::optional<NamedCustomer> customerByName(const QString& name);

// The item's name within an item text: from its fifth character on, at most
// 100 characters (">03-ALUGUEL" gives "ALUGUEL").
QString itemName(const QString& item);

// The spending limit of an expense item and what its open payables add up to.
struct Limit {
  // R4 of the first expense sub-group of the item's name; none when no
  // sub-group has that name. Zero means no limit.
  std::optional<Money> limit;
  // The values of the open payables whose item text is exactly this one
  // (letter case counting); none when there is no such payable.
  std::optional<Money> open;
  // True when `value` more would take the open total past the limit (equal
  // passes; no limit or a zero limit never refuses).
  bool exceededBy(Money value) const;
};
Limit limitOf(const QString& item);

// The account of that number: CODIGO and D1 to D10 as the window shows them
// (dates dd/mm/yyyy, the value as 1.500,00, empty for an unset column).
std::optional<Row> load(Ledger l, const QString& key);
// True when an account has that number.
bool exists(Ledger l, const QString& key);

// A number typed without its leading zeros ("12") as the six-digit number
// ("000012"); a text that is not a number stays as typed.
QString padNumber(const QString& typed);

// What the relaunch puts on the window: the account with the highest number
// (D1 to D10 and GRUPO as texts, its due date D3 already thirty calendar
// days later, empty when the stored one is no date), if any, and the next
// free number.
struct Relaunch {
  std::optional<Row> last;
  QString next;
};
Relaunch relaunch(Ledger l);

// A new account as the window hands it over.
struct Account {
  QDate emission;                  // D2
  QDate due;                       // D3
  std::optional<qint64> document;  // D4: none when no number was typed
  Money value;                     // D5
  QString history;                 // D6
  QString type;                    // D7
  QString plan;                    // D8
  QString counterpart;             // D9
  QString phone;                   // D10
  QString name;                    // NOME
  QString group;                   // GRUPO
  bool settled = false;            // entered as already paid or received
};

// What an inclusion wrote.
struct Included {
  QString key;      // the ledger number
  QString cashKey;  // the cash-book number, for a receivable entered as received
};

// Adds the account under the next free number (a number found taken is
// passed for the one after it). Entered as settled, it is written with BX
// "F", its due date as the pay date PG and its value as VP; a receivable so
// entered also books a cash-book credit dated `today` (document, type,
// value, history and item of the account), in the same transaction: both
// rows or neither. A payable entered as paid books no cash. Throws DbError.
Included include(Ledger l, const Account& a, const QDate& today);

}  // namespace EntryData
