#include "player/ui/ZQPlaySoloVC.h"

#include "app/ui/ZQNavigationBarItem.h"
#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"

namespace zq {

namespace {
void forgetMe(ZQPlaySoloVC* page) {
  ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC();
  if (tabs && tabs->displayedSoloPlayVC() == page) tabs->setDisplayedSoloPlayVC(nullptr);
}
}  // namespace

ZQPlaySoloVC::ZQPlaySoloVC(QObject* parent) : ZQBaseVC(parent) {}

ZQPlaySoloVC::~ZQPlaySoloVC() { forgetMe(this); }

void ZQPlaySoloVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  showScreenRole(this, QStringLiteral("正在播放"), QStringLiteral("播放器：封面、进度、播放与暂停、上一章与下一章"));
  setLeftBarItemWithTitle(this, QStringLiteral("关闭"), this, [this] { dismissSolo(); });
}

void ZQPlaySoloVC::dismissSolo() {
  forgetMe(this);
  dismissViewController(true);
}

}  // namespace zq
