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
#include <set>
#include <string>

namespace {
// Milliseconds per run of each benchmark: the median of its repetitions
// when they were asked for, else its one run.
class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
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

 private:
  std::set<std::string> medians;
};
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
  benchmark::Initialize(&argc, argv);
  Collect rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  std::printf("\nscale %d\n%-28s %10s %10s %7s\n", Bench::scale(), "operation", "layer ms", "raw ms", "ratio");
  for (const auto& [name, t] : rep.ms) {
    if (name.rfind("Layer_", 0) != 0) continue;
    const std::string raw = "Raw_" + name.substr(6);
    auto it = rep.ms.find(raw);
    if (it == rep.ms.end()) continue;
    std::printf("%-28s %10.3f %10.3f %7.2f\n", name.substr(6).c_str(), t, it->second, t / it->second);
  }
  for (const auto& [name, t] : rep.ms)
    if (name.rfind("Form_", 0) == 0 || name.rfind("Print_", 0) == 0 || name.rfind("Start_", 0) == 0 ||
        name.rfind("Maint_", 0) == 0)
      std::printf("%-28s %10.3f ms\n", name.c_str(), t);
  setSeam(nullptr);
  return 0;
}
