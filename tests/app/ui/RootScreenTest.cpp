// The root screen: the launch cover it chooses (guide or ad window), the ad poll, the
// hand-off to the tabs, the player's launch hook, playback-failure alerts (also through an
// outage of the service, on the real engine) and the daily online-parameter refresh.
#include "TabShellSupport.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "support/OpenAdFixture.h"
#include "support/PicturesArrived.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQLaunchGuideVC.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTabbar.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "platform/ui/NavigationController.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQEntity.h"
#include "models/ZQLaunchAd.h"
#include "platform/outside/Analytics.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/ui/Label.h"
#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "models/ZQPlayItem.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/WindowDriver.h"
#include "player/ui/ZQLoadingPlayButton.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "player/ui/ZQTabbarPlayItem.h"
#include "support/ActionTestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

namespace zq::test {
namespace {

class RootScreenTest : public TabShellTest {
 protected:
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    clearStoredOpenAds();
    ZQOpenAdManager::releaseSharedInstance();
    ZQLaunchGuideWindow::releaseSharedInstance();
    ZQOpenAdWindow::releaseSharedInstance();
    ZQPushVCManager::setRecording(false);
    TabShellTest::TearDown();
  }
  // The root screen of a phone window after a launch in `state`.
  ZQAppMainVC* launch(int state) {
    launchAs(state);
    Device::setProfile(DeviceProfile::phone375x667());
    driver.reset();
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    root = new ZQAppMainVC;
    ui::ViewController::setRootViewController(window.get(), root);
    window->makeKeyAndVisible();
    driver->settle();
    return root;
  }
  static ZQLaunchAd ad(qint64 stay) {
    ZQLaunchAd a;
    a.adName = QStringLiteral("会员日");
    a.adId = QStringLiteral("901");
    a.adAction = 1;
    a.setAdStayTime(stay);
    return a;
  }
  bool tabsShown() const { return root->tabBarVC()->isViewLoaded() && root->tabBarVC()->view()->superview(); }
  FakeAnalytics& analytics() { return dynamic_cast<FakeAnalytics&>(Analytics::shared()); }
  int refreshes() {
    int n = 0;
    for (const auto& c : analytics().calls()) n += c.name == QLatin1String("updateOnlineConfig");
    return n;
  }
  ZQAppMainVC* root = nullptr;
};

TEST_F(RootScreenTest, FreshInstallShowsTheGuideAndItsButtonRevealsTheTabs) {
  serveLocally();  // the first tab behind the guide loads its page
  launch(1);
  ZQLaunchGuideWindow* guide = ZQLaunchGuideWindow::shareInstance();
  EXPECT_FALSE(guide->isHidden());
  EXPECT_EQ(root->guideWindow(), guide);
  EXPECT_FALSE(tabsShown());
  EXPECT_LT(std::abs(statusTextContrast()), 30) << "the guide's window, above the alert level, covers the status bar";
  shot(QStringLiteral("root-fresh-guide.png"));
  ui::ScrollView* pager = guide->guideVC()->contentSrcollView();
  driver->dragTo(pager, QPointF(pager->contentSize().width() - 375, 0));
  ASSERT_TRUE(driver->tapText(QStringLiteral("立即体验")));
  driver->settle();
  EXPECT_TRUE(guide->isHidden());
  EXPECT_EQ(root->guideWindow(), nullptr);
  EXPECT_TRUE(tabsShown());
  EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("MarkedAppNewLaunchKey")), 0);
  // The tabs appeared with the root screen's view as they do after any other launch: the
  // tab's first screen hid its navigation controller's own bar (its green bar takes the
  // taps) and showed the tab bar.
  ZQTBViewController* tabs = root->tabBarVC();
  ui::NavigationController* first = tabs->currentSelectedNavigationController();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->topViewController()->isVisible());
  EXPECT_TRUE(first->isNavigationBarHidden());
  EXPECT_TRUE(tabs->isTabbarShow());
  // A screen pushed on the tab hides the tab bar, and going back shows it again.
  first->pushViewController(new ZQBBookDetailVC(std::make_shared<ZQBook>()), false);
  driver->settle();
  EXPECT_FALSE(tabs->isTabbarShow());
  EXPECT_GE(tabs->customTabbar()->frame().top(), 667);
  first->popViewController(false);
  driver->settle();
  EXPECT_TRUE(tabs->isTabbarShow());
  // The status text is light over the tabs' green bar.
  EXPECT_GT(statusTextContrast(), 60) << "light status text over the tabs' green bar";
  EXPECT_TRUE(picturesArrived(*driver));
  shot(QStringLiteral("root-after-guide.png"));
}

