#include "platform/web/WebView.h"

#include <QLoggingCategory>
#include <mutex>

#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/QtWebView.h"
#include "platform/web/WebSession.h"

Q_LOGGING_CATEGORY(lcWeb, "zq.web")

namespace zq::web {

namespace {
std::mutex g_factoryMutex;
WebView::Factory& factorySlot() {
  static WebView::Factory f;
  return f;
}
}  // namespace

WebView* WebView::create(const QRectF& frame) {
  Factory factory;
  {
    std::lock_guard lock(g_factoryMutex);
    factory = factorySlot();
  }
  if (factory) return factory(frame);
  return new QtWebView(frame);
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
  m_globals[name] = Global{true, methods};
  globalsChanged(name);
}

void WebView::setGlobalFunction(const QString& name, ScriptHandler handler) {
  if (name.isEmpty()) return;
  m_globals[name] = Global{false, {{QString(), std::move(handler)}}};
  globalsChanged(name);
}

bool WebView::removeGlobalObject(const QString& name) {
  const auto it = m_globals.constFind(name);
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

void WebView::clearCookiesAndCache() { WebSession::clearCookiesAndCache(); }

bool WebView::deliverCall(const QUrl& pageUrl, const QString& object, const QString& method, const QVariantList& arguments) {
  if (!isServiceUrl(pageUrl)) {
    qCWarning(lcWeb).noquote() << "script call from a foreign page dropped:" << redactedUrl(pageUrl);
    return false;
  }
  const QString name = object.isEmpty() ? method : object;
  const auto it = m_globals.constFind(name);
  if (it == m_globals.cend() || it->isObject != !object.isEmpty()) return false;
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
  if (auto* d = delegate()) d->loadProgress(this, std::clamp(progress, 0.0, 1.0));
}

}  // namespace zq::web
