// The in-app web page end to end: the real web engine, headless, against the local
// service. Pages load with the app's user agent, titles reach the bar, app links open
// native screens, the bridge runs each view's own handlers on service pages only.
#include "API/ZQClientInfo.h"
#include "ApiTestSupport.h"
#include "ScreenTestSupport.h"
#include "WebPageSupport.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQWebViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "models/ZQBook.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/web/WebView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQJSInteractBridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zq::test {
namespace {

// The fixture shows real web pages inside the app's own screen stack: a main screen whose only tab
// is one navigation stack, served by a local service and watched through a fake network. Tests
// push a page with open(), then wait with loaded(), loadedAt(), drawn() or bridged() before they
// touch it, because the engine works asynchronously. run() evaluates script inside the page, and
// the results are checked on the native side: the top screen, the bar, the HUD or the service's
// log.
class WebPageEngineTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A failed ASSERT here leaves SetUp early and gtest skips the test body, yet TearDown still
    // runs. The delegate and roles are null at that point, which reset() accepts.
    ASSERT_TRUE(service.isRunning());
    NetworkInfo::install(network);
    // The app's screens behind the page (the store's tabs) ask the service too.
    roles = std::make_unique<ServiceRoles>(service);
    Device::setProfile(DeviceProfile::phone375x667());
    mainVC = new ZQAppMainVC();
    // The stack starts with a plain screen, so a web page pushed on it has something beneath it to
    // return to when it closes.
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
  void TearDown() override {
    // The HUD is reached through static calls, so one left up by a test that failed between show
    // and dismiss would still be visible in the next test.
    ui::ProgressHud::dismiss();
    ScreenTest::TearDown();
    // The application was given a bare pointer to the delegate, so it is cleared before the
    // delegate is destroyed.
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    roles.reset();
    NetworkInfo::install(nullptr);
    Config::reload();
  }
  // An empty base means the service's own address, so page("summer.html") ends in
  // /files/web/summer.html, the path the request log is searched for.
  QString page(const QString& name, const QString& base = QString()) const {
    return (base.isEmpty() ? service.baseUrl() : base) + QStringLiteral("/files/web/") + name;
  }
  // Spins (settling the screens too) until `condition` holds.
  bool until(const std::function<bool()>& condition, int timeoutMs = 20000) {
    return settleUntil(*driver, condition, timeoutMs);
  }
  // Returns once the screens have settled, not once the page has loaded; callers wait for that
  // themselves. Without `on`, the page goes on the tab's own stack.
  ZQWebViewController* open(const QString& url, ui::NavigationController* on = nullptr) {
    auto* screen = new ZQWebViewController(url);
    (on ? on : nav)->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  bool loaded(ZQWebViewController* screen) {
    // The engine's load end, then the screen's own handling of it (title, script globals).
    return until([&] {
      // The engine can be done while the bar still shows its placeholder 加载中. Waiting for that
      // text to go as well means the screen has handled the load end too.
      return !screen->webView()->isLoading() && !screen->webView()->title().isEmpty() &&
             title(screen) != QStringLiteral("加载中");
    });
  }
  // The page `file` shown and loaded.
  bool loadedAt(ZQWebViewController* screen, const QString& file) {
    // The path is part of the condition because the previous page is also loaded and titled:
    // without it the wait could end before the navigation has begun. The bar's title is not waited
    // for here.
    return until([&] {
      return screen->webView()->requestUrl().path().endsWith(file) && !screen->webView()->isLoading() &&
             !screen->webView()->title().isEmpty();
    });
  }
  // The page has drawn into the screen's rendering (its red heading shows).
  bool drawn(ZQWebViewController* screen) {
    return until([&] {
      const QImage shot = driver->render(screen->webView());
      // Every second pixel in both directions is enough, since any red patch of 2×2 or larger is
      // hit. An empty rendering has no pixels to visit and counts as not drawn.
      for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
          const QColor c = shot.pixelColor(x, y);
          // Red must be strong and the other two weak: (200, 40, 40) passes, while white (255,
          // 255, 255) fails on green.
          if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
        }
      return false;
    });
  }
  // The page sees the bridge: the screen handled the load end and the globals reached the
  // document (what a page's call needs).
  bool bridged(ZQWebViewController* screen) {
    // Both halves of the answer must be there; a page without the bridge answers
    // "undefined/undefined", and the wait goes on.
    return until([&] { return run(screen, "bridgeState()").toString() == QStringLiteral("object/function"); });
  }
  QVariant run(ZQWebViewController* screen, const QString& script) { return evaluate(*driver, screen, script); }
  static QString title(ZQWebViewController* screen) { return customNavigationBarTitleView(screen)->text(); }
  // The service's request log.
  QJsonArray requestLog() {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/_test/requests"))));
    // The reply only makes progress while events are processed, so this spins instead of blocking.
    EXPECT_TRUE(spinUntil([&] { return reply->isFinished(); }));
    // A failed or malformed reply parses to an empty document and so gives an empty list, not an
    // error.
    const QJsonArray list = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("list")).toArray();
    reply->deleteLater();
    return list;
  }

  // Declared before the roles that refer to it, so it is destroyed after them. The extra Page
  // listener gives a second base address, which one test uses as an outside site.
  LocalService service{{}, {LocalService::Listener::Page}};
  std::unique_ptr<ServiceRoles> roles;
  std::shared_ptr<FakeNetworkInfo> network = std::make_shared<FakeNetworkInfo>();
  std::unique_ptr<ZQAppDelegate> delegate;
  ZQAppMainVC* mainVC = nullptr;
  ui::NavigationController* nav = nullptr;
};

