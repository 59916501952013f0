#include "platform/script/Hooks.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

#include <map>
#include <memory>

namespace zq {

namespace {

struct Hook {
  Hooks::Function original;
  Hooks::Patch patch;
};

std::map<QString, Hook>& registry() {
  static std::map<QString, Hook> hooks;
  return hooks;
}

bool onMainThread(const char* what) {
  if (isMainThread()) return true;
  reportMisuse("Hooks", QStringLiteral("%1 off the main thread").arg(QLatin1String(what)));
  return false;
}

}  // namespace

void Hooks::define(const QString& name, Function original) {
  if (!onMainThread("define")) return;
  registry()[name].original = std::move(original);
}

QVariant Hooks::call(const QString& name, const QVariantList& args) {
  auto& hooks = registry();
  const auto it = hooks.find(name);
  if (it == hooks.end()) return {};
  // Copies: a patch may redefine or re-patch hooks while it runs.
  const Function original = it->second.original;
  if (!it->second.patch || !isMainThread()) return original ? original(args) : QVariant();
  const Patch patch = it->second.patch;
  const Function safeOriginal = [original](const QVariantList& a) { return original ? original(a) : QVariant(); };
  if (auto result = patch(safeOriginal, args)) return *result;
  return safeOriginal(args);
}

bool Hooks::isDefined(const QString& name) { return registry().count(name) > 0; }

bool Hooks::isPatched(const QString& name) {
  const auto it = registry().find(name);
  return it != registry().end() && it->second.patch;
}

QStringList Hooks::definedNames() {
  QStringList names;
  for (const auto& [name, hook] : registry()) names << name;
  return names;
}

bool Hooks::setPatch(const QString& name, Patch patch) {
  if (!onMainThread("setPatch")) return false;
  const auto it = registry().find(name);
  if (it == registry().end()) return false;
  it->second.patch = std::move(patch);
  return true;
}

void Hooks::removeAllPatches() {
  if (!onMainThread("removeAllPatches")) return;
  for (auto& [name, hook] : registry()) hook.patch = nullptr;
}

}  // namespace zq
