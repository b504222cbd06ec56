// An amount stored in any form reads the same whichever side reads it: the
// program through StoredAmount::read, the engine through the program's
// queries (StoredAmount::of) and through the rule in the engine's own
// functions that files keep (portable, and ofNumber for counts and reals).
// All run over one table of stored values, in the forms a column without
// affinity keeps exactly as they were bound.
#include "shell/data/StoredAmount.h"
#include "shell/data/Database.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

struct Stored {
  QVariant value;
  const char* what;
  qint64 cents;  // read to cents, in ten-thousandths
  qint64 exact;  // read to ten-thousandths
};

const qint64 kMax = Money::kMaxRaw;

std::vector<Stored> table() {
  return {
      // As the program stores it: a count of ten-thousandths.
      {QVariant(qlonglong(15000)), "1,50", 15000, 15000},
      {QVariant(qlonglong(100050)), "10,005", 100100, 100050},
      {QVariant(qlonglong(-100050)), "-10,005", -100100, -100050},
      {QVariant(qlonglong(100049)), "10,0049", 100000, 100049},
      {QVariant(qlonglong(kMax)), "the largest amount", 0, kMax},
      {QVariant(qlonglong(kMax - 50)), "the largest that rounds to cents", kMax - 99, kMax - 50},
      {QVariant(qlonglong(-(kMax - 50))), "its negative", -(kMax - 99), -(kMax - 50)},
      {QVariant(qlonglong(kMax + 1)), "past an amount", 0, 0},
      {QVariant(qlonglong(std::numeric_limits<qint64>::max())), "the engine's largest integer", 0, 0},
      {QVariant(qlonglong(std::numeric_limits<qint64>::min())), "the engine's smallest integer", 0, 0},
      // Reais as a real.
      {QVariant(1.5), "real 1.5", 15000, 15000},
      {QVariant(12.0), "real 12.0", 120000, 120000},
      {QVariant(0.125), "real 0.125", 1300, 1250},
      {QVariant(-0.125), "real -0.125", -1300, -1250},
      {QVariant(1234.56), "real 1234.56", 12345600, 12345600},
      {QVariant(1.005), "real 1.005 (a shade under)", 10000, 10050},
      {QVariant(9999999999.99), "real of ten digits", 99999999999900, 99999999999900},
      {QVariant(1e15), "real past an amount", 0, 0},
      {QVariant(-1e300), "a huge real", 0, 0},
      {QVariant(std::numeric_limits<double>::infinity()), "infinity", 0, 0},
      // Texts as an operator types them.
      {QVariant(QStringLiteral("1.234,56")), "1.234,56", 12345600, 12345600},
      {QVariant(QStringLiteral("12,50")), "12,50", 125000, 125000},
      {QVariant(QStringLiteral("12,5")), "12,5", 125000, 125000},
      {QVariant(QStringLiteral("R$ 1.500,00")), "R$ 1.500,00", 15000000, 15000000},
      {QVariant(QStringLiteral(" 12,5 ")), "blanks round it", 125000, 125000},
      {QVariant(QString::fromUtf8("\u00A0\t12,5\r\n\u3000")), "wide blanks round it", 125000, 125000},
      {QVariant(QStringLiteral("1 234,56")), "a space inside", 12345600, 12345600},
      {QVariant(QStringLiteral("-3,10")), "-3,10", -31000, -31000},
      {QVariant(QStringLiteral("3,10-")), "3,10-", -31000, -31000},
      {QVariant(QStringLiteral("+5")), "+5", 50000, 50000},
      {QVariant(QStringLiteral("1.234")), "1.234 grouped", 12340000, 12340000},
      {QVariant(QStringLiteral("12.345.678")), "12.345.678", 123456780000, 123456780000},
      {QVariant(QStringLiteral("1.23")), "1.23", 12300, 12300},
      {QVariant(QStringLiteral("1234.567")), "1234.567", 12345700, 12345670},
      {QVariant(QStringLiteral(".5")), ".5", 5000, 5000},
      {QVariant(QStringLiteral("5.")), "5.", 50000, 50000},
      {QVariant(QStringLiteral(",5")), ",5", 5000, 5000},
      {QVariant(QStringLiteral("5,")), "5,", 50000, 50000},
      {QVariant(QStringLiteral("1.2.3,5")), "dots before the comma", 1235000, 1235000},
      {QVariant(QStringLiteral("10,00499")), "10,00499", 100000, 100050},
      {QVariant(QStringLiteral("10,005")), "10,005", 100100, 100050},
      {QVariant(QStringLiteral("-10,005")), "-10,005", -100100, -100050},
      {QVariant(QStringLiteral("000000000000001,50")), "leading zeros", 15000, 15000},
      {QVariant(QStringLiteral("99999999999999,99")), "the largest in cents", 999999999999999900, 999999999999999900},
      {QVariant(QStringLiteral("99999999999999,995")), "rounds past an amount", 0, 999999999999999950},
      {QVariant(QStringLiteral("0000")), "zeros", 0, 0},
      {QVariant(QStringLiteral("-0")), "-0", 0, 0},
      // Texts that are no amount.
      {QVariant(QStringLiteral("123456789012345")), "fifteen digits", 0, 0},
      {QVariant(QStringLiteral("1,234.56")), "1,234.56", 0, 0},
      {QVariant(QStringLiteral("1,2,3")), "two commas", 0, 0},
      {QVariant(QStringLiteral("1.23.456")), "misgrouped", 0, 0},
      {QVariant(QStringLiteral("1234.567.890")), "two stops", 0, 0},
      {QVariant(QStringLiteral("abc")), "abc", 0, 0},
      {QVariant(QStringLiteral("")), "empty", 0, 0},
      {QVariant(QStringLiteral(",")), "a lone comma", 0, 0},
      {QVariant(QStringLiteral("-")), "a lone minus", 0, 0},
      {QVariant(QStringLiteral("--1")), "--1", 0, 0},
      {QVariant(QStringLiteral("+-1")), "+-1", 0, 0},
      {QVariant(QStringLiteral("12\t,5")), "a tab inside", 0, 0},
      {QVariant(QString::fromUtf8("１２")), "full-width digits", 0, 0},
      {QVariant(QStringLiteral("1e3")), "1e3", 0, 0},
      // Anything else.
      {QVariant(), "Null", 0, 0},
      {QVariant(QByteArray("12,50")), "a blob", 0, 0},
  };
}

