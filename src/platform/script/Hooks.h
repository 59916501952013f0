#pragma once
// Named hook points that app code calls through, so that a hot-patch script can replace
// their behaviour or add to it. App code defines a hook with its own implementation (the
// original) and calls it by name; while no script has patched the hook, a call is one map
// lookup and the original, without touching the script engine.
//
// Main thread only, like the script engine that patches run in.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zq {

class Hooks {
 public:
  using Function = std::function<QVariant(const QVariantList& args)>;
  // A patch receives the original and the arguments; it answers the result, or nothing
  // when it failed (the original's result is then used).
  using Patch = std::function<std::optional<QVariant>(const Function& original, const QVariantList& args)>;

  // Declares (or redefines) a hook point with its original implementation. A patch
  // installed earlier stays in force.
  static void define(const QString& name, Function original);
  // Calls the hook: through its patch when one is installed, else the original. An
  // undefined hook answers an invalid QVariant.
  static QVariant call(const QString& name, const QVariantList& args = {});

  static bool isDefined(const QString& name);
  static bool isPatched(const QString& name);
  static QStringList definedNames();

  // Used by the script engine. Installing on an undefined name is refused (false).
  static bool setPatch(const QString& name, Patch patch);
  static void removeAllPatches();
};

}  // namespace zq
