// The in-app web page over the fake web view: the load decision, the load events and the
// title, back, close and share, the error view, pull-to-refresh, the script bridge's
// handlers (one bridge per web view, service pages only) and hostile page input.
#include "ApiTestSupport.h"
#include "ScreenTestSupport.h"

#include <QImage>

#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQWebViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "models/ZQBook.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/FakeWebView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/WebViewUrl.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQJSInteractBridge.h"
#include "social/ui/share/ZQShareMenu.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test {
namespace {

using web::FakeWebView;
using web::NavigationType;

// The address open() uses by default. Its host is one whose pages get the script bridge; the
// bridge test below contrasts it with a page on 127.0.0.7.
const QString kStart = QStringLiteral("http://127.0.0.1:18686/files/web/summer.html");
// tipShown() finds the offline tip by this text, so it has to match the wording the page shows.
const QString kOfflineTip = QStringLiteral("无可用网络，请检查您的网络!");

// Puts a web page inside a small real app frame: a main screen with one navigation stack, a window
// and an app delegate. Tests push pages with open(), drive their fake web view through fake(), and
// change the connection through `network`, the same object the app code reads.
class WebPageTest : public ScreenTest {
 protected:
  // The order matters. The fake web view factory and the fake network go in before any screen
  // exists, so a page made later by open() gets a FakeWebView, which fake() relies on. The
  // delegate is registered last, once the main screen it is given is in the window.
  void SetUp() override {
    ScreenTest::SetUp();
    FakeWebView::installFactory();
    NetworkInfo::install(network);
    // The app's screens behind the page (the store's tabs) ask the local service.
    LocalService* service = sharedService();
    ASSERT_NE(service, nullptr);
    roles = std::make_unique<ServiceRoles>(*service);
    ZQPushVCManager::setRecording(true);
    // The record of opened addresses outlives a single test, and the decision table expects it to
    // be empty, so earlier entries are dropped here.
    UrlOpener::clearRecord();
    // Fixes the screen at 375 by 667 points. The error view test checks its width against 375 and
    // picks a pixel near the bottom from the profile's height.
    Device::setProfile(DeviceProfile::phone375x667());
    mainVC = new ZQAppMainVC();
    // A plain screen lies at the bottom of the stack, so popping a web page leaves another screen
    // on top, which is what the back and close tests look for.
    nav = new ui::NavigationController(new ZQBaseVC());
    mainVC->tabBarVC()->setViewControllers({nav});
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), mainVC);
    window->makeKeyAndVisible();
    delegate = std::make_unique<ZQAppDelegate>();
    delegate->setMainVC(mainVC);
    Application::shared().setDelegate(delegate.get());
    driver->settle();
  }
  // Undoes the process-wide state SetUp() and the tests leave behind. The share menu and HUD are
  // dismissed first, since they are reached through static calls and not owned by the page. The
  // screens are torn down while the delegate and the fake network are still installed. Application
  // holds only a raw pointer to the delegate, so that pointer is cleared before the delegate is
  // destroyed.
  void TearDown() override {
    ZQShareNewManager::dismissMenu();
    ui::ProgressHud::dismiss();
    ZQPushVCManager::setRecording(false);
    ScreenTest::TearDown();
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    roles.reset();
    NetworkInfo::install(nullptr);
    web::WebView::setFactory(nullptr);
    Config::reload();
  }
  // A web page pushed with `url`; its first load is left in progress.
  ZQWebViewController* open(const QString& url = kStart) {
    auto* page = new ZQWebViewController(url);
    nav->pushViewController(page, false);
    driver->settle();
    return page;
  }
  // The cast is unchecked. It holds because SetUp() installed the fake factory before the page
  // created its web view.
  static FakeWebView* fake(ZQWebViewController* page) { return static_cast<FakeWebView*>(page->webView()); }
  // Gives an empty string when the bar has no title view, so an empty result does not tell a
  // missing title view from an empty title.
  static QString title(ZQWebViewController* page) {
    return customNavigationBarTitleView(page) ? customNavigationBarTitleView(page)->text() : QString();
  }
  // Reports a tip left from an earlier step just as it reports a new one, so a test that expects
  // no tip first has to let old ones run out.
  bool tipShown() { return driver->findByText(kOfflineTip) != nullptr; }
  bool shareEnabled(ZQWebViewController* page) { return page->shareItem()->isEnabled(); }

  // Shared with NetworkInfo, so a setStatus() or setCarrier() call here changes what the page sees
  // from then on.
  std::shared_ptr<FakeNetworkInfo> network = std::make_shared<FakeNetworkInfo>();
  std::unique_ptr<ServiceRoles> roles;
  std::unique_ptr<ZQAppDelegate> delegate;
  ZQAppMainVC* mainVC = nullptr;
  ui::NavigationController* nav = nullptr;
};

