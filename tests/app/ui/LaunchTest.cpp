// The application delegate and the root screen's app links: the link grammar, the link
// types and their pushes, the sorting of incoming URLs through the outside platforms'
// stand-ins, the life cycle, the online ad switch, the feedback alert and the launch.
#include "ScreenTestSupport.h"

#include "account/ui/login/ZQLoginViewController.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTBViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "download/DownloadFiles.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ZQSettingManager.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntity.h"
#include "models/ZQPlayItem.h"
#include "models/ZQStrategy.h"
#include "pay/ZQPayManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/web/FakeWebView.h"
#include "platform/ui/ProgressHud.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "tracking/ZQUserTrackManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <thread>

namespace zq::test {
namespace {

using Params = std::optional<QVariantMap>;

// The table separates two results that look alike: an unset optional means the text holds no app
// link, while an empty map means it is an app link without parameters. The parser is a static
// function, so no screen or window is needed here.
TEST(LinkGrammar, SplitsBeforeDecodingAndReadsTheMarkerWhereverItIs) {
  struct Case {
    const char* name;
    QString link;
    Params expected;
  };
  // The app link is the value of "to" and was encoded as a whole, so its title is encoded twice.
  // One decoding turns %2526 into %26, and the link can then be split at its real "&" into id=7
  // and the title; a second decoding gives 中&文. Decoding twice before splitting would cut the
  // title at its own "&".
  const QString encodedInside =
      "https://example.com/share?to=dunecast%3A%2F%2Fbookstore%3Fid%3D7%26entityTitle%3D%25E4%25B8%25AD%2526%25E6%2596%2587";
  const QList<Case> cases = {
      {"plain", "dunecast://bookstore?id=1&entityType=0", QVariantMap{{"id", "1"}, {"entityType", "0"}}},
      {"escaped & and = stay in the title", "dunecast://bookstore?id=2&entityTitle=a%26b%3Dc",
       QVariantMap{{"id", "2"}, {"entityTitle", "a&b=c"}}},
      {"Chinese title", "dunecast://bookstore?entityTitle=%E4%B8%AD%E6%96%87", QVariantMap{{"entityTitle", "中文"}}},
      {"marker inside a longer text", "http://x.cn/a?b=1&c=dunecast://bookstore?id=9", QVariantMap{{"id", "9"}}},
      {"app link carried encoded", encodedInside, QVariantMap{{"id", "7"}, {"entityTitle", "中&文"}}},
      {"no marker", "dunecast://other?id=1", std::nullopt},
      {"marker then nothing", "dunecast://bookstore?", QVariantMap{}},
      {"no '=' maps to itself, two '=' keep first and last, empty, later wins",
       "dunecast://bookstore?flag&a=b=c&&id=1&id=2", QVariantMap{{"flag", "flag"}, {"a", "c"}, {"", ""}, {"id", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl(c.link), c.expected);
  }
  // Escapes that decode to nothing: the keys are still read, nothing crashes.
  const Params odd = ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl("dunecast://bookstore?id=%&entityTitle=%ZZ%&%=%");
  // The optional is dereferenced below, so an unset one has to end the test here. Just the
  // presence of the keys is checked; what a broken escape decodes to is left open.
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->contains("id"));
  EXPECT_TRUE(odd->contains("entityTitle"));
  // Ten thousand parameters: all read, nothing lost.
  QStringList many;
  // arg() replaces both %1 markers with the same number, so i = 7 gives "k7=7". The keys are all
  // different, which lets the size check below show that no pair was dropped or merged.
  for (int i = 0; i < 10000; ++i) many << QStringLiteral("k%1=%1").arg(i);
  const Params big = ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl("dunecast://bookstore?" + many.join('&'));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->size(), 10000);
  EXPECT_EQ(big->value("k9999").toString(), "9999");
}

// Each row pairs a group of route types with the name they share. The last row holds numbers that
// must give an unset optional rather than an empty text, among them -1 and 52.
TEST(Router, NamesEveryRouteTypeOfTheTable) {
  const QList<std::pair<QList<qint64>, std::optional<QString>>> table = {
      {{0, 5, 8, 20}, "书籍"}, {{1}, "活动"}, {{2, 6, 14}, "节目"}, {{3, 15}, "专题"}, {{4, 16}, "主播"},
      {{7, 12}, "广告"}, {{9, 17}, "听友会"}, {{10, 11}, "游戏"}, {{13, 18}, "听单"},
      {{19, 21, 22, 23, 29, 30, 31, 36, 37, 38, 51}, "读书"}, {{27, 46}, "会员"}, {{32, 34, 35}, "精品"},
      {{44, 45}, "积分"}, {{24, 25, 26, 28, 33, 39, 43, 47, 50, 1001, -1, 52}, std::nullopt}};
  for (const auto& [types, name] : table)
    for (qint64 type : types) EXPECT_EQ(ZQPushVCManager::typeNameWithType(type), name) << type;
}

// A root screen in a window, its tab controller holding one navigation controller.
class LinkTest : public ScreenTest {
 protected:
  // The device profile is set before the first screen is built. The tab controller gets a single
  // navigation controller, so a link has just one stack to push onto and the tests can compare the
  // router's target with tabNav.
  void SetUp() override {
    ScreenTest::SetUp();
    // With recording on, the router notes each request it gets, and the tests read that list
    // instead of judging by the screens that appear.
    ZQPushVCManager::setRecording(true);
    Device::setProfile(profile);
    mainVC = new ZQAppMainVC();
    tabNav = new ui::NavigationController(new ZQBaseVC());
    mainVC->tabBarVC()->setViewControllers({tabNav});
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), mainVC);
    window->makeKeyAndVisible();
    driver->settle();
  }
  // Recording is switched by a static call and would otherwise stay on for tests that run later in
  // the same process.
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    ScreenTest::TearDown();
  }
  // SetUp() reads this, so a derived fixture that wants another screen size has to change it in
  // its constructor, which runs before SetUp().
  DeviceProfile profile = DeviceProfile::phone375x667();
  // Borrowed pointer: the screen is handed to the window as its root in SetUp(), and the fixture
  // doesn't delete it.
  ZQAppMainVC* mainVC = nullptr;
  ui::NavigationController* tabNav = nullptr;
};

