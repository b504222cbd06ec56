/*
 * Reads and changes the accounts in table CADA of a ledger's file, where BX is 'A' while an
 * account is open and becomes 'F' when settle closes it. The listings differ only in their
 * condition and order and share read, which copies the rows out and sums them on the way. settle,
 * correct and remove start a transaction, call requireOpen and only then write, so an account that
 * has meanwhile been settled or deleted raises Refusal and is not touched.
 */
#include "SettlementData.h"

#include "accounts/LedgerData.h"
#include "cashbook/CashData.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"

namespace SettlementData {

namespace {

// listed fetches its fields by these names, so a column it reads has to be in this list.
const QString kColumns = QStringLiteral("CODIGO, D1, D3, D4, D5, D6, D7, D9");
// Open, compared as the letter stored.
const QString kOpen = QStringLiteral("BX = 'A' COLLATE BINARY");

// The result goes into the SQL as text, not as a bound value, so it must come from these constants
// and not from anything typed.
QString orderColumn(Order o) {
  switch (o) {
    case Order::Due: return QStringLiteral("D3");
    case Order::Document: return QStringLiteral("D4");
    case Order::Value: return QStringLiteral("D5");
    case Order::Type: return QStringLiteral("D7");
    case Order::Name: return QStringLiteral("D9");
    case Order::History: return QStringLiteral("D6");
  }
  return QStringLiteral("D3");
}

Listed listed(RecordSet& rs) {
  Listed r;
  r.key = rs[QStringLiteral("CODIGO")].text();
  r.kind = rs[QStringLiteral("D1")].text();
  r.due = Dates::toText(rs[QStringLiteral("D3")].date());
  r.document = rs[QStringLiteral("D4")].text();
  // An account without a value keeps a blank cell, which tells it from one of zero, shown as
  // ",00".
  if (!rs[QStringLiteral("D5")].isNull()) {
    r.amount = rs[QStringLiteral("D5")].money();
    r.value = gridValue(r.amount);
  }
  r.history = rs[QStringLiteral("D6")].text();
  r.type = rs[QStringLiteral("D7")].text();
  r.name = rs[QStringLiteral("D9")].text();
  return r;
}

// where holds its own ? marks, and params must follow their order. Sorting by rowid last gives
// accounts with equal sort values a fixed order.
Listing read(Ledger l, const QString& where, const Params& params, const QString& orderBy) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT %1 FROM CADA WHERE %2 ORDER BY %3, rowid").arg(kColumns, where, orderBy), params);
  Listing out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    out.rows.push_back(listed(rs));
    out.total += out.rows.back().amount;
  }
  return out;
}

// The state of the account of that key; Refusal when there is none or it
// is no longer open.
void requireOpen(const Database& db, const QString& key) {
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT BX FROM CADA WHERE CODIGO = ? LIMIT 1"), {key});
  if (rs.isEOF()) throw Refusal(Refusal::NotFound);
  if (rs[QStringLiteral("BX")].text() != QLatin1String("A")) throw Refusal(Refusal::Settled);
}

}  // namespace

// orderOf turns the position in this list straight into an Order, so the entries must stand in the
// order of the enumerators: "VALOR" is at index 2, which has to be Order::Value.
const QStringList& orderEntries() {
  static const QStringList entries = {QStringLiteral("VENCIMENTO"), QStringLiteral("Nº DOC"),
                                      QStringLiteral("VALOR"),      QStringLiteral("TIPO"),
                                      QStringLiteral("CLIENTE"),    QStringLiteral("HISTÓRICO")};
  return entries;
}

std::optional<Order> orderOf(const QString& entry) {
  const int i = orderEntries().indexOf(entry);
  if (i < 0) return std::nullopt;
  return static_cast<Order>(i);
}

// Drops the zero before the comma: "0,50" becomes ",50" and "-0,50" becomes "-,50", while "10,50"
// stays whole.
QString gridValue(Money m) {
  QString t = m.roundedToCents().format();
  if (t.startsWith(QLatin1String("0,"))) t.remove(0, 1);
  else if (t.startsWith(QLatin1String("-0,"))) t.remove(1, 1);
  return t;
}

// Both end dates are included. An account without a due date never satisfies BETWEEN and so is not
// listed, unlike in customerAccounts.
Listing range(Ledger l, const QDate& from, const QDate& to, Order order) {
  return read(l, QStringLiteral("D3 BETWEEN ? AND ? AND %1 AND D1 = ? COLLATE BINARY").arg(kOpen),
              {from, to, EntryData::operationOf(l)}, orderColumn(order));
}

Listing named(Ledger l, const QDate& from, const QDate& to, const QString& name) {
  return read(l, QStringLiteral("D3 BETWEEN ? AND ? AND %1 AND D1 = ? COLLATE BINARY AND D9 = ? COLLATE BINARY")
                     .arg(kOpen),
              {from, to, EntryData::operationOf(l), name}, QStringLiteral("D3"));
}

