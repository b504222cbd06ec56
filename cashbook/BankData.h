#pragma once
// The bank statement's data: the bank accounts (Bancos.Mdb, table Bancos,
// delivered and never written), the entries of every account (Ban.Mdb,
// table BAN) and the statement print's feed (Rela5.Mdb). An entry belongs to
// an account when its E1 equals the account's key without regard to case,
// so the entries of one account are never split by how the key was typed.
#include "shell/data/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace BankData {

inline const QString kAccounts = QStringLiteral("Bancos.Mdb");
inline const QString kFile = QStringLiteral("Ban.Mdb");
inline const QString kPrintFeed = QStringLiteral("Rela5.Mdb");
inline const QString kDebit = QStringLiteral("Débito");
inline const QString kCredit = QStringLiteral("Crédito");
// The mark of an entry the bank has cleared.
inline const QString kCleared = QStringLiteral("OK");

// One bank account (a row of Bancos).
struct Account {
  QString key;     // B2
  QString holder;  // B3
  QString number;  // B4
  QString bank;    // B6
  Money limit;     // B7; zero when unset
  std::optional<Money> rate;  // B21, the tax percentage on debits; unset: no tax
};

// The account whose key is the typed key in upper case; nothing when no
// account has it.
std::optional<Account> account(const QString& typedKey);

// The tax of a debit: value × rate ÷ 100, rounded to cents (half away from
// zero): 1.000,00 at 0,38 gives 3,80, 100,00 gives 0,38. Nothing past the
// largest amount.
std::optional<Money> tax(Money value, Money rate);

// The value typed for an entry, rounded to cents: nothing when it is empty,
// not an amount, zero or negative (the kind says the direction).
std::optional<Money> value(const QString& typed);
// The refusal of such a value ("O campo [VALOR], ..."), or an empty text.
QString valueRefusal(const QString& typed, const std::optional<Money>& rate);

// An entry as it is typed: the account it is typed under and its fields.
struct Typed {
  QString accountKey;  // E1, as typed
  QString number, bank, holder;  // E2, E3, E4
  QDate operation;     // D1
  QString kind;        // D2: kDebit or kCredit
  QString history;     // D3
  QString document;    // D20
  QDate due;           // D4
  Money value;         // D5
};

// One stored entry.
struct Entry {
  QString code;       // Codigo
  QString accountKey; // E1
  QDate operation;    // D1
  QString kind;       // D2
  QString history;    // D3
  QString document;   // D20
  QDate due;          // D4
  std::optional<Money> value;  // D5
  QString mark;       // D6
  std::optional<Money> tax;    // D7
  bool isDebit() const { return kind == kDebit; }
  bool isCredit() const { return kind == kCredit; }
};

// Records a new entry under the next seven-digit key: a credit marked
// cleared and without a tax, a debit unmarked with the tax at `rate` (none
// without a rate). Returns it as stored. Throws DbError; a taken key is
// never overwritten.
Entry record(const Typed& t, const std::optional<Money>& rate);

// Rewrites the stored entry of `code` from what is typed. A change of kind
// rewrites both marks for the new kind: to a credit, cleared and no tax; to
// a debit, not cleared and the tax at `rate`. A debit that stays one keeps
// its mark and gets its tax again. False when no entry has the code.
bool change(const QString& code, const Typed& t, const std::optional<Money>& rate);

// Sets the cleared mark (kCleared or empty) of an entry; false when none
// has the code.
bool setMark(const QString& code, const QString& mark);

// Deletes the entry of `code` only when it belongs to the account of
// `accountKey`; false when there is none such.
bool remove(const QString& code, const QString& accountKey);

// The account's entries due from `from` to `to` (both included), by due
// date and key; nothing for an empty key.
std::vector<Entry> listed(const QString& accountKey, const QDate& from, const QDate& to);
// The taxes of a set of entries, each in cents.
Money taxes(const std::vector<Entry>& entries);

// The balances of an account up to a day, over every entry due from
// `first` to `to`, with the taxes of the listed entries counted in:
//   credits  = the credits
//   debits   = the debits plus the taxes
//   real     = credits - debits
//   bank     = credits - (the cleared debits plus the taxes)
//   withLimit = real + limit
// Throws DbError, also for figures past the largest amount.
struct Balances {
  Money credits, debits, real, bank, withLimit;
};
Balances balances(const QString& accountKey, const QDate& first, const QDate& to, Money taxes, Money limit);

// What the print carries besides the entries: the account, the period as
// shown, the figures as the window shows them and the company name.
struct PrintHeader {
  QString number, bank, holder;
  QString from, to;  // DI, DF: dd/mm/yyyy
  QString taxes, limit, withLimit, bankBalance, real;  // D12, LIMI, SL, D10, D11
  QString company;
};
// Refills Rela5.Mdb with the account's entries of the period, one row
// each, in one transaction.
void fillPrint(const QString& accountKey, const QDate& from, const QDate& to, const PrintHeader& h);

}  // namespace BankData
