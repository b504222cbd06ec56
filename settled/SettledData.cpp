#include "SettledData.h"

#include "accounts/LedgerData.h"
#include "customers/CustomerData.h"
#include "shell/data/Collation.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"
#include "shell/data/OptionLists.h"
#include "shell/data/StoredAmount.h"

#include <QHash>
#include <QSet>

namespace SettledData {

namespace {

using LedgerData::kOpen;
using LedgerData::kSettled;

QString chartOf(Ledger l) { return l == Ledger::Payables ? QStringLiteral("DES.Mdb") : QStringLiteral("rec.Mdb"); }

// A sum that cannot hold its figure is a failure the window tells, never a
// wrapped total.
Money add(Money a, Money b) {
  const auto s = a.plus(b);
  if (!s) throw Money::Overflow();
  return *s;
}

// A ledger amount as the lists show it: to the cent, by the one rule of an
// amount's stored forms.
QString ledgerAmount(const QString& column) { return StoredAmount::of(column, 2); }

// A case-blind key, as the engine compares texts.
QString folded(const QString& s) { return s.toCaseFolded(); }

}  // namespace

QStringList orderNames() {
  return {QStringLiteral("VENCIMENTO"), QStringLiteral("Nº DOC"), QStringLiteral("VALOR"),
          QStringLiteral("TIPO"),       QStringLiteral("CLIENTE"), QStringLiteral("HISTÓRICO")};
}

std::optional<Order> orderOf(const QString& text) {
  const QStringList names = orderNames();
  const int i = names.indexOf(text);
  if (i < 0) return std::nullopt;
  return static_cast<Order>(i);
}

QString gridAmount(Money m) {
  QString s = m.format();
  if (s.startsWith(QStringLiteral("0,"))) s.remove(0, 1);
  else if (s.startsWith(QStringLiteral("-0,"))) s.remove(1, 1);
  return s;
}

namespace {

// Column names come from this table, never from input.
const char* const kOrderColumns[] = {"D3", "D4", "D5", "D7", "D9", "D6"};
// Where each order's column stands among the listed ones.
const int kOrderAt[] = {0, 1, 2, 5, 6, 8};

// The settled accounts of the ledger's own kind due in the period.
const QString kSettledWhere = QStringLiteral(
    "D3 IS NOT NULL AND D3 <> '' AND D3 >= ? AND D3 <= ? AND BX = ? COLLATE BINARY AND D1 = ? COLLATE BINARY");

Params settledParams(Ledger l, const QDate& from, const QDate& to) {
  return {from, to, kSettled, EntryData::operationOf(l)};
}

Listed listed(RecordSet& rs) {
  Listed r;
  r.due = rs[0].text();
  r.document = rs[1].text();
  r.value = rs[2].isNull() ? QString() : gridAmount(rs[2].money(2));
  r.paid = rs[3].isNull() ? QString() : gridAmount(rs[3].money(2));
  r.payDate = rs[4].text();
  r.type = rs[5].text();
  r.name = rs[6].text();
  r.code = rs[7].text();
  r.history = rs[8].text();
  return r;
}

// A stored value bound back as the same kind of value, so the engine
// compares it with the column as it compared the rows it sorted.
Param asStored(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::LongLong: return Param(v.toLongLong());
    case QMetaType::Double: return Param(v.toDouble());
    default: return Param(v.toString());
  }
}

}  // namespace

Listing settled(Ledger l, const QDate& from, const QDate& to, Order order) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  const QString sql = QStringLiteral("SELECT D3, D4, D5, VP, PG, D7, D9, CODIGO, D6 FROM CADA WHERE %1 ORDER BY %2, rowid")
                          .arg(kSettledWhere, QString::fromLatin1(kOrderColumns[int(order)]));
  RecordSet rs = db.OpenRecordset(sql, settledParams(l, from, to));
  Listing out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    out.values = add(out.values, rs[2].money(2));
    out.paid = add(out.paid, rs[3].money(2));
    out.rows.push_back(listed(rs));
  }
  return out;
}

