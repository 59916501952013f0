// The tab controller's prompts: the version reminder's branches (versions compared as
// numbers), the update button, network-change and listening alerts with the pause they
// bring, the rest reminder after a long run, and the order page inside the player.
#include "TabShellSupport.h"
#include "app/ZQOnlineParams.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/Analytics.h"
#include "screen/ui/ZQCannedAlerts.h"

namespace zq::test {
namespace {

// Drives the tab controller's prompts in a rendered window and checks what appears, what is stored
// and whether playback pauses. Tests feed it through the online parameters, the installed version,
// the user defaults and the fake network, then trigger a check by notification or direct call and
// let the driver settle before looking. The parameter source and bundle info are global, so they
// are replaced in SetUp and put back in TearDown.
class TabPromptsTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    savedBundle = Bundle::info();
    // The lambda holds this fixture, so TearDown has to clear the source before the fixture is
    // destroyed. A key not in params yields nullopt, which stands for an unset parameter.
    ZQOnlineParams::setSource([this](const QString& key) { return params.value(key); });
  }
  void TearDown() override {
    TabShellTest::TearDown();
    ZQOnlineParams::setSource(nullptr);
    Bundle::setInfo(savedBundle);
  }
  // Starts from the saved bundle info on each call, so the version is the one field that differs
  // and calls in a loop don't build on each other.
  void installed(const QString& version) {
    BundleInfo info = savedBundle;
    info.shortVersion = version;
    Bundle::setInfo(info);
  }
  // Counts the prompt's title, so a prompt shown twice fails a test as surely as a missing one.
  int updatePrompts() { return driver->findAllByText(QStringLiteral("发现新版本")).size(); }
  // Taps until no such button is left, settling in between so that a closing alert is not found
  // again.
  void closeAlerts() {
    while (driver->tapText(QStringLiteral("暂不升级"))) driver->settle();
  }
  QMap<QString, std::optional<QString>> params;
  BundleInfo savedBundle;
};

TEST_F(TabPromptsTest, VersionReminderBranches) {
  showTabs();
  UserDefaults& d = UserDefaults::standard();
  const QDateTime now = Clock::current()->now();
  const struct Case {
    const char* name;
    const char* remindSwitch;
    bool online;
    const char* installedVersion;
    const char* newest;  // null: no "IphoneVersion"
    const char* mid;
    // Nullopt writes no last reminder date, which makes the case a first check.
    std::optional<qint64> lastDaysAgo;
    const char* interval;
    bool reminds;
  } cases[] = {
      {"switch off", "0", true, "2.9.0", "2.10.0", nullptr, std::nullopt, "3", false},
      {"switch absent", nullptr, true, "2.9.0", "2.10.0", nullptr, std::nullopt, "3", false},
      {"offline", "1", false, "2.9.0", "2.10.0", nullptr, std::nullopt, "3", false},
      {"no newest", "1", true, "2.9.0", nullptr, nullptr, std::nullopt, "3", false},
      {"first check, 2.9.0 before 2.10.0", "1", true, "2.9.0", "2.10.0", nullptr, std::nullopt, "3", true},
      {"installed is the newest", "1", true, "2.10.0", "2.10.0", nullptr, std::nullopt, "3", false},
      {"installed is newer", "1", true, "2.10.0", "2.9.0", nullptr, std::nullopt, "3", false},
      {"within the interval, same newest", "1", true, "2.9.0", "2.10.0", "2.10.0", 1, "3", false},
      {"within the interval, a newer newest", "1", true, "2.9.0", "2.11.0", "2.10.0", 1, "3", true},
      {"interval passed", "1", true, "2.9.0", "2.10.0", "2.10.0", 4, "3", true},
      {"interval missing", "1", true, "2.9.0", "2.10.0", "2.10.0", 0, nullptr, true},
      {"interval not a number", "1", true, "2.9.0", "2.10.0", "2.10.0", 1, "soon", true},
      {"newest not a number", "1", true, "2.9.0", "abc", nullptr, std::nullopt, "3", false},
      {"switch not a number", "on", true, "2.9.0", "2.10.0", nullptr, std::nullopt, "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that reminds writes last_pop_version and mid_version. Left in place, they would turn
    // a later "first check" row into one within the interval.
    for (const char* key : {"last_pop_version", "mid_version", "IphoneVersion"}) d.removeObjectForKey(QString::fromLatin1(key));
    params[QStringLiteral("version_remind_switch")] = c.remindSwitch ? std::optional(QString::fromLatin1(c.remindSwitch)) : std::nullopt;
    params[QStringLiteral("version_remind_interval")] = c.interval ? std::optional(QString::fromLatin1(c.interval)) : std::nullopt;
    network().setStatus(c.online ? NetworkInfo::ReachableViaWiFi : NetworkInfo::NotReachable);
    installed(QString::fromLatin1(c.installedVersion));
    if (c.newest) d.setString(QString::fromLatin1(c.newest), QStringLiteral("IphoneVersion"));
    if (c.mid) d.setString(QString::fromLatin1(c.mid), QStringLiteral("mid_version"));
    // The extra second puts the date just past the full days: 1 gives 86401 seconds ago, inside an
    // interval of 3 days (259200), while 4 gives 345601, beyond it.
    if (c.lastDaysAgo) d.setDate(now.addSecs(-*c.lastDaysAgo * 86400 - 1), QStringLiteral("last_pop_version"));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kOnlineConfigDidFinishedNotification));
    driver->settle();
    EXPECT_EQ(updatePrompts(), c.reminds ? 1 : 0);
    if (c.reminds) {
      // The reminder records which version it announced. That is why 2.10.0 stays quiet a day
      // later while 2.11.0 prompts at once.
      EXPECT_EQ(d.stringForKey(QStringLiteral("mid_version")), QString::fromLatin1(c.newest));
      EXPECT_LE(std::abs(d.dateForKey(QStringLiteral("last_pop_version")).secsTo(Clock::current()->now())), 1);
    }
    // All cases share one window, so a prompt left open would be counted in the next case.
    closeAlerts();
  }
}

