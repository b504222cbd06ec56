/*
 * Reads period lists from one database and rewrites the report feed in another, each function
 * opening and closing its own connection. ofPeriod turns rows into Bill values, keeping a missing
 * amount apart from a zero one through amountOf. The lists then use withAmount for their totals,
 * and fillFeed takes lines of plain text, so it does not depend on Bill.
 */
#include "BillLists.h"

#include "shell/data/Feeds.h"

namespace BillLists {

namespace {
const QString kBills = QStringLiteral("conhe.mdb");
const QString kFeed = QStringLiteral("TMP.MDB");

std::optional<Money> amountOf(const Field& f) {
  if (f.isNull()) return std::nullopt;
  return f.money();
}
}  // namespace

std::vector<Bill> ofPeriod(const QDate& from, const QDate& to, Order order) {
  // Only these fixed column lists are joined to the SQL text; the dates are bound as parameters.
  QString by;
  switch (order) {
    case Order::Date: by = QStringLiteral("c2, C3"); break;
    case Order::Number: by = QStringLiteral("C3"); break;
    case Order::Sender: by = QStringLiteral("C6, c2, C3"); break;
    case Order::Invoice: by = QStringLiteral("C37, c2, C3"); break;
  }
  std::vector<Bill> out;
  // Invalid or reversed bounds give an empty result before the file is opened.
  if (!from.isValid() || !to.isValid() || from > to) return out;
  Database db = Database::OpenDatabase(kBills);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT c1, c2, C3, C6, C16, C19, C37, C38, C54, text8 FROM conhe "
                     "WHERE c2 >= ? AND c2 <= ? ORDER BY ") + by,
      {from, to});
  for (; !rs.isEOF(); rs.MoveNext()) {
    Bill b;
    b.status = rs[QStringLiteral("c1")].text();
    b.date = rs[QStringLiteral("c2")].text();
    b.number = rs[QStringLiteral("C3")].text();
    b.sender = rs[QStringLiteral("C6")].text();
    b.terms = rs[QStringLiteral("C16")].text();
    b.recipient = rs[QStringLiteral("C19")].text();
    b.invoice = rs[QStringLiteral("C37")].text();
    b.invoiceValue = amountOf(rs[QStringLiteral("C38")]);
    b.delivery = amountOf(rs[QStringLiteral("C54")]);
    b.total = amountOf(rs[QStringLiteral("text8")]);
    out.push_back(std::move(b));
  }
  rs.Close();
  db.Close();
  return out;
}

void fillFeed(const std::vector<QStringList>& lines) {
  Database db = Feeds::open(kFeed);
  {
    // The inner block ends the transaction's life before the database is closed. Deleting and
    // inserting share it, so the old lines go only if the new ones are stored.
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM TMP"));
    for (const QStringList& cells : lines) {
      Params p;
      // Short lines are padded to the eight columns with blank text, and cells past the eighth are
      // ignored.
      for (int c = 0; c < 8; ++c) p.push_back(c < cells.size() ? Param(cells[c]) : Param(QString()));
      db.Execute(QStringLiteral("INSERT INTO TMP (A1, A2, A3, A4, A5, A6, A7, A8) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), p);
    }
    tx.commit();
  }
  db.Close();
}

QString amountCell(const std::optional<Money>& m) { return m ? m->format(2) : QString(); }

// Rounding happens at each step: three amounts of 0,005 run 0,01, 0,02, 0,03, where rounding their
// plain sum of 0,015 would give 0,02.
Money withAmount(Money total, const std::optional<Money>& amount) {
  return (total + amount.value_or(Money())).roundedToCents();
}

}  // namespace BillLists
