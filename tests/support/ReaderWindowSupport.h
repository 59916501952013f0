#pragma once
// A phone window whose root is a navigation controller over a plain screen, with the
// reader's services and a keeper of navigation stacks that has that controller on its
// list, for the reader's screen tests.
#include <memory>

#include <gtest/gtest.h>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "screen/ui/ZQScreenArt.h"
#include "support/TestSupport.h"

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

// What a test of the reading screen (or a screen that opens it) starts from: the database,
// an empty reading history and shelf, the screens' art, stand-in playback for the bar's
// now-playing button, day colours.
inline void setUpReadingScreens() {
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  ZQRBookHistoryInfo::resetStore();
  ZQRBookShelfStoreHelper::resetStore();
  registerScreenArt();
  FakeStreamEngine::installFactory();
  AudioSession::install(std::make_shared<FakeAudioSession>());
  ZQRUIAppearance::defaultAppearance().setVisibleMode(0);
}

// After the window is closed: no chapter is still being laid out, playback is plain again,
// the history forgotten.
inline void tearDownReadingScreens() {
  ZQRReadDataPrepareQueue::shared()->stopAll();
  drainMainQueue();
  StreamEngine::setFactory(nullptr);
  ZQRBookHistoryInfo::resetStore();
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