TEST_F(TabPromptsTest, UpdateButtonOpensTheStorePage) {
  showTabs();
  UrlOpener::clearRecord();
  installed(QStringLiteral("2.9.0"));
  UserDefaults::standard().setString(QStringLiteral("2.10.0"), QStringLiteral("IphoneVersion"));
  // Called directly with no version_remind_switch set: the prompt is still expected, unlike in the
  // "switch absent" case that goes through the notification.
  tabs->autoCheckVersion();
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("立即升级")));
  driver->settle();
  // Stops the test before the index below could run past an empty list.
  ASSERT_EQ(UrlOpener::openedUrls().size(), 1);
  EXPECT_EQ(UrlOpener::openedUrls()[0].toString(), Config::value(QStringLiteral("appStore.pageUrl")));
}

TEST_F(TabPromptsTest, NetworkChangeAlertsPauseOnlyWhenShown) {
  showTabs();
  // No network: the tip, and no alert over nothing playing.
  network().setStatus(NetworkInfo::NotReachable);
  network().fireChange();
  driver->settle();
  EXPECT_EQ(driver->findAllByText(QStringLiteral("无可用网络，请检查您的网络！")).size(), 1);
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // A track ends on mobile data: the listening alert goes up and playback waits for it.
  driver->advance(3000);
  network().setStatus(NetworkInfo::ReachableViaWWAN);
  // Starts from playing, so that the pause expected below can only come from the alert.
  manager->apm_state().set(APM_StatePlay);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowMobilNetworkListeningAlertNotification), nullptr,
                                           QVariantMap{{kShowLongTimeAlertViewKey, false}});
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 4u);
  // Checked before any button is tapped: raising the alert pauses playback, not the answer to it.
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不收听")));
  driver->settle();
  // On Wi-Fi nothing is asked and nothing pauses.
  network().setStatus(NetworkInfo::ReachableViaWiFi);
  manager->apm_state().set(APM_StatePlay);
  // Asks for the same type 4 alert that mobile data brought up, so the network is what makes the
  // difference.
  tabs->showAlertViewWithType(4);
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePlay));
}

TEST_F(TabPromptsTest, RestReminderAfterALongRun) {
  showTabs();
  network().setStatus(NetworkInfo::ReachableViaWiFi);
  // The flag picks the alert: true leads to the rest reminder, type 9, where false led to type 4
  // on mobile data.
  const auto longRun = [] {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowMobilNetworkListeningAlertNotification), nullptr,
                                             QVariantMap{{kShowLongTimeAlertViewKey, true}});
  };
  manager->apm_state().set(APM_StatePlay);
  longRun();
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 9u);
  EXPECT_EQ(driver->findAllByText(QStringLiteral("温馨提示")).size(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("休息一下")));
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // Accepts any state but playing, as the test does not fix which one resting leaves.
  EXPECT_NE(manager->apm_state().get(), quint64(APM_StatePlay));
  // "继续播放" on Wi-Fi: playback is asked to go on, with no second alert.
  manager->apm_state().set(APM_StatePlay);
  longRun();
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续播放")));
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
}

TEST_F(TabPromptsTest, OrderPageOpensInsideThePlayerWhenItIsShown) {
  showTabs();
  tabs->pushToFreeFlowVC();
  driver->settle();
  auto* page = qobject_cast<ZQFreeFlowVC*>(tabs->showedTopVC());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->channel(), 10004u);
  // A loading state gives the player something to open for; with nothing to play it would not be
  // presented.
  manager->apm_state().set(APM_StateLoading);
  tabs->presentSoloPlayerVCIfNeed();
  driver->settle();
  tabs->pushToFreeFlowVC();
  driver->settle();
  ui::NavigationController* playerStack = tabs->displayedSoloPlayVC()->navigationController();
  // Two controllers are the player and the order page above it, so the second push went to the
  // player's stack and not to the tab's.
  ASSERT_EQ(playerStack->viewControllers().size(), 2);
  EXPECT_EQ(qobject_cast<ZQFreeFlowVC*>(playerStack->topViewController())->channel(), 10004u);
}

}  // namespace
}  // namespace zq::test
