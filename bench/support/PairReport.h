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

// "@pair<TAB>label<TAB>ratio<TAB>aim<TAB>low<TAB>high<TAB>ours<TAB>floor": one pair's time ratio
// (ours / floor) and its aim, with the lowest and highest ratio over repetitions (0 when there
// were none), and the names of the two benchmarks it compares (empty when the ratio is not of
// two benchmarks' times), by which scripts/bench counts their instructions.
inline void reportPair(const std::string& label, double ratio, double aim = kTimeAim, double low = 0,
                       double high = 0, const std::string& ours = {}, const std::string& floor = {}) {
  std::printf("@pair\t%s\t%.3f\t%.3f\t%.3f\t%.3f\t%s\t%s\n", label.c_str(), ratio, aim, low, high, ours.c_str(),
              floor.c_str());
  std::fflush(stdout);
}

}  // namespace zq::bench
