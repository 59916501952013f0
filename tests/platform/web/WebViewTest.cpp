// The real web view against pages of the local service: navigation decisions and load
// events, page globals reaching native handlers (and only on the service's own pages),
// the user agent default, the carrier proxy's rewrite, offline loads, cookie clearing,
// and the page drawn by the view layer's rendering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/foundation/Config.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/net/UrlInterceptor.h"
#include "platform/testing/UiDriver.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/HostedWidgets.h"
#include "platform/ui/TextField.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Window.h"
#include "platform/web/qt/QtWebView.h"
#include "support/ActionTestSupport.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::web;

namespace web_view_test {
namespace {

struct Recorder : WebViewDelegate {
  QStringList events;  // "should <type> <path>", "start", "finish <title>", "fail <code>"
  std::function<bool(const QUrl&)> allow = [](const QUrl&) { return true; };
  int finishes = 0, failures = 0;
  bool shouldStartLoad(WebView*, const QUrl& url, NavigationType type) override {
    events << QStringLiteral("should %1 %2").arg(int(type)).arg(url.path());
    return allow(url);
  }
  void didStartLoad(WebView*) override { events << QStringLiteral("start"); }
  void didFinishLoad(WebView* v) override {
    ++finishes;
    events << QStringLiteral("finish ") + v->evaluateScript(QStringLiteral("document.title"));
  }
  void didFailLoad(WebView*, const NetError& e) override {
    ++failures;
    events << QStringLiteral("fail %1").arg(e.code);
  }
};

class WebViewTest : public ::testing::Test, public test::ActionTestSupport {
 protected:
  void SetUp() override {
    ActionTestSupport::service = &this->service;
    // This program links the engine itself: WebView reaches it as the web module would.
    installQtWebEngine();
    ASSERT_TRUE(service.isRunning());
    window = std::make_unique<ui::Window>();
    root = new ui::View(window->bounds());
    root->setBackgroundColor(Qt::white);
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    UrlInterceptors::unregisterAll();
    NetworkInfo::install(nullptr);
    window.reset();
  }
  QUrl page(const QString& name, const QString& host = QStringLiteral("127.0.0.1")) const {
    return QUrl(QStringLiteral("http://%1:%2/files/web/%3").arg(host).arg(service.port()).arg(name));
  }
  QtWebView* makeView(Recorder* recorder) {
    auto* view = new QtWebView(QRectF(0, 64, 375, 603));
    root->addSubview(view);
    view->setDelegate(recorder);
    return view;
  }
  bool loadAndWait(QtWebView* view, Recorder& r, const QUrl& url) {
    const int before = r.finishes + r.failures;
    view->load(url);
    return test::spinUntil([&] { return r.finishes + r.failures > before; });
  }
  // The callback holds the result, so one that comes after the wait gave up finds it alive.
  QVariant eval(WebView* view, const QString& script) {
    const auto result = std::make_shared<std::optional<QVariant>>();
    view->evaluateScript(script, [result](const QVariant& v) { *result = v; });
    EXPECT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    return result->value_or(QVariant());
  }

