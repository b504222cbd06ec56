// Printing and start-up: the freight-bill list of the search page (10,000
// bills through its report feed, rendered to PDF), and the program started
// to its main window in a process of its own.
#include "BenchSupport.h"

#include "freight/print/BillLists.h"
#include "shell/report/Report.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <vector>

namespace {

const int kListed = Bench::scaled(10000);

// The cells of the list as the search page shows them.
std::vector<QStringList> listedBills() {
  std::vector<QStringList> lines;
  lines.reserve(kListed);
  const QDate start(2024, 1, 1);
  for (int i = 1; i <= kListed; ++i) {
    const Money delivery = Money::fromRaw(1275000 + 10000LL * (i % 700));
    const Money invoice = Money::fromRaw(150000000 + 10000LL * i);
    lines.push_back({start.addDays(Bench::spread(i, kListed, 365)).toString(QStringLiteral("dd/MM/yyyy")),
                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                     QString::fromUtf8(Bench::customerName(i)) + QStringLiteral(" TRANSPORTES LTDA"),
                     BillLists::amountCell(delivery), i % 4 ? QStringLiteral("EMITIDA") : QStringLiteral("BAIXADA"),
                     QString::number(100000 + i), BillLists::amountCell(invoice),
                     QString::fromUtf8(Bench::customerName(i + 17)) + QStringLiteral(" COMÉRCIO")});
  }
  return lines;
}

// The report button of the search page: the feed filled, the list rendered.
void Print_BillList(benchmark::State& state) {
  Bench::folder();
  const std::vector<QStringList> lines = listedBills();
  const QString pdf = QDir(Bench::folder()).filePath(QStringLiteral("rc-bench.pdf"));
  for (auto _ : state) {
    BillLists::fillFeed(lines);
    Report::Job job;
    job.dataFile = QStringLiteral("TMP.MDB");
    job.templateName = QStringLiteral("rc.rpt");
    job.title = QStringLiteral("Relação de Conhecimentos");
    job.destination = Report::Destination::Pdf;
    job.pdfPath = pdf;
    QString error;
    if (!Report::run(job, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["pdf_kB"] = QFileInfo(pdf).size() / 1024.0;
}

// The program from its start to its main window shown: a process of its own
// (this program with --startup-child), timed until it says the window is up.
void Start_MainWindow(benchmark::State& state) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CAMINOVA_DIR"), Bench::folder());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (auto _ : state) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-child")});
    QByteArray said;
    while (!said.contains('\n') && child.waitForReadyRead(10000)) said += child.readAllStandardOutput();
    state.PauseTiming();
    child.waitForFinished(10000);
    if (!said.startsWith("shown\n")) {
      state.SkipWithError(("start-up failed: " + said + child.readAllStandardError()).constData());
      break;
    }
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(Print_BillList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Start_MainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
