#pragma once
// A phone window with a driver for the detail screens' views, and readable texts.
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QPointF>
#include <QString>
#include <memory>
#include <ostream>

#include "ApiTestSupport.h"

namespace zq::test {

// A bare screen whose view hosts what a test puts in it.
struct HostWindow {
  explicit HostWindow(ui::UiDriver::AnimationMode mode = ui::UiDriver::AnimationMode::Instant,
                      const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>(mode);
    window = std::make_unique<ui::Window>();
    screen = new ui::ViewController;
    ui::ViewController::setRootViewController(window.get(), screen);
    window->makeKeyAndVisible();
    driver->settle();
  }
  ~HostWindow() {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  ui::View* root() const { return screen->view(); }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::ViewController* screen = nullptr;
};

}  // namespace zq::test