void bind(sqlite3_stmt* st, int i, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::LongLong: sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QString: {
      const QByteArray u = v.toString().toUtf8();
      sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(st, i);
  }
}

class StoredAmountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    StoredAmount::install(db_);
    ASSERT_EQ(sqlite3_exec(db_, "CREATE TABLE m (v)", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db_); }

  void add(int row, const QVariant& v) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO m (rowid, v) VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_int(st, 1, row);
    bind(st, 2, v);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }

  enum class Rule { Program, Portable, Numbers };
  // The engine's reading of row `row`, to `decimals`, by `rule`, and its type.
  qint64 engine(int row, int decimals, Rule rule, int* type = nullptr) {
    sqlite3_stmt* st = nullptr;
    const QString v = QStringLiteral("v");
    const QString sql = rule == Rule::Numbers  ? StoredAmount::ofNumber(v, decimals)
                        : rule == Rule::Portable ? StoredAmount::portable(v, decimals)
                                                 : StoredAmount::of(v, decimals);
    const QByteArray text = ("SELECT " + sql + " FROM m WHERE rowid = ?").toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db_, text.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    sqlite3_bind_int(st, 1, row);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    if (type) *type = sqlite3_column_type(st, 0);
    const qint64 got = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return got;
  }

  sqlite3* db_ = nullptr;
};

TEST_F(StoredAmountTest, ProgramAndEngineReadEveryStoredFormAlike) {
  const std::vector<Stored> cases = table();
  for (int i = 0; i < int(cases.size()); ++i) add(i + 1, cases[size_t(i)].value);
  for (int i = 0; i < int(cases.size()); ++i) {
    const Stored& c = cases[size_t(i)];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StoredAmount::read(c.value, 2).raw(), c.cents);
    EXPECT_EQ(StoredAmount::read(c.value, 4).raw(), c.exact);
    for (const int decimals : {0, 1, 2, 3, 4}) {
      const qint64 expected = StoredAmount::read(c.value, decimals).raw();
      for (const Rule rule : {Rule::Program, Rule::Portable}) {
        int type = 0;
        EXPECT_EQ(engine(i + 1, decimals, rule, &type), expected) << decimals << (rule == Rule::Portable ? " portable" : "");
        EXPECT_EQ(type, SQLITE_INTEGER) << decimals;
      }
      // The short form for counts and reals reads them alike, and a text as nothing.
      const bool isText = c.value.typeId() == QMetaType::QString;
      EXPECT_EQ(engine(i + 1, decimals, Rule::Numbers), isText ? 0 : expected) << decimals;
    }
  }
}

// The books' sums, through the data layer, add their amounts exactly, and
// a total past what an amount holds is an error, never a wrapped figure,
// whether or not the engine's integers still hold it.
TEST(StoredAmountSums, AddUpExactlyOrSayTheTotalIsPastAnAmount) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Database db = Database::openPath(dir.filePath(QStringLiteral("m.db")), true);
  db.Execute(QStringLiteral("CREATE TABLE m (v)"));
  auto add = [&](const Param& v) { db.Execute(QStringLiteral("INSERT INTO m (v) VALUES (?)"), {v}); };
  auto sum = [&] {
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM (SELECT %2 AS a FROM m)")
                                        .arg(StoredAmount::sum(QStringLiteral("a")),
                                             StoredAmount::of(QStringLiteral("v"), 2)));
    return StoredAmount::total(rs, 0);
  };
  EXPECT_EQ(sum(), Money());
  add(Param(qlonglong(100050)));
  add(Param(qlonglong(100050)));
  add(Param(QStringLiteral("10,005")));
  add(Param(1.5));
  add(Param(QStringLiteral("-0,01")));
  EXPECT_EQ(sum().format(), "31,52");  // 10,01 three times, 1,50 and -0,01

  const qint64 largest = Money::kMaxRaw - 99;
  add(Param(qlonglong(largest)));
  EXPECT_THROW(sum(), Money::Overflow);  // past an amount, within the engine's integers
  for (int i = 0; i < 20; ++i) add(Param(qlonglong(largest)));
  EXPECT_THROW(sum(), Money::Overflow);  // past the engine's integers too
  // And back under it: the total is exact again.
  db.Execute(QStringLiteral("DELETE FROM m WHERE v = ?"), {Param(qlonglong(largest))});
  add(Param(qlonglong(largest)));
  add(Param(qlonglong(-largest + 10000)));
  EXPECT_EQ(sum().format(), "32,52");
}

}  // namespace
