/*
 * Holds what all web views share: the choice of which kind to create, the registry of script
 * globals, and the gate that page calls pass through. create tries the installed factory, then the
 * engine, then a view whose loads all fail. Subclasses report a page's progress through
 * askShouldStart and the tell methods, and hand page calls to deliverCall, which checks the page's
 * host before it looks up a handler. One mutex guards the factory and the engine, and the registry
 * is kept per view without a lock.
 */
#include "platform/web/WebView.h"

#include <QLoggingCategory>
#include <QPointer>
#include <mutex>
#include <utility>

#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Module.h"
#include "platform/net/NetError.h"
#include "platform/ui/ScrollView.h"

Q_LOGGING_CATEGORY(lcWeb, "zq.web")

namespace zq::web {

namespace {
// Held only while a slot is read, copied or swapped, never while a factory, an engine function or
// the module's loading runs: those may come back to setFactory or installEngine, and this mutex
// cannot be locked twice by one thread.
std::mutex g_factoryMutex;
// A static inside a function is built at first use, so a caller that runs during static
// initialization still finds it ready.
WebView::Factory& factorySlot() {
  static WebView::Factory f;
  return f;
}
WebView::Engine& engineSlot() {
  static WebView::Engine e;
  return e;
}

// Stands in for the real view when the web module cannot be loaded: every load fails
// with a clear error, so the screen shows its failure state instead of waiting.
class UnavailableWebView final : public WebView {
 public:
  explicit UnavailableWebView(const QRectF& frame) : WebView(frame) {}
  void load(const QUrl& url) override {
    // Kept before the delegate is asked, so requestUrl and reload use this address even when the
    // load is refused.
    m_url = url;
    if (!askShouldStart(url, NavigationType::Other)) return;
    tellStart();
    QPointer<UnavailableWebView> self(this);
    dispatchMain([self] {
      if (self)
        self->tellFail(NetError::transport(kNetErrorUnknown, QStringLiteral("the web engine is not available")));
    });
  }
  void reload() override { load(m_url); }
  void stopLoading() override {}
  bool canGoBack() const override { return false; }
  void goBack() override {}
  bool isLoading() const override { return false; }
  QUrl requestUrl() const override { return m_url; }
  QString title() const override { return {}; }
  QString userAgent() const override { return {}; }
  void evaluateScript(const QString&, std::function<void(const QVariant&)> done) override {
    // The callback still runs, with an invalid value, so a caller waiting for an answer is not
    // left hanging.
    if (done) dispatchMain([done] { done(QVariant()); });
  }
  using WebView::evaluateScript;

 protected:
  void globalsChanged(const QString&) override {}

 private:
  QUrl m_url;
};

// The engine's half, from the web module (loaded by the first real view).
WebView::Engine engine() {
  {
    std::lock_guard lock(g_factoryMutex);
    if (engineSlot().create) return engineSlot();
  }
  // Runs with the lock released, because the module installs its engine through installEngine,
  // which takes the same mutex. If no engine turns up, the slot stays empty, create falls back to
  // the unavailable view, and the next create tries the module again.
  Module::load("web");
  std::lock_guard lock(g_factoryMutex);
  return engineSlot();
}

}  // namespace

WebView* WebView::create(const QRectF& frame) {
  Factory factory;
  {
    std::lock_guard lock(g_factoryMutex);
    factory = factorySlot();
  }
  // Checked before engine() is called, so with a factory installed creating a view never loads the
  // web module.
  if (factory) return factory(frame);
  if (const Engine real = engine(); real.create) return real.create(frame);
  return new UnavailableWebView(frame);
}

WebView::Engine WebView::installEngine(Engine engine) {
  std::lock_guard lock(g_factoryMutex);
  // The old engine is handed back, so a caller can put it in place again later.
  return std::exchange(engineSlot(), std::move(engine));
}

void WebView::setFactory(Factory factory) {
  std::lock_guard lock(g_factoryMutex);
  factorySlot() = std::move(factory);
}

WebView::WebView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  m_scrollView = new ui::ScrollView;
  m_scrollView->setBackgroundColor(Qt::transparent);
  // The page scrolls itself; the scroll view is there for its flags and for pulling
  // down past the top (pull-to-refresh).
  m_scrollView->setAlwaysBounceVertical(true);
  addSubview(m_scrollView);
}

WebView::~WebView() = default;

