// The cash search's list read a page at a time: the pages make the list a
// single read would give, in every order the search offers and whatever
// the book stores, and the file is free between two pages for whoever
// writes into the book; what others write meanwhile is listed once, or
// the list says the book changed.
#include "cashbook/CashData.h"
#include "shell/data/Dates.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PrintQString.h"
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
  return QStringList{s.key, Dates::toText(s.date), s.operation, s.document, s.type, s.value.format(), s.history, s.plan,
                     s.name}
      .join(QLatin1Char('|'));
}

// The list in one read, as the engine orders it: the column, the key, then
// the order the entries were added.
QStringList wholeRead(const QString& order, bool period) {
  Database db = Database::OpenDatabase(CashData::kFile);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM CADA %1 ORDER BY %2, CODIGO, rowid")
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
    s.name = rs[8].text();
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
      << "the entry added before the head shown (" << early.toStdString() << ") is not listed";
}

// Every kind of value a file can hold, as an outside tool may store it in
// any column: Null, whole and real numbers, texts (one of bytes that are no
// UTF-8, one empty), blobs (one empty, one reading like a date).
std::vector<Param> storedKinds() {
  return {Param(),
          Param(5LL),
          Param(-7LL),
          Param(2.5),
          Param("abc"),
          Param("ABC"),
          Param(""),
          Param::utf8(QByteArray("\xff\xfe", 2)),
          Param::blob(QByteArray("\x01\x02", 2)),
          Param::blob(QByteArray()),
          Param::blob(QByteArray("2024-03-05")),
          Param::blob(QByteArray("2024-03-05"))};
}

