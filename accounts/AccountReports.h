#pragma once
// The accounts reports: which ledger rows each report prints, chosen by the
// report's title and date order, copied into the report feed Rela3.Mdb
// (this run's own, Feeds), which every print empties and refills in one
// step; and the lists the report dialogs offer (chart-of-accounts items,
// customer and supplier names).
#include "shell/data/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace AccountReports {

inline const QString kFeed = QStringLiteral("Rela3.Mdb");

// The date a report takes its period on, and reads the ledger by.
enum class Order { Due, Emission, Payment };

// One report: the rows it copies and what it writes with them.
struct Variant {
  QString ledger;        // Contas.Mdb or recebe.Mdb
  QString kind;          // D1 the rows hold: "Pagar" or "Receber"
  QString state;         // BX the rows hold: "A" open, "F" settled
  QString dateColumn;    // the ledger date within the period: D3, D2 or PG
  QString orderColumn;   // the ledger date the rows are read in order of
  QString rela;          // the heading written into RELA
  QString templateName;  // "R6.rpt"
  bool payDate = false;  // copies PG
  bool settled = false;  // copies PG, VP and DVP
  bool paymentAsEmission = false;  // D2 of the feed takes the row's PG
  bool planAsName = false;         // D9 of the feed takes the row's D8
  QString matchColumn;   // the ledger column that must equal the chosen text (D8, D9), or none
  QString tipoLabel;     // TIPO is this label and the chosen text; none when empty
};

// The report by period (open or settled accounts by due, emission or
// payment date) of a title; nothing for a title or order it has no report for.
std::optional<Variant> byPeriod(const QString& title, Order order);
// The report of one chart-of-accounts item.
std::optional<Variant> byPlan(const QString& title, Order order);
// The report of one supplier or customer (its period is on the due date).
std::optional<Variant> byName(const QString& title);

// A period, both days included, and its bounds as the heading prints them.
struct Period {
  QDate from, to;
  QString fromText, toText;
};

// The bound of a period as the heading prints it: the eight digits of a
// date box with the day's leading zero dropped ("05032024" -> "5/03/2024").
QString headingDate(const QString& digits);

// Empties the feed and copies into it, in the variant's ledger order, the
// rows of the variant's ledger that are of its kind and state, carry the
// tested date within the period and (for a report of one item or name)
// hold exactly the chosen text. All in one transaction, which reads the
// ledger in one statement: a failure (a missing or locked file) leaves the
// feed as it was and throws DbError.
// Returns the number of rows copied.
int fill(const Variant& v, const Period& p, const QString& chosen = QString());

// Empties the feed (a print whose title has no report), in one transaction.
void clear();

// The chart-of-accounts items of the option list C6.Mdb in text order;
// empty when the list is not there.
QStringList planItems();

// The customer names (CADA.Mdb) in name order, then the supplier names
// (FORNEX.MDB) in name order; a register that is not there adds none.
QStringList names();

}  // namespace AccountReports
