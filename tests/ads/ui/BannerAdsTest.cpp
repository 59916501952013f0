// Banner ads: the configuration read from the online parameters, the may-show rule, the
// weighted pick, each network adapter's events, and a screen's banner.
#include <QDateTime>
#include <gtest/gtest.h>
#include <map>

#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsManager.h"
#include "ads/ui/ZQAdsSDK.h"
#include "ads/ui/ZQScreenAds.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "AdTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Feeds the ads manager from a map that stands in for the online parameters, on a virtual clock,
// so that configuration, install age and random draws are all under the test's control. A test
// changes `params`, has getAdsConfig read them, and then asks the manager for keys, for the
// may-show answer or for an adapter. The manager is shared by the whole process, so it is reset
// both before and after each test.
class BannerAdsTest : public AdNetworkTest {
 protected:
  void SetUp() override {
    AdNetworkTest::SetUp();
    // The lambda looks the key up at each call, so later edits of `params` are seen. A missing key
    // gives nullopt, which differs from an empty text. It captures `this`, so TearDown must take
    // the source away before the fixture is gone.
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      const auto found = params.find(key);
      if (found == params.end()) return std::nullopt;
      return found->second;
    });
    ZQAdsManager::resetForTesting();
    registerAdSdkAdapters();
    // An install date is needed for any banner to show. Thirty days back on the virtual clock lies
    // well beyond the free period used below.
    UserDefaults::standard().setDate(clock->now().addDays(-30), QStringLiteral("InstallDate"));
  }
  void TearDown() override {
    ZQAdsManager::resetForTesting();
    ZQOnlineParams::setSource(nullptr);
    AdNetworkTest::TearDown();
  }
  // A configuration of one entry for `version` with the given networks and weights.
  static QString config(const QString& version, const QString& confs, int adstype = 0) {
    // Chained arg() calls fill the lowest-numbered marker each time, so `confs`, the free-form
    // part, goes in last and no later call can touch a percent sign inside it.
    return QStringLiteral(R"({"status":0,"list":[{"appversion":"%1","adstype":%2,"confs":%3}]})")
        .arg(version)
        .arg(adstype)
        .arg(confs);
  }
  static QString current() { return ZQTools::getBundleShortVersionString(); }
  void readConfig(const QString& text) {
    params["Ads_switch_config"] = text;
    ZQAdsManager::getAdsConfig();
  }
  // How many of the 100 draws 0…99 give each key ("" for none).
  std::map<QString, int> drawTable() {
    std::map<QString, int> counts;
    for (int i = 0; i < 100; ++i) {
      // Each number leaves the remainder i: 7 becomes 107 and 5 becomes 205. All remainders from 0
      // to 99 come up once, so the counts are exact and not a matter of chance. One number is
      // scripted per pick.
      Random::scriptNext32({static_cast<quint32>(i + 100 * (i % 3))});  // only the draw mod 100 counts
      counts[ZQAdsManager::shareAdsManager().getSDKRandomWeightKey().value_or(QString())]++;
    }
    return counts;
  }
  static void becomeVip(bool vip) { signInWithFeeType(vip ? 3 : 0); }

  ScopedVirtualClock clock;
  std::map<QString, QString> params;
};

