#pragma once
// The social-account binding screen. While it is open the application delegate knows it
// as `socialBindingVC`, so that the WeChat authorisation code and the Weibo response
// reach it.
#include "app/ui/ZQBaseVC.h"
#include "platform/outside/Weibo.h"

#include <QList>
#include <QStringList>

namespace zq {

class ZQSocialBindingVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQSocialBindingVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  // Continues the WeChat binding with the authorisation code.
  void getWeixinOpenIdWithCode(const QString& code);
  // Continues the Weibo binding with the platform's response.
  void handleBindingToSinaWithResponse(const WeiboResponse& response);

  // What reached the screen, in order, until the binding flow takes it.
  const QStringList& weixinCodes() const { return m_codes; }
  const QList<WeiboResponse>& sinaResponses() const { return m_sinaResponses; }

 private:
  QStringList m_codes;
  QList<WeiboResponse> m_sinaResponses;
};

}  // namespace zq
