#pragma once
// The settled side of the ledgers, apart from any window: the settled
// accounts of a period in a chosen order with their totals, one settled
// account and its reversal, the purge of a period, the totals of a period
// by chart-of-accounts group and item, and by main group, with the report
// feeds of those totals. Every function opens the files it needs and
// closes them again; failures come out as DbError.
#include "accounts/EntryData.h"
#include "accounts/LedgerData.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace SettledData {

using EntryData::Ledger;

// ---- Settled accounts of a period ----

// The orders the search offers, by the text of its list.
enum class Order { Due, Document, Value, Type, Name, History };
// "VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO", in order.
QStringList orderNames();
// The order of an entry of that list; nothing for any other text.
std::optional<Order> orderOf(const QString& text);

// One listed account, its cells as the grid shows them.
struct Listed {
  QString due;       // D3, dd/mm/yyyy
  QString document;  // D4
  QString value;     // D5, "###,###.00"
  QString paid;      // VP, "###,###.00"
  QString payDate;   // PG, dd/mm/yyyy
  QString type;      // D7
  QString name;      // D9
  QString code;      // CODIGO
  QString history;   // D6
};
struct Listing {
  std::vector<Listed> rows;
  Money values;  // sum of D5 (an empty value counts as 0)
  Money paid;    // sum of VP (an empty amount counts as 0)
};
// The settled accounts (BX "F") of the ledger's own kind due in the
// period, both days included, in the order (ties in the ledger's order).
// A row without a due date is in no period. The document number sorts as a
// number. Throws DbError, also when a total grows past what an amount holds.
Listing settled(Ledger l, const QDate& from, const QDate& to, Order order);

// The totals of that listing, summed by the engine in one read through the
// index of due dates, never by reading the rows out: each amount as the listing adds
// it (an empty one counts as 0). Throws DbError, also when a total grows
// past what an amount holds.
struct Totals {
  Money values;
  Money paid;
};
Totals settledTotals(Ledger l, const QDate& from, const QDate& to);

// The same listing read a screenful at a time, as the search grid scrolls:
// each read takes up after the last row read (its order value and rowid),
// so no read stays open between two and an account reversed meanwhile
// moves no row that follows it.
class Pages {
 public:
  Pages() = default;
  Pages(Ledger l, const QDate& from, const QDate& to, Order order);
  // The next rows, at most n. Throws DbError.
  std::vector<Listed> fetch(int n);
  bool atEnd() const { return end_; }

 private:
  Ledger ledger_ = Ledger::Payables;
  QDate from_, to_;
  Order order_ = Order::Due;
  bool started_ = false;
  QVariant last_;  // the order value of the last row read, as stored
  qint64 lastRow_ = 0;
  bool end_ = true;
};

// An amount as the grid shows it: thousands and two decimals, no digit
// before the comma below one (",50").
QString gridAmount(Money m);

// ---- One settled account and its reversal ----

// The account of that code.
std::optional<LedgerData::Record> account(Ledger l, const QString& code);

enum class Reversal { Done, NotFound, NotSettled };
// Reopens a settled account of the ledger: BX "A", VP 0, DVP "0", and its
// value as it was before the settlement: a receivable received short (its
// rest relaunched as an account of its own) reopens at the amount
// received, every other account at its stored value (interest left out).
// The pay date and the interest columns stay; nothing is written to the
// cash book. An account that is not settled is left as it is.
Reversal reverse(Ledger l, const QString& code);

// ---- Purge of a period ----

struct PurgeChoice {
  QString text;      // the entry of the list
  QString question;  // asked before the purge
  QString state;     // BX of the rows purged
  QString kind;      // D1 of the rows purged
};
// The two entries of the ledger's list, the settled ones first.
std::vector<PurgeChoice> purgeChoices(Ledger l);
// Deletes, in one statement inside one transaction, the ledger rows of the
// choice's state and kind (exactly) due in the period, both days included;
// returns how many went. All or none: throws DbError after rolling back.
int purge(Ledger l, const PurgeChoice& c, const QDate& from, const QDate& to);

// ---- Totals by chart-of-accounts item ----

struct PlanLine {
  QString text;  // ">>" + group name, or the item text
  Money total;
  bool group = false;
};
struct PlanTotals {
  std::vector<PlanLine> lines;
  Money total;  // the sum of the group rows, each as shown (to cents)
};
// Every group code of the side's chart (expense sub-groups for payables,
// revenue ones for receivables) in code order, once: a group row with what
// the accounts whose item begins with ">" + code add up to, then each item
// of the code once, with what the accounts of exactly that item add up to.
// Only accounts whose date (the emission date when `byEmission`, else the
// due date) lies in the period count, open or settled, of any kind.
PlanTotals planTotals(Ledger l, bool byEmission, const QDate& from, const QDate& to);

inline const QString kPlanFeed = QStringLiteral("pla.Mdb");
// Empties the feed and writes one row per line in one transaction: the
// period texts, the side's heading and each line's text and shown total.
void fillPlanFeed(Ledger l, const QString& fromText, const QString& toText, const PlanTotals& t);

// ---- Totals by main group ----

inline const QString kMainGroups = QStringLiteral("CG.mdb");
inline const QString kMembers = QStringLiteral("GRUPO.mdb");
inline const QString kGroupFeed = QStringLiteral("PP.Mdb");

// The main-group names, in name order.
QStringList mainGroups();
// "A PAGAR", "PAGAS" for payables; "A RECEBER", "RECEBIDAS" for receivables.
QStringList accountTypes(Ledger l);
struct ItemTotal {
  QString item;
  Money total;
};
struct GroupTotals {
  std::vector<ItemTotal> items;
  Money total;
};
// The items of a main group, each once in the order the membership file
// holds them, with what the accounts of the type (state and kind) due in
// the period add up to. Nothing for a type the ledger does not offer.
GroupTotals groupTotals(Ledger l, const QString& group, const QString& type, const QDate& from, const QDate& to);
// Empties the feed and writes one row per item in one transaction.
void fillGroupFeed(const QString& fromText, const QString& toText, const QString& group, const QString& type,
                   const GroupTotals& t);

}  // namespace SettledData
