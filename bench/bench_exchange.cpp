// The backup of a program folder holding 200 MB of data files, and the
// repair of a 100 MB data file, each in a folder of its own.
#include "exchange/Maintenance.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// A data file of about `mb` megabytes: rows of a kilobyte of text.
void dataFile(const QString& path, int mb) {
  Database db = Database::openPath(path, true);
  sqlite3* h = db.handle();
  sqlite3_exec(h, "CREATE TABLE CADA (CODIGO TEXT COLLATE NOCASE UNIQUE, A1 TEXT COLLATE NOCASE, A36 TEXT);"
                  "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st;
  sqlite3_prepare_v2(h, "INSERT INTO CADA VALUES (?, ?, ?)", -1, &st, nullptr);
  const QByteArray note(1000, 'x');
  for (int i = 1; i <= mb * 1000; ++i) {
    const QByteArray code = QByteArray::number(i).rightJustified(7, '0');
    const QByteArray name = "CLIENTE " + code;
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, note.constData(), note.size(), SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

const QDate kDay(2024, 3, 5);

void Maint_Backup200MB(benchmark::State& state) {
  QTemporaryDir dir;
  const QString keep = AppFolder::path();
  AppFolder::setPath(dir.path());
  // Four data files of 50 MB and some plain files beside them.
  for (int i = 0; i < 4; ++i) dataFile(QDir(dir.path()).filePath(QStringLiteral("REG%1.Mdb").arg(i)), 50);
  for (int i = 0; i < 20; ++i) {
    QFile f(QDir(dir.path()).filePath(QStringLiteral("modelo%1.rpt").arg(i)));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(20000, 'r'));
  }
  // One of them held open by a window meanwhile.
  Database open = Database::openPath(QDir(dir.path()).filePath(QStringLiteral("REG0.Mdb")));
  for (auto _ : state) {
    const auto r = Maintenance::backup(kDay);
    if (!r.ok()) state.SkipWithError("backup failed");
  }
  AppFolder::setPath(keep);
}

void Maint_Repair100MB(benchmark::State& state) {
  QTemporaryDir dir;
  const QString keep = AppFolder::path();
  AppFolder::setPath(dir.path());
  const QString path = QDir(dir.path()).filePath(QStringLiteral("CADA.Mdb"));
  dataFile(path, 100);
  Database open = Database::openPath(path);
  for (auto _ : state) {
    const QString why = Maintenance::repair(QStringLiteral("CADA.Mdb"));
    if (!why.isEmpty()) state.SkipWithError(why.toUtf8().constData());
  }
  AppFolder::setPath(keep);
}

}  // namespace

BENCHMARK(Maint_Backup200MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Maint_Repair100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
