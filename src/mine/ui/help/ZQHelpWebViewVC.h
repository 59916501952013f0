#pragma once
// The help centre page of the help-and-feedback screen: the mobile web site's help index
// with the user's token and device identifier, shown in a web view whose tapped links
// go nowhere; the service's page opens help articles through the script bridge
// ("TiqMoJS".jumpToHelp), each pushed as an in-app web page. Loading and error states
// cover the page; the error view's button loads the index again.
#include <QPointer>
#include <optional>

#include "platform/web/WebView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQJSInteractBridge.h"

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;

class ZQHelpWebViewVC : public ZQBaseVC, public web::WebViewDelegate {
  Q_OBJECT
 public:
  enum DisplayState { Page = 1, Loading = 2, Error = 3, PageAgain = 4 };

  explicit ZQHelpWebViewVC(QObject* parent = nullptr);
  ~ZQHelpWebViewVC() override;

  ZQLoadingWaitingView* loadingView();
  ZQErrorView* errorView();
  web::WebView* webView();
  int displayState() const { return m_displayState; }

  // The help index and an article's address, token and identifier percent-encoded.
  static QString helpIndexAddress();
  // None for a path that is not a plain relative path (a query, a fragment, a backslash,
  // "//", a leading "/" or a ".." segment); each segment is percent-encoded.
  static std::optional<QString> helpArticleAddress(const QString& path);

  void viewDidLoad() override;
  // Opens the article on a later turn of the main loop, after the page's call returned.
  void jumpToHelp(const QString& path);
  void whichSubViewShowInSelfViewWithType(int type);
  // The error view's button: loading, then the index again with the token of the moment.
  void reloadHelpIndex();

  bool shouldStartLoad(web::WebView* view, const QUrl& request, web::NavigationType type) override;
  void didFinishLoad(web::WebView* view) override;
  void didFailLoad(web::WebView* view, const NetError& error) override;

 private:
  ZQLoadingWaitingView* m_loadingView = nullptr;
  ZQErrorView* m_errorView = nullptr;
  QPointer<web::WebView> m_webView;  // goes with the screen's view
  int m_displayState = 0;
  ZQJSHandlerRef m_jumpHandler;
};

}  // namespace zq
