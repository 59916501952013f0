#pragma once
// A logged-in user on the local service, the store, WeChat, Alipay and analytics
// stand-ins, the app delegate routing incoming URLs, and a phone window with the root
// screen, for the purchase and payment tests.
#include <gtest/gtest.h>

#include <memory>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQTBViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "pay/ZQPayManager.h"
#include "pay/ui/ZQPurchase.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/store/FakeStore.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {

// For a test that counts a demo account's coins, points or records from the world's start:
// the other tests of the program write to the same service (a guest purchase or a mission
// may land on a demo account), so the shared service starts again, which starts its world
// afresh (it keeps no state folder). False when it does not come back.
[[nodiscard]] inline bool startTheSharedWorldAfresh() {
  LocalService* shared = sharedService();
  if (!shared || !spinUntilNoRequestInFlight()) return false;
  shared->stop();
  return shared->start();
}

class PayTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQUserManager::shareUserManager().setServices({});
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ServiceRegistry::install<Analytics>(analytics);
    ServiceRegistry::install<WeChatApi>(wechat);
    ServiceRegistry::install<AlipayApi>(alipay);
    installStore();
    ASSERT_TRUE(wechat->registerApp(Config::value("wechat.appId"), "墨鲸听书"));

    Device::setProfile(DeviceProfile::phone375x667());
    driver = std::make_unique<ui::UiDriver>();
    mainVC = new ZQAppMainVC();
    mainVC->tabBarVC()->setViewControllers({new ui::NavigationController(new ZQBaseVC())});
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), mainVC);
    window->makeKeyAndVisible();
    delegate = std::make_unique<ZQAppDelegate>();
    delegate->setMainVC(mainVC);
    Application::shared().setDelegate(delegate.get());
    driver->settle();
    becomeUser(3001);
    ZQPurchase::sharePurchase().resetForTesting();
    ZQPayManager::shareManager().clearBlock();
  }
  void TearDown() override {
    ZQPurchase::sharePurchase().resetForTesting();
    ZQPayManager::shareManager().clearBlock();
    ui::ProgressHud::dismiss();
    drainMainQueue();
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    // A return from the background shows the open-screen ad in the app's own window, which
    // outlives the root screen: the next test must not find it over its screens.
    ZQOpenAdWindow::releaseSharedInstance();
    ZQOpenAdManager::releaseSharedInstance();
    window.reset();
    driver.reset();
    UrlOpener::setOpenableSchemes({});
    ServiceRegistry::install<Analytics>(nullptr);
    ServiceRegistry::install<WeChatApi>(nullptr);
    ServiceRegistry::install<AlipayApi>(nullptr);
    ServiceRegistry::install<Store>(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQUserManager::shareUserManager().setToken(QString());
    ActionTest::TearDown();
  }
  // A new store stand-in, as a new process would have (it reads the journal left behind).
  void installStore() {
    store = std::make_shared<FakeStore>();
    ServiceRegistry::install<Store>(std::static_pointer_cast<Store>(store));
  }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    ZQUserManager::shareUserManager().setActiveUser(user);
    ZQUserManager::shareUserManager().setActiveUserChange(true);
  }
  // A new window and root screen at the profile's size, routed by the app delegate.
  void useProfile(const DeviceProfile& profile) {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    Device::setProfile(profile);
    window = std::make_unique<ui::Window>();
    mainVC = new ZQAppMainVC();
    mainVC->tabBarVC()->setViewControllers({new ui::NavigationController(new ZQBaseVC())});
    ui::ViewController::setRootViewController(window.get(), mainVC);
    window->makeKeyAndVisible();
    delegate->setMainVC(mainVC);
    driver->settle();
  }
  // Renders the screen into the test-output folder once its pictures have come.
  QString save(const QString& name) {
    EXPECT_TRUE(picturesLoaded(*driver)) << name.toStdString();
    const QString path = driver->savePng(outputDir() + "/pay", name);
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  // Event names the analytics stand-in received, in order.
  QStringList eventNames() const {
    QStringList names;
    for (const auto& e : analytics->events()) names << e.id;
    return names;
  }

  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakeWeChat> wechat = std::make_shared<FakeWeChat>();
  std::shared_ptr<FakeAlipay> alipay = std::make_shared<FakeAlipay>();
  std::shared_ptr<FakeStore> store;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQAppDelegate> delegate;
  ZQAppMainVC* mainVC = nullptr;
};

}  // namespace zq::test
