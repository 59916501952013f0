#include "account/ui/security/ZQSocialBindingVC.h"

#include "app/ui/ZQAppDelegate.h"

namespace zq {

ZQSocialBindingVC::ZQSocialBindingVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("帐号绑定")); }

void ZQSocialBindingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  if (ZQAppDelegate* app = ZQAppDelegate::shared()) app->setSocialBindingVC(this);
}

void ZQSocialBindingVC::getWeixinOpenIdWithCode(const QString& code) { m_codes.append(code); }

void ZQSocialBindingVC::handleBindingToSinaWithResponse(const WeiboResponse& response) {
  m_sinaResponses.append(response);
}

}  // namespace zq