// Asks shouldStartLoad() directly instead of following a link, so each row sees the decision and
// its side effects (a pushed screen, the error view, the tip) without the web view moving to
// another page.
TEST_F(WebPageTest, LoadDecisionTable) {
  // One navigation request and its expected outcome. With `pageShown` a page has finished loading
  // before the request; without it the screen is opened with no address, so the request meets a
  // screen that has shown nothing. A null `pushedClass` means the web page has to stay on top.
  struct Case {
    const char* what;
    QString url;
    NetworkInfo::Status status;
    bool pageShown;
    NavigationType type;
    bool allowed;
    bool errorView;
    bool tip;
    const char* pushedClass;  // a native screen opened, or null
  };
  // An ordinary http address that has the app's scheme name only as text in its query. The row
  // expects a refusal with no native screen pushed.
  const QString outside = QStringLiteral("http://news.example/a?from=dunecast%20fans");
  // The offline rows differ by what is on screen and by the kind of request. A link from a shown
  // page is allowed and brings the tip, a first load brings the error view, and going back with no
  // page brings neither. No carrier is set in this test, so the free data link is refused without
  // opening a screen; the next test sets one and gets the order page.
  const std::vector<Case> cases = {
      {"app link", "dunecast://bookstore?id=5&entityType=0", NetworkInfo::ReachableViaWiFi, true,
       NavigationType::LinkClicked, false, false, false, "zq::ZQBBookDetailVC"},
      {"escaped app link", "dunecast%3A%2F%2Fbookstore%3Fid%3D5%26entityType%3D0", NetworkInfo::ReachableViaWiFi, true,
       NavigationType::LinkClicked, false, false, false, "zq::ZQBBookDetailVC"},
      {"app scheme in an outside page's query", outside, NetworkInfo::ReachableViaWiFi, true,
       NavigationType::LinkClicked, false, false, false, nullptr},
      {"free data", "dunecast://flowfree?cid=12", NetworkInfo::ReachableViaWiFi, true, NavigationType::LinkClicked,
       false, false, false, nullptr},
      {"download page", "http://127.0.0.1:18686/about/download", NetworkInfo::ReachableViaWiFi, true,
       NavigationType::LinkClicked, false, false, false, nullptr},
      {"page online", "http://127.0.0.1:18686/files/web/second.html", NetworkInfo::ReachableViaWWAN, true,
       NavigationType::LinkClicked, true, false, false, nullptr},
      {"offline with a page shown", "http://127.0.0.1:18686/files/web/second.html", NetworkInfo::NotReachable, true,
       NavigationType::LinkClicked, true, false, true, nullptr},
      {"offline first load", kStart, NetworkInfo::NotReachable, false, NavigationType::Other, true, true, false, nullptr},
      {"offline back without a page", kStart, NetworkInfo::NotReachable, false, NavigationType::BackForward, true, false,
       false, nullptr},
      {"malformed escapes", "http://127.0.0.1:18686/%E4%ZZ%%/x", NetworkInfo::ReachableViaWiFi, true,
       NavigationType::LinkClicked, true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share one navigation stack, so each starts again from the root screen with the page of
    // the row before gone.
    nav->popToRootViewController(false);
    driver->advance(10000);  // earlier tips are gone
    driver->settle();
    ZQPushVCManager::clearRecord();
    // The connection is restored before the page opens, because an offline row would otherwise
    // affect the opening load of the row after it. The row's own status is set only after the page
    // is shown.
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    ZQWebViewController* page = open(c.pageShown ? kStart : QString());
    if (c.pageShown) {
      ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动-墨鲸听书")));
    }
    network->setStatus(c.status);
    // Tolerant parsing keeps the broken escapes in the last row from making the address invalid: a
    // stray percent sign is encoded instead. The escaped app link has no literal colon, so it
    // arrives with no scheme, only a path, and the page has to unescape it to recognise bookstore
    // and id=5.
    const bool allowed =
        page->shouldStartLoad(page->webView(), QUrl::fromEncoded(c.url.toUtf8(), QUrl::TolerantMode), c.type);
    driver->settle();
    // Gives delayed pushes and tips time to appear. The offline row still expects its tip after
    // these 1.5 seconds, so the tip has to last longer than that.
    driver->advance(1500);
    driver->settle();
    EXPECT_EQ(allowed, c.allowed);
    // The kind of navigation is remembered for refused requests too, not only for allowed ones.
    EXPECT_EQ(page->navicationType(), int(c.type));
    EXPECT_EQ(!page->errorView()->isHidden(), c.errorView);
    EXPECT_EQ(tipShown(), c.tip);
    // With the error view up, the page falls back to the app's name as its title, and both sharing
    // and scrolling of the web view behind are off.
    if (c.errorView) {
      EXPECT_EQ(title(page), "墨鲸听书");
      EXPECT_FALSE(shareEnabled(page));
      EXPECT_FALSE(page->webView()->scrollView()->isScrollEnabled());
    }
    // Holds for the offline rows that are allowed as well: no progress bar is left standing for a
    // load that cannot advance.
    if (c.status == NetworkInfo::NotReachable) {
      EXPECT_TRUE(page->progressView()->isHidden());
    }
    ui::ViewController* top = nav->topViewController();
    if (c.pushedClass) {
      EXPECT_EQ(QString::fromLatin1(top->metaObject()->className()), c.pushedClass);
      // A wrong class ends the test here, before the unchecked cast on the next line. Both rows
      // that push a screen carry id=5 in their address, hence the book id 5.
      ASSERT_TRUE(qobject_cast<ZQBBookDetailVC*>(top));
      EXPECT_EQ(static_cast<ZQBBookDetailVC*>(top)->book()->bId, 5);
    } else {
      EXPECT_EQ(top, page);
    }
    // Refused links never leave the app.
    EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());
  }
}

