#include "store/ui/ZQAllOnlineViewController.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"

namespace zq {

ZQAllOnlineViewController::ZQAllOnlineViewController(QObject* parent) : ZQBaseVC(parent) {}

void ZQAllOnlineViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  showScreenRole(this, QStringLiteral("听吧"), QStringLiteral(" recommend, category, ranking and VIP pages under a segment control.:听吧：推荐、分类、排行、VIP"));
}

void ZQAllOnlineViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
}

}  // namespace zq