// A link's entityType and the router's type are two different numberings: entityType 1 asks for
// route type 2, 2 for 4, 3 for 13 and 4 for 9. Books and entityType 1 go through a detail push,
// the other types that lead somewhere through the general dispatch.
TEST_F(LinkTest, LinkTypesPushTheirScreensThroughTheRouter) {
  struct Case {
    const char* link;
    // With 0 here the loop stops after the count, so the remaining fields of such a row are mere
    // fillers.
    int requests;  // what the router was asked
    ZQPushVCManager::Request::Kind kind;
    qint64 routeType;
    // For detail pushes the link's "type" decides this: type=2 gives 0, while type=0 or no type
    // gives 1. The dispatched rows expect 0.
    int viewIndex;
  };
  using K = ZQPushVCManager::Request::Kind;
  const QList<Case> cases = {
      {"dunecast://bookstore?id=101&entityTitle=书&entityType=0&type=0", 1, K::DetailPush, 0, 1},
      {"dunecast://bookstore?id=101&entityType=0&type=2", 1, K::DetailPush, 0, 0},
      {"dunecast://bookstore?id=5", 1, K::DetailPush, 0, 1},  // no entityType: a book
      {"dunecast://bookstore?id=3&entityType=1", 1, K::DetailPush, 2, 1},
      {"dunecast://bookstore?id=8&entityType=2&sonId=4", 1, K::Dispatch, 4, 0},  // no play for a person
      {"dunecast://bookstore?id=8&entityType=3", 1, K::Dispatch, 13, 0},
      {"dunecast://bookstore?id=8&entityType=4", 1, K::Dispatch, 9, 0},
      {"dunecast://bookstore?id=8&entityType=6", 1, K::Dispatch, 21, 0},
      {"dunecast://bookstore?id=8&entityType=10", 1, K::Dispatch, 31, 0},
      {"dunecast://bookstore?id=8&entityType=13", 1, K::Dispatch, 27, 0},
      {"dunecast://bookstore?id=8&entityType=14", 1, K::Dispatch, 50, 0},
      {"dunecast://bookstore?id=8&entityType=15", 1, K::Dispatch, 42, 0},
      {"dunecast://bookstore?id=8&entityType=11", 0, K::Dispatch, 0, 0},
      {"dunecast://bookstore?id=8&entityType=12", 0, K::Dispatch, 0, 0},
      {"dunecast://bookstore?id=8&entityType=99", 0, K::Dispatch, 0, 0},
      {"dunecast://bookstore?id=8&type=1", 0, K::Dispatch, 0, 0},  // play only, nothing to play
      {"dunecast", 0, K::Dispatch, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The page pushed by the previous row has to go first. A book link that finds a book detail on
    // top waits a second before it pushes, so the second row would have no request recorded when
    // it is checked.
    tabNav->popToRootViewController(false);
    driver->settle();
    // Emptied after the pop and right before the link, so that asked[0] below can only come from
    // this row.
    ZQPushVCManager::clearRecord();
    mainVC->jumpToAppEntityDetailFromOutsideWithUrl(QString::fromUtf8(c.link));
    // Pushes wait for the main queue even without a pop.
    driver->settle();
    QCoreApplication::processEvents();
    const auto asked = ZQPushVCManager::record();
    // The count must stop the test when it is wrong, because asked[0] is read next and an empty
    // list has no such element.
    ASSERT_EQ(asked.size(), c.requests);
    if (c.requests == 0) continue;
    EXPECT_EQ(asked[0].kind, c.kind);
    // The request must name the navigation controller of the tab in front, the one this fixture
    // put there.
    EXPECT_EQ(asked[0].nav, tabNav);
    EXPECT_EQ(asked[0].entity->et_type, c.routeType);
    EXPECT_EQ(asked[0].viewIndex, c.viewIndex);
    EXPECT_EQ(asked[0].statisticsType, 0u);
  }
  // The last link stays the special ad, even when it named nothing.
  EXPECT_FALSE(mainVC->specialAd().has_value());
  tabNav->popToRootViewController(false);
  driver->settle();
  mainVC->jumpToAppEntityDetailFromOutsideWithUrl("dunecast://bookstore?id=12345678901234567890&entityType=0");
  driver->settle();
  // Guards last(), which must not be called on an empty list.
  ASSERT_FALSE(ZQPushVCManager::record().isEmpty());
  // This id is larger than the greatest signed 64-bit number, 9223372036854775807. It arrives
  // digit for digit because the id travels as text; a conversion to qint64 on the way would lose
  // it.
  EXPECT_EQ(ZQPushVCManager::record().last().entity->et_id, "12345678901234567890");
}

TEST_F(LinkTest, ABookLinkOverABookDetailPopsItAndPushesASecondLater) {
  // Pushed without animation, so that the stack already holds root and detail when the link
  // arrives.
  tabNav->pushViewController(new ZQBBookDetailVC(std::make_shared<ZQBook>()), false);
  driver->settle();
  ASSERT_EQ(tabNav->viewControllers().size(), 2);
  ZQPushVCManager::clearRecord();
  mainVC->jumpToAppEntityDetailFromOutsideWithUrl("dunecast://bookstore?id=101&entityType=0");
  driver->settle();
  // The old detail is gone as soon as the queue has run, and for the following second the root is
  // alone on the stack.
  EXPECT_EQ(tabNav->viewControllers().size(), 1);
  // 999 ms on the driver's clock is the last moment without a request; the single millisecond
  // after it completes the 1000 and lets the push through. Checking both sides pins the delay
  // exactly.
  driver->advance(999);
  EXPECT_TRUE(ZQPushVCManager::record().isEmpty());
  driver->advance(1);
  driver->settle();
  ASSERT_EQ(ZQPushVCManager::record().size(), 1);
  // Root plus the new detail makes two; a count of three would mean that the old page had stayed
  // underneath.
  EXPECT_EQ(tabNav->viewControllers().size(), 2);
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(tabNav->topViewController()));
}

