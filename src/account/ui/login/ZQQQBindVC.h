#pragma once
// The screen "绑定帐号", opened when a QQ, WeChat or Weibo login found no account: the user
// binds the platform identity to an existing account (account and password), or skips
// and lets the service create an account from the platform profile. Either way the reply
// is the account that is then logged in, and the whole login flow closes.
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/outside/Weibo.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"

#include <QVariantMap>
#include <optional>

namespace zq {

class ZQQQBindVC : public ZQBaseVC,
                   public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public ZQLoginButtonsViewDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kLoginWayQQ = 0;
  static constexpr qint64 kLoginWayWeChat = 1;
  static constexpr qint64 kLoginWaySina = 2;

  explicit ZQQQBindVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  qint64 loginWay() const { return m_loginWay; }
  void setLoginWay(qint64 way) { m_loginWay = way; }
  // The platform identity without its prefix; unset until the opener sets it.
  std::optional<QString> openID() const { return m_openID; }
  void setOpenID(const QString& openId) { m_openID = openId; }
  std::optional<QString> accessToken() const { return m_accessToken; }
  void setAccessToken(const QString& token) { m_accessToken = token; }
  const QVariantMap& userInfo() const { return m_userInfo; }
  void setUserInfo(const QVariantMap& info) { m_userInfo = info; }
  const std::optional<WeiboResponse>& wbResponse() const { return m_wbResponse; }
  void setWbResponse(const WeiboResponse& response) { m_wbResponse = response; }
  ui::TableView* tableView();

  // The registration parameters: binding `account` and `password` (an existing account),
  // or a new account from the platform profile.
  QVariantMap bindingParams(const QString& account, const QString& password) const;
  QVariantMap newAccountParams() const;

  void loginViewbuttonDidPressedAtIndex(qint64 index) override;
  void registerWithQuarloAccout();
  void registerWithoutQuarloAccount();
  void thirdPartRegisterWithParams(const QVariantMap& params);
  void showAlertInfo(const QString& message);

  int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }

 private:
  QString prefixedOpenId() const;
  // "refreshToken" and "expiresIn" for Weibo.
  void addWeiboTokens(QVariantMap& params) const;
  ui::TextField* fieldAtRow(int row) const;

  qint64 m_loginWay = kLoginWayQQ;
  std::optional<QString> m_openID;
  std::optional<QString> m_accessToken;
  QVariantMap m_userInfo;
  std::optional<WeiboResponse> m_wbResponse;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
