/*
 * Keeps the injected faults in one map under one mutex. A request takes a copy of its rule,
 * stamped with the reset and release counters of that moment, and waits on that copy, so a rule
 * replaced or erased meanwhile does not disturb it. Reset and release bump the counters and wake
 * the waiters, which compare them with their stamps.
 */
#include "Faults.h"

namespace zqs {

void FaultTable::set(const std::string& path, const Fault& fault) {
  std::lock_guard lock(m_mutex);
  m_faults[path] = fault;
}

std::optional<Fault> FaultTable::take(const std::string& path) { return take(path, true); }

std::optional<Fault> FaultTable::takeExact(const std::string& path) { return take(path, false); }

std::optional<Fault> FaultTable::take(const std::string& path, bool anyPath) {
  std::lock_guard lock(m_mutex);
  auto it = m_faults.find(path);
  if (it == m_faults.end() && anyPath) it = m_faults.find("*");
  if (it == m_faults.end()) return std::nullopt;
  Fault fault = it->second;
  fault.generation = m_generation;
  fault.rulePath = it->first;
  fault.releases = m_releases[it->first];
  fault.allReleases = m_releases[""];
  // A rule with times 2 serves two requests and is erased with the second; 0 or less is never
  // counted down, so such a rule lasts until it is replaced or reset.
  if (it->second.times > 0 && --it->second.times == 0) m_faults.erase(it);
  return fault;
}

void FaultTable::reset() {
  {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_releases.clear();
    ++m_generation;
  }
  m_wake.notify_all();
}

void FaultTable::release(const std::string& path) {
  {
    std::lock_guard lock(m_mutex);
    for (auto& [rulePath, fault] : m_faults)
      if (path.empty() || rulePath == path) fault.hold = false;
    ++m_releases[path];
  }
  m_wake.notify_all();
}

bool FaultTable::wait(const Fault& fault) {
  std::unique_lock lock(m_mutex);
  const auto reset = [&] { return m_generation != fault.generation; };
  if (fault.hold) {
    const auto released = [&] {
      return reset() || m_releases[fault.rulePath] != fault.releases || m_releases[""] != fault.allReleases;
    };
    m_wake.wait_for(lock, std::chrono::milliseconds(kLongestHoldMs), released);
    if (reset()) return false;
  }
  // A hold that timed out arrives here just as a released one does, and still serves its delay.
  if (fault.delayMs <= 0) return true;
  return !m_wake.wait_for(lock, std::chrono::milliseconds(fault.delayMs), reset);
}

}  // namespace zqs
