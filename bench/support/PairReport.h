#pragma once
// One pair's line of the table scripts/bench gathers from all the programs, and the aims.
// Without the benchmark library: a program that times nothing with it reports through this.
#include <cstdio>
#include <string>

namespace zq::bench {

// The aim of a time ratio (ours / floor); a few pairs have their own (passed to reportPair).
constexpr double kTimeAim = 1.3;
// A throughput pair (ours at least 0.95 of the floor's speed), as a time ratio.
constexpr double kThroughputAim = 1 / 0.95;
// The "aim" of a comparison of two variants of our own code (the same screen with and without
// its costly part): it shows what that part costs, has no bare floor and so counts towards no
// aim; it is reported as an "@variants" line, which scripts/bench shows under its own heading.
constexpr double kVariants = 0;
// The "aim" of a figure shown for what it says, beside a pair that is counted (a peak against
// a floor that does not do the same work): an "@figure" line, shown under its own heading,
// counting towards no aim.
constexpr double kFigure = -1;

// "@pair<TAB>label<TAB>ratio<TAB>aim<TAB>low<TAB>high<TAB>ours<TAB>floor": one pair's time ratio
// (ours / floor) and its aim, with the lowest and highest ratio over repetitions (0 when there
// were none), and the names of the two benchmarks it compares (empty when the ratio is not of
// two benchmarks' times), by which scripts/bench counts their instructions. With the aim
// kVariants the same fields on an "@variants" line, with kFigure on an "@figure" line.
inline void reportPair(const std::string& label, double ratio, double aim = kTimeAim, double low = 0,
                       double high = 0, const std::string& ours = {}, const std::string& floor = {}) {
  const char* kind = aim == kVariants ? "@variants" : aim == kFigure ? "@figure" : "@pair";
  std::printf("%s\t%s\t%.3f\t%.3f\t%.3f\t%.3f\t%s\t%s\n", kind, label.c_str(), ratio, aim, low, high, ours.c_str(),
              floor.c_str());
  std::fflush(stdout);
}

}  // namespace zq::bench
