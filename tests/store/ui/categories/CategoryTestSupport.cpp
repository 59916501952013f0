/*
 * Prepares and clears the surroundings of the category tests: session token, network state, device
 * profile, window and driver. Screens are put in as the window's root controller, and the helpers
 * then alternate between waiting for requests and letting the driver settle. The device profile is
 * global, so it is saved at the start and put back at the end. Changing the screen size rebuilds
 * the window and drops what it showed, so it has to come before a screen is opened.
 */
#include "CategoryTestSupport.h"

#include "account/ZQUserManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "support/PicturesArrived.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq::test {

void CategoryTest::SetUp() {
  ActionTest::SetUp();
  // The store pages' tests page through the scripted lists of this session's fixtures
  // (*.token-tok-pages.json): lists longer than the demo catalogue's, and odd replies. A
  // test of the demo catalogue itself calls useCatalogue().
  ZQUserManager::shareUserManager().setToken(kPagesToken);
  savedProfile = Device::profile();
  network->setDetail(2);
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

// The screens go first, while window and driver still exist, and settling lets their pending work
// finish. The old profile returns once no window is left to use it.
void CategoryTest::TearDown() {
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  window.reset();
  driver->settle();
  driver.reset();
  Device::setProfile(savedProfile);
  ActionTest::TearDown();
}

void CategoryTest::useCatalogue() { ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1")); }

// Returns false if requests are still running after the time limit. The queue is drained
// afterwards because callbacks of the last reply may still be waiting there.
bool CategoryTest::idle() {
  const bool done = spinUntilNoRequestInFlight(10000);
  drainMainQueue();
  return done;
}

void CategoryTest::setScreen(double width, double height) {
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  DeviceProfile profile = Device::profile();
  profile.width = width;
  profile.height = height;
  Device::setProfile(profile);
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

ui::NavigationController* CategoryTest::showPushed(ui::ViewController* top) {
  auto* nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  nav->pushViewController(top, false);
  driver->settle();
  return nav;
}

ZQAllOnlineViewController* CategoryTest::openHomeTab() {
  auto* tab = new ZQAllOnlineViewController;
  ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(tab));
  driver->settle();
  EXPECT_TRUE(idle());
  driver->settle();
  return tab;
}

ui::ViewController* CategoryTest::openHomePage(const QString& item, const std::function<void()>& beforeTap) {
  home = openHomeTab();
  if (beforeTap) beforeTap();
  // An unknown item gives -1. No page is expected at minus one width, so the search below ends in
  // the failure message and null.
  const int index = int(home->segement()->titles().indexOf(item));
  EXPECT_TRUE(driver->tapText(item)) << driver->lastFailure().toStdString();
  EXPECT_TRUE(idle());
  driver->settle();
  // The page whose view the home's pager holds at the item's place.
  const double width = home->view()->bounds().width();
  // Pages lie side by side: at width 375 the item with index 1 has its page at x = 375. Checking
  // isViewLoaded first keeps the search from creating views.
  for (ui::ViewController* child : home->childViewControllers())
    if (child->isViewLoaded() && child->view()->superview() == home->mainContentScrollView() &&
        child->view()->frame().x() == index * width)
      return child;
  ADD_FAILURE() << "no page " << item.toStdString() << " in the home";
  return nullptr;
}

void CategoryTest::expectShownAsHomePage(const QString& item, const QString& picture) {
  ASSERT_TRUE(home && home->segement()) << picture.toStdString();
  EXPECT_EQ(home->segement()->titles().value(home->segement()->selectedIndex()), item) << picture.toStdString();
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << picture.toStdString();
}

QString CategoryTest::save(const QString& name, const QStringList& placeholders) {
  EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
  return savePicture(*driver, QStringLiteral("/categories"), name, placeholders);
}

}  // namespace zq::test