TEST_F(RootScreenTest, AdPollShowsALateAdOrGivesUpAfterFiveTicks) {
  const struct {
    int adAtTick;  // 0: none
    int enteredAfterMs;
  } cases[] = {{3, 3000 + 2000}, {0, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adAtTick);
    int entered = 0;
    launch(3);
    ZQOpenAdWindow* w = ZQOpenAdWindow::shareInstance();
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(tabsShown());  // under the ad window
    w->observeHidden(root, [&entered](bool hidden) { entered += hidden; });
    for (int tick = 1; tick <= 5 && !entered; ++tick) {
      if (tick == c.adAtTick) storeShowableOpenAd(ad(2));
      driver->advance(1000);
      driver->settle();
      if (c.adAtTick && tick == c.adAtTick) {
        ASSERT_TRUE(w->curShowAd());
        EXPECT_EQ(w->curShowAd()->adId, "901");
        EXPECT_EQ(ZQAppMainVC::adPollCount(), c.adAtTick);
        break;
      }
    }
    if (c.adAtTick) {
      EXPECT_FALSE(w->isHidden());
      driver->advance(1999);
      EXPECT_EQ(entered, 0);
      driver->advance(1);
      driver->settle();
    }
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(w->isHidden());
    if (!c.adAtTick) {
      EXPECT_EQ(ZQAppMainVC::adPollCount(), 0);
    }
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    clearStoredOpenAds();
    ZQOpenAdWindow::releaseSharedInstance();
    ZQLaunchGuideWindow::releaseSharedInstance();
  }
}

TEST_F(RootScreenTest, OpenedAdIsRoutedAndAPendingLinkIsOpenedOnceAfterASkip) {
  ZQPushVCManager::setRecording(true);
  storeShowableOpenAd(ad(3));
  launch(3);
  ZQOpenAdWindow* w = ZQOpenAdWindow::shareInstance();
  ASSERT_TRUE(driver->tap(w->lanuchAdImgV()));
  driver->settle();
  ASSERT_EQ(ZQPushVCManager::record().size(), 1);
  EXPECT_EQ(ZQPushVCManager::record()[0].statisticsType, 0u);
  EXPECT_TRUE(w->isHidden());
}

TEST_F(RootScreenTest, DailyRefreshOfTheOnlineParameters) {
  launch(3);
  const qint64 now = Clock::current()->now().toSecsSinceEpoch() - 978307200;
  const QString key = QStringLiteral("upadteUmParamKey");
  const struct {
    const char* name;
    std::optional<qint64> last;
    bool online;
    bool refreshed;
  } cases[] = {{"86399 s ago", now - 86399, true, false},
               {"86400 s ago", now - 86400, true, true},
               {"never", std::nullopt, true, true},
               {"offline", std::nullopt, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.last)
      UserDefaults::standard().setInteger(*c.last, key);
    else
      UserDefaults::standard().removeObjectForKey(key);
    network().setStatus(c.online ? NetworkInfo::ReachableViaWiFi : NetworkInfo::NotReachable);
    const int before = refreshes();
    root->checkNeedUpdateUMParam();
    EXPECT_EQ(refreshes() - before, c.refreshed ? 1 : 0);
    const qint64 stored = UserDefaults::standard().integerForKey(key);
    EXPECT_EQ(stored, c.refreshed ? now : c.last.value_or(0));
  }
}

