// Generates one delivered data file from its schema file: the tables, their
// indexes and seed rows. The function pwhash(text) is available to seed
// password hashes.
#include "shell/data/Database.h"
#include "shell/data/Indexes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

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

// An install over an existing program folder: each data file there gets
// the delivered indexes it lacks; its tables and rows stay as they are.
static int addIndexes(const QString& folder) {
  for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files)) {
    if (!fi.fileName().endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) continue;
    try {
      Database db = Database::openPath(fi.filePath());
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
