/*
 * Turns a report title and date order into a Variant, a description of which ledger rows to copy
 * and how, and then carries it out in SQL. byPeriod, byPlan and byName each look the title up in a
 * fixed table and return nothing when it is not there. fill takes the Variant they built, attaches
 * its ledger to the feed database and replaces the contents of Rela3 in one transaction, while
 * clear only empties it. The lists for the dialogs are read separately and share no state with the
 * reports.
 */
#include "AccountReports.h"

#include "EntryData.h"
#include "LedgerData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/data/OptionLists.h"

namespace AccountReports {

namespace {

// Both words are bound against D1 and compared byte for byte, so a change of case or spelling here
// would make the reports select no matching rows.
const QString kPay = QStringLiteral("Pagar");
const QString kReceive = QStringLiteral("Receber");
const QString kD2 = QStringLiteral("D2");
const QString kD3 = QStringLiteral("D3");
const QString kPG = QStringLiteral("PG");

// The date column of each order.
QString dateOf(Order o) { return o == Order::Due ? kD3 : o == Order::Emission ? kD2 : kPG; }

// One row of a title table: the title that selects it, then the two flags passed to base.
struct Side {
  const char* title;
  bool payables;
  bool settled;
};

// Sets what depends only on the side and the state. The date, order, heading and template are left
// for the caller, and fill needs the date and order columns to build its SQL.
Variant base(bool payables, bool settled) {
  Variant v;
  v.ledger = payables ? LedgerData::kPayables : LedgerData::kReceivables;
  v.kind = payables ? kPay : kReceive;
  v.state = settled ? LedgerData::kSettled : LedgerData::kOpen;
  v.settled = settled;
  return v;
}

}  // namespace

// For example, "RELATÓRIO DE CONTAS PAGAS" with Order::Payment takes the period on PG, reads by
// D3, writes PG into the feed's D2, adds " - OPERAÇÃO." to the heading and prints on R777.rpt.
std::optional<Variant> byPeriod(const QString& title, Order order) {
  static const Side sides[] = {
      {"RELATÓRIO DE CONTAS A PAGAR", true, false},
      {"RELATÓRIO DE CONTAS A RECEBER", false, false},
      {"RELATÓRIO DE CONTAS PAGAS", true, true},
      {"RELATÓRIO DE CONTAS RECEBIDAS", false, true},
  };
  for (const Side& s : sides) {
    // The whole title must match, so a title that goes on with "POR PLANO DE CONTAS" is not taken
    // for the shorter one here.
    if (title != QString::fromUtf8(s.title)) continue;
    // Open accounts have no report by payment date.
    if (!s.settled && order == Order::Payment) return std::nullopt;
    Variant v = base(s.payables, s.settled);
    v.dateColumn = dateOf(order);
    v.orderColumn = kD3;  // the ledger is read in due-date order
    v.payDate = s.settled;
    v.paymentAsEmission = order == Order::Payment;
    // Indexed by the Order value, as are the template arrays below, so their entries must stay in
    // the sequence Due, Emission, Payment.
    static const char* suffix[] = {" - VENCIMENTO.", " - EMISSÃO.", " - OPERAÇÃO."};
    v.rela = title + QString::fromUtf8(suffix[int(order)]);
    // The empty third entry is never used, because open accounts by payment date have already
    // returned.
    static const char* open[] = {"R6.rpt", "R66.rpt", ""};
    static const char* paid[] = {"R7.rpt", "R77.rpt", "R777.rpt"};
    v.templateName = QString::fromLatin1((s.settled ? paid : open)[int(order)]);
    return v;
  }
  return std::nullopt;
}

// Unlike byPeriod, it accepts open accounts by payment date, and the rows are normally read by the
// same date that the period tests. Open payables by payment date are the mixed case: period on PG,
// reading order on D2, heading " - OPERAÇÃO.", template R101.rpt.
std::optional<Variant> byPlan(const QString& title, Order order) {
  static const Side sides[] = {
      {"RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", true, false},
      {"RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", false, false},
      {"RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", true, true},
      {"RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", false, true},
  };
  for (const Side& s : sides) {
    if (title != QString::fromUtf8(s.title)) continue;
    Variant v = base(s.payables, s.settled);
    v.dateColumn = dateOf(order);
    v.orderColumn = dateOf(order);
    // The open payables by payment date are read in emission order.
    if (s.payables && !s.settled && order == Order::Payment) v.orderColumn = kD2;
    // An open account copies PG too when the period is tested on it; VP and DVP still depend on
    // settled alone.
    v.payDate = s.settled || order == Order::Payment;
    static const char* suffix[] = {" - VENCIMENTO.", " - EMISSÃO.", " - OPERAÇÃO."};
    // The open receivables by payment date carry the emission heading.
    const int heading = (!s.payables && !s.settled && order == Order::Payment) ? 1 : int(order);
    v.rela = title + QString::fromUtf8(suffix[heading]);
    static const char* open[] = {"R10.rpt", "R101.rpt", "R102.rpt"};
    static const char* paid[] = {"R11.rpt", "R101.rpt", "R102.rpt"};
    v.templateName = QString::fromLatin1((s.settled ? paid : open)[int(order)]);
    // The open payables by payment date print on the emission-order template.
    if (s.payables && !s.settled && order == Order::Payment) v.templateName = QStringLiteral("R101.rpt");
    v.matchColumn = QStringLiteral("D8");
    v.tipoLabel = QStringLiteral("PLANO DE CONTAS: ");
    return v;
  }
  return std::nullopt;
}

// Takes no order, since period and reading both use D3. The titles are compared with their final
// full stop where the table has one.
std::optional<Variant> byName(const QString& title) {
  struct Branch {
    const char* title;
    bool payables;
    bool settled;
    const char* rela;
    const char* label;
  };
  static const Branch branches[] = {
      {"CONTAS A PAGAR POR FORNECEDOR.", true, false, "RELATÓRIO DE CONTAS A PAGAR POR FORNECEDOR", "FORNECEDOR: "},
      {"CONTAS A RECEBER POR CLIENTE.", false, false, "CONTAS A RECEBER POR CLIENTE.", "CLIENTE: "},
      {"RELATÓRIO DE CONTAS PAGAS POR CLIENTE", true, true, "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", "CLIENTE: "},
      {"RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE", false, true, "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE",
       "CLIENTE: "},
  };
  for (const Branch& b : branches) {
    if (title != QString::fromUtf8(b.title)) continue;
    Variant v = base(b.payables, b.settled);
    v.dateColumn = kD3;
    v.orderColumn = kD3;
    v.payDate = b.settled;
    // The name is matched on the ledger's D9, but the feed's D9 receives D8, so the printed rows
    // show the plan item; the name itself goes out in TIPO.
    v.planAsName = true;
    v.rela = QString::fromUtf8(b.rela);
    v.templateName = b.settled ? QStringLiteral("R13.rpt") : QStringLiteral("R12.rpt");
    v.matchColumn = QStringLiteral("D9");
    v.tipoLabel = QString::fromUtf8(b.label);
    return v;
  }
  return std::nullopt;
}

QString headingDate(const QString& digits) {
  // Read as a whole number, so the day's leading zero goes.
  QString number = digits;
  while (number.startsWith(QLatin1Char('0'))) number.remove(0, 1);
  // Digits that are all zeros reach this point as an empty string.
  return Dates::formatDigits(number, QStringLiteral("##/##/####"));
}

// The Variant must come from one of the three lookups above, because its column names are placed
// in the SQL as they are.
int fill(const Variant& v, const Period& p, const QString& chosen) {
  Database feed = Feeds::open(kFeed);
  feed.attach(v.ledger, QStringLiteral("led"), Database::Access::ReadOnly);
  // Column names below come from the fixed tables above, never from input;
  // every value is bound. Kind, state and the chosen text compare exactly
  // (case and blanks count), as the reports have always selected.
  const QString& date = v.dateColumn;
  QStringList where{date + QStringLiteral(" IS NOT NULL"), date + QStringLiteral(" <> ''"),
                    date + QStringLiteral(" >= ?"), date + QStringLiteral(" <= ?"),
                    QStringLiteral("D1 = ? COLLATE BINARY"), QStringLiteral("BX = ? COLLATE BINARY")};
  // The order follows the question marks in the finished statement: four for the SELECT list
  // (RELA, DI, DF, TIPO), then four for the WHERE conditions.
  Params params{v.rela, p.fromText, p.toText,
                v.tipoLabel.isEmpty() ? Param() : Param(v.tipoLabel + chosen), p.from, p.to, v.kind, v.state};
  // The chosen text is added last because its condition is last. The two conditions together mean
  // that an empty choice copies no rows.
  if (!v.matchColumn.isEmpty()) {
    where << v.matchColumn + QStringLiteral(" <> ''") << v.matchColumn + QStringLiteral(" = ? COLLATE BINARY");
    params.push_back(chosen);
  }
  // The seven texts are put in by a single arg call, matching %1 to %7 in order. Rows with equal
  // dates keep their ledger order through rowid.
  const QString sql =
      QStringLiteral("INSERT INTO main.Rela3 (D2, D3, D4, D5, D6, D7, D8, D9, D10, EMPRESA, RELA, DI, DF, TIPO, PG, "
                     "VP, DVP) SELECT %1, D3, D4, D5, D6, D7, D8, %2, D10, NOME, ?, ?, ?, ?, %3, %4, %5 "
                     "FROM led.CADA WHERE %6 ORDER BY %7, rowid")
          .arg(v.paymentAsEmission ? kPG : kD2, v.planAsName ? QStringLiteral("D8") : QStringLiteral("D9"),
               v.payDate || v.settled ? kPG : QStringLiteral("NULL"), v.settled ? QStringLiteral("VP") : QStringLiteral("NULL"),
               v.settled ? QStringLiteral("DVP") : QStringLiteral("NULL"), where.join(QStringLiteral(" AND ")),
               v.orderColumn);
  // The ledger is read by the one statement that copies it.
  Transaction t(feed, Transaction::Begin::Deferred);
  feed.Execute(QStringLiteral("DELETE FROM main.Rela3"));
  // The result counts the inserted rows only, not those the DELETE removed.
  const int copied = feed.Execute(sql, params);
  t.commit();
  return copied;
}

// Attaches no ledger, so it does not depend on either ledger file.
void clear() {
  Database feed = Feeds::open(kFeed);
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM Rela3"));
  t.commit();
}

namespace {
// One text column of every row of a register, in the order given; a
// register that is not delivered lists nothing.
QStringList listOf(const QString& file, const QString& sql, const QString& column) {
  if (!AppFolder::exists(file)) return {};
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset(sql);
  return rs.column(column);
}
}  // namespace

QStringList planItems() {
  if (!AppFolder::exists(EntryData::kPlanOptions)) return {};
  return OptionLists::options(EntryData::kPlanOptions);
}

// The two lists are joined, not merged: customers A and C with supplier B give A, C, B, and a name
// found in both registers appears twice.
QStringList names() {
  return listOf(QStringLiteral("CADA.Mdb"), QStringLiteral("SELECT A1 FROM CADA ORDER BY A1"), QStringLiteral("A1")) +
         listOf(QStringLiteral("FORNEX.MDB"), QStringLiteral("SELECT a2 FROM CLI ORDER BY a2"), QStringLiteral("a2"));
}

}  // namespace AccountReports