// The same link as the table's free data row, now with a carrier set before the page opens. The
// page still refuses the navigation, so followLink() returns false, but it pushes the order screen
// with cid=12 as its channel.
TEST_F(WebPageTest, FreeDataLinkOpensTheOrderPageOnAPartnerSim) {
  network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
  ZQWebViewController* page = open();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动")));
  EXPECT_FALSE(fake(page)->followLink(QUrl("dunecast://flowfree?cid=12")));
  driver->advance(1500);
  driver->settle();
  auto* order = qobject_cast<ZQFreeFlowVC*>(nav->topViewController());
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->channel(), 12u);
}

// Checks the cutting rule on its own through the static function, then follows the bar title
// through a real sequence of loading, progress, success and failure.
TEST_F(WebPageTest, TitleFollowsThePageTitleUpToTheFirstSeparator) {
  struct Case {
    QString pageTitle;
    QString shown;
  };
  // Cutting happens at the first hyphen, underscore, bar, space, or Chinese or Latin comma, so a
  // title that starts with a separator becomes empty. Control characters and tabs are not
  // separators and stay in the text.
  const std::vector<Case> cases = {
      {"夏日活动-墨鲸听书", "夏日活动"}, {"夏日_活动", "夏日"},       {"夏日|活动", "夏日"},
      {"夏日，活动", "夏日"},            {"夏日 活动", "夏日"},        {"夏日、活动", "夏日"},
      {"夏日,活动", "夏日"},             {"|墨鲸听书", ""},            {"无分隔", "无分隔"},
      {"-", ""},                         {QString(10000, QChar(0x6C34)), QString(10000, QChar(0x6C34))},
      {QStringLiteral("a\x01\x02\tb"), QStringLiteral("a\x01\x02\tb")},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQWebViewController::titleFromPageTitle(c.pageTitle), c.shown) << c.pageTitle.left(20).toStdString();

  ZQWebViewController* page = open();
  EXPECT_EQ(title(page), "加载中");
  EXPECT_FALSE(shareEnabled(page));
  // Progress moves the bar alone; the loading text stays until a page title is known.
  fake(page)->reportProgress(0.4);
  EXPECT_DOUBLE_EQ(page->progressView()->progress(), 0.4);
  EXPECT_EQ(title(page), "加载中");  // no page title yet
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动-墨鲸听书")));
  EXPECT_EQ(title(page), "夏日活动");
  EXPECT_TRUE(shareEnabled(page));
  EXPECT_TRUE(page->webView()->scrollView()->isScrollEnabled());
  EXPECT_DOUBLE_EQ(page->progressView()->progress(), 1.0);

  // A failed load with a network: the title only; sharing stays off until a load ends.
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/second.html")));
  EXPECT_FALSE(shareEnabled(page));
  ASSERT_TRUE(fake(page)->failLoad(NetError::transport(kNetErrorCannotConnect, QStringLiteral("refused"))));
  EXPECT_FALSE(shareEnabled(page));
  // The second page failed before it gave a title, so the first page's title is still in the bar.
  EXPECT_EQ(title(page), "夏日活动");

  // Hostile titles are shown, cut at the first separator, without trouble.
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/third.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QString(10000, QChar(0x6C34)) + QStringLiteral("\x07\x1b-尾")));
  // The 10000 characters and the two control characters before the hyphen remain, which makes
  // 10002; the hyphen and what follows are cut.
  EXPECT_EQ(title(page).size(), 10002);
}