// The delegate installed without the launch, with the outside platforms' stand-ins.
class DelegateTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ServiceRegistry::install<Analytics>(analytics);
    ServiceRegistry::install<WeChatApi>(wechat);
    ServiceRegistry::install<WeiboApi>(weibo);
    ServiceRegistry::install<AlipayApi>(alipay);
    delegate = std::make_unique<ZQAppDelegate>();
    delegate->setMainVC(mainVC);
    Application::shared().setDelegate(delegate.get());
    // The once-per-run flag of the feedback alert is static and outlives the delegate, so an alert
    // in an earlier test would suppress the one expected here.
    ZQAppDelegate::resetFeedbackFlagForTesting();
  }
  void TearDown() override {
    // The application is detached first, as it would otherwise keep pointing at a delegate that
    // the next line destroys.
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    ServiceRegistry::install<Analytics>(nullptr);
    ServiceRegistry::install<WeChatApi>(nullptr);
    ServiceRegistry::install<WeiboApi>(nullptr);
    ServiceRegistry::install<AlipayApi>(nullptr);
    // Tests give the shared pay manager blocks that capture their local variables by reference.
    // The manager outlives those variables, so the blocks have to go before something calls them.
    ZQPayManager::shareManager().clearBlock();
    // A response left in the shared manager would satisfy the wait for lastSinaResponse() in a
    // later test at once, without a new answer having arrived.
    ZQLGShareManager::shareManager().clearSinaResponse();
    LinkTest::TearDown();
  }
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakeWeChat> wechat = std::make_shared<FakeWeChat>();
  std::shared_ptr<FakeWeibo> weibo = std::make_shared<FakeWeibo>();
  std::shared_ptr<FakeAlipay> alipay = std::make_shared<FakeAlipay>();
  // Destroyed by hand in TearDown(), before the base fixture takes down the screens the delegate
  // refers to.
  std::unique_ptr<ZQAppDelegate> delegate;
  // The tabs behind reach no service here: once their requests have failed, the failure's
  // tip goes by on the clock, so that a picture shows only what its test put up.
  bool failureTipGone() {
    // Requests still under way could fail later and put up another tip, so they must have ended
    // before the wait for the tip makes sense. If they don't end in time the result is false and
    // the caller stops before taking its picture.
    if (!spinUntilNoRequestInFlight()) return false;
    // Each try moves the virtual clock by 500 ms and looks again, so the tip's own display time
    // runs out without real waiting.
    return driver->runUntil([&] {
      driver->advance(500);
      return driver->findAllByText(QRegularExpression(QStringLiteral("无法连接服务器"))).isEmpty();
    });
  }
};

