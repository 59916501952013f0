#pragma once
// The in-app web page: one start address in a web view under the app's navigation bar,
// a load-progress bar in the bar, a title taken from the page's title, back, close and
// share buttons, an error view when offline, and a user agent that tells the service's
// pages they run inside the app. App-scheme links in the page open native screens
// instead of loading. Service pages call "contact", "showDialog:" and "dismissDialog:"
// through the view's script bridge.
#include "platform/web/WebView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQJSInteractBridge.h"
#include "social/ui/share/ZQShareReloadActionAdapter.h"

#include <QPointer>

namespace zq::ui {
class BarButtonItem;
class ProgressView;
}  // namespace zq::ui

namespace zq {

class ZQErrorView;

class ZQWebViewController : public ZQBaseVC, public web::WebViewDelegate, public ZQShareReloadActionAdapterDelegate {
  Q_OBJECT
 public:
  // Sets the start address; the share button is on.
  explicit ZQWebViewController(const QString& urlStr = QString(), QObject* parent = nullptr);
  ~ZQWebViewController() override;

  QString urlStr() const { return m_urlStr; }
  // Stores the start address and loads it at once (when the view is loaded).
  void setUrlStr(const QString& urlStr);
  // Read when the view loads.
  bool showShareItem() const { return m_showShareItem; }
  void setShowShareItem(bool show) { m_showShareItem = show; }

  ui::ProgressView* progressView() const;
  web::WebView* webView() const { return m_webView; }
  ui::BarButtonItem* closeItem();
  ui::BarButtonItem* shareItem();
  ZQErrorView* errorView();
  // The navigation type of the latest load request (2: back or forward).
  int navicationType() const { return m_navicationType; }

  // The "UserAgent" default: the base user agent of `webView`, " QZUA/", the client
  // information, "/" and the network type text of the moment.
  static void setCustomUserAgentWithWebView(web::WebView* webView);
  // The network type text of a detailed network status ("WIFI", "WWAN-4G", ...).
  static QString networkTypeText(int detailStatus);
  // The first piece of a page title split at the title separators.
  static QString titleFromPageTitle(const QString& pageTitle);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- web view delegate ----
  bool shouldStartLoad(web::WebView* view, const QUrl& request, web::NavigationType type) override;
  void didStartLoad(web::WebView* view) override;
  void didFinishLoad(web::WebView* view) override;
  void didFailLoad(web::WebView* view, const NetError& error) override;
  void loadProgress(web::WebView* view, double progress) override;
  // The share menu's refresh: the start address again.
  void shareActionReload(ZQShareReloadActionAdapter* adapter) override;

  // ---- bridge handlers ----
  void contact();
  void showDialog(const QString& text);
  void dismissDialog(qint64 value);

  // ---- buttons ----
  void onBackBarButtonItem();
  void closeWebView();
  void shareItemClick();

  // Opens an app-scheme link natively.
  void webViewJumpToNativeViewWithLinkUrl(const QString& link);

  // The longest status text a page can put in the HUD; longer texts are cut.
  static constexpr qsizetype kMaxDialogText = 200;

  // The bridge texts the page gets.
  static const QStringList& handlerKeys();

 private:
  void setupNavBar();
  void setupUI();
  void setnavBarTitle();
  void addCloseItemAtNavBar();
  void loadStart();
  bool hasCloseItem() const;
  void registerHandlers();
  void unregisterHandlers();
  void showOfflineTip();

  QString m_urlStr;
  bool m_showShareItem = true;
  int m_navicationType = 0;
  QPointer<web::WebView> m_webView;
  QPointer<ui::ProgressView> m_progressView;
  QPointer<ui::BarButtonItem> m_closeItem;
  QPointer<ui::BarButtonItem> m_shareItem;
  QPointer<ZQErrorView> m_errorView;
  // The bridge holds these weakly; the screen owns them.
  ZQJSHandlerRef m_contactHandler, m_showDialogHandler, m_dismissDialogHandler;
};

}  // namespace zq
