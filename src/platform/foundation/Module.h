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

}  // namespace zq
