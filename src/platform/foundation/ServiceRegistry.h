#pragma once
// The one registry of the platform's replaceable services: network information, host
// lookup, the HTTP transport, audio session, device identifiers, analytics, and the
// store, sharing platforms, ads, carrier and cloud-file services as they arrive. Each slot
// is keyed by the service's interface type. A service's shared() installs its real
// implementation on first use; tests install fakes before the app starts. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace zq {

class ServiceRegistry {
 public:
  template <typename T>
  static void install(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex());
    if (service) slots()[std::type_index(typeid(T))] = std::move(service);
    else slots().erase(std::type_index(typeid(T)));
  }
  // The installed service of interface T, or null.
  template <typename T>
  static std::shared_ptr<T> get() {
    std::lock_guard lock(mutex());
    const auto it = slots().find(std::type_index(typeid(T)));
    return it == slots().end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // The installed service of interface T; when none is installed, make() builds one and it
  // is installed, all under one lock so that two first callers share a single instance.
  template <typename T, typename Make>
  static std::shared_ptr<T> getOrInstall(Make make) {
    std::lock_guard lock(mutex());
    auto& slot = slots()[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<T>(make());
    return std::static_pointer_cast<T>(slot);
  }
  static void clear() {
    std::lock_guard lock(mutex());
    slots().clear();
  }

 private:
  // Recursive: a default service built in getOrInstall may itself ask the registry.
  static std::recursive_mutex& mutex() {
    static std::recursive_mutex m;
    return m;
  }
  static std::map<std::type_index, std::shared_ptr<void>>& slots() {
    static std::map<std::type_index, std::shared_ptr<void>> s;
    return s;
  }
};

}  // namespace zq
