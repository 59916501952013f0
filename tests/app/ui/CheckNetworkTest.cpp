// The mobile-data checks with the real canned alerts, driven by taps on their buttons:
// what each check answers (and with which code), which tip it shows, and which page it
// opens with which order-page channel, for the network, carrier, stored order, proxy and
// another alert being up; then where the pages land from the tab bar controller and from
// a detail screen.
#include "API/ZQFreeFlowManager.h"
#include "API/ZQProxyManager.h"
#include "ProxyStrategiesSupport.h"
#include "TabShellSupport.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ZQOnlineParams.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTabbar.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBook.h"
#include "models/ZQSection.h"
#include "platform/web/FakeWebView.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQCannedAlerts.h"

#include <optional>

namespace zq::test::check_network_test {
namespace {

// finish() recognises a tip by looking for these texts on screen, so they must match the app's
// wording; a changed text would be reported as no tip.
const QString kFreeFlowTip = QStringLiteral("您正在使用免流量服务，不耗费手机流量，请放心使用");
const QString kReaderBookTip = QStringLiteral("已加入免流下载队列，不耗费手机流量，请放心使用");
const QString kNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");

enum class Net { None, WiFi, Mobile };

// One situation the checks meet.
struct Situation {
  // The defaults describe mobile data on the carrier that gets the order offer, with no order
  // stored. An empty {} in the tables below therefore means "the offer appears".
  Net net = Net::Mobile;
  bool unicom = true;
  bool ordered = false;
  bool proxy = false;
  bool wifiOnly = false;
};

// What a check did: its answer (none when it never answered), the tip on screen, the
// page it opened.
struct Outcome {
  std::optional<bool> answer;
  // Filled by the single-item check alone; the listening and download checks report no code, so it
  // stays empty for them.
  std::optional<qint64> code;
  QString tip;
  QString page;  // "order <channel>", "settings" or ""
};

// Each case runs through enter(), which puts the shared state into the wanted situation, then the
// check, then finish(), which taps the alert and gathers the outcome. The state lives in
// process-wide managers, so TearDown() has to undo what the cases leave there.
class CheckNetworkTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    web::FakeWebView::installFactory();
    installProxyStrategies(QStringLiteral("127.0.0.6:9"));
    // One parameter is switched on and each other key answers that it has no value.
    ZQOnlineParams::setSource([](const QString& key) -> std::optional<QString> {
      if (key == QStringLiteral("FreeFlowCondition")) return QStringLiteral("1");
      return std::nullopt;
    });
  }
  void TearDown() override {
    // Needs the driver and the navigation controller, so it comes before the base class takes the
    // fixture down.
    closeAlerts();
    // The tab bar controller's launch brings up the shared guide and ad windows; later
    // tests build their own.
    ZQLaunchGuideWindow::releaseSharedInstance();
    ZQOpenAdWindow::releaseSharedInstance();
    // The parameter source, web view factory and proxy strategies are removed after this call, so
    // that screens still going away during it find them in place.
    TabShellTest::TearDown();
    ZQOnlineParams::setSource(nullptr);
    web::WebView::setFactory(nullptr);
    clearProxyStrategies();
    ZQFreeFlowManager::shareManager().setLocalOrder(nullptr);
    ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(false);
  }

  // A plain screen at the root of a navigation controller in the window.
  ui::ViewController* showScreen() {
    screen = new ZQBaseVC;
    show(screen);
    return screen;
  }

