#pragma once
// A phone window with a plain host screen for the player's chrome (slider, covers, bars,
// menus) over a play manager of the test's own, and a helper that saves what a test shows
// under the output folder.
#include "app/ui/PlayerFixture.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::test {

class ChromeTest : public PlayerScreenTest {
 protected:
  // A plain screen in a navigation controller, on `profile`; its view is the host.
  ui::View* host(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    screen = new ZQBaseVC;
    present(screen, profile);
    return screen->view();
  }
  // Like show(), any number of times in one test: the old screens and driver go first,
  // so the new driver installs its own clock and instant animations.
  void present(ui::ViewController* rootScreen, const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    driver.reset();
    show(rootScreen, profile);
  }
  QString shot(const QString& name, ui::View* view = nullptr) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + QStringLiteral("/player"), name, view);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
  // The profile of a screen class: 2 (320 × 480 @2), 3 (320 × 568 @2), 4 (375 × 667 @2).
  static DeviceProfile screenClass(int cls) {
    switch (cls) {
      case 2: {
        DeviceProfile p = DeviceProfile::phone320x568();
        p.height = 480;
        p.machine = QStringLiteral("iPhone4,1");
        return p;
      }
      case 3:
        return DeviceProfile::phone320x568();
      default:
        return DeviceProfile::phone375x667();
    }
  }

  ZQBaseVC* screen = nullptr;
};

}  // namespace zq::test