TEST_F(WebPageEngineTest, PageLoadsWithTheAppsUserAgentAndTitle) {
  ZQWebViewController* screen = open(page("summer.html"));
  // Checked before waiting for the load end, so the picture saved next is taken with progress
  // already showing.
  ASSERT_TRUE(until([&] { return screen->progressView()->progress() > 0; }));
  save("web_engine_loading");
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(title(screen), "夏日活动");
  // The globals come through the web channel, which may open a moment after the load ends.
  EXPECT_TRUE(until([&] { return run(screen, "bridgeState()").toString() == QStringLiteral("object/function"); }))
      << run(screen, "bridgeState()").toString().toStdString();
  // The page draws into the screen's rendering.
  ASSERT_TRUE(drawn(screen));
  save("web_engine_page");
  // The page names no font: its text draws in the app's family, not the engine's serif.
  const QString family = ui::FontTextMetrics::family();
  ASSERT_FALSE(family.isEmpty());
  // The script measures one text in a temporary span three times: with no family, with the app's
  // family and with serif. The widths come back joined by commas, so a script that fails yields a
  // single empty part and the size check stops the test.
  const QStringList widths =
      run(screen, QStringLiteral("(function () {"
                                 "  function width(family) {"
                                 "    var s = document.createElement('span');"
                                 "    s.textContent = 'Moon River, 1958';"
                                 "    if (family) s.style.fontFamily = family;"
                                 "    document.body.appendChild(s);"
                                 "    var w = s.getBoundingClientRect().width;"
                                 "    s.remove();"
                                 "    return w;"
                                 "  }"
                                 "  return [width(''), width('\"%1\"'), width('serif')].join(',');"
                                 "})()")
                      .arg(family))
          .toString()
          .split(QLatin1Char(','));
  ASSERT_EQ(widths.size(), 3);
  EXPECT_EQ(widths.at(0), widths.at(1)) << "unstyled text measures as the app's family";
  EXPECT_NE(widths.at(0), widths.at(2)) << "and not as the serif face";

  QString agent;
  // The last matching entry wins. If the page was never requested, the agent stays empty and the
  // check below fails.
  for (const auto& entry : requestLog())
    if (entry.toObject().value("path").toString() == "/files/web/summer.html")
      agent = entry.toObject().value("userAgent").toString();
  EXPECT_TRUE(agent.endsWith(QStringLiteral(" QZUA/") + getZZClientInfo() + QStringLiteral("/WIFI"))) << agent.toStdString();
}

