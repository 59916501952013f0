#pragma once
// The social-account binding screen "社交帐号绑定": one row per platform (WeChat, QQ,
// Weibo). A tap on an unbound row runs that platform's authorisation and binds the outside
// account to the logged-in one; a tap on a bound row asks for confirmation and removes the
// binding, unless that platform is the account's only way in (no other platform and no
// verified e-mail), when the screen offers to log out instead. While it is open the
// application delegate knows it as `socialBindingVC`, so that the WeChat authorisation
// code and the Weibo response reach it when no login screen is open.
#include "account/ZQWeChatOAuthExchange.h"
#include "account/ui/security/ZQSocialBindingVCModel.h"
#include "platform/outside/QQ.h"
#include "platform/outside/Weibo.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace zq {

struct Notification;

class ZQSocialBindingVC : public ZQBaseVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public QQSessionDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 54;
  static constexpr double kHeaderHeight = 38;

  explicit ZQSocialBindingVC(QObject* parent = nullptr);
  ~ZQSocialBindingVC() override;

  void viewDidLoad() override;

  ui::TableView* tableView();
  ZQSocialBindingVCModel* vcModel() const { return m_vcModel; }
  QQApi* qqOAuth() const { return m_qqOAuth.lock().get(); }
  const QStringList& permissons() const { return m_permissons; }
  const QJsonObject& qqUserInfo() const { return m_qqUserInfo; }

  // ---- platform continuations ----
  // Exchanges the WeChat authorisation code for a token and open id, then binds.
  void getWeixinOpenIdWithCode(const QString& code);
  void handleBindingToSinaWithResponse(const WeiboResponse& response);
  void tencentDidLogin() override;
  void tencentDidNotLogin(bool cancelled) override;
  void tencentDidNotNetWork() override;
  void getUserInfoResponse(int retCode, const QJsonObject& json) override;

  // What reached the screen through the application delegate, in order.
  const QStringList& weixinCodes() const { return m_codes; }
  const QList<WeiboResponse>& sinaResponses() const { return m_sinaResponses; }

  // ---- steps ----
  // `mode`: 1 QQ, 2 WeChat, any other value Weibo.
  void bindThrirdPartWithMode(quint64 mode, const QString& accessToken, const std::optional<QString>& openId,
                              const std::optional<QString>& refreshToken, qint64 expiresIn);
  void unbindingSocialAccount(const std::shared_ptr<ZQSocial>& row);
  bool isUnBindingWithSocialData(const std::shared_ptr<ZQSocial>& row) const;
  void showConformUnbindingView(const std::shared_ptr<ZQSocial>& row);
  void showConformLoginoutView(const std::shared_ptr<ZQSocial>& row);
  void loginout();
  void checkLoginState();
  void requestData();
  void freshUserInfo();
  void handleChange(const Notification& notice);
  void authorizeToWeiXin();
  void authorizeToTencentQQ();
  void authorizeToSinaWeibo();

  // ---- list ----
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  ZQSocialBindingVCModel* m_vcModel = nullptr;
  ui::TableView* m_tableView = nullptr;
  std::weak_ptr<QQApi> m_qqOAuth;
  QStringList m_permissons;
  QJsonObject m_qqUserInfo;
  ZQWeChatOAuthExchange m_wxConnection;
  QStringList m_codes;
  QList<WeiboResponse> m_sinaResponses;
};

}  // namespace zq