Totals settledTotals(Ledger l, const QDate& from, const QDate& to) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  // Each amount as the listing shows it, to the cent, by the one rule of an
  // amount's stored forms, added up by the engine.
  RecordSet sums = db.OpenRecordset(
      QStringLiteral("SELECT %1, %2 FROM (SELECT %3 AS v, %4 AS p FROM CADA WHERE %5)")
          .arg(StoredAmount::sum(QStringLiteral("v")), StoredAmount::sum(QStringLiteral("p")),
               ledgerAmount(QStringLiteral("D5")), ledgerAmount(QStringLiteral("VP")), kSettledWhere),
      settledParams(l, from, to));
  return {StoredAmount::total(sums, 0), StoredAmount::total(sums, 1)};
}

Pages::Pages(Ledger l, const QDate& from, const QDate& to, Order order)
    : ledger_(l), from_(from), to_(to), order_(order), end_(false) {}

std::vector<Listed> Pages::fetch(int n) {
  std::vector<Listed> out;
  if (end_ || n <= 0) return out;
  const QString column = QString::fromLatin1(kOrderColumns[int(order_)]);
  Params params = settledParams(ledger_, from_, to_);
  // After the last row read, in the listing's order: a Null sorts first.
  QString after;
  if (started_ && last_.isValid()) {
    after = QStringLiteral(" AND %1 >= ? AND (%1 > ? OR rowid > ?)").arg(column);
    params.push_back(asStored(last_));
    params.push_back(asStored(last_));
    params.push_back(lastRow_);
  } else if (started_) {
    after = QStringLiteral(" AND (%1 IS NOT NULL OR rowid > ?)").arg(column);
    params.push_back(lastRow_);
  }
  // One row past the n tells whether the listing goes on.
  params.push_back(n + 1);
  Database db = Database::OpenDatabase(EntryData::fileOf(ledger_));
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT D3, D4, D5, VP, PG, D7, D9, CODIGO, D6, rowid FROM CADA WHERE %1%2 ORDER BY %3, rowid LIMIT ?")
          .arg(kSettledWhere, after, column),
      params);
  for (; !rs.isEOF() && static_cast<int>(out.size()) < n; rs.MoveNext()) {
    out.push_back(listed(rs));
    started_ = true;
    last_ = rs[kOrderAt[int(order_)]].value();
    lastRow_ = rs[9].value().toLongLong();
  }
  end_ = rs.isEOF();
  return out;
}

std::optional<LedgerData::Record> account(Ledger l, const QString& code) {
  return LedgerData::find(EntryData::fileOf(l), code);
}

Reversal reverse(Ledger l, const QString& code) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  Transaction t(db);
  RecordSet rs = db.OpenTable(QStringLiteral("CADA"), QStringLiteral("CODIGO = ?"), {code});
  if (rs.isEOF()) return Reversal::NotFound;
  if (rs[QStringLiteral("BX")].text() != kSettled) return Reversal::NotSettled;
  const Money value = rs[QStringLiteral("D5")].money();
  const Money paid = rs[QStringLiteral("VP")].money();
  // Only a receivable received short had its rest relaunched: it reopens
  // at what was received, so it and the rest make up the value again.
  const bool short_ = l == Ledger::Receivables && rs[QStringLiteral("D1")].text() == QStringLiteral("Receber") &&
                      !rs[QStringLiteral("VP")].isNull() && paid < value;
  rs.Edit();
  rs[QStringLiteral("BX")] = kOpen;
  rs[QStringLiteral("VP")] = Money();
  rs[QStringLiteral("DVP")] = QStringLiteral("0");
  if (short_) rs[QStringLiteral("D5")] = paid;
  rs.Update();
  t.commit();
  return Reversal::Done;
}