  test::LocalService service;
  std::unique_ptr<ui::Window> window;
  ui::View* root = nullptr;
};

// Registers every global the app gives its pages; each handler appends "name(args)".
void registerAll(WebView* view, QStringList& calls) {
  auto record = [&calls](const QString& name) {
    return [&calls, name](const QVariantList& args) {
      QStringList parts;
      for (const auto& a : args) parts << a.toString();
      calls << name + QLatin1Char('(') + parts.join(u',') + QLatin1Char(')');
    };
  };
  view->setGlobalObject(QStringLiteral("TiqMoJS"), {{QStringLiteral("showDialog"), record("showDialog")},
                                                    {QStringLiteral("dismissDialog"), record("dismissDialog")},
                                                    {QStringLiteral("contact"), record("contact")},
                                                    {QStringLiteral("jumpToHelp"), record("jumpToHelp")}});
  view->setGlobalFunction(QStringLiteral("showDialog:"), record("showDialog:"));
  view->setGlobalFunction(QStringLiteral("setupNavBarTitle"), record("setupNavBarTitle"));
  view->setGlobalFunction(QStringLiteral("receiveFinishNotification"), record("receiveFinishNotification"));
}

const QStringList kAllCalls = {"showDialog(加载中…)", "dismissDialog(3)", "contact()", "jumpToHelp(faq-12)",
                               "showDialog:(选择器)", "setupNavBarTitle(免流量服务)",
                               "receiveFinishNotification(dunecast://flowfree?status=0)"};

TEST_F(WebViewTest, AServicePageCallsEveryGlobalInOrderAndIsDrawnWithItsChineseText) {
  Recorder r;
  QStringList calls;
  auto* view = makeView(&r);
  registerAll(view, calls);
  ASSERT_TRUE(loadAndWait(view, r, page("bridge.html")));
  EXPECT_EQ(r.events, (QStringList{"should 5 /files/web/bridge.html", "start", "finish 帮助中心-墨鲸听书"}));
  // The page called while its document was still loading: the calls were queued until the
  // native side was reachable and arrive in the page's order.
  ASSERT_TRUE(test::spinUntil([&] { return calls.size() >= kAllCalls.size(); }));
  EXPECT_EQ(calls, kAllCalls);
  // The page's own scripts never see the channel.
  EXPECT_EQ(eval(view, "typeof qt").toString(), "undefined");

  // The view layer draws the engine's frame: the red heading shows in the rendered screen.
  ui::UiDriver driver;
  QImage shot;
  ASSERT_TRUE(test::spinUntil([&] {
    shot = driver.render();
    for (int y = 64 * 2; y < 200 * 2 && y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
      }
    return false;
  }));
  EXPECT_FALSE(driver.savePng(test::outputDir(), "web-page").isEmpty());
}

// A load's end is reported once the page has answered the title read at that end. A view
// deleted in between (its screen closed just then) has its page answer that read while it
// is torn down, and the answer must not reach the delegate: the delegate may be half
// destroyed itself (the screen that owns both).
TEST_F(WebViewTest, AViewDeletedAsItsLoadEndsTellsItsDelegateNothingMore) {
  // Right after its load the page blocks on a request the service holds, so the title read
  // stays owed until the release.
  const QString wait = QStringLiteral("/files/web/busy-wait.txt");
  holdNext(wait);
  Recorder r;
  auto* view = makeView(&r);
  QWebEngineView* engine = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* e = qobject_cast<QWebEngineView*>(w)) engine = e;
  ASSERT_NE(engine, nullptr);
  // The view is deleted on the turn after the engine reports the load's end: the view has
  // asked for the title by then (it heard the report first), and the answer, which takes
  // a trip to the page, comes later still.
  QStringList atDeletion;
  bool deleted = false;
  QObject::connect(engine->page(), &QWebEnginePage::loadingChanged, qApp, [&](const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) return;
    QMetaObject::invokeMethod(qApp, [&] {
      if (deleted) return;
      atDeletion = r.events;
      delete view;
      deleted = true;
    }, Qt::QueuedConnection);
  });
  view->load(page("busy.html"));
  ASSERT_TRUE(test::spinUntil([&] { return deleted; }));
  EXPECT_EQ(atDeletion, (QStringList{"should 5 /files/web/busy.html", "start"}));
  // Whatever the torn-down page still answers, on this turn or later ones, reaches nobody.
  release(wait);
  ASSERT_TRUE(test::spinUntil([&] { return !received(wait).isEmpty() || arrived(wait) == 0; }));
  EXPECT_EQ(r.events, atDeletion);
}

TEST_F(WebViewTest, AForeignPageGetsNoGlobalsAndItsCallsAreDropped) {
  Recorder r;
  QStringList calls;
  auto* view = makeView(&r);
  registerAll(view, calls);
  // The same page under another host name of this machine is not the service's.
  ASSERT_TRUE(loadAndWait(view, r, page("bridge.html", "localhost")));
  EXPECT_EQ(eval(view, "typeof window.TiqMoJS + ',' + typeof window.setupNavBarTitle + ',' + typeof qt").toString(),
            "undefined,undefined,undefined");
  // Forging the stubs' event reaches nothing either.
  eval(view, "document.dispatchEvent(new CustomEvent('zq-bridge-call', {detail: JSON.stringify("
             "{o: '', m: 'setupNavBarTitle', a: ['forged']})})); 1");
  // A service page loaded afterwards proves the channel runs; the foreign call never came.
  ASSERT_TRUE(loadAndWait(view, r, page("bridge.html")));
  ASSERT_TRUE(test::spinUntil([&] { return calls.size() >= kAllCalls.size(); }));
  EXPECT_EQ(calls, kAllCalls);
}

