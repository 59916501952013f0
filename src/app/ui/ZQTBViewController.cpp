#include "app/ui/ZQTBViewController.h"

namespace zq {

ZQTBViewController::ZQTBViewController(QObject* parent) : ui::TabBarController(parent) {}

ZQTBViewController* ZQTBViewController::shareCustomTBVC() { return nullptr; }

void ZQTBViewController::hiddenTabBar() {}

void ZQTBViewController::showTabBar() {}

void ZQTBViewController::presentSoloPlayerVCIfNeed() {}

}  // namespace zq