TEST_F(WebPageTest, BackAndCloseFollowThePageHistory) {
  // Back on the first page pops the screen.
  ZQWebViewController* page = open();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  page->onBackBarButtonItem();
  driver->settle();
  EXPECT_NE(nav->topViewController(), page);

  // Two links followed: back goes one page back and, with history left, the close button
  // appears (once); its tap pops the screen.
  page = open();
  // Counted before any link is followed, so the later checks measure only what the close button
  // adds.
  const int leftItems = int(customNavigatioItem(page)->leftBarButtonItems().size());
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/second.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("二")));
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/third.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("三")));
  page->onBackBarButtonItem();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("二")));
  // Three pages have history indexes 0, 1 and 2; one step back from 2 gives 1. A page still lies
  // behind this one, which is the condition for the close button.
  EXPECT_EQ(fake(page)->historyIndex(), 1);
  auto items = customNavigatioItem(page)->leftBarButtonItems();
  // Showing the close button adds two entries to the left side, with the close item last.
  ASSERT_EQ(items.size(), leftItems + 2);
  EXPECT_EQ(items.last(), page->closeItem());
  page->onBackBarButtonItem();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  EXPECT_EQ(customNavigatioItem(page)->leftBarButtonItems().size(), leftItems + 2);  // it stays
  driver->settle();
  ASSERT_TRUE(driver->tap(page->closeItem()->customView())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_NE(nav->topViewController(), page);

  // One link followed: back returns to the first page, no close button.
  page = open();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/second.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("二")));
  // From index 1 this returns to index 0. Nothing is left behind it, so the left items stay as
  // they were.
  page->onBackBarButtonItem();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  EXPECT_EQ(customNavigatioItem(page)->leftBarButtonItems().size(), leftItems);

  // Offline, back pops the whole screen even with history.
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/second.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("二")));
  network->setStatus(NetworkInfo::NotReachable);
  page->onBackBarButtonItem();
  driver->settle();
  EXPECT_NE(nav->topViewController(), page);
}