TEST_F(WebViewTest, GlobalsSetAfterLoadReachTheShownPageAndEachViewKeepsItsOwn) {
  Recorder r1, r2;
  auto* first = makeView(&r1);
  auto* second = makeView(&r2);
  ASSERT_TRUE(loadAndWait(first, r1, page("bridge.html")));
  ASSERT_TRUE(loadAndWait(second, r2, page("bridge.html")));
  // Registered when the load finished, as screens do; both views use the same names.
  QStringList firstCalls, secondCalls;
  first->setGlobalFunction("setupNavBarTitle", [&](const QVariantList& a) { firstCalls << a.value(0).toString(); });
  second->setGlobalFunction("setupNavBarTitle", [&](const QVariantList& a) { secondCalls << a.value(0).toString(); });
  eval(first, "setupNavBarTitle('一'); 1");
  eval(second, "setupNavBarTitle('二'); 1");
  ASSERT_TRUE(test::spinUntil([&] { return !firstCalls.isEmpty() && !secondCalls.isEmpty(); }));
  EXPECT_EQ(firstCalls, QStringList{"一"});
  EXPECT_EQ(secondCalls, QStringList{"二"});

  // Removed: gone from the page at once, and a late call runs nothing.
  EXPECT_FALSE(first->removeGlobalObject("setupNavBarTitle"));  // it is a function
  EXPECT_TRUE(first->removeGlobalFunction("setupNavBarTitle"));
  EXPECT_EQ(eval(first, "typeof setupNavBarTitle").toString(), "undefined");
  eval(second, "setupNavBarTitle('再一次'); 1");
  ASSERT_TRUE(test::spinUntil([&] { return secondCalls.size() == 2; }));
  EXPECT_EQ(firstCalls, QStringList{"一"});
}

// Globals set one by one after the load, with no script run in the page afterwards, still
// reach it: a page that calls them later on its own finds them all.
TEST_F(WebViewTest, GlobalsSetAfterLoadReachAPageThatCallsThemOnItsOwn) {
  Recorder r;
  auto* view = makeView(&r);
  ASSERT_TRUE(loadAndWait(view, r, page("later.html")));
  QStringList calls;
  view->setGlobalObject("TiqMoJS", {{"contact", [&](const QVariantList&) { calls << "contact"; }}});
  view->setGlobalFunction("setupNavBarTitle", [&](const QVariantList& a) { calls << a.value(0).toString(); });
  ASSERT_TRUE(test::spinUntil([&] { return calls.size() >= 2; }));
  EXPECT_EQ(calls, (QStringList{"contact", "稍后"}));
}

TEST_F(WebViewTest, NavigationTypesRefusalsBackAndErrorPages) {
  Recorder r;
  r.allow = [](const QUrl& url) { return !url.path().contains("about/download"); };
  auto* view = makeView(&r);
  EXPECT_TRUE(view->requestUrl().isEmpty());
  ASSERT_TRUE(loadAndWait(view, r, page("bridge.html")));
  EXPECT_FALSE(view->canGoBack());

  // A refused link: asked, never started, the page stays.
  r.events.clear();
  eval(view, "document.getElementById('download').click(); 1");
  ASSERT_TRUE(test::spinUntil([&] { return !r.events.isEmpty(); }));
  EXPECT_EQ(r.events, QStringList{"should 0 /files/web/about/download.html"});

  r.events.clear();
  eval(view, "document.getElementById('next').click(); 1");
  ASSERT_TRUE(test::spinUntil([&] { return r.finishes == 2; }));
  EXPECT_EQ(r.events, (QStringList{"should 0 /files/web/second.html", "start", "finish 第二页"}));
  EXPECT_EQ(view->requestUrl(), page("second.html"));
  ASSERT_TRUE(view->canGoBack());

  r.events.clear();
  view->goBack();
  ASSERT_TRUE(test::spinUntil([&] { return r.finishes == 3; }));
  EXPECT_EQ(r.events.value(0), "should 2 /files/web/bridge.html");
  EXPECT_EQ(view->requestUrl(), page("bridge.html"));

  r.events.clear();
  view->reload();
  ASSERT_TRUE(test::spinUntil([&] { return r.finishes == 4; }));
  EXPECT_EQ(r.events.value(0), "should 3 /files/web/bridge.html");

  // A page the service answers with 404 is still a page that finished loading.
  ASSERT_TRUE(loadAndWait(view, r, page("missing.html")));
  EXPECT_EQ(r.failures, 0);
}

