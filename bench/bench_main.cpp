// Runs the benchmarks, then prints each layer/raw pair as a ratio.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchSupport.h"

#include "app/App.h"
#include "shell/SENHA.h"
#include "shell/testsupport/ScriptedSeam.h"

#include <QWindow>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {
// Shows the runs in the format asked for (--benchmark_format: console or
// json) and keeps the milliseconds per run of each benchmark: the
// median of its repetitions when they were asked for, else its one run.
class Collect : public benchmark::BenchmarkReporter {
 public:
  explicit Collect(const std::string& format) {
    if (format == "json") shown_ = std::make_unique<benchmark::JSONReporter>();
    else shown_ = std::make_unique<benchmark::ConsoleReporter>();
  }
  std::map<std::string, double> ms;
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_->ReportRuns(runs);
    for (const auto& r : runs) {
      const double t = r.GetAdjustedRealTime() / 1e6 *
          (r.time_unit == benchmark::kMillisecond ? 1e6 : r.time_unit == benchmark::kMicrosecond ? 1e3 : 1);
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") {
          ms[name] = t;
          medians.insert(name);
        }
      } else if (!medians.count(name)) {
        ms[name] = t;
      }
    }
  }
  void Finalize() override { shown_->Finalize(); }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::set<std::string> medians;
};

// The value of --benchmark_format among the arguments ("console" when not given).
std::string formatAsked(int argc, char** argv) {
  const std::string flag = "--benchmark_format=";
  std::string format = "console";
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind(flag, 0) == 0) format = std::string(argv[i]).substr(flag.size());
  return format;
}

// The start-up as the program runs it, up to the main window shown; says
// "shown" when it is, and ends (the start-up benchmark runs this).
int startupChild(int argc, char** argv) {
  QApplication app(argc, argv);
  App::setUp(app);
  App::registerAllForms();
  ScriptedSeam seam;  // a message would otherwise wait for a click
  setSeam(&seam);
  SENHA main;
  main.startUp();
  main.show();
  for (int i = 0; i < 100 && !(main.windowHandle() && main.windowHandle()->isExposed()); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  std::printf(seam.messages.empty() ? "shown\n" : "shown with a message: %s\n",
              qPrintable(seam.lastMessage()));
  std::fflush(stdout);
  setSeam(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::string(argv[1]) == "--startup-child") return startupChild(argc, argv);
  QApplication app(argc, argv);
  App::setUp(app);
  App::registerAllForms();
  ScriptedSeam seam;
  setSeam(&seam);
  const std::string format = formatAsked(argc, argv);
  Collect rep(format);
  benchmark::Initialize(&argc, argv);
  // Before the first benchmark runs: the report's context is written then.
  benchmark::AddCustomContext("scale", std::to_string(Bench::scale()));
  benchmark::RunSpecifiedBenchmarks(&rep);
  // The summary after a report another program reads goes apart from it.
  FILE* summary = format == "console" ? stdout : stderr;
  std::fprintf(summary, "\nscale %d\n%-28s %10s %10s %7s\n", Bench::scale(), "operation", "layer ms", "raw ms", "ratio");
  for (const auto& [name, t] : rep.ms) {
    if (name.rfind("Layer_", 0) != 0) continue;
    const std::string raw = "Raw_" + name.substr(6);
    auto it = rep.ms.find(raw);
    if (it == rep.ms.end()) continue;
    std::fprintf(summary, "%-28s %10.3f %10.3f %7.2f\n", name.substr(6).c_str(), t, it->second, t / it->second);
  }
  for (const auto& [name, t] : rep.ms)
    if (name.rfind("Form_", 0) == 0 || name.rfind("Print_", 0) == 0 || name.rfind("Start_", 0) == 0 ||
        name.rfind("Maint_", 0) == 0 || name.rfind("Lookup_", 0) == 0)
      std::fprintf(summary, "%-28s %10.3f ms\n", name.c_str(), t);
  setSeam(nullptr);
  return 0;
}
