#include "platform/foundation/Random.h"

#include <QRandomGenerator>
#include <mutex>

namespace zq {

namespace {
std::mutex g_randomMutex;
QRandomGenerator g_generator(QRandomGenerator::system()->generate());
}  // namespace

quint32 Random::next32() {
  std::lock_guard lock(g_randomMutex);
  return g_generator.generate();
}

quint32 Random::uniform(quint32 n) {
  if (n == 0) return 0;
  std::lock_guard lock(g_randomMutex);
  return g_generator.bounded(n);
}

void Random::seed(quint64 seed) {
  std::lock_guard lock(g_randomMutex);
  g_generator.seed(quint32(seed ^ (seed >> 32)));
}

void Random::seedRandomly() {
  std::lock_guard lock(g_randomMutex);
  g_generator.seed(QRandomGenerator::system()->generate());
}

}  // namespace zq
