#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"
#include "shell/data/EngineMemory.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/QueryPlans.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <functional>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A program folder with one small register of our own.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppFolder::setPath(dir.path());
    Database db = Database::openPath(dir.filePath("REG.Mdb"), true);
    db.Execute(
        "CREATE TABLE REG (CODIGO TEXT COLLATE NOCASE UNIQUE, NOME TEXT COLLATE NOCASE, "
        "DT DATE, VAL MONEY, QTD INTEGER);");
  }
  Database open() { return Database::OpenDatabase("reg.mdb"); }
  void add(const QString& code, const QString& name, const QString& date = QString(),
           const QString& val = QString()) {
    Database db = open();
    RecordSet rs = db.OpenRecordset("REG");
    rs.AddNew();
    rs["CODIGO"] = code;
    rs["NOME"] = name;
    if (!date.isEmpty()) rs["DT"] = date;
    if (!val.isEmpty()) rs["VAL"] = val;
    rs.Update();
  }
  QTemporaryDir dir;
};

TEST_F(DataTest, NewKeysFollowTheHighestNumber) {
  Database db = open();
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "0001");
  add("0001", "A");
  add("0002", "B");
  add("0010", "C");
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "0011");
  add("9999", "D");
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "10000");
  add("10000", "E");
  // As text "9999" sorts above "10000"; the key is formed on the number.
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "10001");
  add("ABC", "not a number");
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "10001");
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 6), "010001");
  // Up to the last number a key stands for; past it no key is formed (one
  // more digit would count as text, and be proposed again and again).
  add("999999999999999998", "F");
  EXPECT_EQ(Keys::next(db, "REG", "CODIGO", 4), "999999999999999999");
  add("999999999999999999", "G");
  try {
    Keys::next(db, "REG", "CODIGO", 4);
    FAIL() << "a key past the last number";
  } catch (const Keys::NoKeyLeft& e) {
    EXPECT_EQ(e.message(), QString::fromUtf8("Operação não realizada. Não há número livre para um novo registro: o "
                                             "último número possível (999999999999999999) já foi usado."));
  }
}

// Stepping through a register in key order: numbers by their number at
// every width (the key after the last of a width comes after it, not in the
// middle), equal numbers by their text, keys that are not numbers first, a
// Null key and the empty one first of them; every row reached both ways,
// each step a read down the key index.
TEST_F(DataTest, SteppingFollowsTheKeysNumbersAtEveryWidth) {
  open().Execute(QStringLiteral("CREATE INDEX REG_keyorder ON REG (%1, CODIGO)").arg(Keys::keyNumber("CODIGO")));
  // A Null key in the table below, and as a step's key (a null text).
  const QString null = QStringLiteral("(Null)");
  auto keyOf = [&](RecordSet rs) {
    return rs.isEOF() ? QStringLiteral("-") : rs["CODIGO"].isNull() ? null : rs["CODIGO"].text();
  };
  auto keyIn = [&](const QString& k) { return k == null ? QString() : k; };
  auto widthCase = [](int w) {
    const qint64 top = static_cast<qint64>(std::pow(10, w));
    return QStringList{Keys::format(1, w), Keys::format(2, w), Keys::format(top - 2, w), Keys::format(top - 1, w),
                       Keys::format(top, w), Keys::format(top + 1, w)};
  };
  const std::vector<QStringList> cases = {
      widthCase(2), widthCase(4), widthCase(5), widthCase(6), widthCase(7),
      {"A7", "ABC", "Z", "0005", "5", "0010", "10000"},
      // Past eighteen digits a key counts as text.
      {"1234567890123456789", "0001", "999999999999999999"},
      // Rows stored without a key, or with an empty one.
      {null, "", "A7", "ABC", "0005", "10000"},
      {null, "0001", "0002"},
      {"", "0001"},
      {null, ""},
      {null, "A7"},
  };
  std::vector<QueryPlans::Statement> statements;
  for (const QStringList& ordered : cases) {
    SCOPED_TRACE(qPrintable(ordered.join(' ')));
    Database db = open();
    db.Execute("DELETE FROM REG");
    // Stored out of order, the last one first.
    for (int i = ordered.size() - 1; i >= 0; --i)
      db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, 'N')", {ordered[i] == null ? Param() : Param(ordered[i])});
    ASSERT_EQ(db.scalar("SELECT count(*) FROM REG").toInt(), ordered.size());
    const auto ran = QueryPlans::capture([&] {
      EXPECT_EQ(keyOf(Keys::step(db, "REG", "CODIGO", Keys::Step::First)), ordered.first());
      EXPECT_EQ(keyOf(Keys::step(db, "REG", "CODIGO", Keys::Step::Last)), ordered.last());
      for (int i = 0; i < ordered.size(); ++i) {
        const QString before = i > 0 ? ordered[i - 1] : QStringLiteral("-");
        const QString after = i + 1 < ordered.size() ? ordered[i + 1] : QStringLiteral("-");
        const QString from = keyIn(ordered[i]);
        EXPECT_EQ(keyOf(Keys::step(db, "REG", "CODIGO", Keys::Step::Previous, from)), before) << qPrintable(ordered[i]);
        EXPECT_EQ(keyOf(Keys::step(db, "REG", "CODIGO", Keys::Step::Next, from)), after) << qPrintable(ordered[i]);
      }
    });
    statements.insert(statements.end(), ran.begin(), ran.end());
  }
  const QStringList walks = QueryPlans::walks(statements, {QStringLiteral("REG.Mdb/REG")});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

