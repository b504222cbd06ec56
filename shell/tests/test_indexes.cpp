// A program folder laid out before an index was added gets it when a data
// file is first opened (or the program is installed over the folder); its
// rows stay as they were, and a file that cannot take it still opens.
#include "shell/data/Indexes.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sqlite3.h>

namespace {

bool hasIndex(const QString& path, const char* name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return found;
}

// The data file as an older install left it: the index dropped, a bill stored.
void makeOld(const QString& path, const char* index) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, (QByteArray("DROP INDEX ") + index + "; INSERT INTO conhe (c1, C3) VALUES ('EMITIDA', '000007')").constData(),
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST(DeliveredIndexes, ComeFromEverySchemaAndItsCopies) {
  auto listed = [](const char* file, const char* name) {
    for (const Indexes::Entry& e : Indexes::delivered())
      if (qstricmp(e.file, file) == 0 && qstrcmp(e.name, name) == 0)
        return QByteArray(e.sql).startsWith("CREATE INDEX IF NOT EXISTS ");
    return false;
  };
  EXPECT_TRUE(listed("conhe.mdb", "conhe_offer"));
  EXPECT_TRUE(listed("CADA.Mdb", "CADA_A18"));
  // recebe.Mdb is made from the payables' schema.
  EXPECT_TRUE(listed("recebe.Mdb", "CADA_D8"));
}

TEST(DeliveredIndexes, FirstOpenOfAnOldFileAddsTheMissingIndexAndKeepsItsRows) {
  ProgramFolder folder;
  const QString path = folder.file(QStringLiteral("conhe.mdb"));
  makeOld(path, "conhe_offer");
  ASSERT_FALSE(hasIndex(path, "conhe_offer"));
  Database db = Database::OpenDatabase(QStringLiteral("conhe.mdb"));
  EXPECT_TRUE(hasIndex(path, "conhe_offer"));
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(C3) FROM conhe")).toString(), QStringLiteral("000007"));
}

TEST(DeliveredIndexes, FileHeldByAWriterStillOpensAtOnce) {
  ProgramFolder folder;
  const QString path = folder.file(QStringLiteral("conhe.mdb"));
  makeOld(path, "conhe_offer");
  sqlite3* writer = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  QElapsedTimer t;
  t.start();
  Database db = Database::OpenDatabase(QStringLiteral("conhe.mdb"));
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT C3 FROM conhe")).toString(), QStringLiteral("000007"));
  EXPECT_LT(t.elapsed(), 500);  // no wait for the writer
  EXPECT_FALSE(hasIndex(path, "conhe_offer"));
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
}

TEST(DeliveredIndexes, ReadOnlyFileKeepsWhatItHasAndReads) {
  ProgramFolder folder;
  const QString path = folder.file(QStringLiteral("conhe.mdb"));
  makeOld(path, "conhe_offer");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(Indexes::addMissing(db, QStringLiteral("conhe.mdb")), 0);
  EXPECT_EQ(sqlite3_exec(db, "SELECT * FROM conhe", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_FALSE(hasIndex(path, "conhe_offer"));
}

}  // namespace