// Calls shareItemClick() directly, which also reaches the states in which the share button itself
// is disabled.
TEST_F(WebPageTest, ShareMenuAndItsRefresh) {
  ZQWebViewController* page = open();
  // Nothing loaded yet: no address, no menu.
  fake(page)->stopLoading();
  page->shareItemClick();
  EXPECT_EQ(ZQShareNewManager::currentMenu(), nullptr);

  page->setUrlStr(kStart);
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动-墨鲸听书")));
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.1:18686/files/web/second.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("第二页")));

  network->setStatus(NetworkInfo::NotReachable);
  page->shareItemClick();
  EXPECT_EQ(ZQShareNewManager::currentMenu(), nullptr);
  EXPECT_TRUE(tipShown());

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  page->shareItemClick();
  driver->settle();
  ASSERT_NE(ZQShareNewManager::currentMenu(), nullptr);
  const ZQShareContent& content = ZQShareNewManager::currentContent();
  // The shared content describes the page being shown, its address first and its title second, not
  // the address the screen was opened with.
  EXPECT_EQ(content.textAt(0), QStringLiteral("http://127.0.0.1:18686/files/web/second.html"));
  EXPECT_EQ(content.textAt(1), QStringLiteral("第二页"));
  EXPECT_EQ(content.listKind(), 1);
  EXPECT_TRUE(ZQShareNewManager::currentMenu()->items().contains(QStringLiteral("刷新")));
  save("web_share_menu");

  // Refresh goes back to the start address, not the page shown, and closes the menu.
  const size_t calls = fake(page)->calls().size();
  // The row is looked up by its text, so the test does not depend on the order of the menu.
  ASSERT_TRUE(ZQShareNewManager::chooseRow(int(ZQShareNewManager::currentMenu()->items().indexOf(QStringLiteral("刷新")))));
  driver->settle();
  EXPECT_EQ(ZQShareNewManager::currentMenu(), nullptr);
  ASSERT_GT(fake(page)->calls().size(), calls);
  EXPECT_EQ(fake(page)->calls().back().name, "load");
  EXPECT_EQ(fake(page)->calls().back().argument, kStart);
}

TEST_F(WebPageTest, ErrorViewAndPullToRefresh) {
  // Set before the page opens, so its first load takes the "offline first load" path of the
  // decision table.
  network->setStatus(NetworkInfo::NotReachable);
  ZQWebViewController* page = open();
  driver->settle();
  ASSERT_FALSE(page->errorView()->isHidden());
  EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), "网络连接失败");
  EXPECT_EQ(page->errorView()->errorDetailLabel()->text(), "无法连接到网络，请检查当前网络设置");
  EXPECT_EQ(page->errorView()->reloadButton()->titleForState(ui::StateNormal), "重新加载");
  EXPECT_DOUBLE_EQ(page->errorView()->frame().width(), 375.0);
  EXPECT_DOUBLE_EQ(page->errorView()->center().x(), page->view()->bounds().center().x());
  // One ground under the bar: the error view is not a panel of another grey on the web view.
  const QImage shot = driver->render(nullptr, 1);
  // Compares a pixel 4 points inside the error view's corner with one 4 points from the window's
  // left and bottom edges, at (4, 663). Points are used as pixel coordinates directly, so the
  // picture has to be rendered at one pixel per point.
  const QPointF inside = page->errorView()->convertPointTo(QPointF(4, 4), nullptr);
  const QPointF outside(4, Device::profile().height - 4);
  EXPECT_EQ(shot.pixelColor(inside.toPoint()), shot.pixelColor(outside.toPoint()));
  save("web_offline_error");

  // Retry online: the start address loads, the error view goes once the page is there.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  // Already hidden at this moment, while the load is still in progress and finishLoad() has not
  // been called.
  EXPECT_TRUE(page->errorView()->isHidden());
  EXPECT_TRUE(fake(page)->isLoading());
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动")));

  // Pull to refresh: offline only the tip, online a reload.
  network->setStatus(NetworkInfo::NotReachable);
  // Only calls recorded from this index on are examined, so earlier loads do not count as a result
  // of the pull.
  size_t calls = fake(page)->calls().size();
  driver->pullToRefresh(page->webView()->scrollView(), 120);
  EXPECT_TRUE(tipShown());
  for (size_t i = calls; i < fake(page)->calls().size(); ++i) EXPECT_NE(fake(page)->calls()[i].name, "reload");
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  calls = fake(page)->calls().size();
  driver->pullToRefresh(page->webView()->scrollView(), 120);
  bool reloaded = false;
  // The pull may record other calls as well, so the reload is searched for among all new ones
  // instead of being expected last.
  for (size_t i = calls; i < fake(page)->calls().size(); ++i) reloaded |= fake(page)->calls()[i].name == "reload";
  EXPECT_TRUE(reloaded);
}

