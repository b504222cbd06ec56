/*
 * Works out what a redispatch company is due for the bills of a period and writes the rows its
 * report prints from. companyTerms() gives the rate and minimum as text, bills() selects and reads
 * the bills, and statement() turns them into lines of ten cells and a total. Those lines go to
 * fillFeed() in the same cell order.
 */
#include "RedispatchData.h"

#include "customers/CustomerData.h"
#include "shell/data/Database.h"
#include "shell/data/Feeds.h"

#include <cmath>

namespace Redispatch {

std::optional<Terms> companyTerms(const QString& name) {
  const auto c = CustomerData::byName(name);
  if (!c) return std::nullopt;
  return Terms{c->commission, c->minimum};
}

std::vector<Bill> bills(const QDate& from, const QDate& to, const QString& company) {
  std::vector<Bill> out;
  // A missing date or a reversed period gives an empty list without opening the file.
  if (!from.isValid() || !to.isValid() || from > to) return out;
  Database db = Database::OpenDatabase(QStringLiteral("conhe.mdb"));
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT C3, C37, C6, C19, C60, C61, C50, C62, C57 FROM conhe "
                     "WHERE c2 >= ? AND c2 <= ? ORDER BY c2, C3"),
      {from, to});
  for (; !rs.isEOF(); rs.MoveNext()) {
    // The company compares exactly, as the statement is the company's own.
    if (rs[QStringLiteral("C57")].text() != company) continue;
    const Field freight = rs[QStringLiteral("C50")];
    if (freight.isNull()) continue;
    // A freight kept as text that is no amount cannot be reckoned either.
    const QVariant stored = freight.value();
    if (stored.typeId() == QMetaType::QString && !Money::parse(stored.toString())) continue;
    Bill b;
    b.number = rs[QStringLiteral("C3")].text();
    b.invoice = rs[QStringLiteral("C37")].text();
    b.sender = rs[QStringLiteral("C6")].text();
    b.recipient = rs[QStringLiteral("C19")].text();
    b.redispatchDate = rs[QStringLiteral("C60")].text();
    b.deliveryDate = rs[QStringLiteral("C61")].text();
    b.pallet = rs[QStringLiteral("C62")].text();
    b.freight = freight.money();
    out.push_back(b);
  }
  rs.Close();
  db.Close();
  return out;
}

Statement statement(const std::vector<Bill>& bills, Money rate, Money minimum) {
  Statement s;
  for (const Bill& b : bills) {
    // The product in currency arithmetic, the division by 100 in double
    // precision, the result held to four decimals as an amount.
    const auto product = b.freight.times(rate);
    if (!product) continue;  // past what an amount holds: no share can be reckoned
    // With a freight of 200,00 and a rate of 5 the product is 1.000,00 and the share 10,00.
    // Against a minimum of 15,00 the line shows share 0,00 and minimum 15,00.
    const double share = static_cast<double>(product->raw()) / 100.0;
    Money value = Money::fromRaw(static_cast<int64_t>(std::llround(share)));
    Money charged;
    if (value < minimum) {
      value = Money();
      charged = minimum;
    }
    s.lines.push_back({b.number, b.invoice, b.sender, b.recipient, b.redispatchDate, b.deliveryDate,
                       b.freight.format(), value.format(), charged.format(), b.pallet});
    // One of the two is always zero, so adding both adds whichever applies.
    s.total = (s.total + value + charged).roundedToCents();
  }
  return s;
}

void fillFeed(const FeedHeader& h, const std::vector<QStringList>& lines) {
  Database db = Feeds::open(QStringLiteral("TMPX.MDB"));
  Transaction tx(db);
  db.Execute(QStringLiteral("DELETE FROM A1"));
  for (const QStringList& l : lines) {
    Params p{h.company, h.from, h.to, h.total, h.redelivery, h.grandTotal, h.pallets, h.notes};
    // Eight header values and these ten cells make the 18 parameters, in the order of the columns
    // below. A short line is filled up with empty texts and further cells are ignored.
    for (int i = 0; i < 10; ++i) p.emplace_back(i < l.size() ? l[i] : QString());
    db.Execute(QStringLiteral("INSERT INTO A1 (A1, A2, A3, V4, V5, V6, T5, M, A4, A5, A6, A7, A8, A9, V1, V2, V3, "
                              "A10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               p);
  }
  tx.commit();
  db.Close();
}

std::optional<Money> grandTotal(Money due, Money redelivery, Money pallets) {
  const auto sum = due.plus(redelivery);
  // Either addition can go past what an amount holds, and then there is no total at all.
  return sum ? sum->plus(pallets) : std::nullopt;
}

}  // namespace Redispatch