TEST_F(DataTest, TakenKeyIsRefusedNotOverwritten) {
  add("0001", "FIRST");
  try {
    add("0001", "SECOND");
    FAIL() << "duplicate accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::Duplicate);
  }
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT * FROM REG WHERE CODIGO = ?", {"0001"});
  EXPECT_EQ(rs.column("NOME"), QStringList({"FIRST"}));
}

TEST_F(DataTest, NullAndEmptyTextStayApart) {
  add("0001", "");
  Database db = open();
  db.Execute("INSERT INTO REG (CODIGO) VALUES (?)", {"0002"});
  RecordSet rs = db.OpenRecordset("SELECT * FROM REG ORDER BY CODIGO");
  EXPECT_FALSE(rs["NOME"].isNull());
  EXPECT_EQ(rs["NOME"].text(), "");
  rs.MoveNext();
  EXPECT_TRUE(rs["NOME"].isNull());
  EXPECT_EQ(rs["NOME"].text(), "");
  EXPECT_EQ(db.scalar("SELECT count(*) FROM REG WHERE NOME IS NULL").toInt(), 1);
}

TEST_F(DataTest, TextMatchesCaseBlindAccentsIncluded) {
  add("0001", "JOSÉ D'ÁVILA");
  add("0002", "jose");
  add("0003", "Ana");
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT * FROM REG WHERE NOME = ?", {QStringLiteral("josé d'ávila")});
  ASSERT_FALSE(rs.isEOF());
  EXPECT_EQ(rs["CODIGO"].text(), "0001");
  rs.MoveNext();
  EXPECT_TRUE(rs.isEOF());  // "jose" without the accent is another name
  rs = db.OpenRecordset("SELECT NOME FROM REG WHERE NOME LIKE ? ORDER BY NOME", {QStringLiteral("JOS%")});
  EXPECT_EQ(rs.column("NOME"), QStringList({"jose", QStringLiteral("JOSÉ D'ÁVILA")}));
  rs = db.OpenRecordset("SELECT NOME FROM REG ORDER BY NOME");
  EXPECT_EQ(rs.column("NOME"), QStringList({"Ana", "jose", QStringLiteral("JOSÉ D'ÁVILA")}));
  EXPECT_EQ(db.scalar("SELECT max(NOME) FROM REG").toString(), QStringLiteral("JOSÉ D'ÁVILA"));
}