  // Leaves no trace of the case before: alerts, tips and pushed pages go first, then the stored
  // choices, and then each part of the situation is set, including those that are off.
  void enter(const Situation& s) {
    closeAlerts();
    UserDefaults& d = UserDefaults::standard();
    // A value kept under one of these keys by an earlier row could change what the next check
    // does, so each row starts without them.
    for (const char* key : {kOnlineDownloadAlertKey, kOnlineListeningAlertKey, kCloseFreeFlowKey})
      d.removeObjectForKey(QString::fromLatin1(key));
    network().setStatus(s.net == Net::None   ? NetworkInfo::NotReachable
                        : s.net == Net::WiFi ? NetworkInfo::ReachableViaWiFi
                                             : NetworkInfo::ReachableViaWWAN);
    // The country code stays the same; the network code alone, 01 or 00, decides whether the
    // carrier is the one with the offer.
    network().setCarrier(QStringLiteral("460"), s.unicom ? QStringLiteral("01") : QStringLiteral("00"));
    std::shared_ptr<ZQFreeFlowOrder> order;
    if (s.ordered) {
      order = std::make_shared<ZQFreeFlowOrder>();
      order->authToken = QStringLiteral("stored-token");
      order->mobileInfo = std::make_shared<ZQMobileInfo>(ZQMobileInfo{QStringLiteral("18600000001")});
    }
    // Also called with null, which removes the order left by an earlier case.
    ZQFreeFlowManager::shareManager().setLocalOrder(order);
    ZQProxyManager::shareManager().setProxyOn(s.proxy);
    // Confirms that the switch took hold. A failed ASSERT leaves this helper only, and the calling
    // test carries on, so a failure here should be read before the ones after it.
    ASSERT_EQ(ZQProxyManager::shareManager().isProxyOn(), s.proxy);
    ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(s.wifiOnly);
    // Taken after closeAlerts() has popped back to the root, so anything above this size was
    // opened by the check. pageOn() relies on that.
    stackSize = nav ? nav->viewControllers().size() : 1;
  }

  // Dismisses any canned alert left up by pressing its refusing button, and lets tips go.
  void closeAlerts() {
    if (!driver) return;
    // Limited to four rounds, so an alert that has none of the refusing buttons cannot keep the
    // loop going for ever.
    for (int i = 0; i < 4 && ZQCannedAlerts::currentShowType() != ZQAlertShowTypeNone; ++i) {
      // Each alert has its own wording for "not now", so the texts are tried in turn until one can
      // be tapped; then the next round looks at whether an alert is still up.
      for (const char* refuse : {"暂不收听", "暂不下载", "暂不修改", "暂不升级"})
        if (driver->tapText(QString::fromUtf8(refuse))) break;
      driver->settle();
    }
    // Tips have no button and leave with time, so the clock is moved on; otherwise a tip from one
    // row would be found in the next.
    driver->advance(5000);
    driver->settle();
    if (nav) {
      while (nav->viewControllers().size() > 1) nav->popViewController(false);
      driver->settle();
    }
  }

  // The check's state once `button` (when given) was tapped on the alert it put up.
  Outcome finish(std::optional<bool>& answer, std::optional<qint64>& code, const char* button,
                 unsigned expectedAlert) {
    // The answer and code come in by reference because the check's callback may not write them
    // until the button is tapped below. They are copied into the outcome after that.
    driver->settle();
    Outcome out;
    if (button) {
      EXPECT_EQ(ZQCannedAlerts::currentShowType(), expectedAlert);
      // An alert must hold the answer back. A check that answered at once and also put up its
      // alert would otherwise pass on the final value.
      EXPECT_FALSE(answer.has_value()) << "answered before the alert was tapped";
      EXPECT_TRUE(driver->tapText(QString::fromUtf8(button))) << driver->lastFailure().toStdString();
      driver->settle();
    }
    EXPECT_EQ(ZQCannedAlerts::currentShowType(), button ? 0u : ZQCannedAlerts::currentShowType());
    out.answer = answer;
    out.code = code;
    for (const QString& tip : {kFreeFlowTip, kReaderBookTip, kNoNetworkTip})
      if (!driver->findAllByText(tip).isEmpty()) out.tip = tip;
    out.page = pageOn(nav);
    return out;
  }

  // The page pushed on `stack` beyond the screen, as text.
  QString pageOn(ui::NavigationController* stack) const {
    // Nothing above the remembered size means that no page was opened, which the tables write as
    // an empty text.
    if (!stack || stack->viewControllers().size() <= stackSize) return QString();
    ui::ViewController* top = stack->topViewController();
    if (auto* order = qobject_cast<ZQFreeFlowVC*>(top)) return QStringLiteral("order %1").arg(order->channel());
    if (qobject_cast<ZQDownloadSettingVC*>(top)) return QStringLiteral("settings");
    // Any other page is reported by its class name, so an unexpected one shows up as a mismatch
    // instead of passing for no page.
    return QString::fromLatin1(top->metaObject()->className());
  }