TEST_F(WebPageTest, BridgeHandlersRunOnServicePagesOnly) {
  ZQWebViewController* page = open();
  // Before the load ends nothing is registered.
  EXPECT_FALSE(fake(page)->callFromPage("TiqMoJS", "contact"));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("夏日活动")));
  // Kept for the whole test, so handlers can also be invoked from the native side, past the page's
  // script objects.
  auto* bridge = ZQJSInteractBridge::bridgeForWebView(page->webView());
  const QStringList keys = bridge->allKeys();
  // Handler names are selectors: those taking an argument end in a colon, while the page calls
  // them on TiqMoJS without it. They are compared as sets, so the order of registration does not
  // matter.
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), (QSet<QString>{"contact", "showDialog:", "dismissDialog:"}));

  // showDialog: the HUD with a clear mask, on a later turn of the main queue.
  EXPECT_TRUE(fake(page)->callFromPage("TiqMoJS", "showDialog", {QStringLiteral("加载中…")}));
  // The handler has run but only posted its work, so the HUD appears after settle() and not during
  // the page's call.
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  driver->settle();
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  EXPECT_EQ(ui::ProgressHud::text(), "加载中…");
  EXPECT_EQ(ui::ProgressHud::maskType(), ui::ProgressHud::MaskType::Clear);
  save("web_show_dialog");
  EXPECT_TRUE(fake(page)->callFromPage("TiqMoJS", "dismissDialog", {3}));
  driver->settle();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  // The selector-named globals reach the same handlers.
  EXPECT_TRUE(fake(page)->callFromPage(QString(), "showDialog:", {QStringLiteral("选择器")}));
  driver->settle();
  EXPECT_EQ(ui::ProgressHud::text(), "选择器");
  ui::ProgressHud::dismiss();
  // jumpToHelp has no handler on this page.
  EXPECT_TRUE(fake(page)->callFromPage("TiqMoJS", "jumpToHelp", {QStringLiteral("faq")}));
  EXPECT_FALSE(bridge->invoke("jumpToHelp:", {}));

  // contact: a new help centre on feedback, then back to the one in the stack.
  EXPECT_TRUE(fake(page)->callFromPage("TiqMoJS", "contact"));
  driver->settle();
  auto* help = qobject_cast<ZQHelpAndFeedBackVC*>(nav->topViewController());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->curSelectTabIndex(), 1);
  // Moves the help screen off the feedback tab, so finding index 1 again at the end proves that
  // the second contact call selected it.
  help->setDefaultSegmentSelectedIndex(0);
  auto* second = open();
  ASSERT_TRUE(fake(second)->finishLoad(QStringLiteral("二")));
  // Root, first page, help and second page make 4. Contact returns to the help screen already in
  // the stack, which removes the second page and leaves 3.
  const int depth = int(nav->viewControllers().size());
  EXPECT_TRUE(fake(second)->callFromPage("TiqMoJS", "contact"));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), help);
  EXPECT_EQ(int(nav->viewControllers().size()), depth - 1);
  EXPECT_EQ(help->curSelectTabIndex(), 1);

  // A page outside the service's hosts gets nothing, and its calls run nothing.
  nav->popToViewController(page, false);
  driver->settle();
  ASSERT_TRUE(fake(page)->followLink(QUrl("http://127.0.0.7:18686/pages/outside.html")));
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("站外页面")));
  EXPECT_FALSE(page->webView()->hasGlobal("TiqMoJS"));
  // Invoking the bridge from the native side is refused too, so the handlers are really gone and
  // not merely missing from the page's script.
  EXPECT_FALSE(bridge->invoke("showDialog:", {QStringLiteral("x")}));
  // Gives a wrongly posted HUD the chance to appear; without this turn the next check would pass
  // even if the handler had run.
  driver->settle();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
}