TEST_F(BannerAdsTest, ConfigurationChoosesTheRunningVersionOrTheGreatestOne) {
  // In the fallback row neither entry is meant to match the running version, and 2.10.0 wins
  // because 10 is greater than 9 as a number, though as text it would sort first. In the last row
  // reading stops at the nameless entry: inmobi, which follows it, is dropped too, not just the
  // entry without a name.
  const struct {
    const char* name;
    QString text;
    QStringList keys;
  } cases[] = {
      {"exact version", config(current(), R"([{"name":"baidu","weight":50},{"name":"inmobi","weight":50}])"),
       {"baidu", "inmobi"}},
      {"numeric fallback",
       QStringLiteral(R"({"status":1,"list":[{"appversion":"2.9.0","confs":[{"name":"baidu"}]},)"
                      R"({"appversion":"2.10.0","confs":[{"name":"inmobi"}]}]})"),
       {"inmobi"}},
      {"adstype 1 only competes by version",
       QStringLiteral(R"({"status":0,"list":[{"appversion":"%1","adstype":1,"confs":[{"name":"inmobi"}]},)"
                      R"({"appversion":"0.1","confs":[{"name":"baidu"}]}]})")
           .arg(current()),
       {"inmobi"}},
      {"a nameless entry ends the list",
       config(current(), R"([{"name":"baidu","weight":10},{"weight":5},{"name":"inmobi","weight":5}])"), {"baidu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    readConfig(c.text);
    EXPECT_EQ(ZQAdsManager::shareAdsManager().weightKeys(), c.keys);
  }
  // Unreadable or status-less configurations keep what was read before.
  const QStringList kept = ZQAdsManager::shareAdsManager().weightKeys();
  for (const QString& bad : {QStringLiteral("garbage"), QStringLiteral("[1,2]"), QStringLiteral(R"({"list":[]})"),
                             QStringLiteral(R"({"status":0,"list":"nope"})")}) {
    readConfig(bad);
    // This text has a status but no usable list, so it counts as read and empties the keys, unlike
    // the other three. The configuration is then read afresh to bring back the single baidu key
    // held in `kept`.
    if (bad.contains("nope")) {
      EXPECT_TRUE(ZQAdsManager::shareAdsManager().weightKeys().isEmpty()) << bad.toStdString();
      readConfig(config(current(), R"([{"name":"baidu","weight":10}])"));
    } else {
      EXPECT_EQ(ZQAdsManager::shareAdsManager().weightKeys(), kept) << bad.toStdString();
    }
  }
  // Parts compare as numbers from the left: 9 is less than 10, and 3 against 2 settles the second
  // pair whatever follows. Parts that are no numbers compare as text, so beta comes before rc.
  EXPECT_LT(compareVersionTexts("2.9.0", "2.10.0"), 0);
  EXPECT_GT(compareVersionTexts("3.0", "2.99.1"), 0);
  EXPECT_EQ(compareVersionTexts("1.2.3", "1.2.3"), 0);
  EXPECT_LT(compareVersionTexts("1.2.beta", "1.2.rc"), 0);
}

TEST_F(BannerAdsTest, WeightedPickByDraw) {
  // Weights lay ranges end to end over the draws 0 to 99. With 30 and 30, baidu has 0 to 29,
  // inmobi 30 to 59, and the other 40 draws give no key. A weight of 0 is never picked, and once
  // baidu fills all 100 draws, inmobi behind it gets none.
  const struct {
    const char* confs;
    std::map<QString, int> counts;
  } cases[] = {
      {R"([{"name":"baidu","weight":50},{"name":"inmobi","weight":50}])", {{"baidu", 50}, {"inmobi", 50}}},
      {R"([{"name":"baidu","weight":30},{"name":"inmobi","weight":30}])", {{"baidu", 30}, {"inmobi", 30}, {"", 40}}},
      {R"([{"name":"baidu","weight":0},{"name":"inmobi","weight":100}])", {{"inmobi", 100}}},
      {R"([{"name":"baidu","weight":100},{"name":"inmobi","weight":100}])", {{"baidu", 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.confs);
    readConfig(config(current(), c.confs));
    EXPECT_EQ(drawTable(), c.counts);
    // A reading must replace the old entries, not add to them. If they piled up, the 30 and 30 row
    // would give baidu 60 draws and inmobi 40.
    readConfig(config(current(), c.confs));  // reading again changes nothing
    EXPECT_EQ(drawTable(), c.counts);
  }
}

TEST_F(BannerAdsTest, MayShowRules) {
  readConfig(config(current(), R"([{"name":"baidu","weight":100}])"));
  EXPECT_EQ(ZQAdsManager::cellularSwitch(), 0);  // read without the switch: off
  // The free time is in seconds: 172800 is two days, so an install one day old (86400) is still
  // inside it and one three days old (259200) is past it. The row without a network has the
  // cellular switch on, so the refusal comes from the network alone.
  const struct {
    const char* name;
    int detail;  // 0 none, 2 Wi-Fi, 5 4G
    const char* cellularSwitch;
    int installedDaysAgo;  // -1: no install date
    const char* freeTime;
    bool vip;
    bool shows;
  } cases[] = {
      {"Wi-Fi", 2, nullptr, 30, nullptr, false, true},
      {"no network", 0, "1", 30, nullptr, false, false},
      {"cellular, switch off", 5, nullptr, 30, nullptr, false, false},
      {"cellular, switch on", 5, "1", 30, nullptr, false, true},
      {"no install date", 2, nullptr, -1, nullptr, false, false},
      {"inside the free period", 2, nullptr, 1, "172800", false, false},
      {"after the free period", 2, nullptr, 3, "172800", false, true},
      {"member", 2, nullptr, 30, nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    network->setDetail(c.detail);
    // The map lives through the whole loop, so a switch or free time from an earlier row must go
    // before this row's values are set and read again.
    params.erase("WWAN_Ad_Switch");
    params.erase("Ads_FreeTime");
    if (c.cellularSwitch) params["WWAN_Ad_Switch"] = c.cellularSwitch;
    if (c.freeTime) params["Ads_FreeTime"] = c.freeTime;
    ZQAdsManager::getAdsConfig();
    if (c.installedDaysAgo < 0)
      UserDefaults::standard().removeObjectForKey(QStringLiteral("InstallDate"));
    else
      UserDefaults::standard().setDate(clock->now().addDays(-c.installedDaysAgo), QStringLiteral("InstallDate"));
    becomeVip(c.vip);
    EXPECT_EQ(ZQAdsManager::couldShowAd(), c.shows);
    ui::ViewController screen;
    // The caller owns the adapter. It is declared after `screen` and so destroyed before it. Baidu
    // holds the full weight, so every draw finds a key and a null can only come from the may-show
    // rule.
    std::unique_ptr<ZQAdsSDK> adapter(ZQAdsManager::shareAdsManager().adSDKWithFrame(QRectF(0, 0, 375, 48), &screen));
    EXPECT_EQ(adapter != nullptr, c.shows);
  }
  // A key that no adapter was registered under makes no banner.
  network->setDetail(2);
  becomeVip(false);
  UserDefaults::standard().setDate(clock->now().addDays(-30), QStringLiteral("InstallDate"));
  // The network, member state and install date were just put back to values that allow ads, so the
  // null below is due to the unknown key.
  readConfig(config(current(), R"([{"name":"other","weight":100}])"));
  ui::ViewController screen;
  EXPECT_EQ(ZQAdsManager::shareAdsManager().adSDKWithFrame(QRectF(0, 0, 375, 48), &screen), nullptr);
}

// Records what the adapter tells its screen.
class RecordingScreen : public ui::ViewController, public ZQAdsSDKDisplayDelegate {
 public:
  // Kept in order of arrival, so a test compares sequence as well as content.
  QStringList events;
  void adViewRequestAd(ui::View*) override { events << "request"; }
  void adViewReceiveAd(ui::View*) override { events << "receive"; }
  void adViewRequestFail(ui::View*) override { events << "fail"; }
  void adViewDidClick(ui::View*) override { events << "click"; }
  void adViewWillPresentFullScreen(ui::View*) override { events << "willPresent"; }
  void adViewDidDismissPresentFullScreen(ui::View*) override { events << "dismissed"; }
  void adViewDidLeaveAppliation(ui::View*) override { events << "leave"; }
  void adViewNeedHide(ui::View*) override { events << "hide"; }
};

TEST_F(BannerAdsTest, EachNetworkTellsItsScreenAndCountsItsEvents) {
  // In manual mode the test fires each banner event itself, which makes the order of events fixed.
  FakeAdNetworks::BannerMode manual;
  manual.kind = FakeAdNetworks::BannerMode::Kind::Manual;
  networks->setBannerMode(manual);
  // Both networks get the same seven events, and the lists show which ones each adapter passes on.
  // Baidu reports the request but neither willPresent nor leave; inmobi does the reverse. Inmobi's
  // 320-point banner is centred, (375 - 320) / 2 = 27.5, and its adapter grows from 48 to 50
  // points, while baidu's keeps the height it was given.
  const struct {
    const char* network;
    QSizeF adapterSize;
    QRectF bannerFrame;
    QStringList events;
    QStringList analytics;
    qint64 failReasonForCode2;
  } cases[] = {
      {"baidu", QSizeF(375, 48), QRectF(0, 0, 375, 50),
       {"request", "receive", "fail", "click", "dismissed"},
       {"sum_AdRequest", "sum_AdDisplay", "sum_AdRequestFail", "sum_AdClicked"}, 0},
      {"inmobi", QSizeF(375, 50), QRectF(27.5, 0, 320, 50),
       {"receive", "fail", "click", "willPresent", "dismissed", "leave"},
       {"sum_AdDisplay", "sum_AdRequestFail", "sum_AdClicked"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.network);
    readConfig(config(current(), QStringLiteral(R"([{"name":"%1","weight":100}])").arg(c.network)));
    const size_t eventsBefore = analytics->events().size();
    RecordingScreen screen;
    auto* host = screen.view();
    // The screen fills three roles: the key the banner is stored under, the controller and the
    // delegate. Creating leaves the adapter hidden and loads nothing.
    ZQAdsSDK* adapter = createAdView(&screen, host, QRectF(0, 0, 375, 48), &screen, &screen);
    ASSERT_TRUE(adapter);
    EXPECT_TRUE(adapter->isHidden());
    EXPECT_EQ(adapter->superview(), host);
    EXPECT_EQ(adapter->frame().size(), c.adapterSize);
    auto* banner = qobject_cast<FakeBannerView*>(adapter->bannerView());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->frame(), c.bannerFrame);
    EXPECT_EQ(banner->loadCount(), 0);
    // Called for a screen that already has a banner, this must reuse it: the same adapter comes
    // back and exactly one load has started.
    showAdView(&screen, host, QRectF(0, 0, 375, 48), &screen, &screen);
    EXPECT_EQ(adView(&screen), adapter);
    EXPECT_EQ(banner->loadCount(), 1);
    banner->fireWillDisplay();
    banner->fireReceived();
    banner->fireFailed(2);
    EXPECT_EQ(adapter->failReason(), c.failReasonForCode2);
    banner->fireClicked();
    banner->fireWillPresentScreen();
    banner->fireDidDismissScreen();
    banner->fireWillLeaveApplication();
    EXPECT_EQ(screen.events, c.events);
    QStringList ids;
    for (size_t i = eventsBefore; i < analytics->events().size(); ++i) ids << analytics->events()[i].id;
    EXPECT_EQ(ids, c.analytics);
    // Turning VIP asks the screen to hide the banner.
    becomeVip(true);
    // The user is changed first and the notice posted second, because a listener that checks
    // membership on the notice has to find the new state.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUserInfoChangeNotice));
    EXPECT_EQ(screen.events.last(), "hide");
    // Members get no banner, so the next network's createAdView would fail if this were left on.
    becomeVip(false);
    destoryAdsView(&screen);
    EXPECT_EQ(adView(&screen), nullptr);
    EXPECT_EQ(adapter->superview(), nullptr);
  }
}

}  // namespace
}  // namespace zq::test
