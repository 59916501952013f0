#pragma once
// A phone window whose root is a navigation controller over a plain screen, registered
// with the reader's navigation stacks over `services`, so that reader view models pushed
// through the services land on it. Shared by the reader's screen tests.
#include <memory>

#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"

namespace zq::test {

struct ReaderWindow {
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> stacks;
  ui::ViewController* root = nullptr;
  ui::NavigationController* nav = nullptr;

  // A fresh window (of the device profile in force) in place of any earlier one.
  void open(ZQRViewModelServicesImpl* services) {
    close();
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    stacks = std::make_unique<ZQRBookStoreNavigationControllerStacks>(services);
    stacks->setWindow(window.get());
    root = new ui::ViewController;
    nav = new ui::NavigationController(root);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    stacks->pushNavigationController(nav);
  }
  void close() {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    stacks.reset();
    driver.reset();
    root = nullptr;
    nav = nullptr;
  }
};

}  // namespace zq::test
