#pragma once
// The main player page in a small host screen (a navigation controller's root that hosts
// the page as a child and counts cover taps), over the play manager's own test set-up:
// the fake engine, the virtual clock, a fake network and a book of `bookChapters`
// chapters whose pages the test delivers. Also doubles for the login and tipping pages.
#include "PlayManagerTestSupport.h"

#include "account/CheckAccountLogin.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"

#include <QPointer>
#include <memory>
#include <tuple>
#include <vector>

namespace zq::test {

class PlayMainHost : public ZQBaseVC, public ZQPlayMainVCDelegate {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(QColor(46, 52, 64));
    page = new ZQPlayMainVC;
    page->setDelegate(this);
    addChildViewController(page);
    page->view()->setFrame(view()->bounds());
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  void viewDidLayoutSubviews() override {
    ZQBaseVC::viewDidLayoutSubviews();
    if (page) page->view()->setFrame(view()->bounds());
  }
  void didTapCover(ZQPlayMainVC* tapped) override {
    if (tapped == page) ++coverTaps;
  }
  QPointer<ZQPlayMainVC> page;
  int coverTaps = 0;
};

class RecordingLoginPresenter : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject*, std::function<void(bool)> done) override {
    ++presented;
    dismissed = std::move(done);
  }
  int presented = 0;
  std::function<void(bool)> dismissed;
};

class RecordingRewardPresenter : public ZQRewardPresenter {
 public:
  void pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) override {
    calls.emplace_back(screen, entityType, entityId);
  }
  std::vector<std::tuple<QObject*, qint64, qint64>> calls;
};

class PlayMainTest : public PlayManagerTest {
 protected:
  void SetUp() override {
    PlayManagerTest::SetUp();
    setScreensPlayManager(manager.get());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
  }
  void TearDown() override {
    close();
    setLoginPresenter(nullptr);
    setRewardPresenter(nullptr);
    forgetUser();
    setScreensPlayManager(nullptr);
    PlayManagerTest::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }

  // The host in a navigation controller at a window's root; the page's view is loaded.
  ZQPlayMainVC* open(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    close();
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    host = new PlayMainHost;
    nav = new ui::NavigationController(host);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    return host->page;
  }
  void close() {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
  }

  ZQPlayMainVC* page() const { return host->page; }
  ZQPlayControlBar* bar() const { return page()->playControlBar(); }
  QString shot(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + QStringLiteral("/player"), name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
  // Screen points of a share of the slider's travel, on its middle line.
  QPointF sliderPoint(double share) const;
  // Saves chapter `section` of the test book again with these purchase terms.
  void setChapterTerms(qint64 section, qint64 payType, qint64 strategy, qint64 hasBuy = 0);
  static void becomeUser(qint64 feeType);
  static void forgetUser();

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  PlayMainHost* host = nullptr;
};

}  // namespace zq::test
