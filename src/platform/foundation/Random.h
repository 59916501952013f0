#pragma once
// The process-wide random source; tests seed it for repeatable runs.
#include <QtGlobal>
#include <initializer_list>

namespace zq {

class Random {
 public:
  static quint32 next32();
  // Uniform in [0, n); 0 when n is 0.
  static quint32 uniform(quint32 n);
  static void seed(quint64 seed);
  // Seeds from the system's entropy.
  static void seedRandomly();
  // The next next32() calls answer these values, in order, before the generator resumes
  // (tests that must script exact draws).
  static void scriptNext32(std::initializer_list<quint32> values);
};

}  // namespace zq