TEST_F(WebPageTest, EachWebViewRunsItsOwnHandlersAndClosingOneLeavesTheOther) {
  ZQWebViewController* first = open();
  ASSERT_TRUE(fake(first)->finishLoad(QStringLiteral("一")));
  ZQWebViewController* second = open(QStringLiteral("http://127.0.0.1:18686/files/web/second.html"));
  ASSERT_TRUE(fake(second)->finishLoad(QStringLiteral("二")));
  // A guarded pointer that becomes null when the view is destroyed, used below to wait until
  // closing has really finished.
  QPointer<web::WebView> secondView = second->webView();

  // Within one view the first registration stays; a repeat is refused.
  auto* bridge = ZQJSInteractBridge::bridgeForWebView(first->webView());
  auto other = std::make_shared<ZQJSHandler>([](const QVariantList&) {});
  // Loading the page already registered showDialog:, so this one is turned down and the page's own
  // handler stays in place.
  EXPECT_FALSE(bridge->addKey("showDialog:", other));
  EXPECT_FALSE(bridge->removeKey("never"));
  EXPECT_NE(ZQJSInteractBridge::bridgeForWebView(second->webView()), bridge);

  // The second page's contact runs the second screen's handler: it pushes on top of it.
  EXPECT_TRUE(fake(second)->callFromPage("TiqMoJS", "contact"));
  driver->settle();
  ASSERT_TRUE(qobject_cast<ZQHelpAndFeedBackVC*>(nav->topViewController()));
  // Contact left the help screen on top; the second page has to be on top again before it is
  // closed.
  nav->popToViewController(second, false);
  driver->settle();

  // Closing the second screen removes its handlers only.
  second->closeWebView();
  driver->settle();
  // The view is not required to be gone as soon as closeWebView() returns, so the event loop turns
  // until it is. Only then does a working first page show that the removal did not reach it.
  ASSERT_TRUE(spinUntil([&] { return secondView.isNull(); }, 5000));
  EXPECT_TRUE(fake(first)->callFromPage("TiqMoJS", "showDialog", {QStringLiteral("仍然有效")}));
  driver->settle();
  EXPECT_EQ(ui::ProgressHud::text(), "仍然有效");
}

TEST_F(WebPageTest, DestroyingTheScreenRemovesItsHandlers) {
  QPointer<ZQWebViewController> page = open();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  // The view outlives the screen here, as a page still showing would.
  QPointer<web::WebView> view = page->webView();
  // Detaches the view from both the view tree and its parent object, so destroying the screen does
  // not destroy it too. From here on the test owns it and deletes it at the end.
  view->removeFromSuperview();
  view->setParent(nullptr);
  auto* bridge = ZQJSInteractBridge::bridgeForWebView(view);
  ASSERT_EQ(bridge->allKeys().size(), 3);
  nav->popViewController(false);
  driver->settle();
  // Whatever still holds the screen after the pop, its destructor has run once this line is past,
  // and that is what the checks below depend on.
  if (!spinUntil([&] { return page.isNull(); }, 2000)) delete page.data();
  ASSERT_FALSE(view.isNull());
  EXPECT_TRUE(bridge->allKeys().isEmpty());
  EXPECT_FALSE(view->hasGlobal("showDialog:"));
  EXPECT_FALSE(bridge->invoke("contact", {}));
  delete view.data();
}

