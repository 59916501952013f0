// Qt's JS engine behind ScriptEngine, built into the "script" module.
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/script/Hooks.h"
#include "platform/script/ScriptRuntime.h"

#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <condition_variable>
#include <mutex>

Q_LOGGING_CATEGORY(lcScript, "zq.script")

namespace zq {

class QtScriptRuntime final : public ScriptRuntime {
 public:
  explicit QtScriptRuntime(int budgetMs);
  ~QtScriptRuntime() override;
  ScriptResult evaluate(const QString& text, const QString& fileName) override;
  void setTimeBudgetMs(int ms) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> d;
};


namespace {

// Interrupts the engine when a run outlives its budget. Only the outermost run of a
// nested chain (a script calling a hook whose patch runs script) arms it.
class Watchdog {
 public:
  Watchdog(QJSEngine* engine, int budgetMs, int& depth) : m_depth(depth) {
    if (m_depth++ > 0) return;
    m_state = std::make_shared<State>();
    m_engine = engine;
    auto state = m_state;
    dispatchBackground(QueuePriority::High, [state, engine, budgetMs] {
      std::unique_lock lock(state->mutex);
      if (!state->cv.wait_for(lock, std::chrono::milliseconds(budgetMs), [&] { return state->done; })) {
        state->fired = true;
        engine->setInterrupted(true);
      }
    });
  }
  ~Watchdog() {
    --m_depth;
    if (!m_state) return;
    {
      std::lock_guard lock(m_state->mutex);
      m_state->done = true;
    }
    m_state->cv.notify_all();
    m_engine->setInterrupted(false);
  }
  bool fired() const {
    if (!m_state) return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->fired;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool fired = false;
  };
  int& m_depth;
  std::shared_ptr<State> m_state;
  QJSEngine* m_engine = nullptr;
};

QString describe(const QJSValue& error) {
  if (error.isError()) {
    const QString file = error.property(QStringLiteral("fileName")).toString();
    const int line = error.property(QStringLiteral("lineNumber")).toInt();
    return QStringLiteral("%1 (%2:%3)").arg(error.toString(), file).arg(line);
  }
  return error.toString();
}

}  // namespace

// What scripts reach through `zq` (wrapped in a frozen plain object, so the QObject
// itself is never visible to them).
class ScriptBridge : public QObject {
  Q_OBJECT
 public:
  explicit ScriptBridge(QtScriptRuntime::Impl* impl) : m_impl(impl) {}
  Q_INVOKABLE bool replace(const QString& name, const QJSValue& fn);
  Q_INVOKABLE bool before(const QString& name, const QJSValue& fn);
  Q_INVOKABLE bool after(const QString& name, const QJSValue& fn);
  Q_INVOKABLE void log(const QString& text) { qCInfo(lcScript).noquote() << "script:" << text; }

 private:
  QtScriptRuntime::Impl* m_impl;
};

// Lets a script call a hook's original as a JS function.
class OriginalInvoker : public QObject {
  Q_OBJECT
 public:
  explicit OriginalInvoker(Hooks::Function fn) : m_fn(std::move(fn)) {}
  Q_INVOKABLE QVariant invoke(const QVariantList& args) { return m_fn ? m_fn(args) : QVariant(); }

 private:
  Hooks::Function m_fn;
};

struct QtScriptRuntime::Impl {
  std::unique_ptr<QJSEngine> engine;
  std::unique_ptr<ScriptBridge> bridge;
  QJSValue wrapOriginal;  // function(invoker) → JS function calling it
  QJSValue guardedCall;   // function(fn, args) → [true, result] or [false, thrown]
  int budgetMs = 0;
  int depth = 0;
  // Creates the JS engine and the `zq` object when a script first needs them.
  void ensureEngine();

  // What a run produced: its value, and whether it was thrown.
  struct Outcome {
    QJSValue value;
    bool thrown = false;
  };

  // Runs `fn` under the budget; an exception or an overrun gives an error result.
  ScriptResult run(const std::function<Outcome()>& fn, const QString& what) {
    ScriptResult result;
    Outcome outcome;
    bool fired = false;
    {
      Watchdog watchdog(engine.get(), budgetMs, depth);
      outcome = fn();
      fired = watchdog.fired();
    }
    if (engine->hasError()) {
      outcome.value = engine->catchError();
      outcome.thrown = true;
    }
    if (!outcome.thrown && !outcome.value.isError() && !fired) {
      result.ok = true;
      result.value = outcome.value.toVariant();
      return result;
    }
    result.error = fired ? QStringLiteral("time budget of %1 ms exceeded").arg(budgetMs) : describe(outcome.value);
    qCWarning(lcScript).noquote() << what << "failed:" << result.error;
    return result;
  }

  // Calls a script function through a JS try/catch, since a thrown value that is not an
  // Error object cannot be told from a result on the C++ side.
  Outcome callGuarded(const QJSValue& fn, const QJSValueList& args) {
    QJSValue array = engine->newArray(uint(args.size()));
    for (int i = 0; i < args.size(); ++i) array.setProperty(quint32(i), args[i]);
    const QJSValue pair = guardedCall.call({fn, array});
    if (pair.isError()) return {pair, true};
    return {pair.property(1), !pair.property(0).toBool()};
  }