// An order column holding every kind of value, the key too: the pages end
// and make the list a single read gives, each entry once, whatever the
// page's size. The date column is read in the whole book (a period leaves
// out what is no date), the others in a period.
TEST_F(CashListing, NoStoredValueMakesThePagesReadForEverOrMissAnEntry) {
  for (const char* order : {"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"}) {
    SCOPED_TRACE(order);
    const QString col = QString::fromLatin1(order);
    Database::OpenDatabase(CashData::kFile).Execute(QStringLiteral("DELETE FROM CADA"));
    // Each value twice: under a key of the program's and under a key of
    // another kind (only Null keys repeat).
    const std::vector<Param> keys = {Param(), Param(5LL), Param(-7LL), Param(2.5), Param("abc"), Param(""),
                                     Param::utf8(QByteArray("\xff\xfe", 2)), Param::blob(QByteArray("\x01\x02", 2)),
                                     Param::blob(QByteArray()), Param::blob(QByteArray("2024-03-05")), Param(),
                                     Param("abd")};
    int n = 0;
    for (const Param& v : storedKinds())
      for (const Param& key : {Param(QStringLiteral("%1").arg(n + 1, 7, 10, QLatin1Char('0'))), keys[n / 2 % keys.size()]}) {
        ++n;
        Params values = {key, QDate(2024, 3, 1 + n % 28), "Crédito", "1", "DINHEIRO", Money::fromUnits(n), "h", ">01-A",
                         QStringLiteral("entrada %1").arg(n)};
        values[static_cast<size_t>(QStringList({"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO"}).indexOf(col))] = v;
        Database::OpenDatabase(CashData::kFile)
            .Execute(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
      }
    const bool whole = col == QLatin1String("A1");
    const QStringList expected = wholeRead(col, !whole);
    ASSERT_EQ(expected.size(), 24);
    for (int page : {1, 2, 5, 200}) {
      const CashData::Listing l = whole ? CashData::Listing::everything() : CashData::Listing::between(kFirst, kLast, col);
      EXPECT_EQ(readToTheEnd(l, page), expected) << "page " << page;
    }
  }
}

// Another operator's writes into the book, one for each argument, in their
// order: "-KEY" deletes an entry, "+dd/mm/yyyy|HISTORY" saves a credit of
// 1,00, "KEY|COLUMN|TEXT" corrects a cell as the cash search does.
CN_OPERATOR_ACTION(writeIntoTheCashBook) {
  for (const QString& a : Operator::args()) {
    const QStringList f = a.split(QLatin1Char('|'));
    if (a.startsWith(QLatin1Char('-'))) {
      CashData::remove(a.mid(1));
    } else if (a.startsWith(QLatin1Char('+'))) {
      CashData::Entry e;
      e.date = Dates::parse(f.at(0).mid(1));
      e.operation = CashData::kCredit;
      e.value = Money::fromUnits(1);
      e.history = f.at(1);
      CashData::add(e);
    } else if (!CashData::correct(f.at(0), f.at(1), f.at(2)).isEmpty()) {
      return 1;
    }
  }
  Operator::say(QStringLiteral("written"));
  return 0;
}

void otherOperatorWrites(const QStringList& writes) {
  OtherOperator other(QStringLiteral("writeIntoTheCashBook"), writes);
  other.waitFor(QStringLiteral("written"));
  EXPECT_EQ(other.finish(), 0);
}

// Entries of one credit each, dated from 1 March on, with histories
// "dia 1", "dia 2" ... in key order.
void addDays(int first, int last) {
  for (int day = first; day <= last; ++day) {
    CashData::Entry e;
    e.date = QDate(2024, 3, day);
    e.operation = CashData::kCredit;
    e.value = Money::fromUnits(1);
    e.history = QStringLiteral("dia %1").arg(day);
    CashData::add(e);
  }
}

QStringList histories(const std::vector<CashData::Stored>& rows) {
  QStringList out;
  for (const CashData::Stored& s : rows) out << s.history;
  return out;
}

QStringList historiesToTheEnd(CashData::Listing& l) {
  QStringList out;
  while (!l.atEnd()) out << histories(l.fetch(2));
  return out;
}

// The usual mend of a mistake: the newest entry deleted and a new one
// saved. The engine gives the new one the deleted one's row, and the key
// is the next after the highest again: the same. The new entry is listed.
TEST_F(CashListing, AnEntrySavedUnderTheRowAndKeyOfADeletedOneIsListed) {
  addDays(2, 9);
  CashData::Entry late;  // the newest, dated before the others: listed first
  late.date = QDate(2024, 3, 1);
  late.operation = CashData::kDebit;
  late.value = Money::fromUnits(3);
  late.history = QStringLiteral("errado");
  const QString key = CashData::add(late);
  const QVariant row = Database::OpenDatabase(CashData::kFile).scalar(QStringLiteral("SELECT max(rowid) FROM CADA"));

  CashData::Listing l = CashData::Listing::everything();
  QStringList listed = histories(l.fetch(3));
  ASSERT_EQ(listed, QStringList({"errado", "dia 2", "dia 3"}));
  otherOperatorWrites({QLatin1Char('-') + key, QStringLiteral("+20/03/2024|certo")});
  ASSERT_EQ(Database::OpenDatabase(CashData::kFile)
                .scalar(QStringLiteral("SELECT rowid || ' ' || CODIGO FROM CADA WHERE A6 = 'certo'"))
                .toString(),
            row.toString() + QLatin1Char(' ') + key)
      << "the engine gave the new entry another row";
  listed << historiesToTheEnd(l);
  EXPECT_EQ(listed, QStringList({"errado", "dia 2", "dia 3", "dia 4", "dia 5", "dia 6", "dia 7", "dia 8", "dia 9",
                                 "certo"}));
  EXPECT_TRUE(l.changed()) << "the list shows an entry deleted since";
}

// Between two pages another operator (or the operator, in the grid)
// writes into the book: what follows the list's position is listed as it
// now is, each entry once; what changed in the head listed cannot be shown
// in its place, and the list says the book changed. Read again, it lists
// every entry once.
TEST_F(CashListing, WritesBetweenPagesAreListedOnceOrTheListSaysTheBookChanged) {
  struct Case {
    const char* what;
    QStringList others;        // the other operator's writes (see writeIntoTheCashBook)
    const char* ownColumn;     // the operator's own correction of the 2nd entry listed
    const char* ownText;
    QStringList rest;          // what the list goes on with, after dia 1 to dia 4
    bool changed;
  };
  const QStringList afterFour = {"dia 5", "dia 6", "dia 7", "dia 8", "dia 9", "dia 10"};
  const Case cases[] = {
      {"an entry further down moved up into the head listed",
       {"0000008|A1|02/03/2024"}, nullptr, nullptr, {"dia 5", "dia 6", "dia 7", "dia 9", "dia 10"}, true},
      {"an entry listed moved further down", {"0000002|A1|20/03/2024"}, nullptr, nullptr, afterFour, true},
      {"an entry listed moved up within the head", {"0000003|A1|01/02/2024"}, nullptr, nullptr, afterFour, false},
      {"an entry listed deleted", {"-0000001"}, nullptr, nullptr, afterFour, true},
      {"an entry saved before the position", {"+01/03/2024|antes"}, nullptr, nullptr, afterFour, true},
      {"an entry saved past the position", {"+06/03/2024|depois"}, nullptr, nullptr,
       {"dia 5", "dia 6", "depois", "dia 7", "dia 8", "dia 9", "dia 10"}, false},
      {"an entry further down deleted", {"-0000009"}, nullptr, nullptr,
       {"dia 5", "dia 6", "dia 7", "dia 8", "dia 10"}, false},
      {"an entry further down moved within what follows", {"0000006|A1|21/03/2024"}, nullptr, nullptr,
       {"dia 5", "dia 7", "dia 8", "dia 9", "dia 10", "dia 6"}, false},
      {"an entry further down corrected in place", {"0000005|A6|quinto"}, nullptr, nullptr,
       {"quinto", "dia 6", "dia 7", "dia 8", "dia 9", "dia 10"}, false},
      {"the operator's own correction moving an entry listed further down", {}, "A1", "20/03/2024", afterFour, false},
      {"the operator's own correction of an entry listed in place", {}, "A6", "segundo", afterFour, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database::OpenDatabase(CashData::kFile).Execute(QStringLiteral("DELETE FROM CADA"));
    addDays(1, 10);
    CashData::Listing l = CashData::Listing::everything();
    ASSERT_EQ(histories(l.fetch(4)), QStringList({"dia 1", "dia 2", "dia 3", "dia 4"}));
    if (!c.others.isEmpty()) otherOperatorWrites(c.others);
    if (c.ownColumn) {
      CashData::Stored now;
      ASSERT_EQ(l.correct(1, QString::fromLatin1(c.ownColumn), QString::fromUtf8(c.ownText), &now), QString());
      EXPECT_EQ(now.key, "0000002");
    }
    EXPECT_EQ(historiesToTheEnd(l), c.rest);
    EXPECT_EQ(l.changed(), c.changed);
    CashData::Listing again = l.again();
    QStringList whole;
    while (!again.atEnd())
      for (const CashData::Stored& s : again.fetch(3)) whole << shown(s);
    EXPECT_EQ(whole, wholeRead(QStringLiteral("A1"), false));
    EXPECT_FALSE(again.changed());
  }
}

// Whatever the list's position stands on (a Null value, a Null key, values
// equal in the engine's comparison), in every order: an entry saved past
// it is listed and the head listed is found unchanged.
TEST_F(CashListing, AnEntrySavedPastThePositionLeavesTheEntriesListedAsTheyWere) {
  put("0000001", QDate(2024, 3, 1), "Débito", "10", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put("0000002", QDate(2024, 3, 1), "débito", "10", Param(), Money::fromCents(10000), "a", Param());
  put("0000003", QDate(2024, 3, 2), "Crédito", Param(), "cheque", Money::fromCents(5000), "A", ">01-a");
  put(Param(), QDate(2024, 3, 2), "Outro", "2", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put(Param(), QDate(2024, 3, 2), "Outro", "2", "DINHEIRO", Money::fromCents(10000), "b", ">01-A");
  put("0000010", QDate(2024, 3, 3), "Crédito", "1", "JOSÉ", Money::fromCents(700), "josé", ">01-A");
  put("0000009", QDate(2024, 3, 3), "Débito", "1", "jose", Money::fromCents(700), "JOSÉ", ">01-A");
  put("0000011", QDate(2024, 3, 1), Param(), "3", "josé", Money(), "ação", Param());
  for (const char* order : {"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"})
    for (int first = 1; first <= 7; ++first) {
      SCOPED_TRACE(QStringLiteral("%1 after %2").arg(QString::fromLatin1(order)).arg(first).toStdString());
      CashData::Listing l = CashData::Listing::between(kFirst, kLast, QString::fromLatin1(order));
      ASSERT_EQ(l.fetch(first).size(), static_cast<size_t>(first));
      put("0000099", kLast, "zzz", "zzz", "zzz", Money::fromUnits(999999), "zzz", "zzz");
      QStringList rest;
      while (!l.atEnd())
        for (const CashData::Stored& s : l.fetch(2)) rest << s.key;
      EXPECT_EQ(rest.size(), 9 - first);
      EXPECT_EQ(rest.value(rest.size() - 1), "0000099");
      EXPECT_FALSE(l.changed());
      Database::OpenDatabase(CashData::kFile).Execute(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '0000099'"));
    }
}

}  // namespace
