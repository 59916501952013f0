#pragma once
// The login screen. While it is open the application delegate knows it as `loginVC`, so
// that the WeChat authorisation code and the Weibo response reach it.
#include "app/ui/ZQBaseVC.h"
#include "platform/outside/Weibo.h"

#include <QList>
#include <QStringList>

namespace zq {

class ZQLoginViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLoginViewController(QObject* parent = nullptr);

  void viewDidLoad() override;

  // Continues the WeChat login with the authorisation code.
  void getWeixinOpenIdWithCode(const QString& code);
  // Continues the Weibo login with the platform's response.
  void handleShareToSinaWithResponse(const WeiboResponse& response);

  // What reached the screen, in order, until the login flow takes it.
  const QStringList& weixinCodes() const { return m_codes; }
  const QList<WeiboResponse>& sinaResponses() const { return m_sinaResponses; }

 private:
  QStringList m_codes;
  QList<WeiboResponse> m_sinaResponses;
};

}  // namespace zq
