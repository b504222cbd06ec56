#pragma once
// The trade bills (DP.Mdb, table DP) apart from any window: the number a new
// bill is proposed, loading, the first save that also opens the bill's
// receivable in the receivables ledger (recebe.Mdb) in the same transaction,
// changes and deletes that leave that receivable as it is, the search by due
// date and drawee, and what the bill takes from the customer register and
// the company record. Every function opens its files and closes them again;
// failures come out as DbError.
#include "shell/data/Company.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"
#include "customers/CustomerData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace TradeBills {

inline const QString kFile = QStringLiteral("DP.Mdb");
// The history of the receivable a bill opens.
inline const QString kHistory = QStringLiteral("Duplicata");

// The columns the bill window stores, as the schema spells them (nn, the
// receivable's code, is written by the first save only).
const QStringList& columns();

// The highest numeric number plus one, four digits ("0001" when none).
QString nextNumber();
bool exists(const QString& number);
// The bill of that number (A5 as "dd/mm/yyyy"; every column of columns()).
std::optional<Row> load(const QString& number);

// Why a bill cannot be stored, found before anything is written.
struct Refusal {
  QString message;
  QString column;  // the field to correct
};
// The values the receivable takes from the bill: the number of A3, the
// value of A4 (above zero) and the due date of A5 ("dd/mm/yyyy").
std::optional<Refusal> refusal(const Row& bill);

// Adds the bill and its open receivable ("Receber", due on A5, document A3,
// value A4, history "Duplicata", the drawee A9, today's emission) together,
// or neither. Returns the receivable's code, also kept in the bill. A number
// already stored throws DbError(Duplicate) and writes nothing; a refusal
// (see refusal()) throws DbError(Conversion).
QString add(const Row& bill, const QDate& today);
// Rewrites the stored bill of that number from the row; its receivable is
// not touched. Nothing when no bill has the number; otherwise the code of
// the bill's receivable ("" when it has none).
std::optional<QString> change(const Row& bill);
// Deletes the bill; its receivable stays. As change().
std::optional<QString> remove(const QString& number);
// True when the receivables ledger holds the account of that code.
bool receivableExists(const QString& code);

// A bill as the search lists it.
struct Listed {
  QString due;     // "dd/mm/yyyy"
  QString drawee;
  QString value;   // "1.234,50"; ",50" below one
  QString number;
};
// The bills due from `from` to `to` (both included) in due-date order, then
// number; with a drawee, only that drawee's (compared as names are).
std::vector<Listed> search(const QDate& from, const QDate& to, const QString& drawee = QString());
// A value as the search shows it: thousands grouped, two decimals, no digit
// before the comma below one ("###,###.00").
QString listedValue(const QString& stored);

// The drawee's fields of the bill from a customer: A10 street and
// district, A11 city and state, A12 postal code, A13 place of payment (city
// and state), A14 the CNPJ, else the CPF as stored, A15 state
// registration, A17 phone.
Row drawee(const CustomerData::Customer& customer);
// The company header lines R15 to R20 from the company record.
Row header(const Company::Record& company);
// How many digits 0 to 9 the text holds.
int digitsIn(const QString& text);

}  // namespace TradeBills