TEST_F(DelegateTest, SortsIncomingUrls) {
  // openUrl() returns the delegate's answer. The scheme has to stand at the very start: here it is
  // contained in the text, after an "x", and the link is refused.
  EXPECT_FALSE(driver->openUrl("xdunecast://bookstore?id=1"));
  EXPECT_FALSE(driver->openUrl("https://example.com/"));
  // The scheme is matched letter for letter.
  EXPECT_FALSE(driver->openUrl("DUNECAST://bookstore?id=1&entityType=0"));
  EXPECT_FALSE(driver->openUrl("Dunecast://bookstore?id=1&entityType=0"));
  // A refused URL must not have reached the root screen, whose parameters are still unset.
  EXPECT_FALSE(mainVC->specialAd().has_value());
  // Any text beginning with the scheme is answered YES, even when it holds nothing usable;
  // the root screen keeps its parameters (none here).
  EXPECT_TRUE(driver->openUrl("dunecast://nothing-usable"));
  EXPECT_FALSE(mainVC->specialAd().has_value());
  EXPECT_TRUE(driver->openUrl("dunecast://bookstore?id=1&entityType=0&entityTitle=%E4%B8%AD"));
  ASSERT_TRUE(mainVC->specialAd().has_value());
  EXPECT_EQ(mainVC->specialAd()->value("entityTitle").toString(), "中");

  // Alipay returns under the WeChat scheme reach the pay manager, not WeChat.
  UrlOpener::setOpenableSchemes({"alipay"});
  std::optional<qint64> failure;
  // The block stores the code it is given, so the test can compare it with the number passed to
  // respond() below.
  ZQPayManager::shareManager().setFailureBlock([&](const ZQErrorPtr& e) { failure = e->errorCode(); });
  alipay->pay("order", "wx3c5f9a7e1d2b4068", [](const QVariantMap&) {});
  ASSERT_TRUE(alipay->respond(6001));
  // The answer is not there when respond() returns; the event loop has to run until the failure
  // block has been called.
  ASSERT_TRUE(spinUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure, 6001);
  EXPECT_TRUE(wechat->calls().empty());
  // The list of openable schemes is shared state, so it is put back to empty for the tests that
  // follow.
  UrlOpener::setOpenableSchemes({});
}

