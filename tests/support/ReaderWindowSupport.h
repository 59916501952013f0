#pragma once
// A phone window whose root is a navigation controller over a plain screen, with the
// reader's services and a keeper of navigation stacks that has that controller on its
// list, for the reader's screen tests.
#include <memory>

#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"

namespace zq::test {

inline void openReaderWindow(std::unique_ptr<ui::UiDriver>& driver, std::unique_ptr<ui::Window>& window,
                             std::unique_ptr<ZQRViewModelServicesImpl>& services,
                             std::unique_ptr<ZQRBookStoreNavigationControllerStacks>& stacks, ui::ViewController*& root,
                             ui::NavigationController*& nav) {
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  services = std::make_unique<ZQRViewModelServicesImpl>();
  stacks = std::make_unique<ZQRBookStoreNavigationControllerStacks>(services.get());
  stacks->setWindow(window.get());
  root = new ui::ViewController;
  nav = new ui::NavigationController(root);
  ui::ViewController::setRootViewController(window.get(), nav);
  window->makeKeyAndVisible();
  driver->settle();
  stacks->pushNavigationController(nav);
}

// Takes the window down and lets what it leaves run; the driver stays.
inline void closeReaderWindow(ui::UiDriver& driver, std::unique_ptr<ui::Window>& window,
                              std::unique_ptr<ZQRViewModelServicesImpl>& services,
                              std::unique_ptr<ZQRBookStoreNavigationControllerStacks>& stacks) {
  if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
  driver.settle();
  window.reset();
  driver.settle();
  stacks.reset();
  services.reset();
}

// The window, driver, services and navigation controller of one reader screen test, opened
// and closed together.
struct ReaderWindow {
  void open() { openReaderWindow(driver, window, services, stacks, root, nav); }
  void close() {
    if (!driver) return;
    closeReaderWindow(*driver, window, services, stacks);
    driver.reset();
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQRViewModelServicesImpl> services;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> stacks;
  ui::ViewController* root = nullptr;
  ui::NavigationController* nav = nullptr;
};

}  // namespace zq::test
