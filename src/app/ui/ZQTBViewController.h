#pragma once
// The main tab bar controller. Until its view has loaded there is none to reach, so
// shareCustomTBVC answers null and the calls made through it do nothing.
#include "platform/ui/TabBarController.h"

namespace zq {

class ZQTabbar;

class ZQTBViewController : public ui::TabBarController {
  Q_OBJECT
 public:
  explicit ZQTBViewController(QObject* parent = nullptr);

  static ZQTBViewController* shareCustomTBVC();

  void hiddenTabBar();
  void showTabBar();
  void presentSoloPlayerVCIfNeed();
  // The custom tab bar (made with the controller).
  ZQTabbar* customTabbar() const { return m_customTabbar; }

 private:
  ZQTabbar* m_customTabbar = nullptr;
};

}  // namespace zq
