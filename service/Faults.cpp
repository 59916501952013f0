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
  if (it->second.times > 0 && --it->second.times == 0) m_faults.erase(it);
  return fault;
}

void FaultTable::reset() {
  {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    ++m_generation;
  }
  m_wake.notify_all();
}

bool FaultTable::wait(const Fault& fault) {
  std::unique_lock lock(m_mutex);
  return !m_wake.wait_for(lock, std::chrono::milliseconds(fault.delayMs),
                          [&] { return m_generation != fault.generation; });
}

}  // namespace zqs