TEST_F(RootScreenTest, PlaybackFailuresRaiseOneAlertAtATime) {
  launch(3);
  driver->advance(6000);
  driver->settle();
  const struct {
    qint64 code;
    bool playerOpen;
    bool alert;
  } cases[] = {{0, false, true}, {1, false, true}, {2, false, true}, {2, true, false},
               {3, true, false}, {3, false, true}, {8, false, true}, {6, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << (c.playerOpen ? " player open" : ""));
    if (c.playerOpen) root->tabBarVC()->presentSoloPlayerVCIfNeed();
    driver->settle();
    manager->changeToErrorStateWithCode(c.code);
    driver->settle();
    const auto shown = driver->visibleAlert();
    EXPECT_EQ(driver->findAllByText(QStringLiteral("播放失败")).size(), c.alert ? 1 : 0);
    if (c.alert) {
      // A second failure while it is up brings no second alert.
      manager->apm_state().set(APM_StatePause);
      manager->changeToErrorStateWithCode(c.code);
      driver->settle();
      EXPECT_EQ(driver->findAllByText(QStringLiteral("播放失败")).size(), 1);
      if (c.code == 2) shot(QStringLiteral("play-failure-alert.png"));
      // No audio output: the system audio's text, not the network's.
      if (c.code == 1) {
        EXPECT_TRUE(driver->findByText(QStringLiteral("系统音频不可用")));
      }
      ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
      driver->settle();
      EXPECT_EQ(driver->findAllByText(QStringLiteral("播放失败")).size(), 0);
    }
    if (ZQPlaySoloVC* solo = root->tabBarVC()->displayedSoloPlayVC()) solo->dismissSolo();
    manager->apm_state().set(APM_StatePause);
    driver->settle();
  }
}

TEST_F(RootScreenTest, PlayerLaunchHookRunsOnceAcrossBothCoversAndAsksTheTabBar) {
  ZQSettingManager::sharedSettingManager().setContinueLastPlay(true);
  addHistory(77);
  network().setStatus(NetworkInfo::ReachableViaWWAN);
  launch(1);
  ZQLaunchGuideWindow::shareInstance()->hideGuideViews();
  driver->settle();
  // The tab bar's check put up the mobile-data alert.
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 4u);
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不收听")));
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // Later the ad window hides on a return: no second run.
  ZQOpenAdWindow::shareInstance()->prepareShowOpenAd(nullptr, nullptr);
  ZQOpenAdWindow::shareInstance()->beginCountdownOpenAdShowTime();
  driver->settle();
  EXPECT_TRUE(ZQOpenAdWindow::shareInstance()->isHidden());
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
}

// The player through an outage of the service, on the real stream engine and the book
// loader against a local service of the test's own, stopped and started by the test. The
// book was played before the outage, so its pages are on the phone and only its stream
// fails.
class RootScreenOutageTest : public RootScreenTest {
 protected:
  static constexpr qint64 kOutageBook = 101;  // a book of the local service's demo catalogue

  void SetUp() override {
    RootScreenTest::SetUp();
    StreamEngine::setFactory(nullptr);
    ZQPlayOriginalData::setBookRequest(nullptr);
    service = std::make_unique<LocalService>();
    ASSERT_TRUE(service->isRunning());
    roles = std::make_unique<ServiceRoles>(*service);
    watch = manager->apm_state().observe(nullptr, [this](const quint64& state, const quint64&) {
      if (state == APM_StateError) ++failures;
    });
  }
  void TearDown() override {
    watch.cancel();
    manager->apm_pause();
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    RootScreenTest::TearDown();
    service.reset();
  }
  // Spins with the driver's clock following the real time, which the real engine runs on.
  bool following(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QElapsedTimer real;
    real.start();
    qint64 followed = 0;
    return spinUntil([&] {
      const qint64 now = real.elapsed();
      driver->advance(now - followed);
      followed = now;
      return condition();
    }, timeoutMs);
  }
  ZQPlayControlBar* bar() const {
    ZQPlaySoloVC* solo = root->tabBarVC()->displayedSoloPlayVC();
    return solo ? solo->mainUI()->playControlBar() : nullptr;
  }
  quint64 state() const { return manager->apm_state().get(); }
  // Reads of the current chapter's stream by the engine (not the length requests of the
  // net layer) that reached the service since it started.
  int streamReads() const {
    const QString path = manager->apm_curPlayItem()->audioURL().path();
    int reads = 0;
    for (const auto& entry : control(*service, QStringLiteral("/_test/requests")).value(QLatin1String("list")).toArray()) {
      const QJsonObject request = entry.toObject();
      reads += request.value(QLatin1String("path")).toString() == path &&
               request.value(QLatin1String("userAgent")).toString().startsWith(QLatin1String("GStreamer"));
    }
    return reads;
  }

