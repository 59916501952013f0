// The free-data order page with the real web engine, headless, against the local
// service's order site: the address it loads, its bar, the site's two ways of finishing
// an order (a script call and a return link), what a failed or negative product query
// does, and which pages get the page's script functions.
#include "API/ZQFreeFlowManager.h"
#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "ProxyStrategiesSupport.h"
#include "WebPageSupport.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/ActionTestSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQRefresh.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zq::test::freeflow_page_test {
namespace {

class FreeFlowPageTest : public ApiTest, public ActionTestSupport {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ActionTestSupport::service = &local;
    ASSERT_TRUE(local.isRunning());
    const QString host = QStringLiteral("127.0.0.1:%1").arg(local.port());
    startRoles(host, host, host);
    Config::set(QStringLiteral("host.mobileWeb"), local.baseUrl());
    Config::set(QStringLiteral("unicom.apiHost"), local.baseUrl(LocalService::Listener::Carrier));
    installProxyStrategies(QUrl(local.baseUrl(LocalService::Listener::Proxy)).authority());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
    ZQFreeFlowManager::shareManager().removeLocalOrder();
    ZQFreeFlowManager::shareManager().reset();
    Device::setProfile(DeviceProfile::phone375x667());
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new ZQBaseVC);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    ZQFreeFlowManager::shareManager().removeLocalOrder();
    ZQFreeFlowManager::shareManager().reset();
    clearProxyStrategies();
    Device::setProfile(DeviceProfile::phone375x667());
    ApiTest::TearDown();
    Config::reload();
  }
  bool until(const std::function<bool()>& condition, int timeoutMs = 20000) {
    return settleUntil(*driver, condition, timeoutMs);
  }
  QVariant run(ZQFreeFlowVC* page, const QString& script) { return evaluate(*driver, page, script); }
  ZQFreeFlowVC* open(quint64 channel) {
    auto* page = new ZQFreeFlowVC(channel);
    nav->pushViewController(page, false);
    driver->settle();
    return page;
  }
  // The order site shown and its finish wired up (the functions reach the document).
  bool ready(ZQFreeFlowVC* page) {
    return until([&] {
      return page->webView()->requestUrl().path() == QStringLiteral("/freeflow") && !page->webView()->isLoading() &&
             run(page, "typeof receiveFinishNotification").toString() == QStringLiteral("function");
    });
  }
  static QString title(ZQFreeFlowVC* page) { return customNavigationBarTitleView(page)->text(); }
  bool ordered() const { return ZQFreeFlowManager::shareManager().localOrder() != nullptr; }

  LocalService local{{}, {LocalService::Listener::Carrier, LocalService::Listener::Proxy, LocalService::Listener::Page}};
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
};

TEST_F(FreeFlowPageTest, LoadsTheOrderAddressWithItsChannelOnEveryAppearance) {
  ZQFreeFlowVC* page = open(10007);
  ASSERT_TRUE(ready(page)) << page->webView()->requestUrl().toString().toStdString();
  EXPECT_EQ(title(page), QStringLiteral("免流量服务"));
  EXPECT_TRUE(customNavigatioItem(page)->rightBarButtonItems().isEmpty());
  EXPECT_EQ(header(page->webView()->scrollView()), nullptr);

  // The site received the manager's address (nothing known on Wi-Fi without an order)
  // with the channel after it.
  const QJsonArray pages = received(QStringLiteral("/freeflow"));
  ASSERT_EQ(pages.size(), 1);
  const QString expected = ZQFreeFlowManager::shareManager().wapEntranceUrlWithToken(QString(), nullptr);
  ASSERT_TRUE(expected.startsWith(local.baseUrl() + QStringLiteral("/freeflow?"))) << expected.toStdString();
  ASSERT_TRUE(expected.endsWith(QStringLiteral("source=header-footer-search&"))) << expected.toStdString();
  QVariantMap sent;
  for (const auto& [key, value] : QUrlQuery(QUrl(expected + QStringLiteral("channel=10007")).query()).queryItems(QUrl::FullyDecoded))
    sent.insert(key, value);
  EXPECT_EQ(pages[0].toObject().value("query").toObject().toVariantMap(), sent);
  EXPECT_EQ(sent.value("channel").toString(), QStringLiteral("10007"));
  EXPECT_FALSE(sent.contains("access_token"));

  // The site names the page.
  run(page, QStringLiteral("setupNavBarTitle('联通免流量')"));
  ASSERT_TRUE(until([&] { return title(page) == QStringLiteral("联通免流量"); })) << title(page).toStdString();
  // The engine draws its frame a little later: wait for the site's text below the bar.
  ASSERT_TRUE(spinUntil([&] {
    const QImage screen = driver->render();
    for (int y = 130; y < 400 && y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x)
        if (qGray(screen.pixel(x, y)) < 128) return true;
    return false;
  }));
  const QString shot = driver->savePng(outputDir() + "/freeflow", "order_page");
  EXPECT_FALSE(shot.isEmpty());

  // Back on screen after another page: the address is built and loaded again.
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  nav->popViewController(false);
  ASSERT_TRUE(until([&] { return received(QStringLiteral("/freeflow")).size() == 2; }));
}