std::vector<PurgeChoice> purgeChoices(Ledger l) {
  if (l == Ledger::Payables)
    return {{QStringLiteral("CONTAS PAGAS"),
             QStringLiteral("Deseja apagar todas as contas pagas, dentro do período selecionado?"), kSettled,
             QStringLiteral("Pagar")},
            {QStringLiteral("CONTAS A PAGAR"),
             QStringLiteral("Deseja apagar todas as contas a pagar, dentro do período selecionado?"), kOpen,
             QStringLiteral("Pagar")}};
  return {{QStringLiteral("CONTAS RECEBIDAS"),
           QStringLiteral("Deseja apagar todas as contas recebidas, dentro do período selecionado?"), kSettled,
           QStringLiteral("Receber")},
          {QStringLiteral("CONTAS A RECEBER"),
           QStringLiteral("Deseja apagar todas as contas a receber, dentro do período selecionado?"), kOpen,
           QStringLiteral("Receber")}};
}

int purge(Ledger l, const PurgeChoice& c, const QDate& from, const QDate& to) {
  Database db = Database::OpenDatabase(EntryData::fileOf(l));
  Transaction t(db);
  const int gone = db.Execute(
      QStringLiteral("DELETE FROM CADA WHERE D3 IS NOT NULL AND D3 <> '' AND D3 >= ? AND D3 <= ? "
                     "AND BX = ? COLLATE BINARY AND D1 = ? COLLATE BINARY"),
      {from, to, c.state, c.kind});
  t.commit();
  return gone;
}

PlanTotals planTotals(Ledger l, bool byEmission, const QDate& from, const QDate& to) {
  // The chart: each code once, named by its first name; each item of a
  // code once (the engine's case-blind comparison), in the file's order.
  struct Code {
    QString code, name;
    QStringList items;
    QSet<QString> seen;
  };
  std::vector<Code> codes;
  {
    Database chart = Database::OpenDatabase(chartOf(l));
    RecordSet rs = chart.OpenRecordset(QStringLiteral("SELECT R1, R2, R3 FROM REC ORDER BY R1, rowid"));
    QHash<QString, size_t> at;
    for (; !rs.isEOF(); rs.MoveNext()) {
      const QString code = rs[0].text();
      auto it = at.find(folded(code));
      if (it == at.end()) {
        it = at.insert(folded(code), codes.size());
        codes.push_back({code, rs[1].text(), {}, {}});
      }
      Code& c = codes[*it];
      const QString item = QStringLiteral(">") + code + QStringLiteral("-") + rs[2].text();
      if (c.seen.contains(folded(item))) continue;
      c.seen.insert(folded(item));
      c.items << item;
    }
  }
  // What the accounts of the period add up to, item by item, in one pass;
  // the engine groups the exact texts (quick), the case-blind merge is ours.
  QHash<QString, Money> byItem, byPrefix;
  {
    Database ledger = Database::OpenDatabase(EntryData::fileOf(l));
    // A long period of due dates holds most of the ledger: then the rows are
    // taken in item order from the index of items and due dates (kept from
    // the date index by the "+"), so nothing is sorted for the grouping.
    const bool wholeItems = !byEmission && from.daysTo(to) > 366;
    const QString date = byEmission ? QStringLiteral("D2") : wholeItems ? QStringLiteral("+D3") : QStringLiteral("D3");
    // Every row of the period is read, so each test on it counts: a bound
    // date is never Null nor empty, so the range alone leaves those out,
    // and the rows without an item are passed over here rather than tested
    // by the engine.
    RecordSet rs = ledger.OpenRecordset(
        QStringLiteral("SELECT D8, %1 FROM (SELECT D8, %2 AS v FROM CADA WHERE %3 BETWEEN ? AND ?) GROUP BY D8 COLLATE BINARY")
            .arg(StoredAmount::sum(QStringLiteral("v")), ledgerAmount(QStringLiteral("D5")), date),
        {from, to});
    for (; !rs.isEOF(); rs.MoveNext()) {
      if (rs[0].isNull()) continue;
      const QString item = rs[0].text();
      const Money sum = StoredAmount::total(rs, 1);
      byItem[folded(item)] = add(byItem.value(folded(item)), sum);
      if (item.size() >= 3 && item.startsWith(QLatin1Char('>')))
        byPrefix[folded(item.left(3))] = add(byPrefix.value(folded(item.left(3))), sum);
    }
  }
  PlanTotals out;
  for (const Code& c : codes) {
    const Money total = byPrefix.value(folded(QStringLiteral(">") + c.code.left(2))).roundedToCents();
    out.lines.push_back({QStringLiteral(">>") + c.name, total, true});
    out.total = add(out.total, total);
    for (const QString& item : c.items) out.lines.push_back({item, byItem.value(folded(item)).roundedToCents(), false});
  }
  return out;
}