TEST_F(WebPageEngineTest, AppLinksOpenNativeScreensAndThePageStays) {
  // The record of opened addresses is static, so it is emptied first; otherwise the checks that
  // nothing was opened could see an earlier test's entries.
  UrlOpener::clearRecord();
  network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
  ZQWebViewController* screen = open(page("summer.html"));
  ASSERT_TRUE(loaded(screen));
  const QUrl shown = screen->webView()->requestUrl();

  // This click gets no wait of its own: the book link follows at once, and the checks on the page
  // address and the opened addresses cover both.
  run(screen, "document.getElementById('download').click()");
  run(screen, "document.getElementById('book').click()");
  ASSERT_TRUE(until([&] { return qobject_cast<ZQBBookDetailVC*>(nav->topViewController()) != nullptr; }));
  EXPECT_EQ(static_cast<ZQBBookDetailVC*>(nav->topViewController())->book()->bId, 5);
  EXPECT_EQ(screen->webView()->requestUrl(), shown);
  EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());
  // Back to the web page, so that the next link starts from the same stack as the first.
  nav->popToViewController(screen, false);
  driver->settle();

  run(screen, "document.getElementById('flowfree').click()");
  ASSERT_TRUE(until([&] {
    // The condition does work of its own: each poll first advances the driver by 200, then looks
    // at the top screen, so three polls advance it by 600.
    driver->advance(200);
    return qobject_cast<ZQFreeFlowVC*>(nav->topViewController()) != nullptr;
  }));
  EXPECT_EQ(static_cast<ZQFreeFlowVC*>(nav->topViewController())->channel(), 12u);
  EXPECT_EQ(screen->webView()->requestUrl(), shown);
  EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());
}

TEST_F(WebPageEngineTest, BridgeOperationsRunTheirHandlers) {
  ZQWebViewController* screen = open(page("summer.html"));
  ASSERT_TRUE(loaded(screen));
  // The buttons call into the bridge, which may arrive after the load end; a click before that
  // would find nothing to call.
  ASSERT_TRUE(bridged(screen));
  ASSERT_TRUE(drawn(screen));
  run(screen, "document.getElementById('show').click()");
  ASSERT_TRUE(until([] { return ui::ProgressHud::isVisible(); }));
  EXPECT_EQ(ui::ProgressHud::text(), "请稍候");
  save("web_engine_show_dialog");
  run(screen, "document.getElementById('dismiss').click()");
  ASSERT_TRUE(until([] { return !ui::ProgressHud::isVisible(); }));
  run(screen, "document.getElementById('contact').click()");
  ASSERT_TRUE(until([&] { return qobject_cast<ZQHelpAndFeedBackVC*>(nav->topViewController()) != nullptr; }));
  EXPECT_EQ(static_cast<ZQHelpAndFeedBackVC*>(nav->topViewController())->curSelectTabIndex(), 1);
}

TEST_F(WebPageEngineTest, TwoWebViewsRunTheirOwnHandlers) {
  ZQWebViewController* first = open(page("summer.html"));
  ASSERT_TRUE(loaded(first));
  ASSERT_TRUE(bridged(first));
  // Built by hand instead of with open(), because this page must be the root of a second stack
  // presented over the first.
  auto* second = new ZQWebViewController(page("summer.html"));
  auto* other = new ui::NavigationController(second);
  nav->presentViewController(other, false);
  driver->settle();
  ASSERT_TRUE(loaded(second));
  ASSERT_TRUE(bridged(second));

  // Both registered "contact"; the second page's call pushes on the second screen's stack.
  run(second, "TiqMoJS.contact()");
  ASSERT_TRUE(until([&] { return qobject_cast<ZQHelpAndFeedBackVC*>(other->topViewController()) != nullptr; }));
  // The first stack is unchanged, so the call did not also run the handler registered for the
  // first view.
  EXPECT_EQ(nav->topViewController(), first);

  // Closing the second leaves the first working.
  nav->dismissViewController(false);
  driver->settle();
  run(first, "TiqMoJS.contact()");
  ASSERT_TRUE(until([&] { return qobject_cast<ZQHelpAndFeedBackVC*>(nav->topViewController()) != nullptr; }));
}

