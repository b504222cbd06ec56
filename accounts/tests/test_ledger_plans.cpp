// The statements behind new keys, relaunch, the spending limit and the
// totals by item must reach the ledger and the cash book through their
// indexes: a collation or an expression that no longer matches an index
// quietly turns a keyed read into a walk of every row.
#include "accounts/EntryData.h"
#include "accounts/LedgerData.h"
#include "cashbook/CashData.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace {

// The query plan of one statement, one line per step.
QStringList planOf(const Database& db, const QString& sql) {
  QStringList out;
  sqlite3_stmt* st = nullptr;
  const QByteArray q = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
  if (sqlite3_prepare_v2(db.handle(), q.constData(), -1, &st, nullptr) != SQLITE_OK) {
    out << QStringLiteral("cannot prepare: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    return out;
  }
  while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return out;
}

// The statements an action runs on the connection, as the engine saw them.
QStringList statementsOf(const Database& db, const std::function<void()>& action) {
  QStringList seen;
  sqlite3_trace_v2(
      db.handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* ctx, void* p, void*) {
        static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
        return 0;
      },
      &seen);
  action();
  sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
  return seen;
}

// A plan that walks a table instead of going through an index, or that
// sorts what it read.
QString fault(const QStringList& plan) {
  for (const QString& step : plan) {
    if (step.startsWith(QLatin1String("SCAN ")) && !step.contains(QLatin1String("INDEX"))) return step;
    if (step.contains(QLatin1String("TEMP B-TREE"))) return step;
  }
  return QString();
}

TEST(LedgerPlans, NewKeysOfTheLedgersAndTheCashBookWalkDownTheNumberIndex) {
  ProgramFolder folder;
  struct Case {
    QString file;
    std::function<QString(const Database&)> next;
  };
  const Case cases[] = {
      {LedgerData::kPayables, [](const Database& db) { return LedgerData::nextKey(db); }},
      {LedgerData::kReceivables, [](const Database& db) { return LedgerData::nextKey(db); }},
      {CashData::kFile, [](const Database& db) { return CashData::nextKey(db); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Database db = Database::OpenDatabase(c.file);
    const QStringList sql = statementsOf(db, [&] { c.next(db); });
    ASSERT_FALSE(sql.isEmpty());
    for (const QString& s : sql) {
      const QStringList plan = planOf(db, s);
      EXPECT_TRUE(plan.join(' ').contains(QLatin1String("CADA_number"))) << (s + "\n" + plan.join('\n')).toStdString();
      EXPECT_EQ(fault(plan), QString()) << s.toStdString();
    }
  }
}

TEST(LedgerPlans, LimitAndTotalsByItemReadTheLedgerIndexesAlone) {
  ProgramFolder folder;
  struct Case {
    const char* what;
    QString sql;
    const char* index;
  };
  const Case cases[] = {
      {"open total of an item",
       "SELECT count(*) AS n, sum(D5) AS total FROM CADA "
       "WHERE D8 = ? AND D8 = ? COLLATE BINARY AND BX = 'A' COLLATE BINARY",
       "CADA_D8_BX"},
      {"totals by item of a long period of due dates",
       "SELECT D8, sum(D5) FROM CADA WHERE +D3 IS NOT NULL AND +D3 <> '' AND +D3 >= ? AND +D3 <= ? "
       "AND D8 IS NOT NULL GROUP BY D8 COLLATE BINARY",
       "CADA_D8_D3"},
      {"totals by item of a month of due dates",
       "SELECT D8, sum(D5) FROM CADA WHERE D3 IS NOT NULL AND D3 <> '' AND D3 >= ? AND D3 <= ? "
       "AND D8 IS NOT NULL GROUP BY D8 COLLATE BINARY",
       "CADA_D3"},
      {"relaunch of a key written without its padding",
       "SELECT * FROM CADA WHERE " + Keys::numberOrder(QStringLiteral("CODIGO")) + " = ? AND keynum(CODIGO) = ? LIMIT 1",
       "CADA_number"},
  };
  for (const QString& file : {LedgerData::kPayables, LedgerData::kReceivables}) {
    Database db = Database::OpenDatabase(file);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + file.toStdString());
      QStringList plan = planOf(db, c.sql);
      EXPECT_TRUE(plan.join(' ').contains(QLatin1String(c.index))) << plan.join('\n').toStdString();
      // The totals group what the index gives; only that grouping may sort.
      plan.removeIf([](const QString& step) { return step.contains(QLatin1String("FOR GROUP BY")); });
      EXPECT_EQ(fault(plan), QString());
    }
  }
}

TEST(LedgerPlans, RelaunchAfterTheHighestNumberWhateverItsPadding) {
  ProgramFolder folder;
  Database db = Database::OpenDatabase(LedgerData::kPayables);
  struct Case {
    QStringList keys;
    QString next;
    QString lastDocument;  // of the row relaunched
  };
  const Case cases[] = {
      {{}, "000001", ""},
      {{"000001", "000002"}, "000003", "2"},
      {{"000009", "10"}, "000011", "10"},          // unpadded highest
      {{"000004", "12A", "ABC"}, "000005", "4"},  // text that is not a number is passed over
      {{"000003", "0000000000000000000099"}, "000004", "3"},  // too long to count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.join(',').toStdString());
    db.Execute(QStringLiteral("DELETE FROM CADA"));
    for (const QString& k : c.keys)
      db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D3, D4, BX) VALUES (?, 'Pagar', '2024-01-10', ?, 'A')"),
                 {k, k.toLongLong()});
    const EntryData::Relaunch r = EntryData::relaunch(EntryData::Ledger::Payables);
    EXPECT_EQ(r.next, c.next);
    EXPECT_EQ(r.last ? (*r.last)[QStringLiteral("D4")] : QString(), c.lastDocument);
    EXPECT_EQ(LedgerData::nextKey(db), c.next);
  }
}

}  // namespace