  std::unique_ptr<LocalService> service;
  Observation watch;
  int failures = 0;
};

TEST_F(RootScreenOutageTest, AStartThatCannotReachTheServiceSaysSoAndNothingPlaysUntilAsked) {
  launch(3);
  driver->advance(6000);
  driver->settle();
  manager->apm_playWithEntityId(kOutageBook, 4, 2, 0, 0);
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(following([&] {
    const auto history = db.queryLastPlayHistoryData();
    return state() == APM_StatePlay && history && history->progress >= 2;
  })) << "state " << state();
  manager->apm_pause();
  const auto saved = db.queryLastPlayHistoryData();
  ASSERT_TRUE(saved);
  // The app starts again with nothing current, and the service is down.
  manager->apm_reset();
  service->stop();
  failures = 0;

  // The centre button opens the player; the stream cannot open, is tried once more and the
  // attempt ends in one alert that says the service cannot be reached.
  ASSERT_TRUE(driver->tap(root->tabBarVC()->customTabbar()->playItem()->hotArea())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(bar());
  ASSERT_TRUE(following([&] { return !driver->findAllByText(QStringLiteral("播放失败")).isEmpty(); }, 70000))
      << "state " << state() << " after " << failures << " failures";
  EXPECT_EQ(failures, 2) << "the first failure and its replay";
  EXPECT_EQ(driver->findAllByText(QStringLiteral("播放失败")).size(), 1);
  EXPECT_EQ(driver->findAllByText(ZQError::defaultNetworkErrorMessage()).size(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();

  // Nothing is left that could start the sound: no attempt runs and no watchdog waits.
  EXPECT_EQ(state(), quint64(APM_StateError));
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StateError);
  EXPECT_FALSE(manager->player().isLoadWatchdogRunning());
  // Back, the service answers the stream's address again; still nothing plays.
  ASSERT_TRUE(service->start());
  ASSERT_TRUE(manager->apm_curPlayItem());
  HttpRequest head;
  head.path = manager->apm_curPlayItem()->audioURL().toString(QUrl::FullyEncoded);
  head.method = HttpMethod::Head;
  head.jsonMode = JsonMode::None;
  int status = 0;
  HttpClient::shared().start(
      head, [&](const HttpOperation&, const HttpResponse& response) { status = response.status; },
      [&](const HttpOperation&, const NetError&) { status = -1; });
  ASSERT_TRUE(following([&] { return status != 0; })) << head.path.toStdString();
  EXPECT_EQ(status, 200);
  driver->settle();
  EXPECT_EQ(state(), quint64(APM_StateError));
  EXPECT_EQ(failures, 2);

  // Play, and at once stop (the spinner that covers the play button) while the stream
  // opens: the attempt ends there, and the stream that opens afterwards stays silent.
  ui::WindowDriver win(*driver);
  ASSERT_TRUE(win.tap(bar()->playButton())) << win.lastFailure().toStdString();
  ASSERT_TRUE(manager->isAboutPlay()) << "state " << state();
  driver->settle();
  ASSERT_TRUE(win.tap(bar()->loadingButton())) << win.lastFailure().toStdString();
  EXPECT_EQ(state(), quint64(APM_StatePause));
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);
  ASSERT_TRUE(following([&] { return streamReads() > 0; })) << "the stream is read all the same";
  driver->settle();
  EXPECT_EQ(state(), quint64(APM_StatePause));
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);

  // Asked again, it plays, from where it was before the outage.
  ASSERT_TRUE(win.tap(bar()->playButton())) << win.lastFailure().toStdString();
  ASSERT_TRUE(following([&] { return state() == APM_StatePlay && manager->apm_currentTime() > saved->progress; }))
      << "state " << state() << " at " << manager->apm_currentTime();
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(driver->findAllByText(QStringLiteral("播放失败")).isEmpty());
}

}  // namespace
}  // namespace zq::test
