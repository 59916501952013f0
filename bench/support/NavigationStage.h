#pragma once
// A phone window with a navigation controller at its root and a test driver, for
// benchmarks that push screens.
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <memory>

namespace zq::bench {

struct NavigationStage {
  explicit NavigationStage(bool barHidden = false) {
    ui::ViewController::setRootViewController(window.get(), nav);
    if (barHidden) nav->setNavigationBarHidden(true);
    window->makeKeyAndVisible();
    driver.settle();
  }
  ~NavigationStage() {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.settle();
  }
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
  ui::NavigationController* nav = new ui::NavigationController(new ui::ViewController);
};

}  // namespace zq::bench
