/*
 * Hands out random 32-bit numbers from one generator shared by the whole process, behind a single
 * mutex. Queued scripted values are served first, but only to next32; uniform draws from the
 * generator even while some are waiting.
 */
#include "platform/foundation/Random.h"

#include <QRandomGenerator>
#include <deque>
#include <mutex>

namespace zq {

namespace {
std::mutex g_randomMutex;
QRandomGenerator g_generator(QRandomGenerator::system()->generate());
std::deque<quint32> g_scripted;
}  // namespace

quint32 Random::next32() {
  std::lock_guard lock(g_randomMutex);
  if (!g_scripted.empty()) {
    const quint32 value = g_scripted.front();
    g_scripted.pop_front();
    return value;
  }
  return g_generator.generate();
}

void Random::scriptNext32(std::initializer_list<quint32> values) {
  std::lock_guard lock(g_randomMutex);
  g_scripted.insert(g_scripted.end(), values.begin(), values.end());
}

quint32 Random::uniform(quint32 n) {
  if (n == 0) return 0;
  std::lock_guard lock(g_randomMutex);
  return g_generator.bounded(n);
}

void Random::seed(quint64 seed) {
  std::lock_guard lock(g_randomMutex);
  // Folds both halves into 32 bits: 0x0000000100000002 gives 2 ^ 1 = 3.
  g_generator.seed(quint32(seed ^ (seed >> 32)));
}

void Random::seedRandomly() {
  std::lock_guard lock(g_randomMutex);
  g_generator.seed(QRandomGenerator::system()->generate());
}

}  // namespace zq
