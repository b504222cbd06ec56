#pragma once
// The two ledgers of the books, payables (Contas.Mdb) and receivables
// (recebe.Mdb), one layout in table CADA: the next six-digit key, adding an
// open account, and the billing of a freight bill, which posts its
// instalments to the cash book and the receivables in one transaction.
#include "shell/data/Database.h"

#include <QDate>
#include <QStringList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace LedgerData {

inline const QString kPayables = QStringLiteral("Contas.Mdb");
inline const QString kReceivables = QStringLiteral("recebe.Mdb");
inline const QString kPostingDates = QStringLiteral("dt.Mdb");

// The states of an account (BX): open until settled.
inline const QString kOpen = QStringLiteral("A");
inline const QString kSettled = QStringLiteral("F");

// One account as the postings add it; a column left without a value stays
// unset (Null) in the row.
struct Account {
  QString kind;                        // D1: "Pagar" or "Receber"
  QDate emission;                      // D2
  QDate due;                           // D3
  std::optional<qint64> document;      // D4
  Money value;                         // D5
  std::optional<QString> history;      // D6
  std::optional<QString> type;         // D7
  std::optional<QString> plan;         // D8
  std::optional<QString> counterpart;  // D9
  std::optional<QString> phone;        // D10
  QString state = kOpen;               // BX
};

// One account as its row holds it: what the other subsystems read of an
// account (the settlement dialog, the settled view, a trip's postings).
// They take these members, never the ledger's columns, so a change of the
// ledger's layout is made here alone. An unset column reads as an empty
// text, an invalid date or no value.
struct Record {
  QString key;                     // CODIGO
  QString kind;                    // D1, as stored ("Pagar", "Receber")
  QDate emission;                  // D2
  QDate due;                       // D3
  std::optional<qint64> document;  // D4
  std::optional<Money> value;      // D5
  QString history;                 // D6
  QString type;                    // D7
  QString plan;                    // D8: the chart-of-accounts item text
  QString counterpart;             // D9: the supplier's or customer's name
  QString phone;                   // D10
  QString state;                   // BX, as stored (kOpen, kSettled)
  QDate payDate;                   // PG
  std::optional<Money> paid;       // VP
  QString payDocument;             // DVP
  QString daysLate;                // G1, as typed at the settlement
  QString rate;                    // G2, as typed
  QString interest;                // G3, as typed
};
// A number and an amount of an account as the windows show them: empty
// when unset, an amount as 1.500,00.
QString documentText(const std::optional<qint64>& document);
QString amountText(const std::optional<Money>& amount);
// The record of the ledger row a record set stands on (read with every column).
Record recordOf(RecordSet& rs);
// The account of that key in a ledger file (kPayables, kReceivables).
std::optional<Record> find(const QString& file, const QString& key);

// `schema` is "main" for the file opened, or the alias (of the caller's own)
// of an attached ledger file.
// The highest numeric key plus one, six digits ("000001" when empty).
QString nextKey(const Database& db, const QString& schema = QStringLiteral("main"));

// Adds the account under the next key and returns the key. Throws DbError.
QString add(const Database& db, const Account& a, const QString& schema = QStringLiteral("main"));

// The accounts of one kind posted under a document number and type (what
// another register posted for one of its records), in key order; read
// through the index of document numbers.
std::vector<Record> postedUnder(const Database& db, const QString& kind, qint64 document, const QString& type,
                                const QString& schema = QStringLiteral("main"));
// Deletes the account of that key; false when there was none.
bool remove(const Database& db, const QString& key, const QString& schema = QStringLiteral("main"));

// Adds a receivable to its own ledger (kReceivables), where its searches,
// reports and settlement look for it; returns the key. Throws DbError.
QString addReceivable(const Account& a);

// A document number as D4 keeps it: empty text is no number; digits are the
// number; anything else is not a document number (nullopt in `ok` false).
std::optional<qint64> documentNumber(const QString& text, bool* ok);

// Why a billing was refused before anything was written: the text to show
// and the field to correct.
struct Refusal : std::runtime_error {
  enum Field { Document, Due, Destination };
  Refusal(Field f, const QString& text, int instalment = -1)
      : std::runtime_error(text.toStdString()), field(f), message(text), instalment(instalment) {}
  Field field;
  QString message;
  int instalment;  // the instalment to correct (0 = first), -1 for none
};

inline const QString kToCash = QStringLiteral("CAIXA");
inline const QString kToAccounts = QStringLiteral("CONTAS");

// One instalment of a billing.
struct Instalment {
  QDate due;            // invalid when none was given
  Money value;
  QString destination;  // kToCash, kToAccounts, or anything else (no destination)
};

struct Billing {
  QString document;   // bill number
  QString customer;   // the sender
  QString plan;       // chart-of-accounts item
  QDate today;
  std::vector<Instalment> instalments;
};

// What a billing wrote: the keys, in grid order.
struct Posted {
  QStringList cashKeys;
  QStringList receivableKeys;
};

// Posts every instalment: a "CAIXA" one becomes a cash-book credit dated
// today plus a posting-date row, a "CONTAS" one an open receivable due on
// its date. A billing where no instalment has a destination posts nothing.
// All rows or none: throws Refusal before writing when some instalments
// have a destination and another has none (it would be left out while the
// rest posts), when a receivable has no due date or the document is not a
// number, and DbError (after rolling back) when a file is missing, locked
// or refuses a row.
Posted postBilling(const Billing& b);

}  // namespace LedgerData
