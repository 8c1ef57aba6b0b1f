/*
 * Runs the benchmarks and keeps their results so that a program's main can compare them
 * afterwards. RunAll hands the reporter to Google Benchmark, which calls ReportRuns as results
 * come in; the lookups find values by benchmark name, so they are of use only after RunAll.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ledboard::bench {

// The console report, plus the time of each benchmark so that main can print ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates such as means over repetitions are skipped; of several runs with one name the
      // last is kept.
      if (run.run_type != Run::RT_Iteration) continue;
      // Time per iteration in the benchmark's own unit, so both sides of a ratio must use the same
      // unit.
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      for (const auto& [key, counter] : run.counters) {
        counters_[run.benchmark_name() + ":" + key] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }
  double Counter(const std::string& name, const std::string& key) const {
    auto it = counters_.find(name + ":" + key);
    return it == counters_.end() ? 0.0 : it->second;
  }
  void PrintRatio(const std::string& label, const std::string& measured,
                  const std::string& reference) const {
    const double m = Time(measured);
    const double r = Time(reference);
    // An unknown reference has time 0.0 and prints 0.00 instead of dividing by zero.
    std::printf("%s: %s / %s = %.2f\n", label.c_str(), measured.c_str(), reference.c_str(),
                r > 0 ? m / r : 0.0);
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> counters_;
};

// Runs every registered benchmark with the reporter; returns false on bad arguments.
inline bool RunAll(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace ledboard::bench
