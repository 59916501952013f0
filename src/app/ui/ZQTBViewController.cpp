#include "app/ui/ZQTBViewController.h"

#include "app/ui/ZQTabbar.h"

namespace zq {

ZQTBViewController::ZQTBViewController(QObject* parent)
    : ui::TabBarController(parent), m_customTabbar(new ZQTabbar(this)) {}

ZQTBViewController* ZQTBViewController::shareCustomTBVC() { return nullptr; }

void ZQTBViewController::hiddenTabBar() {}

void ZQTBViewController::showTabBar() {}

void ZQTBViewController::presentSoloPlayerVCIfNeed() {}

}  // namespace zq
