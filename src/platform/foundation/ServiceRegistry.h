#pragma once
// The one registry of the platform's replaceable services: network information, host
// lookup, the HTTP transport, audio session, device identifiers, analytics, and the
// store, sharing platforms, ads, carrier and cloud-file services as they arrive. Each slot
// is keyed by the service's interface type. A service's shared() installs its real
// implementation on first use; tests install fakes before the app starts. Thread-safe.
//
// The end of the process is deterministic: releaseAll() (at the application's end, while
// the notification centre and the other foundation objects are alive) drops the services
// in the reverse order of their installation. The registry's own storage is never
// destroyed, so nothing is released during static destruction, in an order nobody chose.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace zq {

class ServiceRegistry {
 public:
  // Installs (or, with null, removes) the service of interface T. A replacement counts as
  // a new installation: it is released before the services installed earlier.
  template <typename T>
  static void install(std::shared_ptr<T> service) {
    std::shared_ptr<void> replaced;  // released after the lock: its destructor may ask the registry
    {
      std::lock_guard lock(state().mutex);
      auto& slots = state().slots;
      const auto key = std::type_index(typeid(T));
      if (const auto it = slots.find(key); it != slots.end()) {
        replaced = std::move(it->second.service);
        slots.erase(it);
      }
      if (service) slots.emplace(key, Slot{state().nextOrder++, std::move(service)});
    }
  }
  // The installed service of interface T, or null.
  template <typename T>
  static std::shared_ptr<T> get() {
    std::lock_guard lock(state().mutex);
    const auto& slots = state().slots;
    const auto it = slots.find(std::type_index(typeid(T)));
    return it == slots.end() ? nullptr : std::static_pointer_cast<T>(it->second.service);
  }
  // The installed service of interface T; when none is installed, make() builds one and it
  // is installed, all under one lock so that two first callers share a single instance.
  template <typename T, typename Make>
  static std::shared_ptr<T> getOrInstall(Make make) {
    std::lock_guard lock(state().mutex);
    const auto key = std::type_index(typeid(T));
    if (const auto it = state().slots.find(key); it != state().slots.end())
      return std::static_pointer_cast<T>(it->second.service);
    std::shared_ptr<T> made(make());
    // make() may have installed other services (taking later places) or even this one.
    auto& slots = state().slots;
    if (const auto it = slots.find(key); it != slots.end()) return std::static_pointer_cast<T>(it->second.service);
    if (made) slots.emplace(key, Slot{state().nextOrder++, made});
    return made;
  }
  // Releases every service, the last installed first. The registry's lock is not held
  // while a service is destroyed; one that a destructor installs meanwhile is released too.
  static void releaseAll() {
    for (;;) {
      std::vector<std::pair<std::uint64_t, std::shared_ptr<void>>> taken;
      {
        std::lock_guard lock(state().mutex);
        for (auto& [key, slot] : state().slots) taken.emplace_back(slot.order, std::move(slot.service));
        state().slots.clear();
      }
      if (taken.empty()) return;
      std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      for (auto& entry : taken) entry.second.reset();
    }
  }
  static void clear() { releaseAll(); }

 private:
  struct Slot {
    std::uint64_t order = 0;
    std::shared_ptr<void> service;
  };
  struct State {
    // Recursive: a default service built in getOrInstall may itself ask the registry.
    std::recursive_mutex mutex;
    std::map<std::type_index, Slot> slots;
    std::uint64_t nextOrder = 1;
  };
  static State& state() {
    static State* s = new State;  // never destroyed: see the note at the top
    return *s;
  }
};

}  // namespace zq
