// The data layer against raw SQLite on the same files: keyed lookup with
// open and close, forming a new key, filling a name list, and a one-month
// period query on the cash book.
#include "BenchSupport.h"

#include "shell/data/AppFolder.h"
#include "shell/data/Collation.h"
#include "shell/data/Keys.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace Bench {

namespace {
// Prepares the program folder the benchmarks measure, supplies their made-up customers, and times
// four jobs in pairs, once through the data layer and once in plain SQLite calls. The first call
// of folder() copies the delivered files and runs every registered seed; later calls just return
// the path. A map of owners records which seed last filled each file, so need() refills where
// another seed has written since. The pairs here call folder() before their loops, which keeps the
// fill untimed, and the two sides of a pair must run the same SQL for their difference to show the
// layer's cost.
void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // A failed setup statement ends the whole run, since times taken over a half-built file would
    // mean nothing.
    std::fprintf(stderr, "bench: %s\n", err ? err : "?");
    std::abort();
  }
}

// A register of our own, in the shape of the delivered ones.
void fill() {
  const QString file = QDir(folder()).filePath(QStringLiteral("BENCH.Mdb"));
  Database db = Database::openPath(file, true);
  sqlite3* h = db.handle();
  // CADA_NOME lets the name list be read in order without a sort, and CAIXA_DT serves the period
  // query. Column order matters too: the raw benchmarks read SELECT * by position.
  exec(h, "CREATE TABLE CADA (CODIGO TEXT COLLATE NOCASE UNIQUE, NOME TEXT COLLATE NOCASE, CIDADE TEXT COLLATE NOCASE);"
          "CREATE INDEX CADA_NOME ON CADA (NOME);"
          "CREATE TABLE CONHE (C3 TEXT COLLATE NOCASE UNIQUE, C1 DATE, C13 TEXT COLLATE NOCASE, total MONEY);"
          "CREATE TABLE CAIXA (CODIGO TEXT COLLATE NOCASE UNIQUE, DT DATE, TIPO TEXT, VAL MONEY, HIST TEXT);"
          "CREATE INDEX CAIXA_DT ON CAIXA (DT);");
  // SQLite uses an index on an expression only when the query repeats that expression, so this one
  // and the query for a new key both take it from Keys::keyNumber.
  exec(h, QStringLiteral("CREATE INDEX CONHE_keyorder ON CONHE (%1, C3)")
              .arg(Keys::keyNumber(QStringLiteral("C3")))
              .toUtf8()
              .constData());
  // One transaction holds all three tables' rows; otherwise each insert would commit on its own
  // and filling would take far longer.
  exec(h, "BEGIN");
  sqlite3_stmt* st;
  sqlite3_prepare_v2(h, "INSERT INTO CADA VALUES (?,?,?)", -1, &st, nullptr);
  for (int i = 1; i <= kCustomers; ++i) {
    // Five digits with leading zeros, as codeFor writes them; another width here would make the
    // keyed lookups miss.
    const QByteArray code = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
    const QByteArray name = customerName(i);
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "SÃO PAULO", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(h, "INSERT INTO CONHE VALUES (?,?,?,?)", -1, &st, nullptr);
  // A fixed start, unlike a date counted from today: 3650 days from here reach the end of 2025, so
  // the March 2024 query finds its rows whenever the bench runs.
  const QDate start(2016, 1, 1);
  for (int i = 1; i <= kBills; ++i) {
    const QByteArray n = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(spread(i, kBills, 3650)).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, "CLIENTE", -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 4, 1000000 + i);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(h, "INSERT INTO CAIXA VALUES (?,?,?,?,?)", -1, &st, nullptr);
  for (int i = 1; i <= kCashEntries; ++i) {
    const QByteArray n = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
    const QByteArray d = start.addDays(spread(i, kCashEntries, 3650)).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, i % 3 ? "Crédito" : "Débito", -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 4, 10000 * (i % 500));
    sqlite3_bind_text(st, 5, "LANÇAMENTO", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  exec(h, "COMMIT");
}
// Constructing it only registers it. The benchmarks below never call need() on it; they rely on
// folder() running each registered seed.
Seed own({QStringLiteral("BENCH.Mdb")}, fill);
}  // namespace

int scale() {
  // An unset or non-numeric variable reads as 0 and a negative one stays below 1, so both end as
  // scale 1. It is read once and holds for the whole run.
  static const int s = std::max(1, qEnvironmentVariableIntValue("CN_BENCH_SCALE"));
  return s;
}

namespace {
// The list lives inside a function because seeds in several source files register before main, in
// no fixed order; the first to call finds it built.
std::vector<Seed*>& seeds() {
  static std::vector<Seed*> all;
  return all;
}
// Which seed last filled each data file (names folded).
std::map<QString, Seed*>& owners() {
  static std::map<QString, Seed*> o;
  return o;
}
// Set before the seeds run, because their fills call folder() again through raw(). Those nested
// calls must get the path at once and not start the preparation anew.
bool folderMade = false;
}  // namespace

Seed::Seed(QStringList files, std::function<void()> fill) : files_(std::move(files)), fill_(std::move(fill)) {
  // The list keeps this address, so a seed must stay in place for the whole run, as the static
  // ones do.
  seeds().push_back(this);
}

// Fills all the seed's files and claims them. If another seed shares one of them, it loses that
// file and refills its whole set at its next need().
void Seed::run() {
  fill_();
  for (const QString& f : files_) owners()[f.toLower()] = this;
}

// Calls folder() first, as that may run this very seed and settle the owners. An unknown file
// yields a null owner and counts as not ours. One foreign file is enough to refill the whole set,
// once.
void Seed::need() {
  folder();
  for (const QString& f : files_)
    if (owners()[f.toLower()] != this) {
      run();
      return;
    }
}

QString folder() {
  // Big files at the larger scales: under the temporary folder, never the
  // work tree. CN_BENCH_FOLDER names a folder to keep between runs instead:
  // filled once at a scale, later runs at that scale measure it as it is.
  static QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/cn-bench-XXXXXX"));
  static const QString kept = qEnvironmentVariable("CN_BENCH_FOLDER");
  static const QDir dir(kept.isEmpty() ? temp.path() : kept);
  if (!folderMade) {
    folderMade = true;
    const QString mark = dir.filePath(QStringLiteral(".filled-at-scale-%1").arg(scale()));
    if (!kept.isEmpty() && QFile::exists(mark)) {
      AppFolder::setPath(dir.path());
      // Claims the files without filling them, in order of registration. Where two seeds share a
      // file the later one becomes its owner, and the earlier one refills at its need().
      for (Seed* s : seeds())
        for (const QString& f : s->files_) owners()[f.toLower()] = s;
      std::fprintf(stderr, "bench: registers as filled before at scale %d in %s\n", scale(), qPrintable(dir.path()));
      return dir.path();
    }
    QDir().mkpath(dir.path());
    // Old marks go before any file is touched, so a fill broken off halfway leaves none and the
    // next run starts over. Hidden files must be asked for, as the names begin with a dot.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral(".filled-at-scale-*")}, QDir::Files | QDir::Hidden))
      QFile::remove(fi.filePath());
    const QDir from(QStringLiteral(CN_DELIVERED_DIR_DEFAULT));
    for (const QFileInfo& fi : from.entryInfoList(QDir::Files)) {
      // QFile::copy does not overwrite, so a file left from an earlier run has to go first.
      QFile::remove(dir.filePath(fi.fileName()));
      QFile::copy(fi.filePath(), dir.filePath(fi.fileName()));
    }
    // Must come before the seeds run, so that a fill that goes through the program's folder
    // setting writes here.
    AppFolder::setPath(dir.path());
    QElapsedTimer t;
    t.start();
    for (Seed* s : seeds()) s->run();
    std::fprintf(stderr, "bench: registers filled at scale %d in %.1f s\n", scale(), t.nsecsElapsed() / 1e9);
    // Written last, when every seed has run: the mark's presence is what tells a later run to skip
    // the fill.
    if (!kept.isEmpty()) {
      QFile m(mark);
      m.open(QIODevice::WriteOnly);
    }
  }
  return dir.path();
}

void settle() {
  // Handling one batch of events can queue more, such as a repaint after a layout, hence several
  // rounds; the fixed number keeps the wait bounded.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

int count(sqlite3* db, const char* sql) {
  sqlite3_stmt* st;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  sqlite3_step(st);
  const int n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return n;
}

void changeCustomer() {
  static qint64 n = 0;
  // A value of its own each time: writing a row as it is changes nothing.
  Database::OpenDatabase(QStringLiteral("CADA.Mdb"))
      .Execute(QStringLiteral("UPDATE CADA SET A8 = ? WHERE CODIGO = '0001'"), {QString::number(++n)});
}

QByteArray customerName(int i) {
  static const char* const first[] = {"JOSÉ", "MARIA", "ANTÔNIO", "JOÃO", "ANA", "FRANCISCO", "CARLOS", "PAULO"};
  static const char* const last[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA", "FERREIRA", "ALMEIDA"};
  // The name pairs repeat after 64 customers, so the number at the end keeps each name different:
  // 10 gives ANTÔNIO SANTOS 10.
  return (QString::fromUtf8(first[i % 8]) + ' ' + QString::fromUtf8(last[(i / 8) % 8]) + ' ' + QString::number(i))
      .toUtf8();
}

QByteArray salesperson(int i) { return QStringLiteral("VENDEDOR %1").arg(i % 20 + 1).toUtf8(); }

namespace {
// The digits of n, `width` of them with leading zeros.
QString digits(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// A check digit of the tax numbers: the digits weighted from the right by
// 2, 3, ... (up to `top`, then 2 again), the sum's remainder by 11.
int checkDigit(const QString& d, int top) {
  int sum = 0, weight = 2;
  for (int k = d.size() - 1; k >= 0; --k) {
    sum += d.at(k).digitValue() * weight;
    weight = weight == top ? 2 : weight + 1;
  }
  const int r = sum % 11;
  // For remainders 0 and 1 the subtraction would give 11 or 10, which is no single digit. For "12"
  // the sum is 2*2 + 1*3 = 7, so the digit is 4.
  return r < 2 ? 0 : 11 - r;
}

QString withCheckDigits(QString d, int top) {
  d += QString::number(checkDigit(d, top));
  // The second digit is worked out over the number with the first already attached, so the order
  // matters: "12" becomes "124" and then "1244".
  return d + QString::number(checkDigit(d, top));
}

// n spread over [0, 10^width): a different value for every n below 10^width,
// as 7919 is prime to 10.
qint64 scattered(qint64 n, int width) {
  qint64 m = 1;
  for (int k = 0; k < width; ++k) m *= 10;
  // Adding a third of m keeps small n from starting with a run of zeros: n = 1 at width 7 gives
  // 3333333 + 7919 = 3341252.
  return (n * 7919 + m / 3) % m;
}
}  // namespace

// Even numbers get a cnpj and odd ones a cpf; the other field stays empty. The same i always gives
// the same identity: 1 is COMERCIAL 1 with the phone (11) 3334-1252.
Identity identity(int i) {
  static const char* const kinds[] = {"TRANSPORTES", "COMERCIAL", "DISTRIBUIDORA", "LOGÍSTICA",
                                      "ATACADO",     "INDÚSTRIA", "EXPRESSO",      "MERCADO"};
  static const char* const areas[] = {"11", "21", "31", "41", "51", "61", "71", "81"};
  Identity out;
  out.nickname = (QString::fromUtf8(kinds[i % 8]) + QStringLiteral(" %1").arg(i)).toUtf8();
  const QString area = QString::fromLatin1(areas[(i / 8) % 8]);
  const QString line = digits(scattered(i, 7), 7), mobile = digits(scattered(i, 8), 8);
  out.phone = QStringLiteral("(%1) 3%2-%3").arg(area, line.left(3), line.mid(3)).toUtf8();
  out.mobile = QStringLiteral("(%1) 9%2-%3").arg(area, mobile.left(4), mobile.mid(4)).toUtf8();
  if (i % 2 == 0) {
    // Twelve digits are weighted here, so after the eighth from the right the weight falls back
    // from 9 to 2.
    const QString cnpj = withCheckDigits(digits(scattered(i, 8), 8) + QStringLiteral("0001"), 9);
    out.cnpj = (cnpj.left(8) + QLatin1Char('/') + cnpj.mid(8, 4) + QLatin1Char('-') + cnpj.right(2)).toUtf8();
    const QString ie = digits(scattered(i, 12), 12);
    out.registration = QStringLiteral("%1.%2.%3.%4").arg(ie.left(3), ie.mid(3, 3), ie.mid(6, 3), ie.right(3)).toUtf8();
  } else {
    // Nine digits reach weight 10 and, with the first check digit, ten reach 11, so the weights
    // never start over.
    out.cpf = withCheckDigits(digits(scattered(i, 9), 9), 11).toUtf8();
    const QString rg = digits(scattered(i, 9), 9);
    out.registration = QStringLiteral("%1.%2.%3-%4").arg(rg.left(2), rg.mid(2, 3), rg.mid(5, 3), rg.right(1)).toUtf8();
  }
  return out;
}

sqlite3* raw(const QString& file) {
  sqlite3* db = nullptr;
  // Opened without the create flag, so the file must already be in the folder. The caller closes
  // the connection.
  sqlite3_open_v2(QDir(folder()).filePath(file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // The program's own case-blind order and functions, as on every connection
  // of the layer: rows written here sit where the layer looks for them, and
  // a raw twin runs the very SQL of the layer.
  Collation::install(db);
  return db;
}

}  // namespace Bench

using namespace Bench;

namespace {

// A raw connection set up as the layer sets up its own (one thread per
// connection, the same page cache and wait, the program's collation), so
// the engine does the same work on both sides of each pair below.
sqlite3* twin(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QDir(folder()).filePath(file).toUtf8().constData(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(db, Database::busyWait());
  // A negative size counts kibibytes, so this is 64 MiB, whatever the page size.
  exec(db, "PRAGMA cache_size = -65536");
  Collation::install(db);
  return db;
}

// Steps of 7919 keep successive lookups from walking neighbouring rows. With 10,000 customers, i =
// 2 gives 15838 % 10000 + 1, so 05839.
QString codeFor(int64_t i) { return QStringLiteral("%1").arg(1 + (i * 7919) % kCustomers, 5, 10, QLatin1Char('0')); }

void Layer_KeyedLookup(benchmark::State& state) {
  folder();
  int64_t i = 0;
  for (auto _ : state) {
    Database db = Database::OpenDatabase(QStringLiteral("BENCH.Mdb"));
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ?"), {codeFor(i++)});
    benchmark::DoNotOptimize(rs["NOME"].text());
    db.Close();
  }
}
void Raw_KeyedLookup(benchmark::State& state) {
  folder();
  int64_t i = 0;
  for (auto _ : state) {
    sqlite3* db = twin(QStringLiteral("BENCH.Mdb"));
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "SELECT * FROM CADA WHERE CODIGO = ?", -1, &st, nullptr);
    const QByteArray c = codeFor(i++).toUtf8();
    sqlite3_bind_text(st, 1, c.constData(), -1, SQLITE_TRANSIENT);
    // Column 1 is NOME. Building the QString matches the text the layer's side hands back.
    if (sqlite3_step(st) == SQLITE_ROW)
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
}

void Layer_NewKey(benchmark::State& state) {
  folder();
  Database db = Database::OpenDatabase(QStringLiteral("BENCH.Mdb"));
  // The connection stays open over all passes, so unlike the keyed lookup this times the forming
  // of the key alone.
  for (auto _ : state) benchmark::DoNotOptimize(Keys::next(db, QStringLiteral("CONHE"), QStringLiteral("C3"), 6));
}
void Raw_NewKey(benchmark::State& state) {
  folder();
  static const QString number = Keys::keyNumber(QStringLiteral("C3"));
  // All three %1 become the same expression. Descending order with LIMIT 1 takes the highest
  // number from the end of CONHE_keyorder and need not scan the table.
  static const QByteArray kNewKey =
      QStringLiteral("SELECT %1 FROM \"CONHE\" WHERE %1 >= 0 ORDER BY %1 DESC LIMIT 1").arg(number).toUtf8();
  sqlite3* db = twin(QStringLiteral("BENCH.Mdb"));
  for (auto _ : state) {
    // What Keys::next runs.
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, kNewKey.constData(), -1, &st, nullptr);
    sqlite3_step(st);
    benchmark::DoNotOptimize(QStringLiteral("%1").arg(sqlite3_column_int64(st, 0) + 1, 6, 10, QLatin1Char('0')));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

void Layer_NameList(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    Database db = Database::OpenDatabase(QStringLiteral("BENCH.Mdb"));
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT NOME FROM CADA ORDER BY NOME"));
    benchmark::DoNotOptimize(rs.column(QStringLiteral("NOME")));
  }
}
void Raw_NameList(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    sqlite3* db = twin(QStringLiteral("BENCH.Mdb"));
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "SELECT NOME FROM CADA ORDER BY NOME", -1, &st, nullptr);
    // The names are collected in a list because the layer's side also builds the whole column.
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
      names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(names);
  }
}

void Layer_CashMonth(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    Database db = Database::OpenDatabase(QStringLiteral("BENCH.Mdb"));
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM CAIXA WHERE DT >= ? AND DT <= ? ORDER BY DT"),
                                    {QDate(2024, 3, 1), QDate(2024, 3, 31)});
    Money total;
    while (!rs.isEOF()) {
      total += rs[QStringLiteral("VAL")].money();
      benchmark::DoNotOptimize(rs[QStringLiteral("HIST")].text());
      rs.MoveNext();
    }
    benchmark::DoNotOptimize(total);
  }
}
void Raw_CashMonth(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    sqlite3* db = twin(QStringLiteral("BENCH.Mdb"));
    sqlite3_stmt* st;
    sqlite3_prepare_v2(db, "SELECT * FROM CAIXA WHERE DT >= ? AND DT <= ? ORDER BY DT", -1, &st, nullptr);
    // Dates are stored as ISO text, whose alphabetical order is the order of the days, so plain
    // text bounds select the month.
    sqlite3_bind_text(st, 1, "2024-03-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2024-03-31", -1, SQLITE_STATIC);
    int64_t total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Column 3 is VAL and column 4 HIST; both are read on every row, as on the layer's side.
      total += sqlite3_column_int64(st, 3);
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(total);
  }
}

}  // namespace

// Registered pair by pair, so each layer time is reported right above its raw twin.
BENCHMARK(Layer_KeyedLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_KeyedLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_NewKey)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_NewKey)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_NameList)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_NameList)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_CashMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_CashMonth)->Unit(benchmark::kMillisecond);

