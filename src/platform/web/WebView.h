#pragma once
// A view that shows a web page: load, reload, stop, back; a delegate that decides every
// navigation and hears start, finish, failure and progress; script evaluation; and the
// page's script globals, through which pages call native handlers.
//
// Globals belong to one web view: each view keeps its own registry of global objects and
// functions, and they are placed only into pages on the service's own domains (the
// configuration's "web.bridgeDomains", a comma list; a page on any other host gets
// nothing, and its calls are dropped). A page sees them from the moment its document is
// created; calls made before the native side is reachable are queued and delivered in
// order. Handlers run on the main thread.
//
// Screens make web views with WebView::create: the real one runs on the desktop's web
// engine (in the web module, loaded by the first one); tests install a factory that makes
// FakeWebView instead.
#include <QMap>
#include <QUrl>
#include <QVariantList>
#include <functional>

#include "platform/net/NetError.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ScrollView;
}

namespace zq::web {

class WebView;

// Why a navigation happens.
enum class NavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Asked for every navigation of the page (the first load included); false refuses it.
  virtual bool shouldStartLoad(WebView* view, const QUrl& request, NavigationType type) {
    Q_UNUSED(view);
    Q_UNUSED(request);
    Q_UNUSED(type);
    return true;
  }
  virtual void didStartLoad(WebView* view) { Q_UNUSED(view); }
  virtual void didFinishLoad(WebView* view) { Q_UNUSED(view); }
  virtual void didFailLoad(WebView* view, const NetError& error) {
    Q_UNUSED(view);
    Q_UNUSED(error);
  }
  // The estimated fraction of the current load, 0 to 1.
  virtual void loadProgress(WebView* view, double progress) {
    Q_UNUSED(view);
    Q_UNUSED(progress);
  }
};

// A native handler called from a page with the call's arguments (numbers arrive as
// doubles, texts as strings, arrays and objects as lists and maps).
using ScriptHandler = std::function<void(const QVariantList& arguments)>;

class WebView : public ui::View {
 public:
  using Factory = std::function<WebView*(const QRectF& frame)>;
  // A new web view: the real one, or what the installed factory makes.
  static WebView* create(const QRectF& frame = QRectF());
  // Installs the factory for create (null: the real web view again).
  static void setFactory(Factory factory);

  // The real engine, which lives in the web module and is loaded by the first real view
  // (a launch that shows no page never loads it). The module installs it; a test that
  // links the engine directly may install it itself. Answers the engine it replaced.
  struct Engine {
    Factory create;
    std::function<void()> clearCookiesAndCache;
  };
  static Engine installEngine(Engine engine);

  ~WebView() override;

  void setDelegate(WebViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  WebViewDelegate* delegate() const { return m_delegate.get(); }

  virtual void load(const QUrl& url) = 0;
  virtual void reload() = 0;
  virtual void stopLoading() = 0;
  virtual bool canGoBack() const = 0;
  virtual void goBack() = 0;
  virtual bool isLoading() const = 0;
  // The address of the page shown (or being shown); empty before the first load.
  virtual QUrl requestUrl() const = 0;
  // The page's title; empty when it has none.
  virtual QString title() const = 0;
  // The user agent the page's requests carry (what "navigator.userAgent" answers).
  virtual QString userAgent() const = 0;

  // Runs `script` in the page; `done` receives its result on the main thread (an invalid
  // value when the script failed or the page went away).
  virtual void evaluateScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
  // The two values screens read at once: "document.title" and "navigator.userAgent" are
  // answered from the engine's state. Any other script has no synchronous answer: it is
  // reported as a misuse and answers "".
  QString evaluateScript(const QString& script) const;

  // The scroll view the page scrolls in (scroll-enabled, pull-to-refresh).
  ui::ScrollView* scrollView() const { return m_scrollView; }

  // ---- script globals of this view's pages ----
  // window[name] becomes an object whose methods call the handlers; setting it again
  // replaces it.
  void setGlobalObject(const QString& name, const QMap<QString, ScriptHandler>& methods);
  // window[name] becomes a function calling `handler` (any text: "showDialog:" is
  // reached as window["showDialog:"]).
  void setGlobalFunction(const QString& name, ScriptHandler handler);
  // False when no global of that kind has the name.
  bool removeGlobalObject(const QString& name);
  bool removeGlobalFunction(const QString& name);
  bool hasGlobal(const QString& name) const { return m_globals.contains(name); }
  QStringList globalNames() const { return m_globals.keys(); }

  // Whether pages at `url` are given this app's globals.
  static bool isServiceUrl(const QUrl& url);

  // Deletes the cookies and the cached responses of every web view.
  static void clearCookiesAndCache();

 protected:
  explicit WebView(const QRectF& frame, QObject* parent = nullptr);

  struct Global {
    bool isObject = false;
    QMap<QString, ScriptHandler> methods;  // a function is its "" method
  };
  const QMap<QString, Global>& globals() const { return m_globals; }
  // The registry changed: `name` was set or removed. The engine updates its pages.
  virtual void globalsChanged(const QString& name) = 0;
  // A call from the page at `pageUrl`: runs the handler of `object`.`method` (of the
  // function `method` when `object` is empty). Dropped (false) when the page is not the
  // service's, or nothing is registered under the name.
  bool deliverCall(const QUrl& pageUrl, const QString& object, const QString& method, const QVariantList& arguments);

  // Asks the delegate; true when it has none.
  bool askShouldStart(const QUrl& url, NavigationType type);
  void tellStart();
  void tellFinish();
  void tellFail(const NetError& error);
  void tellProgress(double progress);

  void layoutSubviews() override;

 private:
  ui::WeakDelegate<WebViewDelegate> m_delegate;
  ui::ScrollView* m_scrollView = nullptr;
  QMap<QString, Global> m_globals;
};

}  // namespace zq::web
