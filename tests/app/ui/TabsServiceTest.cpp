// The four tabs walked through the test driver with every request on the local service:
// each tab tapped shows its first screen under the bar, and the centre button carries the
// last book's cover as the service serves it.
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQTabbarItem.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Device.h"
#include "platform/image/ImageCache.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQTabbarPlayItem.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQDiscoveryVC.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include "mine/ui/ZQAccountVC.h"
#include "platform/foundation/UserDefaults.h"

namespace zq::test::tabs_service_test {
namespace {

constexpr qint64 kDemoBook = 101;  // a book of the local service's demo catalogue
const QString kDemoBookTitle = QStringLiteral("青石街旧事");

class TabsServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    // The 发现 tab's picture tiles show the service's pictures.
    servePagesFrom(*service);
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // The account tab's first-use guide, which covers the window, has been seen.
    UserDefaults::standard().setBool(true, QString::fromLatin1(kAccountViewIndicateViewDidShow));
    ImageCache::shared().clearMemory();
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
  }
  // The demo book heard last, as playing it leaves it in the history: with its title.
  bool storeListenedBook() const {
    auto history = std::make_shared<ZQPlayHistory>();
    history->entityId = kDemoBook;
    history->entityType = 4;
    history->title = kDemoBookTitle;
    history->audioIndex = 1;
    history->updateTime = 1700000000;
    history->setCover(service->baseUrl() + QStringLiteral("/files/images/cover-1.bmp"));
    return ZQDBManager::shareDBManager().savePlayHistorys({history});
  }
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    driver.settle();
    window.reset();
    driver.settle();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    ImageCache::shared().clearMemory();
    ApiTest::TearDown();
  }
  LocalService* service = nullptr;
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQAudioPlayManager> manager;
};

TEST_F(TabsServiceTest, WalkingTheFourTabs) {
  ASSERT_TRUE(storeListenedBook());

  window = std::make_unique<ui::Window>();
  auto* tabs = new ZQTBViewController;
  ui::ViewController::setRootViewController(window.get(), tabs);
  window->makeKeyAndVisible();
  driver.settle();
  ZQTabbar* bar = tabs->customTabbar();
  ASSERT_NE(bar, nullptr);

  // The centre cover is the served picture, cut round, not the grey placeholder.
  ui::ImageView* cover = bar->playItem()->bottomLayer();
  ASSERT_TRUE(spinUntil([&] { return cover->image().size() == QSizeF(80, 80); }));
  EXPECT_NE(cover->image().name(), QStringLiteral("square_default"));

  const struct {
    int index;
    const char* title;
    const char* screen;
  } walk[] = {{1, "我的", "zq::ZQMineVC"},
              {2, "发现", "zq::ZQDiscoveryVC"},
              {3, "帐号", "zq::ZQAccountVC"},
              {0, "听吧", "zq::ZQAllOnlineViewController"}};
  for (const auto& step : walk) {
    // The item's button lies over its title: the tap goes to the item that shows the title.
    ui::View* title = driver.findByText(QString::fromUtf8(step.title), bar);
    ASSERT_NE(title, nullptr) << step.title;
    ASSERT_TRUE(driver.tap(bar->itemAt(step.index))) << driver.lastFailure().toStdString();
    EXPECT_TRUE(title->isDescendantOf(bar->itemAt(step.index)));
    driver.settle();
    EXPECT_EQ(tabs->selectedIndex(), step.index);
    EXPECT_EQ(bar->selectedIndex(), step.index);
    ui::ViewController* top = tabs->showedTopVC();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->metaObject()->className(), step.screen);
    EXPECT_TRUE(driver.isVisibleOnScreen(top->view()));
    EXPECT_TRUE(driver.isVisibleOnScreen(bar));
    EXPECT_TRUE(tabs->isTabbarShow());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->itemAt(i)->selected(), i == step.index) << step.title;
    ASSERT_TRUE(picturesArrived(driver));
    const QString png =
        driver.savePng(outputDir() + QStringLiteral("/tabs"), QStringLiteral("walk-tab%1.png").arg(step.index));
    EXPECT_FALSE(png.isEmpty());
  }
}

