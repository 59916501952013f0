#pragma once
// The carrier's free-data order page: the service's order site in the in-app web page, for
// a channel that tells the site where the user came from (10001 the account tab, 10002
// month-beginning offer, 10003 one-time offer, 10004 tab listening alerts, 10005 the
// listening checks, 10006/10007 the download check with mobile downloads allowed or
// Wi-Fi only, 10008/10009 the same for a reader book; any number from a "cid=" link).
//
// Its address is rebuilt on every appearance (the user's carrier token may have changed
// since), and the site finishes an order either by navigating to a "dunecast://flowfree"
// link, which is handed to the free-flow manager and never loaded, or by calling the
// page's "receiveFinishNotification" function. Only the service's own pages get the
// page's functions.
#include "app/ui/ZQWebViewController.h"

namespace zq {

class ZQFreeFlowVC : public ZQWebViewController {
  Q_OBJECT
 public:
  explicit ZQFreeFlowVC(quint64 channel, QObject* parent = nullptr);
  ~ZQFreeFlowVC() override;

  quint64 channel() const { return m_channel; }

  // The address the page loads for the manager's order address: "channel=<channel>"
  // appended, then the characters that may not stand in an address escaped in UTF-8
  // (reserved characters such as "?", "&" and "=" stay).
  static QString orderPageUrl(const QString& address, quint64 channel);

  // The script functions the page's service pages get.
  static const QStringList& scriptFunctions();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldStartLoad(web::WebView* view, const QUrl& request, web::NavigationType type) override;
  void didFinishLoad(web::WebView* view) override;

  // The app is about to leave the foreground: editing in the page ends.
  void applicationWillResignActive();

 private:
  void defineScriptFunctions(web::WebView* view);
  void removeScriptFunctions(web::WebView* view);

  quint64 m_channel = 0;
  // The bridge holds these weakly; the page owns them while it lives.
  ZQJSHandlerRef m_titleHandler, m_finishHandler;
};

}  // namespace zq