TEST_F(DelegateTest, PlatformReturnsReachTheOpenScreenOrAreDropped) {
  ASSERT_TRUE(wechat->registerApp("wx3c5f9a7e1d2b4068", "墨鲸听书"));
  ASSERT_TRUE(weibo->registerApp("2837419065"));
  // No login or binding screen open: the code is dropped.
  wechat->respondAuth("code-1");
  driver->settle();
  // With the login screen open it gets the code.
  auto* login = new ZQLoginViewController();
  tabNav->pushViewController(login, false);
  driver->settle();
  // The delegate must report the login screen as open before the next answer is sent, since that
  // decides where the answer goes.
  ASSERT_EQ(delegate->loginVC(), login);
  wechat->respondAuth("code-2");
  ASSERT_TRUE(spinUntil([&] { return !login->weixinCodes().isEmpty(); }));
  // The list holds code-2 alone: code-1, sent while no login screen was open, was not kept and
  // delivered late.
  EXPECT_EQ(login->weixinCodes(), QStringList{"code-2"});
  // A Weibo response goes to the login screen while it is open, else to the group share.
  weibo->respondAuthorize(WeiboResponse::kSuccess);
  ASSERT_TRUE(spinUntil([&] { return !login->sinaResponses().isEmpty(); }));
  // The Weibo login may have pushed its account-completion screen over the login screen.
  tabNav->popToRootViewController(false);
  driver->settle();
  // As long as the delegate still knows a login screen, the next Weibo response would go there.
  // The wait makes sure it falls through to the group share.
  ASSERT_TRUE(spinUntil([&] { return delegate->loginVC() == nullptr; }));
  // (An authorisation: message answers belong to the share adapters once a menu was shown.)
  weibo->respondAuthorize(WeiboResponse::kSuccess);
  ASSERT_TRUE(spinUntil([] { return ZQLGShareManager::shareManager().lastSinaResponse().has_value(); }));
  // A WeChat pay response ends the pending payment.
  bool paid = false;
  // The block has to be in place before the response is sent, because the response is what
  // triggers it.
  ZQPayManager::shareManager().setSucceedBlock([&] { paid = true; });
  wechat->respondPay(WXResponse::kSuccess);
  ASSERT_TRUE(spinUntil([&] { return paid; }));
}

TEST_F(DelegateTest, QQReturnsReachTheLoginSessionOnlyUnderTheAppsOwnId) {
  struct Session : QQSessionDelegate {
    QStringList heard;
    void tencentDidLogin() override { heard << "login"; }
    void tencentDidNotLogin(bool cancelled) override { heard << (cancelled ? "cancelled" : "failed"); }
    void tencentDidNotNetWork() override { heard << "no network"; }
    void getUserInfoResponse(int, const QJsonObject&) override {}
  } session;
  auto qq = std::make_shared<FakeQQ>();
  ServiceRegistry::install<QQApi>(qq);
  // The session uses the configured app id. The link refused further down carries 999 in its
  // scheme instead.
  qq->setupOAuth(Config::value(QStringLiteral("qq.appId")), &session);
  qq->respondLogin("token-1", "open-1");
  ASSERT_TRUE(spinUntil([&] { return !session.heard.isEmpty(); }));
  EXPECT_EQ(session.heard, QStringList{"login"});
  EXPECT_EQ(qq->openId(), "open-1");
  qq->respondLoginCancelled();
  ASSERT_TRUE(spinUntil([&] { return session.heard.size() == 2; }));
  EXPECT_EQ(session.heard.last(), "cancelled");
  // Another app's QQ id is not ours: nothing reaches the platform.
  const auto before = qq->calls().size();
  EXPECT_FALSE(driver->openUrl("tencent999://qzapp/mqzone/0?result=ok&openid=x"));
  EXPECT_EQ(qq->calls().size(), before);
  EXPECT_EQ(session.heard.size(), 2);
  // The fixture doesn't register QQ, so its TearDown() doesn't remove it either; this test has to
  // do so itself.
  ServiceRegistry::install<QQApi>(nullptr);
}

TEST_F(DelegateTest, AdsSwitchHidesAdsOnlyForOne) {
  // Only the exact text "1" hides the ads. An absent value, another number and plain text all mean
  // that they are shown.
  const QList<std::pair<std::optional<QString>, bool>> table = {
      {std::nullopt, false}, {"0", false}, {"1", true}, {"2", false}, {"abc", false}};
  for (const auto& [value, hidden] : table) {
    analytics->setOnlineParam("Ads_switch", value);
    analytics->updateOnlineConfig();
    // The refresh ends later than the call, and the new value has to be in place before the
    // application becomes active.
    ASSERT_TRUE(spinUntil([&] { return !analytics->refreshPending(); }));
    // The setting starts as the opposite of what is expected, so a pass proves that becoming
    // active wrote it. For "0" it starts at true and has to end at false.
    ZQSettingManager::sharedSettingManager().setIsHiddenAds(!hidden);
    int posted = 0;
    auto token = NotificationCenter::defaultCenter().addObserver("notifyApplicationDidBecomeActive", nullptr,
                                                                 [&](const Notification&) { ++posted; });
    Application::shared().becomeActive();
    // The observer captures this round's counter by reference and must be gone before the counter
    // is. It also keeps the next round's notice from being counted twice.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(ZQSettingManager::sharedSettingManager().isHiddenAds(), hidden) << value.value_or("(absent)").toStdString();
  }
}

