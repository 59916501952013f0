/*
 * Connects script calls from a page to native handlers that screens register under selector texts.
 * Calls on the injected object go through invoke, which looks the handler up in the bridge's
 * table, while a global function made by addKey runs the handler it was given. Both routes check
 * the page's address at call time and lock the weak handler before running it.
 */
#include "screen/ui/ZQJSInteractBridge.h"

#include <QUrl>

#include "API/ZQBaseUrlManager.h"
#include "platform/foundation/Config.h"
#include "platform/web/WebView.h"

namespace zq {

namespace {

// The host of a configured address given as "host", "host:port" or "scheme://host[:port]".
QString hostOf(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return {};
  const QUrl url = trimmed.contains(QLatin1String("://")) ? QUrl(trimmed) : QUrl(QStringLiteral("http://") + trimmed);
  return url.host().toLower();
}

QStringList serviceHosts() {
  QStringList hosts{hostOf(ZQBaseUrlManager::readHost()), hostOf(ZQBaseUrlManager::defaultHost()),
                    hostOf(ZQBaseUrlManager::logHost()), hostOf(Config::value(QStringLiteral("host.mobileWeb")))};
  for (const QString& domain : Config::value(QStringLiteral("web.bridgeDomains")).split(u',', Qt::SkipEmptyParts))
    hosts << hostOf(domain);
  // An empty entry must not remain: isServicePage would compare with "." alone and accept a host
  // that ends in a dot.
  hosts.removeAll(QString());
  return hosts;
}

}  // namespace

const QStringList& ZQJSInteractBridge::exportedSelectors() {
  static const QStringList selectors{QStringLiteral("showDialog:"), QStringLiteral("dismissDialog:"),
                                     QStringLiteral("contact"), QStringLiteral("jumpToHelp:")};
  return selectors;
}

ZQJSInteractBridge* ZQJSInteractBridge::bridgeForWebView(web::WebView* view) {
  if (!view) return nullptr;
  // The constructor makes the view the bridge's parent, so this search among direct children finds
  // the one made earlier.
  if (auto* bridge = view->findChild<ZQJSInteractBridge*>(QString(), Qt::FindDirectChildrenOnly)) return bridge;
  return new ZQJSInteractBridge(view);
}

ZQJSInteractBridge::ZQJSInteractBridge(web::WebView* view) : QObject(view), m_view(view) {}

bool ZQJSInteractBridge::isServicePage(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  const QString host = url.host().toLower();
  if (host.isEmpty()) return false;
  // The dot in front keeps the match on whole labels: for the service host "a.b", "x.a.b" matches
  // and "xa.b" does not. The hosts are read again on each call, so changed settings count from the
  // next one.
  for (const QString& service : serviceHosts())
    if (host == service || host.endsWith(QLatin1Char('.') + service)) return true;
  return false;
}

bool ZQJSInteractBridge::isAddedKey(const QString& key) const { return m_markKeys.contains(key); }

ZQJSHandlerRef ZQJSInteractBridge::objectForBridgeKey(const QString& key) const { return m_markKeys.value(key).lock(); }

bool ZQJSInteractBridge::addKey(const QString& key, const ZQJSHandlerRef& handler) {
  // Only the key is tested, so a key whose handler has expired still counts as registered and
  // needs removeKey before it can be used again.
  if (key.isEmpty() || m_markKeys.contains(key)) return false;
  m_markKeys.insert(key, handler);
  return true;
}

bool ZQJSInteractBridge::removeKey(const QString& key) { return m_markKeys.remove(key) > 0; }

QStringList ZQJSInteractBridge::allKeys() const { return m_markKeys.keys(); }

bool ZQJSInteractBridge::invoke(const QString& selector, const QVariantList& arguments) {
  if (!m_view || !isServicePage(m_view->requestUrl())) return false;
  // The strong reference lasts until the call returns, so the handler stays alive even if its
  // owner releases it while it runs. An empty function inside the reference is refused as well,
  // since calling it would throw.
  const ZQJSHandlerRef handler = objectForBridgeKey(selector);
  if (!handler || !*handler) return false;
  (*handler)(arguments);
  return true;
}

void injectObjKey(web::WebView* view, const QString& name) {
  ZQJSInteractBridge* bridge = ZQJSInteractBridge::bridgeForWebView(view);
  if (!bridge) return;
  QPointer<ZQJSInteractBridge> weak(bridge);
  QMap<QString, web::ScriptHandler> methods;
  for (const QString& selector : ZQJSInteractBridge::exportedSelectors()) {
    // The name pages call: the selector up to its colon.
    const QString method = selector.section(QLatin1Char(':'), 0, 0);
    // "showDialog:" is offered as "showDialog", but the lookup uses the full selector with its
    // colon. As the handler is looked up at each call, the object may be injected before any
    // screen registers one.
    methods.insert(method, [weak, selector](const QVariantList& arguments) {
      if (weak) weak->invoke(selector, arguments);
    });
  }
  view->setGlobalObject(name, methods);
}

void addKey(web::WebView* view, const QString& selector, const ZQJSHandlerRef& handler) {
  ZQJSInteractBridge* bridge = ZQJSInteractBridge::bridgeForWebView(view);
  if (!bridge) return;
  QPointer<web::WebView> weakView(view);
  std::weak_ptr<ZQJSHandler> weakHandler = handler;
  view->setGlobalFunction(selector, [weakView, weakHandler](const QVariantList& arguments) {
    if (!weakView || !ZQJSInteractBridge::isServicePage(weakView->requestUrl())) return;
    if (const auto h = weakHandler.lock(); h && *h) (*h)(arguments);
  });
  registKey(view, selector, handler);
}

void registKey(web::WebView* view, const QString& selector, const ZQJSHandlerRef& handler) {
  if (ZQJSInteractBridge* bridge = ZQJSInteractBridge::bridgeForWebView(view)) bridge->addKey(selector, handler);
}

bool removeKey(web::WebView* view, const QString& selector) {
  ZQJSInteractBridge* bridge = ZQJSInteractBridge::bridgeForWebView(view);
  if (!bridge) return false;
  // The bridge was found, so `view` is not null here; the answer speaks only of the registration.
  view->removeGlobalFunction(selector);
  return bridge->removeKey(selector);
}

}  // namespace zq