TEST_F(FreeFlowPageTest, BothFinishingRoutesStoreAConfirmedOrder) {
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  const struct Case {
    const char* name;
    const char* click;
  } cases[] = {{"script call", "order-bridge"}, {"return link", "order-link"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQFreeFlowManager::shareManager().removeLocalOrder();
    ZQProxyManager::shareManager().setProxyOn(false);
    ZQFreeFlowVC* page = open(10005);
    ASSERT_TRUE(ready(page));
    const QUrl shown = page->webView()->requestUrl();
    const qsizetype queries = received(QStringLiteral("/zzharu/freeflow/qryProduct.action")).size();
    run(page, QStringLiteral("document.getElementById('%1').click()").arg(QString::fromLatin1(c.click)));
    ASSERT_TRUE(until([&] { return ordered(); }));
    EXPECT_EQ(received(QStringLiteral("/zzharu/freeflow/qryProduct.action")).size(), queries + 1);
    // The carrier's number and token reached the site, which handed them back.
    EXPECT_EQ(lastParams(QStringLiteral("/freeflow")).value("access_token").toString(), QStringLiteral("demo-carrier-token"));
    const auto order = ZQFFOrderStore::readLoackOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->authToken, QStringLiteral("demo-carrier-token"));
    ASSERT_NE(order->mobileInfo, nullptr);
    EXPECT_EQ(order->mobileInfo->phoneNumber, QStringLiteral("18600000001"));
    EXPECT_TRUE(ZQProxyManager::shareManager().isProxyOn());
    // The link was never loaded; the page stays.
    EXPECT_EQ(page->webView()->requestUrl(), shown);
    EXPECT_EQ(nav->topViewController(), page);
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(FreeFlowPageTest, ANegativeQueryRemovesTheOrder) {
  const QString query = QStringLiteral("/zzharu/freeflow/qryProduct.action");
  // On Wi-Fi with a stored order whose token the carrier no longer knows: the page carries
  // that token, the site hands it back, the query says not ordered and the order goes.
  ZQFFOrderResult stored;
  stored.token = QStringLiteral("none-token");
  stored.phoneNum = QStringLiteral("18600000002");
  ZQFreeFlowManager::shareManager().saveLocalWithOrderResult(stored);
  ASSERT_TRUE(ordered());
  ZQFreeFlowVC* page = open(10005);
  ASSERT_TRUE(ready(page));
  EXPECT_EQ(lastParams(QStringLiteral("/freeflow")).value("access_token").toString(), QStringLiteral("none-token"));
  run(page, "document.getElementById('order-link').click()");
  ASSERT_TRUE(until([&] { return !ordered(); }));
  EXPECT_EQ(lastParams(query).value("access_token").toString(), QStringLiteral("none-token"));
  EXPECT_EQ(ZQFFOrderStore::readLoackOrder(), nullptr);
}

TEST_F(FreeFlowPageTest, AFailedQueryChangesNothing) {
  const QString query = QStringLiteral("/zzharu/freeflow/qryProduct.action");
  // On mobile data, where a confirmed order would switch the proxy on.
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  ZQFreeFlowVC* page = open(10005);
  ASSERT_TRUE(ready(page));
  // A broken reply rather than a server error, which would move the request layer onto
  // its backup addresses.
  failNext(query, QStringLiteral("body=malformed"));
  run(page, "document.getElementById('order-bridge').click()");
  ASSERT_TRUE(until([&] { return received(query).size() == 1; }));
  driver->advance(500);
  driver->settle();
  EXPECT_FALSE(ordered());
  EXPECT_FALSE(ZQProxyManager::shareManager().isProxyOn());
}

TEST_F(FreeFlowPageTest, OnlyServicePagesOnNewerSystemsGetTheFunctions) {
  ZQFreeFlowVC* page = open(10001);
  ASSERT_TRUE(ready(page));
  // An outside page in the same view gets neither function, and its return link is still
  // caught.
  const QString outside = local.baseUrl(LocalService::Listener::Page) + QStringLiteral("/freeflow");
  run(page, QStringLiteral("location.href = '%1'").arg(outside));
  ASSERT_TRUE(until([&] {
    return page->webView()->requestUrl().host() == QStringLiteral("127.0.0.7") && !page->webView()->isLoading();
  }));
  driver->advance(500);
  EXPECT_EQ(run(page, "typeof setupNavBarTitle + '/' + typeof receiveFinishNotification").toString(),
            QStringLiteral("undefined/undefined"));

  // Before 7.0 no page gets them.
  nav->popViewController(false);
  DeviceProfile older = DeviceProfile::phone375x667();
  older.systemVersion = QStringLiteral("6.1");
  Device::setProfile(older);
  ZQFreeFlowVC* old = open(10001);
  ASSERT_TRUE(until([&] {
    return old->webView()->requestUrl().path() == QStringLiteral("/freeflow") && !old->webView()->isLoading() &&
           !old->webView()->title().isEmpty();
  }));
  driver->advance(500);
  EXPECT_EQ(run(old, "typeof setupNavBarTitle + '/' + typeof receiveFinishNotification").toString(),
            QStringLiteral("undefined/undefined"));
}

TEST(FreeFlowPageAddress, ChannelAppendedAndUnsafeCharactersEscaped) {
  const struct Case {
    const char* address;
    quint64 channel;
    const char* expected;
  } cases[] = {
      {"http://m.host/freeflow?os=IOS7.0&source=header-footer-search&", 10005,
       "http://m.host/freeflow?os=IOS7.0&source=header-footer-search&channel=10005"},
      {"http://m.host/freeflow?token=a b&phoneType=iPhone 6&", 3, "http://m.host/freeflow?token=a%20b&phoneType=iPhone%206&channel=3"},
      {"http://m.host/freeflow?phone=手机&x=100%&", 10009,
       "http://m.host/freeflow?phone=%E6%89%8B%E6%9C%BA&x=100%25&channel=10009"},
      {"http://m.host/freeflow?q=\"<a>\"&", 1, "http://m.host/freeflow?q=%22%3Ca%3E%22&channel=1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZQFreeFlowVC::orderPageUrl(QString::fromUtf8(c.address), c.channel), QString::fromUtf8(c.expected)) << c.address;
}

}  // namespace
}  // namespace zq::test::freeflow_page_test