TEST_F(DelegateTest, BackgroundTaskHeldUntilForegroundOrExpiry) {
  // The application object is shared, so the test compares with the count it finds instead of
  // assuming zero.
  const int before = Application::shared().backgroundTaskCount();
  driver->background();
  EXPECT_NE(delegate->backgroundTask(), 0u);
  EXPECT_EQ(Application::shared().backgroundTaskCount(), before + 1);
  EXPECT_EQ(delegate->checkDownloadStateTimer(), nullptr);  // no download runs
  int foregroundNotices = 0;
  auto token = NotificationCenter::defaultCenter().addObserver("notifyApplicationEnterForeground", nullptr,
                                                               [&](const Notification&) { ++foregroundNotices; });
  driver->foreground();
  EXPECT_EQ(delegate->backgroundTask(), 0u);
  EXPECT_EQ(Application::shared().backgroundTaskCount(), before);
  EXPECT_EQ(foregroundNotices, 1);

  // Expiry called from another thread ends the task on the main thread.
  driver->background();
  ASSERT_NE(delegate->backgroundTask(), 0u);
  // join() waits only for the call made on the worker. The task itself is ended on the main
  // thread, so its end shows up after the event loop below has run.
  std::thread worker([] { Application::shared().expireBackgroundTasksNow(); });
  worker.join();
  ASSERT_TRUE(spinUntil([&] { return delegate->backgroundTask() == 0; }));
  EXPECT_EQ(Application::shared().backgroundTaskCount(), before);
  // Expiry has already cleared the task. Coming to the foreground must leave the count at its
  // starting value and still post its notice, which makes two.
  driver->foreground();  // nothing is ended twice
  EXPECT_EQ(Application::shared().backgroundTaskCount(), before);
  EXPECT_EQ(foregroundNotices, 2);
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(DelegateTest, FeedbackAlertOncePerRunLeadsToTheFeedbackPage) {
  // The feedback page's screen holds the help centre's web view: the fake engine's here.
  web::FakeWebView::installFactory();
  // From here on the delegate listens for the end of a feedback check, which the test plays by
  // posting the notice itself.
  delegate->umengTrack();
  auto post = [](std::optional<QVariantMap> info) {
    NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr, info);
  };
  post(std::nullopt);  // a failed check leaves the flag set
  post(QVariantMap{{"newReplies", "not a list"}});  // consumes it: no alert this run
  // Both notices above must stay without an alert: one brings no information at all, the other has
  // text where the list of replies belongs.
  EXPECT_EQ(driver->findByText("回复提醒"), nullptr);
  ZQAppDelegate::resetFeedbackFlagForTesting();
  post(QVariantMap{{"newReplies", QVariantList{"谢谢反馈"}}});
  driver->settle();
  ASSERT_NE(driver->findByText("回复提醒"), nullptr);
  ASSERT_TRUE(failureTipGone());
  save("feedback_alert_375");
  post(QVariantMap{{"newReplies", QVariantList{"again"}}});
  driver->settle();
  // The second list of replies arrives while the alert is showing. There is still one alert,
  // because the first one used up the flag.
  EXPECT_EQ(driver->findAllByText("回复提醒").size(), 1);
  ASSERT_TRUE(driver->tapText("查看")) << driver->lastFailure().toStdString();
  driver->settle();
  auto* help = qobject_cast<ZQHelpAndFeedBackVC*>(tabNav->topViewController());
  ASSERT_NE(help, nullptr);
  // The alert opens the help page at tab index 1, so the user lands on the feedback and not on the
  // page's first tab.
  EXPECT_EQ(help->curSelectTabIndex(), 1);
  EXPECT_EQ(driver->findByText("回复提醒"), nullptr);
  // The factory is static; without this, later tests would get fake web views too.
  web::WebView::setFactory(nullptr);
}

class NarrowDelegateTest : public DelegateTest {
 protected:
  // Set in the constructor because the inherited SetUp() applies the profile before it builds the
  // screens.
  NarrowDelegateTest() { profile = DeviceProfile::phone320x568(); }
};

TEST_F(NarrowDelegateTest, FeedbackAlertAt320PointsAndItsCancel) {
  delegate->umengTrack();
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr,
                                           QVariantMap{{"newReplies", QVariantList{"a", "b"}}});
  driver->settle();
  ASSERT_NE(driver->findByText("回复提醒"), nullptr);
  ASSERT_TRUE(failureTipGone());
  save("feedback_alert_320");
  ASSERT_TRUE(driver->tapText("取消"));
  driver->settle();
  EXPECT_EQ(driver->findByText("回复提醒"), nullptr);
  // Cancelling closes the alert and pushes nothing: the root is still alone on the stack.
  EXPECT_EQ(tabNav->viewControllers().size(), 1);
}

