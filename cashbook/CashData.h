#pragma once
// Cash-book entries (Caixa.Mdb, table CADA) as every writer adds them: the
// next seven-digit key and one row. Works on the file opened as the main
// database or attached under an alias, so a posting can add its cash entry
// inside a transaction that spans other files.
#include "shell/data/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace CashData {

inline const QString kFile = QStringLiteral("Caixa.Mdb");
inline const QString kCredit = QStringLiteral("Crédito");
inline const QString kDebit = QStringLiteral("Débito");

struct Entry {
  QDate date;                    // A1
  QString operation;             // A2: kCredit or kDebit
  QString document;              // A3
  std::optional<QString> type;   // A4; left unset when absent
  Money value;                   // A5
  QString history;               // A6
  QString plan;                  // PLANO
  std::optional<QString> name;   // NOME; left unset when absent
};

// The highest numeric key plus one, seven digits ("0000001" when empty).
QString nextKey(const Database& db, const QString& schema = QStringLiteral("main"));

// Adds the entry under the next key and returns the key. Throws DbError
// (a taken key is refused by the file, never overwritten).
QString add(const Database& db, const Entry& e, const QString& schema = QStringLiteral("main"));

// The revenue items of the chart of accounts (rec.Mdb, table REC) as the
// billing names them: ">" + code R1 + "-" + name R3, in code order.
QStringList revenueItems();

}  // namespace CashData
