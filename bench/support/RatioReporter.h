#pragma once
// The console table, and each benchmark's real time kept by its function name: the median
// of its repetitions when they are asked for, else its run. A program reads the times of
// its own code and of the floor after the run to print their ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zq::bench {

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
      }
    }
  }
  // 0 when the benchmark did not run.
  double time(const std::string& name) const {
    if (auto it = m_medians.find(name); it != m_medians.end()) return it->second;
    auto it = m_singles.find(name);
    return it == m_singles.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> m_medians, m_singles;
};

}  // namespace zq::bench
