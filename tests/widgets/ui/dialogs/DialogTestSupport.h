#pragma once
// A phone window with a plain root screen, a driver (instant animations, virtual clock)
// and the app's text metrics, for the dialog tests; the fixed ones (15-pt text takes 18-pt
// lines) for the checks of exact text sizes.
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/TextMetrics.h"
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

class DialogTest : public ::testing::Test {
 protected:
  // The app's metrics: what the pictures show. A check of exact text widths or line
  // heights takes the fixed ones first (useFixedMetrics).
  void SetUp() override { ui::TextMetrics::install(nullptr); }
  static void useFixedMetrics() { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  static void useAppMetrics() { ui::TextMetrics::install(nullptr); }
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    Device::setProfile(DeviceProfile::phone375x667());
    ui::TextMetrics::install(nullptr);
  }
  // Sets the profile, then makes the driver and a key window with `root` (a plain screen
  // when null) at its root.
  ui::ViewController* show(const DeviceProfile& profile = DeviceProfile::phone375x667(),
                           ui::ViewController* root = nullptr,
                           ui::UiDriver::AnimationMode mode = ui::UiDriver::AnimationMode::Instant) {
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>(mode);
    window = std::make_unique<ui::Window>();
    screen = root ? root : new ui::ViewController;
    ui::ViewController::setRootViewController(window.get(), screen);
    window->makeKeyAndVisible();
    driver->settle();
    return screen;
  }
  // Renders the screen into the output folder, once the entrances (at most 0.4 s) have
  // run; the path, or "" on failure.
  QString save(const QString& name) {
    driver->advance(500);
    driver->settle();
    const QString path = driver->savePng(outputDir() + "/dialogs", name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
  // A view's frame in screen points.
  static QRectF onScreen(const ui::View* view) { return view->convertRectTo(view->bounds(), nullptr); }
  // Whether `view` is still in the window's tree.
  bool inWindow(const ui::View* view) const { return view && view->window() == window.get(); }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::ViewController* screen = nullptr;
};

}  // namespace zq::test