TEST_F(WebPageEngineTest, BackWithHistoryLeftShowsTheCloseButton) {
  ZQWebViewController* screen = open(page("summer.html"));
  ASSERT_TRUE(loaded(screen));
  // Later checks count from this number, so they do not depend on how many items the bar starts
  // with: if it is 1, 3 are expected after going back.
  const int leftItems = int(customNavigatioItem(screen)->leftBarButtonItems().size());
  // Two pages followed (summer → second → third), then back one page.
  run(screen, "document.getElementById('second').click()");
  ASSERT_TRUE(loadedAt(screen, "second.html"));
  run(screen, "location.href = 'third.html'");
  ASSERT_TRUE(loadedAt(screen, "third.html"));
  EXPECT_EQ(customNavigatioItem(screen)->leftBarButtonItems().size(), leftItems);
  screen->onBackBarButtonItem();
  // Address, load state and bar items need not change in the same moment, so they are awaited
  // together.
  ASSERT_TRUE(until([&] {
    return screen->webView()->requestUrl().path().endsWith("second.html") && !screen->webView()->isLoading() &&
           customNavigatioItem(screen)->leftBarButtonItems().size() == leftItems + 2;
  }));
  EXPECT_TRUE(until([&] { return title(screen) == QStringLiteral("第二页"); })) << title(screen).toStdString();
  const auto items = customNavigatioItem(screen)->leftBarButtonItems();
  ASSERT_EQ(items.size(), leftItems + 2);
  EXPECT_EQ(items.last(), screen->closeItem());
  save("web_engine_back_and_close");
  // Taps the item's view as a user would. The first page is still in the history here, yet closing
  // must leave the whole screen instead of going back one more page.
  ASSERT_TRUE(driver->tap(screen->closeItem()->customView())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(WebPageEngineTest, AnOutsidePageGetsNoBridgeAndItsForcedCallsRunNothing) {
  const QString outside = service.baseUrl(LocalService::Listener::Page);
  // An empty address would make page() fall back to the service's own base, and the test would
  // then load an inside page.
  ASSERT_FALSE(outside.isEmpty());
  ZQWebViewController* screen = open(page("summer.html", outside));
  ASSERT_TRUE(loaded(screen));
  EXPECT_EQ(run(screen, "bridgeState()").toString(), "undefined/undefined");

  // A handler of this test's own under "jumpToHelp:": calls reach it in order.
  QStringList heard;
  // The handler writes to `heard` by reference, so the list has to outlive any call. A call
  // without arguments would add an empty string, not be skipped.
  auto spy = std::make_shared<ZQJSHandler>([&](const QVariantList& args) { heard << args.value(0).toString(); });
  registKey(screen->webView(), QStringLiteral("jumpToHelp:"), spy);
  // Tries two ways in: the event carrying object, method and arguments as JSON, and a direct call
  // to a global named after the key. The && guard keeps a missing global from raising a script
  // error.
  run(screen, "document.dispatchEvent(new CustomEvent('zq-bridge-call', {detail: JSON.stringify("
              "{o: 'TiqMoJS', m: 'jumpToHelp', a: ['外部']})})); window['jumpToHelp:'] && window['jumpToHelp:']('外部');");

  // The same view on a service page: its call is heard, the outside one never was.
  screen->setUrlStr(page("summer.html"));
  ASSERT_TRUE(until([&] { return screen->webView()->requestUrl().host() == "127.0.0.1" && !screen->webView()->isLoading(); }));
  ASSERT_TRUE(until([&] { return run(screen, "bridgeState()").toString() == "object/function"; }));
  run(screen, "TiqMoJS.jumpToHelp('内部')");
  ASSERT_TRUE(until([&] { return !heard.isEmpty(); }));
  // The exact list proves the absence without a timed wait: had the outside call got through, 外部
  // would stand before 内部.
  EXPECT_EQ(heard, QStringList{"内部"});
}

}  // namespace
}  // namespace zq::test