  Outcome listen(const Situation& s, const char* button) {
    enter(s);
    std::optional<bool> answer;
    std::optional<qint64> code;
    // The callback writes to this function's own variables, so an alert put up by the check has to
    // be tapped away before the function returns.
    checkNetworkIsAllowOnlineListening(screen, [&](bool allowed) { answer = allowed; });
    return finish(answer, code, button, ZQAlertShowTypeOnlineListening);
  }
  // The reader book check differs in its entry point alone; both kinds are expected to put up the
  // same type of alert.
  Outcome download(const Situation& s, const char* button, bool readerBook = false) {
    enter(s);
    std::optional<bool> answer;
    std::optional<qint64> code;
    auto done = [&](bool allowed) { answer = allowed; };
    if (readerBook)
      checkNetworkIsAllowDownloadReaderBook(screen, done);
    else
      checkNetworkIsAllowDownload(screen, done);
    return finish(answer, code, button, ZQAlertShowTypeOnlineDownload);
  }

  ui::ViewController* screen = nullptr;
  // Depth of the stack when the situation was entered, not a running count; a test that pushes
  // screens itself must enter() afterwards.
  qsizetype stackSize = 1;
};

struct Row {
  const char* name;
  Situation situation;
  const char* button;  // the alert's button to tap; null: no alert expected
  std::optional<bool> answer;
  QString tip;
  QString page;
};

void expectOutcome(const Outcome& got, const Row& row) {
  // An answer that never came differs from a refusal, as an empty optional is not equal to false.
  // For the texts, a null string equals "", so rows can write "" for no tip and no page.
  EXPECT_EQ(got.answer, row.answer);
  EXPECT_EQ(got.tip, row.tip);
  EXPECT_EQ(got.page, row.page);
}

TEST_F(CheckNetworkTest, ListeningCheck) {
  showScreen();
  const Situation mobile{};
  const Situation otherCarrier{Net::Mobile, false};
  // The values follow the order of the fields in Situation: {Mobile, true, true, false} is the
  // offering carrier with an order and the proxy off. A stored order lets listening start without
  // an alert whether or not the proxy is on, but the tip appears just with it on. Choosing to
  // order answers false, since the user goes to the page instead of listening.
  const Row rows[] = {
      {"no network", {Net::None}, nullptr, false, kNoNetworkTip, ""},
      {"wi-fi", {Net::WiFi}, nullptr, true, "", ""},
      {"offer: continue", mobile, "继续收听", true, "", ""},
      {"offer: order", mobile, "免流量收听", false, "", "order 10005"},
      {"offer: not now", mobile, "暂不收听", false, "", ""},
      {"another carrier: continue", otherCarrier, "继续收听", true, "", ""},
      {"another carrier: not now", otherCarrier, "暂不收听", false, "", ""},
      {"ordered, proxy on", {Net::Mobile, true, true, true}, nullptr, true, kFreeFlowTip, ""},
      {"ordered, proxy off", {Net::Mobile, true, true, false}, nullptr, true, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    expectOutcome(listen(row.situation, row.button), row);
  }
}

TEST_F(CheckNetworkTest, ListeningCheckWhileAnotherAlertIsUpNeverAnswers) {
  showScreen();
  std::optional<bool> download, listening;
  enter({});
  // Left untapped on purpose, so that the listening check below meets an alert that is already up.
  checkNetworkIsAllowDownload(screen, [&](bool allowed) { download = allowed; });
  driver->settle();
  ASSERT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeOnlineDownload));
  checkNetworkIsAllowOnlineListening(screen, [&](bool allowed) { listening = allowed; });
  driver->settle();
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeOnlineDownload));
  EXPECT_TRUE(driver->findAllByText(QStringLiteral("继续收听")).isEmpty());
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续下载")));
  driver->settle();
  EXPECT_EQ(download, true);
  // The second check was dropped, not queued: dealing with the first alert does not revive it.
  // Callers must not rely on being answered.
  EXPECT_FALSE(listening.has_value());
}

