#pragma once
// The JS runtime behind ScriptEngine. Qt's JS engine lives in the "script" module
// (platform/script/qt), loaded by the first script run, so a launch without hot patches
// never maps the JS engine's libraries.
#include <QString>
#include <functional>
#include <memory>

#include "platform/script/ScriptEngine.h"

namespace zq {

class ScriptRuntime {
 public:
  virtual ~ScriptRuntime() = default;
  // Runs a script under the current budget; main thread.
  virtual ScriptResult evaluate(const QString& text, const QString& fileName) = 0;
  virtual void setTimeBudgetMs(int ms) = 0;
};

// Makes a runtime with the given time budget (milliseconds).
using ScriptRuntimeFactory = std::function<std::unique_ptr<ScriptRuntime>(int budgetMs)>;

// Installed by the script module's entry; an empty factory removes it.
void installScriptRuntime(ScriptRuntimeFactory factory);

}  // namespace zq