TEST_F(DataTest, DatesSortAndCompareAsDates) {
  add("0001", "A", "05/01/2024");
  add("0002", "B", "20/12/2023");
  add("0003", "C", "16022023");
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT * FROM REG ORDER BY DT");
  EXPECT_EQ(rs.column("DT"), QStringList({"16/02/2023", "20/12/2023", "05/01/2024"}));
  rs = db.OpenRecordset("SELECT * FROM REG WHERE DT >= ? AND DT <= ?", {QDate(2023, 12, 1), QDate(2023, 12, 31)});
  EXPECT_EQ(rs["CODIGO"].text(), "0002");
  EXPECT_EQ(rs["DT"].date(), QDate(2023, 12, 20));
  rs.MoveNext();
  EXPECT_TRUE(rs.isEOF());
}

TEST_F(DataTest, AmountsAreExact) {
  add("0001", "A", {}, "0,10");
  add("0002", "B", {}, "0,20");
  add("0003", "C", {}, "1.500,70");
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT sum(VAL) AS T FROM REG");
  EXPECT_EQ(rs["T"].money().format(), "1.501,00");
  rs = db.OpenRecordset("SELECT * FROM REG WHERE VAL > ? ORDER BY CODIGO", {Money::parseOrZero("0,15")});
  EXPECT_EQ(rs.column("CODIGO"), QStringList({"0002", "0003"}));
  EXPECT_EQ(rs["VAL"].text(), "0,2");
  EXPECT_THROW({
    RecordSet w = db.OpenRecordset("REG");
    w.AddNew();
    w["VAL"] = "doze";
  }, DbError);
}

// An edit changes the one row it stands on and shows what was written; a
// set without a row has nothing to edit.
TEST_F(DataTest, AnEditChangesItsRowOnly) {
  add("0001", "A");
  add("0002", "B");
  add("0003", "C");
  Database db = open();
  RecordSet rs = db.OpenTable("REG", "CODIGO = ?", {"0002"});
  rs.Edit();
  rs["NOME"] = "B'2";
  rs.Update();
  EXPECT_EQ(rs["NOME"].text(), "B'2");
  rs = db.OpenTable("REG", {}, {}, "CODIGO");
  EXPECT_EQ(rs.column("NOME"), QStringList({"A", "B'2", "C"}));
  rs = db.OpenTable("REG", "CODIGO = ?", {"9999"});
  EXPECT_TRUE(rs.isEOF());
  try {
    rs.Edit();
    ADD_FAILURE() << "an edit without a row accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::NoCurrent);
  }
}

// A set opened on a query is read-only whatever the query reads; a set
// opened on a table (by name, or with a condition and an order) is editable.
TEST_F(DataTest, QuerySetsAreReadOnlyTableSetsAreEditable) {
  add("0001", "A");
  add("0002", "B");
  Database db = open();
  const char* const queries[] = {
      "SELECT * FROM REG",
      "SELECT * FROM REG WHERE CODIGO = '0001'",
      "select CODIGO, NOME from REG order by NOME",
      "SELECT r.* FROM REG r JOIN REG s ON s.CODIGO = r.CODIGO",
  };
  auto expectNotUpdatable = [](const std::function<void()>& step, const std::string& what) {
    try {
      step();
      ADD_FAILURE() << what << " accepted on a query set";
    } catch (const DbError& e) {
      EXPECT_EQ(e.code(), DbError::NotUpdatable) << what;
    }
  };
  for (const char* sql : queries) {
    SCOPED_TRACE(sql);
    RecordSet rs = db.OpenRecordset(sql);
    ASSERT_FALSE(rs.isEOF());
    expectNotUpdatable([&] { rs.Edit(); }, "Edit");
    expectNotUpdatable([&] { rs.AddNew(); }, "AddNew");
    // The set still reads after the refusals.
    EXPECT_FALSE(rs["CODIGO"].text().isEmpty());
  }
  EXPECT_EQ(db.scalar("SELECT count(*) FROM REG").toInt(), 2);

  // By name: every row, editable.
  RecordSet all = db.OpenRecordset("REG");
  EXPECT_EQ(all.column("CODIGO"), QStringList({"0001", "0002"}));
  all.AddNew();
  all["CODIGO"] = "0003";
  all["NOME"] = "C";
  all.Update();
  // With a condition of bound values and an order.
  RecordSet some = db.OpenTable("REG", "CODIGO >= ? AND NOME <> ?", {"0002", "x"}, "CODIGO DESC");
  EXPECT_EQ(some.column("CODIGO"), QStringList({"0003", "0002"}));
  // After the list the set stands on its first row.
  some.Edit();
  some["NOME"] = "TRÊS";
  some.Update();
  some.MoveNext();
  some.Edit();
  some["NOME"] = "DOIS";
  some.Update();
  EXPECT_EQ(db.scalar("SELECT group_concat(CODIGO || '=' || NOME, ' ') FROM (SELECT * FROM REG ORDER BY CODIGO)")
                .toString(),
            QStringLiteral("0001=A 0002=DOIS 0003=TRÊS"));
  // A value never makes its way into the text of a table's name.
  EXPECT_THROW(db.OpenTable("REG; DELETE FROM REG"), DbError);
  EXPECT_THROW(db.OpenTable("NADA"), DbError);
  EXPECT_EQ(db.scalar("SELECT count(*) FROM REG").toInt(), 3);
}

