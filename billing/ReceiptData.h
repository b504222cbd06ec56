#pragma once
// The receipts (RECI.Mdb, table RECI) apart from any window: numbers,
// loading, saving, changing and deleting, the search by date, and what a
// receipt takes from the customer register and the company record. Receipts
// post nothing to the books. Every function opens its file and closes it
// again; failures come out as DbError.
#include "shell/data/Company.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"
#include "customers/CustomerData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Receipts {

inline const QString kFile = QStringLiteral("RECI.Mdb");

// The columns a receipt stores: CODIGO, R2 to R13, R15 to R21.
const QStringList& columns();
// The two-letter state codes of the "UF:" list, "EX" among them.
const QStringList& states();

// The highest numeric number plus one, five digits ("00001" when none).
QString nextNumber();
// A number typed into "NÚMERO:" padded to five digits; any other text as typed.
QString padded(const QString& typed);
std::optional<Row> load(const QString& number);

// Why a receipt cannot be stored, found before anything is written.
struct Refusal {
  QString message;
  QString column;
};
std::optional<Refusal> refusal(const Row& receipt);

// Adds the receipt; a number already stored throws DbError(Duplicate) and
// writes nothing, a refusal DbError(Conversion).
void add(const Row& receipt);
// Rewrites the receipt of that number; false when there is none.
bool change(const Row& receipt);
// Deletes it; false when there is none.
bool remove(const QString& number);

struct Listed {
  QString date;    // "dd/mm/yyyy"
  QString payer;
  QString number;
  QString value;   // "1.234,50"; ",50" below one
  QString by;      // received by
};
// The receipts dated from `from` to `to` (both included), by date, then number.
std::vector<Listed> search(const QDate& from, const QDate& to);

// The payer's fields from a customer: R5 street, R6 district, R7 city,
// R8 state, R3 the CNPJ (empty when the customer has none).
Row payer(const CustomerData::Customer& customer);
// The company data R15 to R21 from the company record.
Row company(const Company::Record& record);

}  // namespace Receipts
