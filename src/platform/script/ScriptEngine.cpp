#include "platform/script/ScriptEngine.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Module.h"
#include "platform/foundation/Paths.h"
#include "platform/script/ScriptRuntime.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScriptEngine, "zq.script")

namespace zq {

namespace {

constexpr int kDefaultBudgetMs = 200;

ScriptRuntimeFactory& runtimeFactory() {
  static ScriptRuntimeFactory factory;
  return factory;
}

}  // namespace

void installScriptRuntime(ScriptRuntimeFactory factory) { runtimeFactory() = std::move(factory); }

struct ScriptEngine::Impl {
  std::unique_ptr<ScriptRuntime> runtime;
  int budgetMs = kDefaultBudgetMs;
  bool started = false;
};

ScriptEngine& ScriptEngine::shared() {
  static ScriptEngine* engine = new ScriptEngine;  // lives until the process ends
  return *engine;
}

ScriptEngine::ScriptEngine() : d(std::make_unique<Impl>()) {}
ScriptEngine::~ScriptEngine() { reset(); }

bool ScriptEngine::isStarted() const { return d->started; }

// Starting is cheap: the JS engine (its libraries to load, then tens of milliseconds to
// create) is made when the first script runs, so a start on the launch path costs nothing
// until a patch arrives.
void ScriptEngine::start() {
  if (d->started) return;
  if (!isMainThread()) {
    reportMisuse("ScriptEngine", QStringLiteral("start off the main thread"));
    return;
  }
  d->started = true;
}

ScriptResult ScriptEngine::evaluate(const QString& text, const QString& fileName) {
  if (!isMainThread()) {
    reportMisuse("ScriptEngine", QStringLiteral("evaluate off the main thread"));
    return {false, {}, QStringLiteral("not on the main thread")};
  }
  start();
  if (!d->runtime) {
    if (!runtimeFactory()) Module::load("script");
    if (!runtimeFactory()) {
      qCWarning(lcScriptEngine) << "no script runtime:" << Module::error("script");
      return {false, {}, QStringLiteral("the script engine is not available")};
    }
    d->runtime = runtimeFactory()(d->budgetMs);
  }
  return d->runtime->evaluate(text, fileName);
}

ScriptResult ScriptEngine::evaluateFile(const QString& path) {
  const auto bytes = files::readAll(path);
  if (!bytes) {
    qCWarning(lcScriptEngine).noquote() << "cannot read script" << path;
    return {false, {}, QStringLiteral("cannot read %1").arg(path)};
  }
  return evaluate(QString::fromUtf8(*bytes), path);
}

void ScriptEngine::setTimeBudgetMs(int ms) {
  d->budgetMs = ms > 0 ? ms : kDefaultBudgetMs;
  if (d->runtime) d->runtime->setTimeBudgetMs(d->budgetMs);
}

int ScriptEngine::timeBudgetMs() const { return d->budgetMs; }

void ScriptEngine::reset() {
  d->started = false;
  d->runtime.reset();
}

}  // namespace zq