TEST_F(DataTest, ANameListReadsTheSameRowsAsTheSet) {
  for (int i = 1; i <= 4; ++i) add(Keys::format(i, 4), QStringLiteral("N%1").arg(i));
  Database db = open();
  db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, ?)", {"0005", Param()});
  db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, ?)", {"0006", 42});
  const QStringList names({"N1", "N2", "N3", "N4", "", "42"});
  RecordSet rs = db.OpenRecordset("SELECT NOME FROM REG ORDER BY CODIGO");
  EXPECT_EQ(rs.column("NOME"), names);
  // The rows are still there after the list, from the first one.
  EXPECT_EQ(rs["NOME"].text(), "N1");
  EXPECT_EQ(rs.column("NOME"), names);
  // A list taken after reading forward still lists every row, and the set
  // reads on from the row it stood on.
  rs = db.OpenRecordset("SELECT NOME FROM REG ORDER BY CODIGO");
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(rs.column("NOME"), names);
  QStringList rest;
  for (; !rs.isEOF(); rs.MoveNext()) rest << rs["NOME"].text();
  EXPECT_EQ(rest, names.mid(2));
  rs = db.OpenRecordset("SELECT NOME FROM REG WHERE CODIGO > ?", {"9"});
  EXPECT_EQ(rs.column("NOME"), QStringList());
  EXPECT_TRUE(rs.isEOF());
}

TEST_F(DataTest, FileNamesMatchCaseBlindAndMissingFilesFail) {
  EXPECT_NO_THROW(Database::OpenDatabase("REG.MDB"));
  try {
    Database::OpenDatabase("NADA.Mdb");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::FileMissing);
  }
}

TEST_F(DataTest, ALockedFileIsReportedAsLocked) {
  add("0001", "A");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.filePath("REG.Mdb").toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    add("0002", "B");
    FAIL() << "write went through a locked file";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isLocked());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

CN_OPERATOR_ACTION(holdRegisterWhileSaving) {
  Database db = Database::OpenDatabase("REG.Mdb");
  Transaction t(db);
  db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES ('0002', 'B')");
  Operator::say("holding");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  t.commit();
  return 0;
}

// Another operator's save under way holds a save of ours until it commits;
// then ours goes through and both are kept.
TEST_F(DataTest, ASaveWaitsForAnotherOperatorsSaveAndBothAreKept) {
  add("0001", "A");
  OtherOperator other("holdRegisterWhileSaving");
  other.waitFor("holding");
  QElapsedTimer waited;
  waited.start();
  add("0003", "C");
  EXPECT_GE(waited.elapsed(), 200);
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(open().scalar("SELECT group_concat(CODIGO, ',') FROM (SELECT CODIGO FROM REG ORDER BY CODIGO)").toString(),
            "0001,0002,0003");
}

