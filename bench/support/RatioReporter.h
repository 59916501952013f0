#pragma once
// The console table, and each benchmark's real time kept by its function name: the median
// of its repetitions when they are asked for, else its run. A program reads the times of
// its own code and of the floor after the run to print their ratio, and with range() the
// lowest and highest ratio of one repetition to the same repetition of the floor.
// Every pair a program compares is also reported on one line of its own (reportPair), which
// scripts/bench gathers from all the programs into one table.
#include "support/PairReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace zq::bench {

// Repetitions for a pair whose median over the default 5 moved by more than a tenth between
// two runs on a loaded machine (a side that paints on Qt's pool threads or waits on another
// process, a loop of a few microseconds): more of them make two runs' medians agree.
constexpr int kSteadyRepetitions = 9;
// Repetitions, and the least time each runs, for a pair whose ratio still spread by more
// than a quarter around its median within one run, or met its aim in one run and missed it
// in the next, at 9 repetitions of the default time (a first show of a few hundred
// microseconds, a loop that waits on the allocator or the clock): a longer span per
// repetition evens out the machine's moments, more repetitions steady the median.
constexpr int kNoisyRepetitions = 15;
constexpr double kNoisyMinSeconds = 1.0;
// The least time of a repetition for a pair whose ratio spread by more than a quarter within
// one run, or met its aim in one run and missed it in the next, even at kNoisyRepetitions of
// kNoisyMinSeconds (a first show of a few hundred microseconds, a loop of a few nanoseconds
// a call on a loaded machine): each repetition takes in twice as many of the machine's
// moments, on both sides alike.
constexpr double kLongerMinSeconds = 2 * kNoisyMinSeconds;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        m_medians[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        m_singles[name] = run.GetAdjustedRealTime();
        m_repetitions[name].push_back(run.GetAdjustedRealTime());
      }
    }
  }
  // 0 when the benchmark did not run.
  double time(const std::string& name) const {
    if (auto it = m_medians.find(name); it != m_medians.end()) return it->second;
    auto it = m_singles.find(name);
    return it == m_singles.end() ? 0.0 : it->second;
  }
  // Prints "label: ours/floor" and its pair line when both ran.
  void printRatio(const char* label, const std::string& ours, const std::string& floor, double aim = kTimeAim) const {
    const double a = time(ours), b = time(floor);
    if (a <= 0 || b <= 0) return;
    std::printf("%s: %.3f\n", label, a / b);
    const auto [low, high] = range(ours, floor);
    reportPair(label, a / b, aim, low, high, ours, floor);
  }
  // The pair line alone, when both ran.
  void reportRatio(const std::string& label, const std::string& ours, const std::string& floor,
                   double aim = kTimeAim) const {
    const double a = time(ours), b = time(floor);
    if (a <= 0 || b <= 0) return;
    const auto [low, high] = range(ours, floor);
    reportPair(label, a / b, aim, low, high, ours, floor);
  }
  // For the pair BM_<name>_Ours / BM_<name>_Floor: "<name> time ratio (ours / floor):
  // median m, range lo-hi", when both ran.
  void printMedianAndRange(const std::string& name, double aim = kTimeAim) const {
    const std::string ours = "BM_" + name + "_Ours", floor = "BM_" + name + "_Floor";
    const double a = time(ours), b = time(floor);
    const auto [low, high] = range(ours, floor);
    if (a <= 0 || b <= 0) return;
    std::printf("%s time ratio (ours / floor): median %.2f, range %.2f-%.2f\n", name.c_str(), a / b, low, high);
    reportPair(name, a / b, aim, low, high, ours, floor);
  }
  // printMedianAndRange for every BM_<name>_Ours that ran beside a BM_<name>_Floor.
  void printAllMedianAndRange(double aim = kTimeAim) const {
    const std::string suffix = "_Ours";
    for (const auto& [name, times] : m_repetitions) {
      if (name.size() <= 3 + suffix.size() || name.compare(0, 3, "BM_") != 0 ||
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      const std::string base = name.substr(3, name.size() - 3 - suffix.size());
      if (m_repetitions.count("BM_" + base + "_Floor")) printMedianAndRange(base, aim);
    }
  }
  // {0, 0} when either did not run.
  std::pair<double, double> range(const std::string& ours, const std::string& floor) const {
    const auto a = m_repetitions.find(ours), b = m_repetitions.find(floor);
    if (a == m_repetitions.end() || b == m_repetitions.end()) return {0.0, 0.0};
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i) {
      if (b->second[i] > 0) ratios.push_back(a->second[i] / b->second[i]);
    }
    if (ratios.empty()) return {0.0, 0.0};
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    return {*lo, *hi};
  }

 private:
  std::map<std::string, double> m_medians, m_singles;
  std::map<std::string, std::vector<double>> m_repetitions;
};

// Runs the benchmarks given on the command line and prints every pair's median ratio and
// its range over repetitions.
inline int runPairedBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printAllMedianAndRange();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zq::bench