TEST_F(DelegateTest, TerminationPostsAndMarksAndStopsObserving) {
  delegate->umengTrack();
  int terminate = 0;
  auto token = NotificationCenter::defaultCenter().addObserver("notifyApplicationWillTerminate", nullptr,
                                                               [&](const Notification&) { ++terminate; });
  delegate->willTerminate();
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(terminate, 1);
  // The marker is written to the user defaults, where it can still be read after the process has
  // ended.
  EXPECT_EQ(UserDefaults::standard().integerForKey("AdRecordAppTerminatedKey"), 1);
  // No more feedback alerts once it stopped observing.
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr,
                                           QVariantMap{{"newReplies", QVariantList{"a"}}});
  driver->settle();
  EXPECT_EQ(driver->findByText("回复提醒"), nullptr);
}

// The launch tells a first install from an upgrade by whether the database file exists
// (and shows the upgrade guide and clean-up for the latter): the wiring creates none.
TEST(StartupWiring, LeavesAFreshRootWithoutADatabase) {
  // A precondition, not a result: with a database already there, the check after the wiring would
  // say nothing about the wiring.
  ASSERT_FALSE(QFileInfo::exists(ZQDBOperation::defaultDBFilePath()));
  ZQAppDelegate::installStartupWiring();
  EXPECT_FALSE(QFileInfo::exists(ZQDBOperation::defaultDBFilePath()));
  // The launch state is remembered once it is set, so it is forgotten first to make the next call
  // decide from the files on disk.
  ZQTools::forgetAppLaunchStateForTesting();
  ZQTools::setAppLaunchState();
  EXPECT_EQ(ZQTools::getCurAppLaunchState(), ZQAppLaunchStateFreshInstall);
  ZQTools::forgetAppLaunchStateForTesting();
}

// The wiring joins the strategy store to the cache: once the strategy is saved, the cache's
// lifetime follows it. The value is stored as the text "600" and read back as the number 600.
TEST(StartupWiring, StrategiesReachTheCacheLifetime) {
  ZQAppDelegate::installStartupWiring();
  auto strategy = std::make_shared<ZQStrategy>();
  strategy->strategyMark = "resRefresh";
  strategy->incDecValue = "600";
  strategy->type = 2;
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({strategy}, 2));
  EXPECT_EQ(ZQSimpleDBCache::detailAndSectionsCacheTimeInterval(), 600);
}

// The value stays text here, whatever its meaning; the part that uses it converts it. "90" becomes
// an interval of 90, and "404;599" a list of two status codes.
std::shared_ptr<ZQStrategy> strategyOf(const QString& mark, const QString& value, qint64 type) {
  auto strategy = std::make_shared<ZQStrategy>();
  strategy->strategyMark = mark;
  strategy->incDecValue = value;
  strategy->type = type;
  return strategy;
}

TEST(StartupWiring, StrategiesReachUploadIntervalsAndDownloadFailover) {
  ZQAppDelegate::installStartupWiring();
  auto& store = ZQStrategyStore::shareStrategyStore();
  // saveWithStrategies() takes one type per call, the same as in its strategies, so types 2 and 7
  // are saved separately.
  ASSERT_TRUE(store.saveWithStrategies({strategyOf("mobieUploadInterval", "90", 2), strategyOf("wifiUploadInterval", "45", 2),
                                        strategyOf("ResFailCode", "404;599", 2)},
                                       2));
  ASSERT_TRUE(store.saveWithStrategies({strategyOf("files.example.cn_domain", "bak.example.cn", 7),
                                        strategyOf("files.example.cn_ip", "10.0.0.1; 10.0.0.2", 7)},
                                       7));
  auto& track = ZQUserTrackManager::shareUserTrackManager();
  EXPECT_EQ(track.modileUploadInterval(), 90);
  EXPECT_EQ(track.wifiUploadInterval(), 45);

  auto& recovery = ZQDisasterRecoveryManager::sharedManager();
  // The manager is shared, so hosts and codes it may have gathered in an earlier test are dropped
  // before the stored strategies are tried.
  recovery.reset();
  EXPECT_TRUE(recovery.isInStrategyForStatusCode(599));
  EXPECT_FALSE(recovery.isInStrategyForStatusCode(500));  // the stored list, not the built-in one
  // This call tells the manager which host is in use, files.example.cn. That name with "_domain"
  // and "_ip" appended matches the marks saved above, from which the refresh draws its
  // replacements.
  recovery.getDownloadUrlWithOriginUrl("http://files.example.cn/a/1.mp3");
  recovery.refreshReadyDomainOrIps();
  EXPECT_EQ(recovery.readyDomainOrIps(), QStringList({"bak.example.cn", "10.0.0.1", "10.0.0.2"}));
  recovery.reset();
}