// Stands in for the desktop's handler of a URL scheme: records what it was handed.
class SchemeHandler : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public Q_SLOTS:
  void open(const QUrl& url) { opened << url; }
};

TEST_F(WebViewTest, LinksOfOtherSchemesAreAskedOfTheDelegateAndNeverLeaveTheApp) {
  SchemeHandler desktop;
  for (const char* scheme : {"dunecast", "mailto"}) QDesktopServices::setUrlHandler(scheme, &desktop, "open");
  Recorder r;
  auto* view = makeView(&r);
  ASSERT_TRUE(loadAndWait(view, r, page("summer.html")));
  const QUrl shown = view->requestUrl();

  // Clicked or set by a script (no user gesture), refused or allowed by the delegate:
  // either way the delegate hears the navigation, and nothing is loaded or handed on.
  struct Case {
    QString script;
    QString address;
    int type;
    bool allow;
  };
  const QList<Case> cases = {
      {"document.getElementById('book').click()", "dunecast://bookstore?id=5&entityType=0", 0, false},
      {"document.getElementById('flowfree').click()", "dunecast://flowfree?cid=12", 0, true},
      {"location.href = 'mailto:someone@example.com'", "mailto:someone@example.com", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    QList<QUrl> asked;
    r.allow = [&asked, allow = c.allow](const QUrl& url) {
      asked << url;
      return allow;
    };
    r.events.clear();
    eval(view, c.script + QStringLiteral("; 1"));
    ASSERT_TRUE(test::spinUntil([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QList<QUrl>{QUrl(c.address)});
    EXPECT_EQ(r.events, QStringList{QStringLiteral("should %1 %2").arg(c.type).arg(QUrl(c.address).path())});
    EXPECT_EQ(view->requestUrl(), shown);
  }
  r.allow = [](const QUrl&) { return true; };
  // The page still works, no failure was reported, nothing reached the desktop.
  r.events.clear();
  ASSERT_TRUE(loadAndWait(view, r, page("second.html")));
  EXPECT_EQ(r.failures, 0) << r.events.join(QStringLiteral(", ")).toStdString();
  test::drainMainQueue();
  EXPECT_TRUE(desktop.opened.isEmpty());
  for (const char* scheme : {"dunecast", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(WebViewTest, RequestsCarryTheUserAgentDefaultAndGoThroughTheProxyRewrite) {
  UserDefaults::standard().setString("Mozilla/5.0 Test QZUA/ios-2.4.1/WIFI", "UserAgent");
  // Asks to rewrite both the page and its script; only the script may be sent elsewhere.
  struct Rewrite : UrlInterceptor {
    bool canHandle(const QUrl& url) const override {
      return url.path().endsWith("/proxied.html") || url.path().endsWith("/carrier.js");
    }
    QUrl proxyUrl(const QUrl& url) const override {
      QUrl to(url);
      to.setPath(url.path().endsWith(".js") ? "/files/web/retitle.js" : "/files/web/second.html");
      return to;
    }
  };
  UrlInterceptors::registerInterceptor(std::make_shared<Rewrite>());
  Recorder r;
  auto* view = makeView(&r);
  ASSERT_TRUE(loadAndWait(view, r, page("proxied.html")));
  EXPECT_EQ(r.failures, 0);
  EXPECT_TRUE(view->requestUrl().path().endsWith("/proxied.html")) << view->requestUrl().toString().toStdString();
  EXPECT_TRUE(test::spinUntil([&] { return view->title() == "经代理"; }, 5000)) << view->title().toStdString();
  EXPECT_EQ(eval(view, "navigator.userAgent").toString(), "Mozilla/5.0 Test QZUA/ios-2.4.1/WIFI");
  EXPECT_EQ(view->evaluateScript("navigator.userAgent"), "Mozilla/5.0 Test QZUA/ios-2.4.1/WIFI");

  // Without the default the engine's own agent comes back.
  UserDefaults::standard().removeObjectForKey("UserAgent");
  ASSERT_TRUE(loadAndWait(view, r, page("second.html")));
  EXPECT_NE(eval(view, "navigator.userAgent").toString(), "Mozilla/5.0 Test QZUA/ios-2.4.1/WIFI");
  EXPECT_FALSE(view->userAgent().contains("QZUA"));
}

TEST_F(WebViewTest, OfflineALoadStartsThenFailsAsNotConnected) {
  auto network = std::make_shared<FakeNetworkInfo>();
  network->setStatus(NetworkInfo::NotReachable);
  NetworkInfo::install(network);
  Recorder r;
  auto* view = makeView(&r);
  ASSERT_TRUE(loadAndWait(view, r, page("bridge.html")));
  EXPECT_EQ(r.events, (QStringList{"should 5 /files/web/bridge.html", "start", QString("fail %1").arg(kNetErrorNotConnected)}));
  EXPECT_TRUE(view->requestUrl().isEmpty());
}

TEST_F(WebViewTest, ClearingRemovesThePagesCookies) {
  Recorder r;
  auto* view = makeView(&r);
  ASSERT_TRUE(loadAndWait(view, r, page("second.html")));
  eval(view, "document.cookie = 'listened=1; max-age=3600'; 1");
  ASSERT_TRUE(loadAndWait(view, r, page("second.html")));
  EXPECT_EQ(eval(view, "document.cookie").toString(), "listened=1");
  WebView::clearCookiesAndCache();
  // The engine clears in the background. The page shown reads its cookies from the store,
  // so it sees them go; no page is loaded meanwhile: the engine drops a load started while it
  // clears its cache (no end is ever reported).
  EXPECT_TRUE(test::spinUntil([&] { return eval(view, "document.cookie").toString().isEmpty(); }));
}

}  // namespace

namespace {

TEST_F(WebViewTest, OnAWindowHostTheEngineLiesOverTheViewUnlessSomethingCoversIt) {
  Recorder r;
  auto* view = makeView(&r);
  ui::WindowHost host;
  host.show();
  const auto engines = host.findChildren<QWebEngineView*>();
  ASSERT_EQ(engines.size(), 1);
  QWebEngineView* engine = engines.first();
  EXPECT_EQ(engine->geometry(), QRect(0, 64, 375, 603));
  EXPECT_TRUE(engine->isVisible());
  // The engine draws in a window of its own inside the host's: the host keeps drawing its
  // frames on the raster path, during the page and after it.
  EXPECT_NE(engine->window(), &host);
  ASSERT_TRUE(host.windowHandle());
  EXPECT_EQ(host.windowHandle()->surfaceType(), QSurface::RasterSurface);

  // An alert over the page hides the engine, so the alert can be seen and tapped.
  auto* alert = new ui::AlertController("提示", "内容");
  alert->addAction("好", ui::AlertController::Action::Style::Default, [] {});
  alert->show();
  ASSERT_TRUE(test::spinUntil([&] { return !engine->isVisible(); }));
  alert->tapAction(0);
  ASSERT_TRUE(test::spinUntil([&] { return engine->isVisible(); }));

  view->setFrame(QRectF(0, 100, 375, 300));
  ASSERT_TRUE(test::spinUntil([&] { return engine->geometry() == QRect(0, 100, 375, 300); }));
  view->setHidden(true);
  ASSERT_TRUE(test::spinUntil([&] { return !engine->isVisible(); }));
  delete view;  // the engine goes with its view, not with the host
  EXPECT_TRUE(host.findChildren<QWebEngineView*>().isEmpty());
  EXPECT_EQ(host.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

TEST_F(WebViewTest, AfterAPageTheKeyboardStillTypesIntoTheAppsFields) {
  ui::UiDriver driver;
  ui::WindowDriver win(driver);
  auto* field = new ui::TextField;
  field->setFrame(QRectF(20, 20, 335, 36));
  root->addSubview(field);
  ASSERT_TRUE(win.tap(field)) << win.lastFailure().toStdString();
  win.typeKeys(QStringLiteral("ab"));
  ASSERT_EQ(field->text(), QStringLiteral("ab"));
  field->resignFirstResponder();

  // A page over the lower part of the window, then back: the view and its engine go.
  Recorder r;
  auto* view = makeView(&r);
  view->setFrame(QRectF(0, 100, 375, 567));
  ASSERT_TRUE(loadAndWait(view, r, page(QStringLiteral("smoke.html"))));
  ASSERT_TRUE(test::spinUntil([&] { return ui::HostedWidgets::isShownByHost(view); }));
  win.click(QPointF(187, 300));  // the user touches the page
  delete view;
  driver.settle();

  ASSERT_TRUE(win.tap(field)) << win.lastFailure().toStdString();
  win.typeKeys(QStringLiteral("cd"));
  EXPECT_EQ(field->text(), QStringLiteral("abcd"));
  win.pressKey(Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

}  // namespace

}  // namespace web_view_test

#include "WebViewTest.moc"
