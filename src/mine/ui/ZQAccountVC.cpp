#include "mine/ui/ZQAccountVC.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"

namespace zq {

ZQAccountVC::ZQAccountVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQAccountVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  showScreenRole(this, QStringLiteral("帐号"), QStringLiteral("帐号：资料、钱包、消息、设置"));
}

void ZQAccountVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
}

}  // namespace zq
