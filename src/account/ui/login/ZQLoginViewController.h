#pragma once
// The login screen "登录": account and password, or one of the outside platforms (Weibo,
// QQ, WeChat). It is shown as the root of a navigation controller of its own, presented
// modally; registration, password recovery and the completion of a platform account are
// pushed on that controller. While it exists the application delegate knows it as
// `loginVC`, so that the WeChat authorisation code and the Weibo response reach it.
#include "account/ZQWeChatOAuthExchange.h"
#include "account/ui/login/ZQEmailListView.h"
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/outside/QQ.h"
#include "platform/outside/Weibo.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WeakDelegate.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace zq {

struct Notification;
class ZQLoginViewController;

// Takes over the closing of the login screen (the reader module dismisses its own
// presentation).
class ZQLoginVCDismissDelegate {
 public:
  virtual ~ZQLoginVCDismissDelegate() = default;
  virtual void zqLoginVCDismiss(ZQLoginViewController* loginVC) = 0;
};

inline constexpr const char* kZQNotifyLoginSuccess = "kZQNotifyLoginSuccess";
inline constexpr const char* kNotificationWeiXinGetOpenId = "KNotificationWeiXinGetOpenId";

class ZQLoginViewController : public ZQBaseVC,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZQTextFieldCellDelegate,
                              public ZQLoginButtonsViewDelegate,
                              public ZQEmailListViewDelegate,
                              public QQSessionDelegate {
  Q_OBJECT
 public:
  using DismissCompletion = std::function<void(ZQLoginViewController* loginVC)>;

  explicit ZQLoginViewController(QObject* parent = nullptr);
  ~ZQLoginViewController() override;

  // The login gate's way of showing this screen, installed at start-up.
  static void installLoginPresenter();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  ui::TableView* tableView();
  ZQEmailListView* emailListView() const { return m_emailListView; }
  bool isLogined() const { return m_isLogined; }
  ZQLoginVCDismissDelegate* dissmissDelegete() const { return m_dismissDelegate.get(); }
  void setDissmissDelegete(ZQLoginVCDismissDelegate* delegate, QObject* owner = nullptr) {
    m_dismissDelegate.set(delegate, owner);
  }
  // Runs once, after the screen dismissed itself.
  void setDismissCompletion(DismissCompletion completion) { m_dismissCompletion = std::move(completion); }
  QQApi* qqOAuth() const { return m_qqOAuth.lock().get(); }
  const QStringList& permissons() const { return m_permissons; }
  const ZQWeChatOAuthExchange& wxConnection() const { return m_wxConnection; }

  // ---- account and password ----
  void loginViewbuttonDidPressedAtIndex(qint64 index) override;
  void cellTextFieldShoudReturn(ZQTextFieldCell* cell) override;
  void ZQEmailListViewShouldReturn(ZQEmailListView* view) override;
  void didBackBarButonItem();
  void didClickRightButtonItem();
  void onForgetPasswordButtonClicked();
  void tapToHideKeyboard();

  // ---- outside platforms ----
  void sendQQAuthRequest();
  void sendWXAuthRequest();
  void sendSinaAuthRequest();
  void tencentDidLogin() override;
  void tencentDidNotLogin(bool) override {}
  void tencentDidNotNetWork() override {}
  void getUserInfoResponse(int retCode, const QJsonObject& json) override;
  // Continues the WeChat login with the authorisation code.
  void getWeixinOpenIdWithCode(const QString& code);
  void handleWeixinGetOpenId(const Notification& notice);
  void wxLoginWithOpenId(const QString& openId, const QJsonObject& userInfo);
  // Continues the Weibo login with the platform's response.
  void handleShareToSinaWithResponse(const WeiboResponse& response);

  // What reached the screen from the platforms through the application delegate, in order.
  const QStringList& weixinCodes() const { return m_codes; }
  const QList<WeiboResponse>& sinaResponses() const { return m_sinaResponses; }

  // The common success step: tip, "LoginUserChangeNotice", "kZQNotifyLoginSuccess", then,
  // while the screen lives, `isLogined` and the closing.
  static void loginSucceeded(ZQLoginViewController* screen);

  // ---- form ----
  int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }

 private:
  ui::TextField* fieldAtRow(int row) const;
  void setupNavigationBar();
  ui::View* makeFooter();
  void handleWeixinReply(const QJsonObject& reply, bool isUserInfoRequest);
  void weixinLoginFailedWithoutOpenId();

  ui::TableView* m_tableView = nullptr;
  ZQEmailListView* m_emailListView = nullptr;
  bool m_isLogined = false;
  ui::WeakDelegate<ZQLoginVCDismissDelegate> m_dismissDelegate;
  DismissCompletion m_dismissCompletion;
  std::weak_ptr<QQApi> m_qqOAuth;
  QStringList m_permissons;
  ZQWeChatOAuthExchange m_wxConnection;
  QStringList m_codes;
  QList<WeiboResponse> m_sinaResponses;
};

}  // namespace zq
