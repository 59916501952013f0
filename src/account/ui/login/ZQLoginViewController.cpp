#include "account/ui/login/ZQLoginViewController.h"

#include "app/ui/ZQAppDelegate.h"

namespace zq {

ZQLoginViewController::ZQLoginViewController(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("登录")); }

void ZQLoginViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  if (ZQAppDelegate* app = ZQAppDelegate::shared()) app->setLoginVC(this);
}

void ZQLoginViewController::getWeixinOpenIdWithCode(const QString& code) { m_codes.append(code); }

void ZQLoginViewController::handleShareToSinaWithResponse(const WeiboResponse& response) {
  m_sinaResponses.append(response);
}

}  // namespace zq
