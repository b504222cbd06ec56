// Generates one delivered data file from its schema file: the tables, their
// indexes and seed rows; with --add-indexes, brings the data files of an
// older program folder up to the delivered schemas. The function pwhash(text) is available to seed
// password hashes.
#include "shell/data/Database.h"
#include "shell/data/Indexes.h"
#include "shell/tools/Schemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sodium.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <vector>

static void pwhash(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  char out[crypto_pwhash_STRBYTES];
  if (!text || crypto_pwhash_str(out, text, std::strlen(text), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    sqlite3_result_error(ctx, "pwhash failed", -1);
    return;
  }
  sqlite3_result_text(ctx, out, -1, SQLITE_TRANSIENT);
}

// The statements of a schema's text, each whole: a trigger's body keeps
// the semicolons of its own statements.
static std::vector<QByteArray> statementsOf(const char* sql) {
  std::vector<QByteArray> out;
  QByteArray current;
  for (const char* p = sql; *p; ++p) {
    current += *p;
    if (*p == ';' && sqlite3_complete(current.constData())) {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

// What a schema statement makes: "table", "trigger" or "insert" (rows of a
// table) with the name it makes or fills; nothing for the rest.
struct Made {
  QString kind;
  QString name;
};
static Made madeBy(const QByteArray& statement) {
  QString text = QString::fromUtf8(statement);
  text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
  text = text.simplified();
  static const QRegularExpression shapes[] = {
      QRegularExpression(QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?\"?(\\w+)"),
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral("^CREATE TRIGGER (?:IF NOT EXISTS )?\"?(\\w+)"),
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral("^INSERT (?:OR \\w+ )?INTO \"?(\\w+)"),
                         QRegularExpression::CaseInsensitiveOption)};
  static const char* const kinds[] = {"table", "trigger", "insert"};
  for (int i = 0; i < 3; ++i) {
    const QRegularExpressionMatch m = shapes[i].match(text);
    if (m.hasMatch()) return {QString::fromLatin1(kinds[i]), m.captured(1).toLower()};
  }
  return {};
}

// A trigger's statement as the file keeps it: without the comments before
// it, its final semicolon and the run of its blanks.
static QString triggerText(const QString& statement) {
  QString t = statement;
  t.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
  t = t.simplified();
  if (t.endsWith(QLatin1Char(';'))) t.chop(1);
  return t.simplified();
}

// Whether a schema statement puts its rows in again over those of its key
// (INSERT OR REPLACE): a table of figures kept from other rows.
static bool reseeds(const QByteArray& statement) {
  static const QRegularExpression shape(QStringLiteral("^INSERT OR REPLACE INTO "), QRegularExpression::CaseInsensitiveOption);
  QString text = QString::fromUtf8(statement);
  text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
  return shape.match(text.simplified()).hasMatch();
}

// The tables a delivered schema declares that the open data file lacks,
// each with the rows its schema seeds it with (sums of rows already in the
// file, where the schema says so), and the triggers the file lacks: all in
// one transaction, so another user never writes between a table's seed
// and the triggers that keep it. A trigger the file holds in another form
// (an older program's) is replaced by the delivered one, and the figures
// kept by triggers are then added up again (the seeds written INSERT OR
// REPLACE run again). No table or other row already in the file is
// touched. The number of tables and triggers added or replaced; throws
// DbError, the file then as it was.
static int addTables(Database& db, const QString& fileName) {
  const Schemas::Schema* schema = nullptr;
  for (const Schemas::Schema& s : Schemas::delivered())
    if (fileName.compare(QLatin1String(s.file), Qt::CaseInsensitive) == 0) schema = &s;
  if (!schema) return 0;
  QSet<QString> present;
  QHash<QString, QString> triggers;  // name -> its statement in the file
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
  for (; !rs.isEOF(); rs.MoveNext()) {
    present.insert(rs[0].text() + QLatin1Char(':') + rs[1].text().toLower());
    if (rs[0].text() == QLatin1String("trigger")) triggers.insert(rs[1].text().toLower(), triggerText(rs[2].text()));
  }
  rs.Close();
  QSet<QString> added;
  std::vector<QByteArray> run, reseed;
  int made = 0;
  for (const QByteArray& st : statementsOf(schema->sql)) {
    const Made m = madeBy(st);
    const bool isMade = m.kind == QLatin1String("table") || m.kind == QLatin1String("trigger");
    const bool missing = isMade && !present.contains(m.kind + QLatin1Char(':') + m.name);
    if (missing && m.kind == QLatin1String("table")) added.insert(m.name);
    if (missing) ++made;
    if (missing || (m.kind == QLatin1String("insert") && added.contains(m.name))) {
      run.push_back(st);
    } else if (m.kind == QLatin1String("trigger") && triggers.value(m.name) != triggerText(QString::fromUtf8(st))) {
      run.push_back("DROP TRIGGER \"" + m.name.toUtf8() + "\";");
      run.push_back(st);
      ++made;
    } else if (m.kind == QLatin1String("insert") && reseeds(st)) {
      reseed.push_back(st);
    }
  }
  if (run.empty()) return 0;
  // Figures kept by triggers are added up again once a trigger was replaced.
  for (const QByteArray& st : reseed) run.push_back(st);
  Transaction t(db);
  for (const QByteArray& st : run) {
    char* err = nullptr;
    if (sqlite3_exec(db.handle(), st.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
      const QString why = QString::fromUtf8(err ? err : "?");
      sqlite3_free(err);
      throw DbError(SQLITE_ERROR, why);
    }
  }
  t.commit();
  return made;
}

// An install over an existing program folder: each data file there gets
// the delivered tables and triggers it lacks, then the indexes; the tables
// and rows it has stay as they are.
static int addIndexes(const QString& folder) {
  for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files)) {
    if (!fi.fileName().endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) continue;
    try {
      Database db = Database::openPath(fi.filePath());
      const int tables = addTables(db, fi.fileName());
      if (tables > 0)
        std::printf("mkdata: %s: %d tabela(s) e gatilho(s) acrescentado(s) ou renovado(s)\n", qPrintable(fi.fileName()),
                    tables);
      const int n = Indexes::addMissing(db.handle(), fi.fileName());
      if (n > 0) std::printf("mkdata: %s: %d índice(s) acrescentado(s)\n", qPrintable(fi.fileName()), n);
    } catch (const DbError& e) {
      std::fprintf(stderr, "mkdata: %s: %s\n", qPrintable(fi.fileName()), qPrintable(e.message()));
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--add-indexes") == 0) return addIndexes(QString::fromLocal8Bit(argv[2]));
  if (argc < 3) {
    std::fprintf(stderr, "uso: mkdata ESQUEMA.sql SAIDA\n");
    return 2;
  }
  if (sodium_init() < 0) return 1;
  QFile schema(QString::fromLocal8Bit(argv[1]));
  if (!schema.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "mkdata: não foi possível ler %s\n", argv[1]);
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  QFile::remove(out);
  try {
    Database db = Database::openPath(out, true);
    sqlite3_create_function(db.handle(), "pwhash", 1, SQLITE_UTF8, nullptr, pwhash, nullptr, nullptr);
    char* err = nullptr;
    const QByteArray sql = schema.readAll();
    if (sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "mkdata: %s: %s\n", argv[1], err ? err : "?");
      sqlite3_free(err);
      db.Close();
      QFile::remove(out);
      return 1;
    }
    db.Close();
  } catch (const DbError& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    QFile::remove(out);
    return 1;
  }
  return 0;
}