// Each tab as the demo world fills it, with the badges and the centre button, at both
// sizes: the pictures show the loaded screens, not a failure to reach a service.
TEST_F(TabsServiceTest, EachTabRenderedWithBadgesAndTheCentreButton) {
  ASSERT_TRUE(storeListenedBook());
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    Device::setProfile(profile);
    window = std::make_unique<ui::Window>();
    auto* tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    window->makeKeyAndVisible();
    driver.settle();
    ZQTabbar* bar = tabs->customTabbar();
    ASSERT_NE(bar, nullptr);
    bar->showBadgeWithItemIndex(1);
    bar->showBadgeWithItemIndex(3);
    const QString size = QStringLiteral("%1x%2").arg(profile.width).arg(profile.height);
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(driver.tap(bar->itemAt(i))) << driver.lastFailure().toStdString();
      ASSERT_TRUE(picturesArrived(driver));
      for (ui::View* failure : driver.findAllByText(QRegularExpression(QStringLiteral("无法连接|失败|错误"))))
        EXPECT_FALSE(driver.isVisibleOnScreen(failure)) << i << ": " << failure->visibleText().toStdString();
      // The home tab's recommend page, with the demo world's banner, entries and picks.
      if (i == 0) {
        auto* home = qobject_cast<ZQAllOnlineViewController*>(tabs->showedTopVC());
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->recommendVC(), nullptr);
        EXPECT_TRUE(driver.isVisibleOnScreen(home->recommendVC()->contentTV()));
        for (const char* text : {"海风与灯塔", "一座灯塔守望的三十年", "夜读时间", "周末读诗会", "节目", "听单", "编辑推荐"}) {
          bool shown = false;
          for (ui::View* v : driver.findAllByText(QString::fromUtf8(text), home->view()))
            shown = shown || driver.isVisibleOnScreen(v);
          EXPECT_TRUE(shown) << size.toStdString() << " shows no " << text;
        }
        // The banner, the entry's picture and (on the taller screen) the four picks' covers
        // are the served pictures (a placeholder or an icon is named art).
        int served = 0;
        for (auto* picture : driver.findAll<ui::ImageView>(home->recommendVC()->view()))
          if (driver.isVisibleOnScreen(picture) && !picture->image().isNull() && picture->image().name().isEmpty())
            ++served;
        EXPECT_GE(served, profile.height > 600 ? 6 : 2) << size.toStdString();
      }
      // The 发现 tab's two picture tiles show the service's pictures, not their placeholder.
      // The 我的 tab's 最近收听 row names the book beside its cover.
      if (i == 1) {
        bool titled = false;
        for (ui::View* v : driver.findAllByText(kDemoBookTitle, tabs->showedTopVC()->view()))
          titled = titled || driver.isVisibleOnScreen(v);
        EXPECT_TRUE(titled) << size.toStdString();
      }
      if (i == 2)
        for (int tag : {ZQDiscoveryVC::kLeftPictureTag, ZQDiscoveryVC::kRightPictureTag}) {
          auto* tile = qobject_cast<ui::Button*>(driver.findByTag(tag, tabs->showedTopVC()->view()));
          ASSERT_NE(tile, nullptr) << tag;
          const ui::Image picture = tile->backgroundImageForState(ui::StateNormal);
          EXPECT_FALSE(picture.isNull()) << tag;
          EXPECT_NE(picture.name(), QStringLiteral("find_defaul")) << tag;
        }
      EXPECT_FALSE(driver.savePng(outputDir() + QStringLiteral("/tabs"), QStringLiteral("tab%1-%2.png").arg(i).arg(size)).isEmpty());
    }
    manager->apm_state().set(APM_StatePlay);
    driver.advance(2000);
    EXPECT_FALSE(driver.savePng(outputDir() + QStringLiteral("/tabs"), QStringLiteral("centre-turning-%1.png").arg(size)).isEmpty());
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver.settle();
    window.reset();
    driver.settle();
    manager->apm_state().set(APM_StatePause);
  }
  Device::setProfile(DeviceProfile::phone375x667());
}

}  // namespace
}  // namespace zq::test::tabs_service_test
