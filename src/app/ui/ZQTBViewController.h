#pragma once
// The main tab bar controller. Until its view has loaded there is none to reach, so
// shareCustomTBVC answers null and the calls made through it do nothing.
#include "platform/ui/TabBarController.h"

namespace zq {

class ZQTBViewController : public ui::TabBarController {
  Q_OBJECT
 public:
  explicit ZQTBViewController(QObject* parent = nullptr);

  static ZQTBViewController* shareCustomTBVC();

  void hiddenTabBar();
  void showTabBar();
  void presentSoloPlayerVCIfNeed();
};

}  // namespace zq
