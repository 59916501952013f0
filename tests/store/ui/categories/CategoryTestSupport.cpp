#include "CategoryTestSupport.h"

#include "account/ZQUserManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "support/PicturesArrived.h"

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

QString CategoryTest::save(const QString& name, const QStringList& placeholders) {
  EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
  return savePicture(*driver, QStringLiteral("/categories"), name, placeholders);
}

}  // namespace zq::test