  Hooks::Patch makePatch(QJSValue fn, const QString& name, int kind) {
    return [this, fn, name, kind](const Hooks::Function& original,
                                  const QVariantList& args) -> std::optional<QVariant> {
      if (!engine) return std::nullopt;
      QJSValueList jsArgs;
      for (const QVariant& a : args) jsArgs << engine->toScriptValue(a);
      QVariant originalResult;
      if (kind == 0) {
        auto* invoker = new OriginalInvoker(original);
        QJSEngine::setObjectOwnership(invoker, QJSEngine::JavaScriptOwnership);
        jsArgs.prepend(wrapOriginal.call({engine->newQObject(invoker)}));
      } else if (kind == 2) {
        originalResult = original(args);
        jsArgs.prepend(engine->toScriptValue(originalResult));
      }
      const ScriptResult r = run([&] { return callGuarded(fn, jsArgs); }, QStringLiteral("hook %1").arg(name));
      if (!r.ok) return std::nullopt;
      if (kind == 0) return r.value;
      if (kind == 1) return original(args);
      return originalResult;
    };
  }

  bool install(const QString& name, const QJSValue& fn, int kind) {
    if (!fn.isCallable()) {
      qCWarning(lcScript).noquote() << "patch of" << name << "is not a function";
      return false;
    }
    if (!Hooks::setPatch(name, makePatch(fn, name, kind))) {
      qCWarning(lcScript).noquote() << "no hook named" << name;
      return false;
    }
    return true;
  }
};

bool ScriptBridge::replace(const QString& name, const QJSValue& fn) { return m_impl->install(name, fn, 0); }
bool ScriptBridge::before(const QString& name, const QJSValue& fn) { return m_impl->install(name, fn, 1); }
bool ScriptBridge::after(const QString& name, const QJSValue& fn) { return m_impl->install(name, fn, 2); }

QtScriptRuntime::QtScriptRuntime(int budgetMs) : d(std::make_unique<Impl>()) { d->budgetMs = budgetMs; }

QtScriptRuntime::~QtScriptRuntime() {
  // Patches call into this engine: none may outlive it.
  Hooks::removeAllPatches();
  d->wrapOriginal = QJSValue();
  d->guardedCall = QJSValue();
  d->engine.reset();
  d->bridge.reset();
}

void QtScriptRuntime::setTimeBudgetMs(int ms) { d->budgetMs = ms; }

void QtScriptRuntime::Impl::ensureEngine() {
  if (engine) return;
  engine = std::make_unique<QJSEngine>();
  bridge = std::make_unique<ScriptBridge>(this);
  QJSEngine::setObjectOwnership(bridge.get(), QJSEngine::CppOwnership);
  wrapOriginal = engine->evaluate(QStringLiteral(
      "(function (invoker) { return function () {"
      " return invoker.invoke(Array.prototype.slice.call(arguments)); }; })"));

  guardedCall = engine->evaluate(QStringLiteral(
      "(function (fn, args) { try { return [true, fn.apply(undefined, args)]; }"
      " catch (e) { return [false, e]; } })"));

  const DeviceProfile& device = Device::profile();
  QJSValue makeZq = engine->evaluate(QStringLiteral(
      "(function (bridge, appVersion, device) { return Object.freeze({"
      " replace: function (name, fn) { return bridge.replace(String(name), fn); },"
      " before: function (name, fn) { return bridge.before(String(name), fn); },"
      " after: function (name, fn) { return bridge.after(String(name), fn); },"
      " log: function (text) { bridge.log(String(text)); },"
      " appVersion: appVersion, device: Object.freeze(device) }); })"));
  QJSValue deviceValue = engine->newObject();
  deviceValue.setProperty(QStringLiteral("model"), device.machine);
  deviceValue.setProperty(QStringLiteral("systemName"), device.systemName);
  deviceValue.setProperty(QStringLiteral("systemVersion"), device.systemVersion);
  deviceValue.setProperty(QStringLiteral("family"), device.idiom);
  const QJSValue zqObject =
      makeZq.call({engine->newQObject(bridge.get()), QJSValue(Bundle::info().shortVersion), deviceValue});
  engine->globalObject().setProperty(QStringLiteral("zq"), zqObject);
}

ScriptResult QtScriptRuntime::evaluate(const QString& text, const QString& fileName) {
  d->ensureEngine();
  return d->run(
      [&] {
        QStringList stack;
        QJSValue value = d->engine->evaluate(text, fileName, 1, &stack);
        return Impl::Outcome{value, !stack.isEmpty()};
      },
      QStringLiteral("script %1").arg(fileName.isEmpty() ? QStringLiteral("<text>") : fileName));
}

}  // namespace zq

extern "C" __attribute__((visibility("default"))) void zq_module_script_install() {
  zq::installScriptRuntime([](int budgetMs) { return std::make_unique<zq::QtScriptRuntime>(budgetMs); });
}

#include "QtScriptRuntime.moc"
