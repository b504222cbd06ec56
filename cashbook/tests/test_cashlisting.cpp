// The cash search's list read a page at a time: the pages make the list a
// single read would give, in every order the search offers, and the file
// is free between two pages for whoever writes into the book.
#include "cashbook/CashData.h"
#include "shell/data/Dates.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

const QDate kFirst(2024, 3, 1), kLast(2024, 3, 31);

// An entry as an outside tool may have written it: any column may be Null.
void put(const Param& key, const Param& date, const Param& op, const Param& doc, const Param& type, const Param& value,
         const Param& history, const Param& plan) {
  Database::OpenDatabase(CashData::kFile)
      .Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {key, date, op, doc, type, value, history, plan});
}

QString shown(const CashData::Stored& s) {
  return QStringList{s.key, Dates::toText(s.date), s.operation, s.document, s.type, s.value.format(), s.history, s.plan}
      .join(QLatin1Char('|'));
}

// The list in one read, as the engine orders it: the column, the key, then
// the order the entries were added.
QStringList wholeRead(const QString& order, bool period) {
  Database db = Database::OpenDatabase(CashData::kFile);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO FROM CADA %1 ORDER BY %2, CODIGO, rowid")
          .arg(period ? QStringLiteral("WHERE A1 BETWEEN ? AND ?") : QString(), order),
      period ? Params{kFirst, kLast} : Params{});
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    CashData::Stored s;
    s.key = rs[0].text();
    s.date = rs[1].date();
    s.operation = rs[2].text();
    s.document = rs[3].text();
    s.type = rs[4].text();
    s.value = rs[5].money();
    s.history = rs[6].text();
    s.plan = rs[7].text();
    out << shown(s);
  }
  return out;
}

QStringList readToTheEnd(CashData::Listing l, int page) {
  QStringList out;
  while (!l.atEnd())
    for (const CashData::Stored& s : l.fetch(page)) out << shown(s);
  return out;
}

class CashListing : public ::testing::Test {
 protected:
  ProgramFolder folder;
};

TEST_F(CashListing, PagesMakeTheWholeListInEveryOrderOfTheSearch) {
  // Values equal in the engine's comparison (case, accents), Null in each
  // column, two entries without a key, one without a date.
  put("0000001", QDate(2024, 3, 1), "Débito", "10", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put("0000002", QDate(2024, 3, 1), "débito", "10", Param(), Money::fromCents(10000), "a", Param());
  put("0000003", QDate(2024, 3, 2), "Crédito", Param(), "cheque", Money::fromCents(5000), "A", ">01-a");
  put("0000004", Param(), "Crédito", "2", "Cheque", Param(), Param(), ">02-B");
  put(Param(), QDate(2024, 3, 2), "Outro", "2", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put(Param(), QDate(2024, 3, 2), "Outro", "2", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put("0000010", QDate(2024, 3, 3), "Crédito", "1", "JOSÉ", Money::fromCents(700), "josé", ">01-A");
  put("0000009", QDate(2024, 3, 3), "Débito", "1", "jose", Money::fromCents(700), "JOSÉ", ">01-A");
  put("0000011", QDate(2024, 3, 1), Param(), "3", "josé", Money(), "ação", Param());
  put("0000012", QDate(2024, 4, 1), "Débito", "3", "PIX", Money::fromCents(1), "fora do mês", ">01-A");

  const QStringList all = wholeRead(QStringLiteral("A1"), false);
  ASSERT_EQ(all.size(), 10);
  for (int page : {1, 3}) {
    EXPECT_EQ(readToTheEnd(CashData::Listing::everything(), page), all) << "page " << page;
    for (const char* order : {"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"}) {
      const QStringList whole = wholeRead(QString::fromLatin1(order), true);
      ASSERT_EQ(whole.size(), 8) << order;
      EXPECT_EQ(readToTheEnd(CashData::Listing::between(kFirst, kLast, QString::fromLatin1(order)), page), whole)
          << order << ", page " << page;
    }
  }
  EXPECT_TRUE(CashData::Listing().atEnd());
  EXPECT_TRUE(CashData::Listing::between(kLast, kFirst).fetch(5).empty());
}

// Between two pages the book is free: the operator's own corrections and
// other operators' entries and deletes go through, and the list goes on
// from where it stopped with the book as it now is.
TEST_F(CashListing, TheListGoesOnAfterWritesBetweenItsPages) {
  for (int day = 1; day <= 8; ++day) {
    CashData::Entry e;
    e.date = QDate(2024, 3, day);
    e.operation = CashData::kCredit;
    e.value = Money::fromUnits(day);
    e.history = QStringLiteral("dia %1").arg(day);
    CashData::add(e);
  }
  CashData::Listing l = CashData::Listing::everything();
  QStringList keys;
  for (const CashData::Stored& s : l.fetch(3)) keys << s.key;
  ASSERT_EQ(keys, QStringList({"0000001", "0000002", "0000003"}));

  // The last entry shown moved down the list by a correction in the grid.
  EXPECT_EQ(CashData::correct("0000003", "A1", "20/03/2024"), QString());
  EXPECT_TRUE(CashData::remove("0000005"));  // not shown yet
  CashData::Entry before;                     // dated before what was shown
  before.date = QDate(2024, 2, 1);
  before.operation = CashData::kDebit;
  before.history = QStringLiteral("antes");
  const QString early = CashData::add(before);
  CashData::Entry after = before;             // dated after
  after.date = QDate(2024, 3, 10);
  after.history = QStringLiteral("depois");
  const QString late = CashData::add(after);

  for (const CashData::Stored& s : l.fetch(2)) keys << s.key;
  while (!l.atEnd())
    for (const CashData::Stored& s : l.fetch(100)) keys << s.key;
  EXPECT_EQ(keys, QStringList({"0000001", "0000002", "0000003", "0000004", "0000006", "0000007", "0000008", late}))
      << "the entry added before the part shown (" << early.toStdString() << ") is not listed";
}

}  // namespace
