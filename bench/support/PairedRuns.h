#pragma once
// What the database benchmarks share: a scratch folder in memory-backed storage where there
// is one (so that neither side waits on the disk), the registration of each program's runs
// in real time (the app's statements run on the database's queues), the lines that print
// each pair of our code and its bare floor, and a program made of these.
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

namespace zq::bench {

// A QTemporaryDir template.
inline QString scratchRoot() {
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zq-bench-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX");
}

using BenchFunction = void (*)(benchmark::State&);

inline void registerRealTimeRuns(std::initializer_list<std::pair<const char*, BenchFunction>> runs, int repetitions) {
  for (const auto& [name, fn] : runs) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2)
        ->Repetitions(repetitions)
        ->UseRealTime();
  }
}

struct PairLine {
  const char* label;
  const char* ours;
  const char* floor;
  double aim = kTimeAim;
};

// "<label>: ours … us, bare sqlite3 … us, ratio … (range …-…)" for every pair that ran.
inline void printPairs(const RatioReporter& reporter, std::initializer_list<PairLine> pairs) {
  for (const PairLine& p : pairs) {
    const double a = reporter.time(p.ours), b = reporter.time(p.floor);
    if (a <= 0 || b <= 0) continue;
    const auto [lo, hi] = reporter.range(p.ours, p.floor);
    std::printf("%s: ours %.1f us, bare sqlite3 %.1f us, ratio %.3f (range %.3f-%.3f)\n", p.label, a, b, a / b, lo, hi);
    reportPair(p.label, a / b, p.aim, lo, hi, p.ours, p.floor);
  }
}

// A whole program: the application object, `sameResults` (both sides of each pair give
// the same result; the program ends with 1 before timing when they do not), the runs,
// then the pairs' lines.
inline int runPairedMain(int argc, char** argv, std::initializer_list<std::pair<const char*, BenchFunction>> runs,
                         std::initializer_list<PairLine> pairs, int repetitions,
                         const std::function<bool()>& sameResults = {}) {
  QCoreApplication app(argc, argv);
  if (sameResults && !sameResults()) return 1;
  benchmark::Initialize(&argc, argv);
  registerRealTimeRuns(runs, repetitions);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printPairs(reporter, pairs);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zq::bench
