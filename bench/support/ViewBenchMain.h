#pragma once
// The main of a view benchmark: a headless application, the benchmarks given on the
// command line, then each comparison's median ratio and its range over repetitions.
#include "support/PairedRuns.h"
#include "support/RatioReporter.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace zq::bench {

struct Comparison {
  const char* label;
  const char* ours;
  const char* floor;
  double aim = kTimeAim;
};

// Runs the benchmarks given on the command line (the application already made) and
// prints each comparison.
inline int runAndCompare(int argc, char** argv, std::initializer_list<Comparison> comparisons) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Comparison& c : comparisons) {
    reporter.printRatio(c.label, c.ours, c.floor, c.aim);
    const auto [lo, hi] = reporter.range(c.ours, c.floor);
    if (hi > 0) std::printf("%s: range over repetitions: %.3f to %.3f\n", c.label, lo, hi);
  }
  benchmark::Shutdown();
  return 0;
}

// The app's root for a run: a scratch folder in memory-backed storage where there is one,
// removed at the end. What a screen saves as it shows (the request serial its requests
// take, settings, the database) then neither lands in the user's own data folder, where it
// stayed from run to run, nor syncs to a disk busy with other work. A program that needs a
// root of its own sets it later.
struct ScratchAppRoot {
  ScratchAppRoot() { Paths::setRoot(dir.path()); }
  QTemporaryDir dir{scratchRoot()};
};

inline int runViewBenchmarks(int argc, char** argv, std::initializer_list<Comparison> comparisons) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ScratchAppRoot root;
  return runAndCompare(argc, argv, comparisons);
}

// The main of a view benchmark whose sides are first checked (that they build and draw
// what they should): the default phone, a headless application, `check` (a text says
// what is wrong and ends the run with 1), then the benchmarks and the comparisons.
inline int runCheckedViewBenchmarks(int argc, char** argv, const std::function<QString()>& check,
                                    std::initializer_list<Comparison> comparisons) {
  Device::setProfile(DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ScratchAppRoot root;
  if (const QString problem = check(); !problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    return 1;
  }
  return runAndCompare(argc, argv, comparisons);
}

}  // namespace zq::bench