CN_OPERATOR_ACTION(writeIntoRegister) {
  Database db = Database::OpenDatabase("REG.Mdb");
  Transaction t(db);
  db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES ('0009', 'Z')");
  Operator::say("writing");
  if (Operator::hear() != "commit") return 1;
  t.commit();
  Operator::say("saved");
  return 0;
}

// A file attached only to be read takes no write lock: a transaction that
// reads it and writes elsewhere goes on beside another operator's save
// into it, and that save is kept.
TEST_F(DataTest, AFileAttachedToBeReadIsNotHeldAgainstItsWriters) {
  add("0001", "A");
  Database feed = Database::openPath(dir.filePath("FEED.Mdb"), true);
  feed.Execute("CREATE TABLE F (NOME TEXT)");
  feed.attach("REG.Mdb", "src", Database::Access::ReadOnly);
  OtherOperator other("writeIntoRegister");
  other.waitFor("writing");
  {
    Transaction t(feed);
    feed.Execute("INSERT INTO F (NOME) SELECT NOME FROM src.REG");
    try {
      feed.Execute("INSERT INTO src.REG (CODIGO) VALUES ('0010')");
      ADD_FAILURE() << "wrote into a file attached to be read";
    } catch (const DbError&) {
    }
    t.commit();
  }
  other.tell("commit");
  EXPECT_EQ(other.waitFor("saved"), "saved");
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(feed.scalar("SELECT group_concat(NOME, ',') FROM F").toString(), "A");
  EXPECT_EQ(feed.scalar("SELECT count(*) FROM src.REG").toInt(), 2);
}

// An action on a file another user holds waits once, the whole wait (the
// delivered 5 s here), and fails as locked: neither the open nor a second
// try of the statement waits again.
TEST_F(DataTest, AnActionOnAHeldFileWaitsTheWholeWaitOnce) {
  add("0001", "A");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.filePath("REG.Mdb").toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  QElapsedTimer waited;
  waited.start();
  Database db = open();
  try {
    db.OpenRecordset("SELECT NOME FROM REG");
    ADD_FAILURE() << "read went through a locked file";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isLocked());
  }
  EXPECT_GE(waited.elapsed(), Database::kBusyWaitDefault);
  EXPECT_LT(waited.elapsed(), 2 * Database::kBusyWaitDefault);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once the file is free, the same connection reads it, its page cache
  // sized as every connection's.
  EXPECT_EQ(db.OpenRecordset("SELECT NOME FROM REG")["NOME"].text(), "A");
  EXPECT_EQ(db.scalar("PRAGMA cache_size").toInt(), -65536);
}

// How long a write waits for another user's is the settings file's, 5 s
// when it says nothing; a lock released within the wait lets it through.
TEST_F(DataTest, AWriteWaitsForAnotherUsersAsLongAsTheSettingSays) {
  EXPECT_EQ(Database::busyWait(), 5000);  // no settings file here
  Settings::setValue(QString::fromLatin1(Database::kBusyWaitKey), 2000);
  EXPECT_EQ(Database::busyWait(), 2000);
  add("0001", "A");

  // Another user holds the file and lets go after a moment, well within the wait.
  std::promise<void> holding;
  std::thread other([&, path = dir.filePath("REG.Mdb").toUtf8()] {
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    holding.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  holding.get_future().wait();
  EXPECT_NO_THROW(add("0002", "B"));
  other.join();
  EXPECT_EQ(open().scalar("SELECT count(*) FROM REG").toInt(), 2);

  // A short wait gives up, as locked, no sooner than the setting says.
  Settings::setValue(QString::fromLatin1(Database::kBusyWaitKey), 200);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(dir.filePath("REG.Mdb").toUtf8().constData(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  QElapsedTimer waited;
  waited.start();
  try {
    add("0003", "C");
    ADD_FAILURE() << "write went through a locked file";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isLocked());
  }
  EXPECT_GE(waited.elapsed(), 200);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}

TEST_F(DataTest, TransactionsAreAllOrNothing) {
  Database db = open();
  auto twoRowsOfOneKey = [&] {
    Transaction t(db);
    db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, ?)", {"0001", "A"});
    db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, ?)", {"0001", "B"});
    t.commit();
  };
  EXPECT_THROW(twoRowsOfOneKey(), DbError);
  EXPECT_EQ(db.scalar("SELECT count(*) FROM REG").toInt(), 0);
}

}  // namespace

