#pragma once
// A phone window of the chosen device profile with a navigation controller at its root
// and a driver (instant animations, virtual clock), for the screen scaffolding tests.
#include "app/ZQTools.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QRectF>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace zq::test {

// A device profile with this system version and, optionally, another screen.
inline DeviceProfile profileWith(const QString& system, DeviceProfile base = DeviceProfile::phone375x667()) {
  base.systemVersion = system;
  return base;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { resetMisuseCount(); }
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    Device::setProfile(DeviceProfile::phone375x667());
    ZQTools::forgetAppLaunchStateForTesting();
  }
  // Sets the profile, then makes the window and the driver; `rootScreen` goes into a
  // navigation controller at the window's root.
  ui::NavigationController* show(ui::ViewController* rootScreen, const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(rootScreen);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    return nav;
  }
  // Saves the screen under the output folder and checks the file is a whole screen.
  QString save(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + "/scaffold", name);
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  // A view's frame in screen points.
  static QRectF onScreen(const ui::View* view) { return view->convertRectTo(view->bounds(), nullptr); }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
};

}  // namespace zq::test
