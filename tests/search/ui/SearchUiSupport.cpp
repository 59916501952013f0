/*
 * Sets up the session, network state, driver and window that a search test needs, shows a screen
 * in that window and dismantles it all in reverse. Showing and saving work only between SetUp and
 * TearDown, as both use the driver.
 */
#include "SearchUiSupport.h"

#include "account/ZQUserManager.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "search/ZQSearchHistoryManager.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {

void SearchUiTest::SetUp() {
  ActionTest::SetUp();
  // The search pages page through the scripted result sets of this session's fixtures
  // (service/fixtures/*/*.token-tok-search.json), not through the demo catalogue.
  ZQUserManager::shareUserManager().setToken(kSearchToken);
  ZQSearchHistoryManager::removeAllSearchHistory();
  network->setDetail(2);
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

// The screens go first, then the window, each followed by a settle that still needs the driver, so
// the driver goes last.
void SearchUiTest::TearDown() {
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  window.reset();
  driver->settle();
  driver.reset();
  ActionTest::TearDown();
}

ui::NavigationController* SearchUiTest::showPushed(ui::ViewController* top) {
  auto* nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  // Pushed without animation onto a settled root.
  nav->pushViewController(top, false);
  driver->settle();
  return nav;
}

QString SearchUiTest::save(const QString& name) { return savePicture(*driver, QStringLiteral("/search"), name); }

}  // namespace zq::test