namespace {
// A set read forward and then listed whole (which keeps its rows) lists
// every row and still stands on the row it was on.
TEST_F(DataTest, ReadingForwardThenListingSeesTheSameRows) {
  for (int i = 1; i <= 5; ++i) add(Keys::format(i, 4), QStringLiteral("N%1").arg(i));
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT * FROM REG ORDER BY CODIGO");
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(rs["NOME"].text(), "N3");
  EXPECT_EQ(rs.column("NOME"), QStringList({"N1", "N2", "N3", "N4", "N5"}));
  EXPECT_EQ(rs["NOME"].text(), "N3");
  rs.MoveNext();
  EXPECT_EQ(rs["NOME"].text(), "N4");
  // An edit in the middle of a forward read changes that row only.
  rs = db.OpenTable("REG", {}, {}, "CODIGO");
  while (!rs.isEOF() && rs["CODIGO"].text() != "0004") rs.MoveNext();
  rs.Edit();
  rs["NOME"] = "QUATRO";
  rs.Update();
  rs.MoveNext();
  EXPECT_EQ(rs["NOME"].text(), "N5");
  rs.MoveNext();
  EXPECT_TRUE(rs.isEOF());
  EXPECT_EQ(db.scalar("SELECT NOME FROM REG WHERE CODIGO = ?", {"0004"}).toString(), "QUATRO");
}
}  // namespace

namespace {
// Names built anew for each read, more of them than the set remembers, in
// any case: each read finds its own column.
TEST_F(DataTest, FieldsReadByNamesMadeAtRunTimeFindTheirColumns) {
  add("0001", "UM", "02/01/2024", "10,5");
  add("0002", "DOIS", "03/01/2024", "7");
  Database db = open();
  RecordSet rs = db.OpenRecordset("SELECT CODIGO, NOME, DT, VAL FROM REG ORDER BY CODIGO");
  const QStringList columns = {"codigo", "NOME", "Dt", "val"};
  const QStringList first = {"0001", "UM", "02/01/2024", "10,5"};
  for (int i = 0; i < 40; ++i) {
    const int c = (i * 3) % 4;
    const QString name = (i % 2 ? columns[c].toUpper() : columns[c].toLower()) + QString();
    EXPECT_EQ(rs[QString(name.data(), name.size())].text(), first[c]) << i;
  }
  rs.MoveNext();
  EXPECT_EQ(rs[QStringLiteral("NOME")].text(), "DOIS");
  EXPECT_EQ(rs[QString::fromLatin1("VAL")].money(), Money::fromUnits(7));
}

// A file read and closed leaves its page buffers, empty, to the next one
// opened, instead of freeing them after every action for the next to
// allocate again.
TEST_F(DataTest, PageBuffersOfAClosedFileServeTheNextRead) {
  {
    Database db = open();
    Transaction t(db);
    for (int i = 0; i < 3000; ++i)
      db.Execute("INSERT INTO REG (CODIGO, NOME) VALUES (?, ?)", {Keys::format(i, 6), QString(200, QChar('N'))});
    t.commit();
  }
  auto readAll = [&] {
    Database db = open();
    RecordSet rs = db.OpenRecordset("SELECT NOME FROM REG ORDER BY CODIGO");
    int n = 0;
    for (; !rs.isEOF(); rs.MoveNext()) n += rs["NOME"].text().size() == 200;
    return n;
  };
  EXPECT_EQ(readAll(), 3000);
  const int kept = EngineMemory::pooled();
  EXPECT_GT(kept, 100);  // the file spans some 170 pages
  EXPECT_EQ(readAll(), 3000);
  EXPECT_EQ(EngineMemory::pooled(), kept);
}
}  // namespace