// Searches by number alone, without the filter on kind that range and named apply. Text that gives
// no number returns an empty listing without a query.
Listing byDocument(Ledger l, const QString& typed) {
  bool ok = false;
  const std::optional<qint64> number = LedgerData::documentNumber(typed, &ok);
  if (!number) return {};
  return read(l, QStringLiteral("D4 = ? AND %1").arg(kOpen), {*number}, QStringLiteral("D3"));
}

// Takes both kinds from the payables ledger, including accounts without a due date. Any other kind
// stays in the rows but is added to neither total.
CustomerListing customerAccounts(const QString& name, const QDate& from, const QDate& to) {
  const Listing all =
      read(Ledger::Payables,
           QStringLiteral("(D3 BETWEEN ? AND ? OR D3 IS NULL) AND %1 AND D9 = ? COLLATE BINARY").arg(kOpen),
           {from, to, name}, QStringLiteral("D3"));
  CustomerListing out;
  out.rows = all.rows;
  for (const Listed& r : out.rows) {
    if (r.kind == QLatin1String("Pagar")) out.payables += r.amount;
    else if (r.kind == QLatin1String("Receber")) out.receivables += r.amount;
  }
  return out;
}

// Finds settled accounts as well; the second member tells whether the account is still open.
std::optional<Shown> account(Ledger l, const QString& key) {
  std::optional<LedgerData::Record> r = LedgerData::find(EntryData::fileOf(l), key);
  if (!r) return std::nullopt;
  return Shown{*r, r->state == LedgerData::kOpen};
}

// Positive once the due date has passed: due on the 10th and paid on the 13th gives 3, due
// tomorrow gives -1. If either date is invalid, QDate::daysTo gives 0.
int daysLate(const QDate& due, const QDate& today) { return static_cast<int>(due.daysTo(today)); }

Settled settle(Ledger l, const Account& a, const Payment& p, const QDate& today) {
  const bool debit = a.kind == QLatin1String("Pagar");
  const bool credit = a.kind == QLatin1String("Receber");
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  // Attached to the same connection, so that the cash entry falls under the same transaction as
  // the settlement. An account of any other kind makes no cash entry and needs no cash file.
  if (debit || credit) db.attach(CashData::kFile, QStringLiteral("cx"));
  Transaction t(db);
  // Checked inside the transaction, so the account cannot be settled elsewhere between this test
  // and the update.
  requireOpen(db, a.key);
  db.Execute(QStringLiteral("UPDATE CADA SET D1 = ?, D2 = ?, D3 = ?, D4 = ?, D5 = ?, D6 = ?, D7 = ?, D8 = ?, "
                            "D9 = ?, BX = 'F', PG = ?, VP = ?, DVP = ?, G1 = ?, G2 = ?, G3 = ? WHERE CODIGO = ?"),
             {a.kind, a.emission, a.due, a.document, a.value, a.history, a.type, a.plan, a.counterpart, p.date,
              p.paid, p.document, p.daysLate, p.rate, p.interest, a.key});
  Settled out;
  // The write lock is held from the start of the transaction, so the
  // highest number plus one is free for the relaunch and the cash entry.
  if (l == Ledger::Receivables && credit && p.paid < a.value) {
    // A receipt below the value leaves a remainder: with 60,00 received on 100,00, the settled row
    // keeps 100,00 as its value and 60,00 as paid, and a new account of 40,00 takes over the same
    // due date and document. Payment in full or above creates none.
    LedgerData::Account rest;
    rest.kind = a.kind;
    rest.emission = a.emission;
    rest.due = a.due;
    rest.document = a.document;
    rest.value = a.value - p.paid;
    rest.history = a.history;
    rest.type = a.type;
    rest.plan = a.plan;
    rest.counterpart = a.counterpart;
    out.relaunchKey = LedgerData::add(db, rest);
  }
  if (debit || credit) {
    CashData::Entry e;
    // The cash entry carries today's date and the amount paid, not the payment date or the value
    // of the account.
    e.date = today;
    e.operation = debit ? CashData::kDebit : CashData::kCredit;
    e.document = a.document ? QString::number(*a.document) : QString();
    e.type = a.type;
    e.value = p.paid;
    e.history = a.history + QStringLiteral(" (*) ");
    e.plan = a.plan;
    out.cashKey = CashData::add(db, e, QStringLiteral("cx"));
  }
  t.commit();
  return out;
}

// Leaves BX and the payment columns alone, so a corrected account stays open.
void correct(Ledger l, const Account& a) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  Transaction t(db);
  requireOpen(db, a.key);
  db.Execute(QStringLiteral("UPDATE CADA SET D1 = ?, D2 = ?, D3 = ?, D4 = ?, D5 = ?, D6 = ?, D7 = ?, D8 = ?, "
                            "D9 = ? WHERE CODIGO = ?"),
             {a.kind, a.emission, a.due, a.document, a.value, a.history, a.type, a.plan, a.counterpart, a.key});
  t.commit();
}

void remove(Ledger l, const QString& key) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  Transaction t(db);
  // Without this a key that does not exist would pass unnoticed, since a DELETE that matches no
  // row is no error.
  requireOpen(db, key);
  db.Execute(QStringLiteral("DELETE FROM CADA WHERE CODIGO = ?"), {key});
  t.commit();
}

}  // namespace SettlementData