void WebView::layoutSubviews() {
  m_scrollView->setFrame(bounds());
  // The content is exactly as large as the view, so there is no distance to scroll here, only the
  // bounce.
  m_scrollView->setContentSize(bounds().size());
}

QString WebView::evaluateScript(const QString& script) const {
  const QString s = script.trimmed();
  if (s == QLatin1String("document.title")) return title();
  if (s == QLatin1String("navigator.userAgent")) return userAgent();
  reportMisuse("web", QStringLiteral("no synchronous answer for a script; use the asynchronous call"));
  return {};
}

void WebView::setGlobalObject(const QString& name, const QMap<QString, ScriptHandler>& methods) {
  if (name.isEmpty()) return;
  // Objects and functions share one map, so this also replaces a function of the same name. The
  // registry is changed before globalsChanged, so an override that reads globals() sees the new
  // state.
  m_globals[name] = Global{true, methods};
  globalsChanged(name);
}

void WebView::setGlobalFunction(const QString& name, ScriptHandler handler) {
  if (name.isEmpty()) return;
  // The handler is filed under the empty method name, which is where deliverCall looks for a
  // function's handler.
  m_globals[name] = Global{false, {{QString(), std::move(handler)}}};
  globalsChanged(name);
}

bool WebView::removeGlobalObject(const QString& name) {
  const auto it = m_globals.constFind(name);
  // The kind must match too: a function registered under this name stays, and the answer is false.
  if (it == m_globals.cend() || !it->isObject) return false;
  m_globals.remove(name);
  globalsChanged(name);
  return true;
}

bool WebView::removeGlobalFunction(const QString& name) {
  const auto it = m_globals.constFind(name);
  if (it == m_globals.cend() || it->isObject) return false;
  m_globals.remove(name);
  globalsChanged(name);
  return true;
}

bool WebView::isServiceUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  const QString host = url.host().toLower();
  if (host.isEmpty()) return false;
  const QStringList domains = Config::value(QStringLiteral("web.bridgeDomains")).split(u',', Qt::SkipEmptyParts);
  for (QString d : domains) {
    d = d.trimmed().toLower();
    if (d.isEmpty()) continue;
    if (host == d || host.endsWith(QLatin1Char('.') + d)) return true;
  }
  return false;
}

void WebView::clearCookiesAndCache() {
  // No engine loaded: no page was ever shown, so there is nothing to clear.
  Engine real;
  {
    std::lock_guard lock(g_factoryMutex);
    // Reads the slot directly instead of calling engine(), which would load the module just to
    // clear it.
    real = engineSlot();
  }
  if (real.clearCookiesAndCache) real.clearCookiesAndCache();
}

bool WebView::deliverCall(const QUrl& pageUrl, const QString& object, const QString& method, const QVariantList& arguments) {
  if (!isServiceUrl(pageUrl)) {
    qCWarning(lcWeb).noquote() << "script call from a foreign page dropped:" << redactedUrl(pageUrl);
    return false;
  }
  // A call of "close" on "app" looks up "app", which must be an object, then its method "close".
  // With no object, "close" itself is looked up and must be a function. A mismatch of kind is
  // refused like an unknown name.
  const QString name = object.isEmpty() ? method : object;
  const auto it = m_globals.constFind(name);
  if (it == m_globals.cend() || it->isObject != !object.isEmpty()) return false;
  // An unknown method yields an empty handler, which the next check turns into false instead of a
  // call that would throw.
  const auto handler = it->methods.value(object.isEmpty() ? QString() : method);
  if (!handler) return false;
  // A copy: the handler may replace or remove its own global.
  const ScriptHandler call = handler;
  call(arguments);
  return true;
}

bool WebView::askShouldStart(const QUrl& url, NavigationType type) {
  auto* d = delegate();
  return d ? d->shouldStartLoad(this, url, type) : true;
}

void WebView::tellStart() {
  if (auto* d = delegate()) d->didStartLoad(this);
}

void WebView::tellFinish() {
  if (auto* d = delegate()) d->didFinishLoad(this);
}

void WebView::tellFail(const NetError& error) {
  if (auto* d = delegate()) d->didFailLoad(this, error);
}

void WebView::tellProgress(double progress) {
  // Clamped, so a delegate gets 1 for an estimate of 1.2 and 0 for a negative one.
  if (auto* d = delegate()) d->loadProgress(this, std::clamp(progress, 0.0, 1.0));
}

}  // namespace zq::web
