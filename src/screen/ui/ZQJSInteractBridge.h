#pragma once
// The script bridge of one web view. Pages of the service call native operations as
// methods of a global object ("TiqMoJS": showDialog, dismissDialog, contact, jumpToHelp)
// or as globals named by the operation's selector text ("showDialog:"); a screen gives an
// operation its behaviour by registering a handler under the selector.
//
// Each web view has its own bridge, so two pages never run each other's handlers. Within
// one bridge the first registration of a selector stays in force until it is removed. The
// bridge holds handlers weakly: the screen that registers one owns it, and once it is
// gone a call runs nothing.
//
// Only pages of the service get the globals: their host must be one of the service's
// (the read, default and log hosts, the web domains "web.bridgeDomains" and the mobile
// web host "host.mobileWeb"). The page's host is checked again on every call, since any
// page later shown in the view can reach the view's channel.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QUrl;

namespace zq::web {
class WebView;
}

namespace zq {

// A handler receives the call's arguments (its first element is the first argument).
using ZQJSHandler = std::function<void(const QVariantList& arguments)>;
using ZQJSHandlerRef = std::shared_ptr<ZQJSHandler>;

class ZQJSInteractBridge : public QObject {
  Q_OBJECT
 public:
  // The operations pages may call on the bridge object, as selector texts, in order.
  static const QStringList& exportedSelectors();
  // The bridge of `view`, made on first use; it goes with the view.
  static ZQJSInteractBridge* bridgeForWebView(web::WebView* view);
  // Whether pages at `url` are the service's own.
  static bool isServicePage(const QUrl& url);

  bool isAddedKey(const QString& key) const;
  // The registered handler, or null (also once its owner let it go).
  ZQJSHandlerRef objectForBridgeKey(const QString& key) const;
  // False, changing nothing, when `key` is already registered; otherwise keeps a weak
  // reference to `handler`.
  bool addKey(const QString& key, const ZQJSHandlerRef& handler);
  // False when `key` is not registered.
  bool removeKey(const QString& key);
  QStringList allKeys() const;

  // A call of the operation `selector` from the page shown now: runs the registered
  // handler when the page is the service's. Answers whether a handler ran.
  bool invoke(const QString& selector, const QVariantList& arguments);

 private:
  explicit ZQJSInteractBridge(web::WebView* view);
  QPointer<web::WebView> m_view;
  QHash<QString, std::weak_ptr<ZQJSHandler>> m_markKeys;
};

// ---- the web view's side ----
// Defines the bridge object under `name` in the view's service pages.
void injectObjKey(web::WebView* view, const QString& name);
// Defines the global function `selector` calling `handler`, then registers the handler.
void addKey(web::WebView* view, const QString& selector, const ZQJSHandlerRef& handler);
// Registers `handler` under `selector` unless one is registered already.
void registKey(web::WebView* view, const QString& selector, const ZQJSHandlerRef& handler);
// Removes the registration and the view's global function of that name.
bool removeKey(web::WebView* view, const QString& selector);

}  // namespace zq
