// A masked value (CNPJ, CPF, plate) has one key whichever side forms it:
// the typed text in C++, a stored column through the expression the
// delivered indexes hold. Both run over one table of texts, the stored side
// on a connection of the engine alone (what any SQLite tool has), its index
// serving the look-up.
#include "shell/data/Masked.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

QString columnText(sqlite3_stmt* st, int i) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

TEST(MaskedKey, TypedAndStoredSidesGiveOneKeyForEveryText) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      // As the masks write them, and typed without the mask.
      {"ABC-1234", "ABC1234"},
      {"abc1234", "ABC1234"},
      {"   -    ", ""},
      {"", ""},
      {"529.982.247-25", "52998224725"},
      {"12345678/0001-95", "12345678000195"},
      {"12.345.678/0001-95", "12345678000195"},
      // What older data, an import or another tool writes between them.
      {"ABC_1234", "ABC1234"},
      {"abc,5678", "ABC5678"},
      {"(ABC)1234", "ABC1234"},
      {"ABC\t1234", "ABC1234"},
      {"ABC\u00A01234", "ABC1234"},  // no-break space
      {"ABC\u20131234", "ABC1234"},  // en dash
      {"ABC\u20141234", "ABC1234"},  // em dash
      {" abc - 1234 ", "ABC1234"},
      {"ABC\r\n1234", "ABC1234"},
      {"529;982:247\\25", "52998224725"},
      {"'52998224725\"", "52998224725"},
      // Letters beyond a-z keep their case on both sides, as the engine's
      // upper() leaves them; any other character stays.
      {"abç-1234", "ABç1234"},
      {"ÁBÇ-1234", "ÁBÇ1234"},
      {"ABC#1234", "ABC#1234"},
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  const QByteArray key = Masked::keyOf(QStringLiteral("v")).toUtf8();
  ASSERT_EQ(sqlite3_exec(db, ("CREATE TABLE m (v TEXT COLLATE NOCASE); CREATE INDEX m_key ON m (" + key + ");").constData(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_stmt* add = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO m (rowid, v) VALUES (?, ?)", -1, &add, nullptr);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    sqlite3_bind_int(add, 1, i);
    sqlite3_bind_text(add, 2, cases[i].text, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(add), SQLITE_DONE);
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);

  sqlite3_stmt* stored = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + key + " FROM m WHERE rowid = ?").constData(), -1, &stored, nullptr);
  // The look-up: the rows whose stored key is the typed one, by the index.
  sqlite3_stmt* found = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT group_concat(rowid) FROM m INDEXED BY m_key WHERE " + key + " = ?").constData(),
                               -1, &found, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const QString text = QString::fromUtf8(cases[i].text);
    SCOPED_TRACE(cases[i].text);
    sqlite3_bind_int(stored, 1, i);
    ASSERT_EQ(sqlite3_step(stored), SQLITE_ROW);
    const QString storedKey = columnText(stored, 0);
    sqlite3_reset(stored);
    EXPECT_EQ(Masked::key(text).toStdString(), cases[i].key);
    EXPECT_EQ(storedKey.toStdString(), Masked::key(text).toStdString());
    if (Masked::key(text).isEmpty()) continue;
    const QByteArray typed = Masked::key(text).toUtf8();
    sqlite3_bind_text(found, 1, typed.constData(), typed.size(), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(found), SQLITE_ROW);
    EXPECT_TRUE(columnText(found, 0).split(QLatin1Char(',')).contains(QString::number(i)));
    sqlite3_reset(found);
  }
  sqlite3_finalize(stored);
  sqlite3_finalize(found);
  sqlite3_close(db);
}

}  // namespace