TEST_F(CheckNetworkTest, SingleItemCheckPausesFirstAndAnswersWithAPlayCode) {
  showScreen();
  auto freeChapter = std::make_shared<ZQSection>();
  auto soldByTheChapter = std::make_shared<ZQSection>();
  // A pay type of 1 on its own is refused with code 2; adding strategy 2 changes the code to 3.
  // Both rows use wi-fi, so the refusal comes from the item and not from the network.
  soldByTheChapter->payType = 1;
  auto membersOnly = std::make_shared<ZQSection>();
  membersOnly->payType = 1;
  membersOnly->strategy = 2;
  const struct Case {
    const char* name;
    Situation situation;
    std::shared_ptr<ZQSection> item;
    const char* button;
    std::optional<bool> answer;
    // Code 7 comes with both answers: with true when playing may start, and with false when the
    // user declines on mobile data. The code must therefore be read together with the answer.
    std::optional<qint64> code;
  } cases[] = {
      {"no network", {Net::None}, freeChapter, nullptr, false, 6},
      {"refused: to be bought", {Net::WiFi}, soldByTheChapter, nullptr, false, 2},
      {"refused: members first", {Net::WiFi}, membersOnly, nullptr, false, 3},
      {"wi-fi", {Net::WiFi}, freeChapter, nullptr, true, 7},
      {"mobile: continue", {}, freeChapter, "继续收听", true, 7},
      {"mobile: not now", {}, freeChapter, "暂不收听", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.situation);
    // Set again for each case, because the check before it has left the player paused.
    manager->apm_state().set(APM_StatePlay);
    std::optional<bool> answer;
    std::optional<qint64> code;
    checkAudioIsAllowOnlineListening(screen, c.item, [&](bool allowed, qint64 playCode) {
      answer = allowed;
      code = playCode;
    });
    // Read before finish() taps anything, so the pause is shown to happen first, even for an item
    // that is refused or still waiting on its alert.
    EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
    const Outcome got = finish(answer, code, c.button, ZQAlertShowTypeOnlineListening);
    EXPECT_EQ(got.answer, c.answer);
    EXPECT_EQ(got.code, c.code);
  }
}

TEST_F(CheckNetworkTest, DownloadCheck) {
  showScreen();
  const Situation offer{};
  const Situation plain{Net::Mobile, false};
  const Situation offerWifiOnly{Net::Mobile, true, false, false, true};
  const Situation plainWifiOnly{Net::Mobile, false, false, false, true};
  // The wi-fi-only setting matters on mobile data: the wi-fi row has it on and is still allowed.
  // It also changes the channel of the order page, 10007 with the setting and 10006 without it.
  const Row rows[] = {
      {"no network", {Net::None}, nullptr, false, kNoNetworkTip, ""},
      {"wi-fi", {Net::WiFi, true, false, false, true}, nullptr, true, "", ""},
      {"wi-fi only, offer: settings", offerWifiOnly, "修改设置", false, "", "settings"},
      {"wi-fi only, offer: order", offerWifiOnly, "免流量下载", false, "", "order 10007"},
      {"wi-fi only, offer: not now", offerWifiOnly, "暂不修改", false, "", ""},
      {"wi-fi only: settings", plainWifiOnly, "修改设置", false, "", "settings"},
      {"wi-fi only: not now", plainWifiOnly, "暂不修改", false, "", ""},
      {"offer: continue", offer, "继续下载", true, "", ""},
      {"offer: order", offer, "免流量下载", false, "", "order 10006"},
      {"offer: not now", offer, "暂不下载", false, "", ""},
      {"another carrier: continue", plain, "继续下载", true, "", ""},
      {"another carrier: not now", plain, "暂不下载", false, "", ""},
      {"ordered, proxy on", {Net::Mobile, true, true, true}, nullptr, true, kFreeFlowTip, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    expectOutcome(download(row.situation, row.button), row);
  }
}

TEST_F(CheckNetworkTest, ReaderBookDownloadCheckUsesItsOwnChannelsAndTip) {
  showScreen();
  // The reader book's channels are 10008, and 10009 under the wi-fi-only setting, where the
  // ordinary download has 10006 and 10007.
  const Row rows[] = {
      {"offer: order", {}, "免流量下载", false, "", "order 10008"},
      {"wi-fi only, offer: order", {Net::Mobile, true, false, false, true}, "免流量下载", false, "", "order 10009"},
      {"ordered, proxy on", {Net::Mobile, true, true, true}, nullptr, true, kReaderBookTip, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    expectOutcome(download(row.situation, row.button, true), row);
  }
  // The next ordinary check is ordinary again.
  const Row after{"ordinary after a reader book", {}, "免流量下载", false, "", "order 10006"};
  // Run in the same test, right after the reader book rows, so a mark left over from them would
  // show as channel 10008 instead of 10006.
  expectOutcome(download(after.situation, after.button), after);
}

TEST_F(CheckNetworkTest, ReaderBookMarkStaysWithItsOwnCheck) {
  showScreen();
  enter({Net::Mobile, true, true, true});
  // A stored order silences the download alert, so put up the reader book's alert first
  // without one, then start an ordinary check while it is up.
  ZQFreeFlowManager::shareManager().setLocalOrder(nullptr);
  std::optional<bool> reader, ordinary;
  checkNetworkIsAllowDownloadReaderBook(screen, [&](bool allowed) { reader = allowed; });
  driver->settle();
  ASSERT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeOnlineDownload));
  // Unlike the listening check, which stays silent when an alert is up, the download check answers
  // true at once and leaves the alert standing.
  checkNetworkIsAllowDownload(screen, [&](bool allowed) { ordinary = allowed; });
  driver->settle();
  // The ordinary check found an alert up: it goes ahead with the ordinary tip.
  EXPECT_EQ(ordinary, true);
  EXPECT_EQ(driver->findAllByText(kFreeFlowTip).size(), 1);
  EXPECT_TRUE(driver->findAllByText(kReaderBookTip).isEmpty());
  ASSERT_TRUE(driver->tapText(QStringLiteral("免流量下载")));
  driver->settle();
  EXPECT_EQ(reader, false);
  // The alert still belongs to the reader book, so its order button leads to 10008. Had the
  // ordinary check in between cleared the mark, this would be 10006.
  EXPECT_EQ(pageOn(nav), "order 10008");
}