// A local file is played when two things hold together: the download row is finished and the file
// exists. The second and third cases each take one of them away and expect the web address.
TEST(StartupWiring, APlayItemPlaysTheFileOfAFinishedDownloadRowOnly) {
  ZQAppDelegate::installStartupWiring();
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(db.dbOperation().createOrUpdateDatabase());
  struct Case {
    const char* name;
    qint64 audioId;
    int status;  // 4: finished
    // Whether the test writes a file at the download path, independent of what the row claims.
    bool fileOnDisk;
    bool playsFile;
  };
  const Case cases[] = {
      {"finished with its file", 501, 4, true, true},
      {"finished, file gone", 502, 4, false, false},
      {"still downloading", 503, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = std::make_shared<ZQBook>();
    book->bId = 50;
    ZQDownloadItem row;
    row.belong = book;
    row.entityType = 4;
    // Each case has its own audio id, so the rows of one book don't get in each other's way.
    row.dId = c.audioId;
    row.dSection = 1;
    row.downloadStatus = c.status;
    ASSERT_TRUE(db.insertDownloadTaskToDatabaseWithDonwloadItem(row));
    const QString path = getDownAudioFilePathWithEntityId(c.audioId, 4);
    if (c.fileOnDisk) {
      ASSERT_FALSE(path.isEmpty());
      // Opening a file for writing doesn't create missing folders, so the path above it is made
      // first.
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // A few bytes are enough, since the test asks for the address and plays nothing. The file is
      // closed at the end of this block, before the play item looks for it.
      file.write("ID3");
    }
    // The play item knows nothing of the download row; the two meet through the same id and entity
    // type. The web address is what it falls back to.
    ZQPlayItem item;
    item.pId = c.audioId;
    item.entityType = 4;
    item.pUrl = "http://files.example.cn/a.mp3";
    const QUrl url = item.audioURL();
    EXPECT_EQ(url.isLocalFile(), c.playsFile) << url.toString().toStdString();
    if (c.playsFile) {
      EXPECT_EQ(url.toLocalFile(), path);
    }
  }
  // The locator is a global hook; taking it out keeps later tests from looking up downloads
  // through this test's wiring.
  setDownloadedAudioLocator(nullptr);
}

TEST(Launch, RunsEveryStepWithDeadHostsIntoTheRootScreen) {
  ui::UiDriver driver;
  auto analytics = std::make_shared<FakeAnalytics>();
  ServiceRegistry::install<Analytics>(analytics);
  // Lives on the stack, so the application has to be detached from it before the test returns.
  ZQAppDelegate delegate;
  Application::shared().setDelegate(&delegate);
  // Real time is measured, not the driver's clock. The bound of ten seconds shows that the launch
  // doesn't sit waiting for hosts that don't answer.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(delegate.didFinishLaunching({}));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // The lines below compare against the root screen; if it were missing, two null pointers could
  // pass as equal.
  ASSERT_NE(delegate.mainVC(), nullptr);
  EXPECT_EQ(ui::ViewController::rootViewController(delegate.window()), delegate.mainVC());
  EXPECT_EQ(ZQAppDelegate::shared()->mainVC(), delegate.mainVC());
  EXPECT_NE(delegate.navigationStacks(), nullptr);
  EXPECT_NE(delegate.qqOAuth(), nullptr);
  EXPECT_EQ(ui::ProgressHud::defaultMaskType(), ui::ProgressHud::MaskType::Black);
  EXPECT_EQ(UserDefaults::standard().integerForKey("MarkedAppNewLaunchKey"), 1);
  bool started_ = false;
  // The flag gathers over the whole list, so the start call may stand anywhere among the others.
  for (const auto& call : analytics->calls()) started_ |= call.name == "start";
  EXPECT_TRUE(started_);
  // The launch has set the mask for the whole process, so it is put back for later tests.
  ui::ProgressHud::setDefaultMaskType(ui::ProgressHud::MaskType::None);
  Application::shared().setDelegate(nullptr);
  ServiceRegistry::install<Analytics>(nullptr);
  // The launch's cover windows and launch state would lie over the next tests' screens.
  ZQLaunchGuideWindow::releaseSharedInstance();
  ZQOpenAdWindow::releaseSharedInstance();
  ZQTools::forgetAppLaunchStateForTesting();
}

}  // namespace
}  // namespace zq::test
