#pragma once
// Shared set-up of the free-data tests: a local service that also answers as the carrier
// (127.0.0.5) and the carrier's proxy (127.0.0.6), the roles and settings pointed at it,
// the proxy's strategies as the service's strategy fixture gives them, a partner SIM on
// mobile data, and a clean manager, order file and clock before every case.
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QUrl>

#include "API/ZQFreeFlowManager.h"
#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "models/FreeFlowUrl.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test {

class FreeFlowTest : public ApiTest, protected ActionTestSupport {
 public:
  static LocalService& local() {
    static LocalService service({}, {LocalService::Listener::Carrier, LocalService::Listener::Proxy});
    return service;
  }
  static ZQFreeFlowManager& manager() { return ZQFreeFlowManager::shareManager(); }
  FakeNetworkInfo& net() { return *network; }

  void SetUp() override {
    ApiTest::SetUp();
    service = &local();
    ASSERT_TRUE(local().isRunning());
    const QString host = QStringLiteral("127.0.0.1:%1").arg(local().port());
    startRoles(host, host, host);
    Config::set(QStringLiteral("unicom.apiHost"), local().baseUrl(LocalService::Listener::Carrier));
    Config::set(QStringLiteral("host.mobileWeb"), local().baseUrl());
    Config::set(QStringLiteral("host.furtherApi"), host);
    Config::set(QStringLiteral("upload.storeAddress"), local().baseUrl() + QStringLiteral("/upload/store?store=qiniu"));
    control(local(), QStringLiteral("/_test/reset"));
    // The strategies as the service hands them out.
    auto api = std::make_shared<TestApi>(QStringLiteral("/zzharu/userclient/ClientGetAllStrategy.action"),
                                         ZQRequestMethodGet, QVariantMap{{QStringLiteral("types"), QStringLiteral("2,3,6")}});
    ASSERT_TRUE(run(api).succeeded);
    for (const auto& item : api->parsed.toObject().value(QStringLiteral("list")).toArray()) {
      const QJsonObject object = item.toObject();
      strategies.insert(object.value(QStringLiteral("strategyMark")).toString(),
                        object.value(QStringLiteral("incDecValue")).toString());
    }
    const auto values = strategies;
    ZQProxyManager::setStrategySource([values](const QString& mark) -> std::optional<QString> {
      if (!values.contains(mark)) return std::nullopt;
      return values.value(mark);
    });
    // As the launch sequence installs it.
    setFreeFlowUrlProvider([](const QString& origin) -> std::optional<QString> {
      auto& proxy = ZQProxyManager::shareManager();
      if (!proxy.isProxyOn()) return std::nullopt;
      return proxy.freeUrlWithOriginUrl(origin);
    });
    resetState();
  }

  void TearDown() override {
    EXPECT_TRUE(spinUntil([] { return !manager().isCheckRunning(); }, 5000));
    drainMainQueue();
    ZQProxyManager::shareManager().reset();
    ZQProxyManager::setStrategySource(nullptr);
    setFreeFlowUrlProvider(nullptr);
    ApiTest::TearDown();
  }

  // Every case starts on mobile data with a partner SIM, no order and no dates.
  void resetState() {
    ASSERT_TRUE(spinUntil([] { return !manager().isCheckRunning(); }, 5000));
    drainMainQueue();
    control(local(), QStringLiteral("/_test/reset"));
    ZQProxyManager::shareManager().reset();
    ZQFFOrderStore::removeLoacalOrder();
    auto& defaults = UserDefaults::standard();
    for (const char* key : {kLastRequestPhoneNumKey, kCloseFreeFlowKey}) defaults.removeObjectForKey(QString::fromLatin1(key));
    defaults.removeObjectForKey(QStringLiteral("token"));
    network->setStatus(NetworkInfo::ReachableViaWWAN);
    network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
    manager().reset();
  }

  void storeOrder(const QString& token, const QString& phone) {
    ZQFreeFlowOrder order;
    order.authToken = token;
    order.mobileInfo = std::make_shared<ZQMobileInfo>(ZQMobileInfo{phone});
    ASSERT_TRUE(ZQFFOrderStore::saveWithLocalOrder(order));
    manager().reset();
  }

  // The next reply of a carrier path (or any path) is `content`.
  void carrierReply(const QString& path, const QString& content, const QString& extra = QString()) {
    control(local(), QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=1&content=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(content)) + extra);
  }
  void carrierToken(const QString& token, const QString& phone) {
    carrierReply(QStringLiteral("/v2/token/netInfoAuthToken"),
                 QStringLiteral(R"({"returnCode":"0","token":{"access_token":"%1","callNumber":"%2"}})").arg(token, phone));
  }

  using ActionTestSupport::failNext;
  using ActionTestSupport::received;

  QMap<QString, QString> strategies;
};

}  // namespace zq::test
