#pragma once
// Parts of the platform that pull in large system libraries (the web engine, the audio
// output, the JS engine, the cipher library) are built as plugin libraries and loaded on
// first use, so a launch that shows no web page and plays nothing maps none of those
// libraries, and the cipher library only once something is encrypted.
//
// A module named N is the file libzq_module_N.so in the app's module folder (beside the
// program in modules/, else the build's module folder). Loading it runs its entry, the C
// function zq_module_N_install(), which installs the module's implementations in the
// core's hooks. The program exports its own symbols, so the module uses the program's
// single copy of every shared object (notification centre, defaults, registries).
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

namespace zq {

class Module {
 public:
  // Loads the module once and runs its entry. True when it is loaded (now or before).
  // A module that cannot be loaded is logged once with the reason, and every later call
  // answers false at once. Main thread or any thread: loads are serialised.
  static bool load(const char* name);
  static bool isLoaded(const char* name);
  // The names loaded so far, in load order.
  static QStringList loaded();
  // The reason the module failed to load, empty when it did not fail.
  static QString error(const char* name);
};

// What a module installs when it loads: the one implementation of `T` that it provides,
// which get() finds, loading the module `name` on first use. The first one installed stays
// for the process (a call may still run on a worker while the process ends).
template <class T>
class ModuleHook {
 public:
  explicit constexpr ModuleHook(const char* name) : m_name(name) {}
  void install(std::unique_ptr<T> implementation) {
    T* fresh = implementation.release();
    T* expected = nullptr;
    if (!m_installed.compare_exchange_strong(expected, fresh)) delete fresh;
  }
  // Null when the module cannot be loaded. Any thread.
  const T* get() {
    if (const T* found = m_installed.load(std::memory_order_acquire)) return found;
    Module::load(m_name);  // serialised: a second caller waits for the first load
    return m_installed.load(std::memory_order_acquire);
  }

 private:
  const char* m_name;
  std::atomic<T*> m_installed{nullptr};
};

}  // namespace zq
