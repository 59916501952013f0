#pragma once
// The download screens in a phone window over the real download manager and the local
// service: a navigation controller at the window's root (or the main tab bar controller),
// the test driver, and a helper that saves what a test shows under "download".
#include "DownloadTestSupport.h"
#include "app/ZQTools.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <memory>

namespace zq::test {

class DownloadScreenTest : public DownloadTest {
 protected:
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    Device::setProfile(DeviceProfile::phone375x667());
    ZQTools::forgetAppLaunchStateForTesting();
    DownloadTest::TearDown();
  }
  ui::NavigationController* show(ui::ViewController* root, const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.reset();
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(root);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    return nav;
  }
  ZQTBViewController* showTabs() {
    Device::setProfile(DeviceProfile::phone375x667());
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    window->makeKeyAndVisible();
    driver->settle();
    return tabs;
  }
  QString shot(const QString& name, ui::View* view = nullptr) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + QStringLiteral("/download"), name, view);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
  void setNetwork(NetworkInfo::Status status) {
    network->setStatus(status);
    network->setFlags(status == NetworkInfo::ReachableViaWWAN, false, false);
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  ZQTBViewController* tabs = nullptr;
};

}  // namespace zq::test