void fillPlanFeed(Ledger l, const QString& fromText, const QString& toText, const PlanTotals& t) {
  const QString heading =
      l == Ledger::Payables ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER");
  Database feed = Feeds::open(kPlanFeed);
  Transaction tr(feed);
  feed.Execute(QStringLiteral("DELETE FROM pla"));
  for (const PlanLine& line : t.lines)
    feed.Execute(QStringLiteral("INSERT INTO pla (Codigo, di, df, plano, NOME, VALOR, GRUPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("1"), fromText, toText, heading, line.text, line.total.format(),
                  line.group ? Param(line.total) : Param()});
  tr.commit();
}

QStringList mainGroups() { return OptionLists::options(kMainGroups); }

QStringList accountTypes(Ledger l) {
  if (l == Ledger::Payables) return {QStringLiteral("A PAGAR"), QStringLiteral("PAGAS")};
  return {QStringLiteral("A RECEBER"), QStringLiteral("RECEBIDAS")};
}

GroupTotals groupTotals(Ledger l, const QString& group, const QString& type, const QDate& from, const QDate& to) {
  GroupTotals out;
  const int t = accountTypes(l).indexOf(type);
  if (t < 0) return out;
  const QString state = t == 0 ? kOpen : kSettled;
  {
    Database members = Database::OpenDatabase(kMembers);
    RecordSet rs = members.OpenRecordset(QStringLiteral("SELECT A2 FROM A1 WHERE A1 = ? ORDER BY rowid"), {group});
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
      const QString item = rs[0].text();
      if (seen.contains(folded(item))) continue;
      seen.insert(folded(item));
      out.items.push_back({item, Money()});
    }
  }
  if (out.items.empty()) return out;
  Database ledger = Database::OpenDatabase(EntryData::fileOf(l));
  RecordSet rs = ledger.OpenRecordset(
      QStringLiteral("SELECT D8, %1 FROM (SELECT D8, %2 AS v FROM CADA WHERE D3 IS NOT NULL AND D3 <> '' AND D3 >= ? "
                     "AND D3 <= ? AND BX = ? COLLATE BINARY AND D1 = ? COLLATE BINARY AND D8 IS NOT NULL) "
                     "GROUP BY D8 COLLATE BINARY")
          .arg(StoredAmount::sum(QStringLiteral("v")), ledgerAmount(QStringLiteral("D5"))),
      {from, to, state, EntryData::operationOf(l)});
  QHash<QString, Money> byItem;
  for (; !rs.isEOF(); rs.MoveNext())
    byItem[folded(rs[0].text())] = add(byItem.value(folded(rs[0].text())), StoredAmount::total(rs, 1));
  for (ItemTotal& i : out.items) {
    i.total = byItem.value(folded(i.item)).roundedToCents();
    out.total = add(out.total, i.total);
  }
  return out;
}

void fillGroupFeed(const QString& fromText, const QString& toText, const QString& group, const QString& type,
                   const GroupTotals& t) {
  Database feed = Feeds::open(kGroupFeed);
  Transaction tr(feed);
  feed.Execute(QStringLiteral("DELETE FROM PP"));
  int n = 0;
  for (const ItemTotal& i : t.items)
    feed.Execute(QStringLiteral("INSERT INTO PP (Codigo, DI, DF, GRUPO, TIPO, NOME, PLANO, VALOR, TOTAL) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::number(++n), fromText, toText, group, type, QString(), i.item, i.total.format(), i.total});
  tr.commit();
}

}  // namespace SettledData
