#include "store/ui/ZQDiscoveryVC.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"

namespace zq {

ZQDiscoveryVC::ZQDiscoveryVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQDiscoveryVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  showScreenRole(this, QStringLiteral("发现"), QStringLiteral("发现：专题、主播、听友会"));
}

void ZQDiscoveryVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
}

}  // namespace zq
