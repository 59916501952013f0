#pragma once
// The engine that runs hot-patch scripts (Qt's JS engine). A script sees one global
// object, `zq`, and nothing else of the app:
//   zq.replace(name, function(original, ...args) {...})   replaces a hook (Hooks.h);
//   zq.before(name, function(...args) {...})              runs before the hook;
//   zq.after(name, function(result, ...args) {...})       runs after it;
//   zq.log(text);  zq.appVersion;  zq.device.{model, systemName, systemVersion, family}.
// There is no file, network or process access. Every evaluation and every patched hook
// call has a time budget; a script that throws or overruns is stopped and logged, and a
// patched hook then answers its original's result.
//
// Main thread only.
#include <QString>
#include <QVariant>
#include <memory>

namespace zq {

struct ScriptResult {
  bool ok = false;
  QVariant value;
  QString error;
};

class ScriptEngine {
 public:
  static ScriptEngine& shared();
  ~ScriptEngine();

  // Marks the engine started; the JS engine and the `zq` object are created when the
  // first script runs. Does nothing when already started.
  void start();
  bool isStarted() const;

  // Runs a script (starting the engine when needed).
  ScriptResult evaluate(const QString& text, const QString& fileName = QString());
  // Runs a UTF-8 script file; a missing or unreadable file is an error.
  ScriptResult evaluateFile(const QString& path);

  // Milliseconds a single evaluation or hook call may run; 200 by default.
  void setTimeBudgetMs(int ms);
  int timeBudgetMs() const;

  // Drops the JS engine and every patch it installed (tests; a later start() begins afresh).
  void reset();

  struct Impl;  // internal

 private:
  ScriptEngine();
  std::unique_ptr<Impl> d;
};

}  // namespace zq