// The hostile calls carry no expectation of their own; getting through them is the test. The
// checks afterwards show that the dialog still works.
TEST_F(WebPageTest, HostileBridgeCallsNeverCrash) {
  ZQWebViewController* page = open();
  ASSERT_TRUE(fake(page)->finishLoad(QStringLiteral("一")));
  // No argument at all, a map or a nested list where text or a number is expected, an invalid
  // value, and a number too large for any integer type with extra arguments after it.
  const QVariantList hostile[] = {
      {},
      {QVariantMap{{"a", QVariantList{1, 2}}}},
      {QVariantList{QVariantMap{}}},
      {QVariant()},
      {QStringLiteral("9999999999999999999999"), 1, 2, 3},
  };
  for (const auto& args : hostile) {
    fake(page)->callFromPage("TiqMoJS", "showDialog", args);
    fake(page)->callFromPage("TiqMoJS", "dismissDialog", args);
    fake(page)->callFromPage(QString(), "dismissDialog:", args);
  }
  // Odd numbers show and even ones dismiss. The last is 4999, which is odd, so after the posted
  // work has run in order the HUD is up with the text 4999. Nothing settles in between, so all
  // 5000 calls are waiting at once.
  for (int i = 0; i < 5000; ++i) fake(page)->callFromPage("TiqMoJS", i % 2 ? "showDialog" : "dismissDialog", {i});
  driver->settle();
  EXPECT_TRUE(ui::ProgressHud::isVisible());  // the last call was a showDialog
  EXPECT_EQ(ui::ProgressHud::text(), "4999");
  // A huge text is shown cut, so the page cannot stall the screen.
  fake(page)->callFromPage("TiqMoJS", "showDialog", {QString(1 << 20, QChar('x'))});
  driver->settle();
  EXPECT_EQ(ui::ProgressHud::text().size(), ZQWebViewController::kMaxDialogText);
}

TEST_F(WebPageTest, UserAgentAndEmbeddedAddresses) {
  struct Case {
    int status;
    const char* text;
  };
  // An unknown status such as 9 gives the same text as 0, so an unexpected value reads as having
  // no connection.
  for (const Case& c : {Case{0, "NOTREACHABLE"}, {1, "WWAN"}, {2, "WIFI"}, {3, "WWAN-2G"}, {4, "WWAN-3G"},
                        {5, "WWAN-4G"}, {9, "NOTREACHABLE"}})
    EXPECT_EQ(ZQWebViewController::networkTypeText(c.status), c.text);

  FakeWebView probe;
  UserDefaults::standard().registerDefaults({{"UserAgent", QString()}});
  // Read before the custom agent is set, because the result is expected to begin with the view's
  // own agent.
  const QString base = probe.userAgent();
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ZQWebViewController::setCustomUserAgentWithWebView(&probe);
  // The composed agent is read back from the user defaults, where the call stores it. Its ending
  // comes from the status set just before.
  const QString agent = UserDefaults::standard().stringForKey("UserAgent");
  EXPECT_TRUE(agent.startsWith(base + " QZUA/")) << agent.toStdString();
  EXPECT_TRUE(agent.endsWith("/WIFI")) << agent.toStdString();

  // The marks are joined with a question mark when the address has no query yet and with an
  // ampersand when it has one, as with a=1 on the next line.
  EXPECT_EQ(converToWebViewUrl("http://h/p"), "http://h/p?dozlyref=app&embed=app");
  EXPECT_EQ(converToWebViewUrl("http://h/p?a=1"), "http://h/p?a=1&dozlyref=app&embed=app");
  EXPECT_EQ(converToWebViewUrl("http://h/p#top"), "http://h/p#top?dozlyref=app&embed=app");
}

}  // namespace
}  // namespace zq::test
