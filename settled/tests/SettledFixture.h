/*
 * Turns short text literals into one typed row of the table CADA. A test fills an Account, and add
 * converts its dates and amounts through dateOf and moneyOf, so that a null pointer reaches the
 * statement as an empty Param, not as a zero or a blank text. The ledger passed to add decides the
 * database, whatever kind the row bears.
 */
#pragma once
// Ledger rows for the settled-accounts tests, written as the settlement
// leaves them.
#include "accounts/LedgerData.h"
#include "shell/data/Database.h"

#include <QDate>

namespace settledfixture {

// Tests fill this by position, so a member inserted before others would shift the values of their
// braced lists.
struct Account {
  const char* key;
  const char* kind;
  const char* due;     // dd/mm/yyyy, or null for none
  qint64 document;
  const char* value;   // or null
  const char* state;
  const char* paid = nullptr;    // VP
  const char* payDate = nullptr; // PG
  const char* plan = ">01-COMBUSTÍVEL";
  const char* name = "POSTO BETA";
  const char* interest = nullptr;  // G3
  const char* emission = "01/01/2024";
};

inline Param dateOf(const char* t) {
  return t ? Param(QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy"))) : Param();
}
inline Param moneyOf(const char* t) { return t ? Param(Money::parseOrZero(QString::fromUtf8(t))) : Param(); }

// DVP follows paid: document 9 with an amount paid stores "DOC 9", without one an empty Param.
inline void add(const QString& ledger, const Account& a) {
  Database::OpenDatabase(ledger).Execute(
      QStringLiteral("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX, PG, VP, DVP, G3) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {QString::fromLatin1(a.key), QString::fromUtf8(a.kind), dateOf(a.emission), dateOf(a.due), a.document,
       moneyOf(a.value), QStringLiteral("Histórico %1").arg(a.document), QStringLiteral("Boleto"),
       QString::fromUtf8(a.plan), QString::fromUtf8(a.name), QString::fromLatin1(a.state), dateOf(a.payDate),
       moneyOf(a.paid), a.paid ? Param(QStringLiteral("DOC %1").arg(a.document)) : Param(),
       a.interest ? Param(QString::fromUtf8(a.interest)) : Param()});
}

}  // namespace settledfixture