TEST_F(CheckNetworkTest, FreeFlowTipWhilePlayingOnlineOverTheProxy) {
  showScreen();
  // The first row meets all the conditions, and each later row takes away one of them: playing,
  // mobile data or the proxy. Any one missing must be enough to keep the tip back.
  const struct Case {
    const char* name;
    Situation situation;
    bool aboutToPlay;
    bool shows;
  } cases[] = {
      {"mobile, proxy on, playing", {Net::Mobile, true, true, true}, true, true},
      {"nothing playing", {Net::Mobile, true, true, true}, false, false},
      {"wi-fi", {Net::WiFi, true, true, true}, true, false},
      {"proxy off", {Net::Mobile, true, true, false}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.situation);
    // Set after enter() and before the check, which looks at the player's state at the time of the
    // call.
    manager->apm_state().set(c.aboutToPlay ? APM_StatePlay : APM_StatePause);
    checkShowFreeFlowTips(screen);
    driver->settle();
    EXPECT_EQ(driver->findAllByText(kFreeFlowTip).size(), c.shows ? 1 : 0);
  }
}

TEST_F(CheckNetworkTest, PagesFromTheTabBarControllerLandOnTheSelectedTab) {
  showTabs();
  enter({});
  // A tab other than the first, so that a page pushed on the first tab by default would be
  // noticed.
  tabs->customTabbar()->setSelectedIndex(1);
  driver->settle();
  auto* selected = qobject_cast<ui::NavigationController*>(tabs->viewControllers().value(1));
  ASSERT_NE(selected, nullptr);
  // Counted on the tab's own stack, as the page is expected there; the fixture's stackSize does
  // not measure this controller.
  const qsizetype before = selected->viewControllers().size();
  std::optional<bool> answer;
  // The tab bar controller is passed as the screen. It is no page on a navigation stack, so the
  // check has to find the selected tab's controller to push on.
  checkNetworkIsAllowOnlineListening(tabs, [&](bool allowed) { answer = allowed; });
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("免流量收听")));
  driver->settle();
  EXPECT_EQ(answer, false);
  ASSERT_EQ(selected->viewControllers().size(), before + 1);
  auto* page = qobject_cast<ZQFreeFlowVC*>(selected->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->channel(), 10005u);
}

TEST_F(CheckNetworkTest, PagesFromADetailScreenMarkIt) {
  auto book = std::make_shared<ZQBook>();
  book->bId = 5;
  auto* detail = new ZQBBookDetailVC(book);
  show(detail);
  screen = detail;
  enter({});
  // The mark must be off beforehand, so that finding it on at the end shows that opening the order
  // page set it.
  ASSERT_FALSE(detail->didPresentVC());
  std::optional<bool> answer;
  checkNetworkIsAllowDownload(detail, [&](bool allowed) { answer = allowed; });
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("免流量下载")));
  driver->settle();
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(detail->didPresentVC());
  EXPECT_EQ(pageOn(nav), "order 10006");
}

}  // namespace
}  // namespace zq::test::check_network_test
