#include "mine/ui/ZQMineVC.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"

namespace zq {

ZQMineVC::ZQMineVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQMineVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  showScreenRole(this, QStringLiteral("我的"), QStringLiteral("我的：最近收听、听单、下载、已购"));
}

void ZQMineVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
}

}  // namespace zq
