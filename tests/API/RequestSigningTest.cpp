// The signed argument, the POST URL forms, the headers and the base URL, checked on the
// request the client would send (no network).
#include <QCryptographicHash>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQOptimalBaseUrl.h"
#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "base/DES.h"
#include "base/Security.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test::request_signing_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");

// The signature computed here without the client's helpers.
QString expectedSc(const QString& canonical) {
  return QString::fromLatin1(
      QCryptographicHash::hash((canonical + Config::value(QStringLiteral("api.signKey"))).toUtf8(), QCryptographicHash::Md5)
          .toHex());
}

class RequestSigningTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    startRoles(QStringLiteral("127.0.0.1:7001"), QStringLiteral("127.0.0.1:7002"), QStringLiteral("127.0.0.1:7003"));
    network->setDetail(2);  // Wi-Fi
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-abc"));
    ZQUserTrackManager::shareUserTrackManager().setSerialParam(41);
  }
  QString imei() const { return BASE64Encode(ids->advertisingIdentifier()); }
};

TEST_F(RequestSigningTest, GetSignsEveryCommonParameterAndSendsThemAll) {
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet,
                                       QVariantMap{{"id", 5}, {"name", "a"}});
  const HttpRequest request = api->buildRequest();
  const QString canonical = kDetail + "?id=5&imei=" + imei() + "&name=a&nwt=1&q=42&token=tok-abc";
  EXPECT_EQ(request.arguments.value("sc").toString(), expectedSc(canonical));
  EXPECT_EQ(request.arguments.keys(), (QStringList{"id", "imei", "name", "nwt", "q", "sc", "token"}));
  EXPECT_EQ(ZQUserTrackManager::shareUserTrackManager().serialParam(), 42);
  // On the wire the values are escaped: a "+" of the Base64 device id never reads as a space.
  const QUrlQuery query(request.url());
  EXPECT_EQ(query.queryItemValue("imei", QUrl::FullyDecoded), imei());
  EXPECT_EQ(request.url().toString().contains(' '), false);
}

TEST_F(RequestSigningTest, PostKeepsTokenAndDeviceIdInTheUrlOnlyButSignsThem) {
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodPost, QVariantMap{{"id", 5}, {"name", "a"}});
  const HttpRequest request = api->buildRequest();
  EXPECT_EQ(request.path, kDetail + "?imei=" + imei() + "&token=tok-abc");
  EXPECT_EQ(request.arguments.keys(), (QStringList{"id", "name", "nwt", "q", "sc"}));
  const QString canonical = kDetail + "?id=5&imei=" + imei() + "&name=a&nwt=1&q=42&token=tok-abc";
  EXPECT_EQ(request.arguments.value("sc").toString(), expectedSc(canonical));
}

TEST_F(RequestSigningTest, PostUrlFormsFollowWhatIsKnown) {
  ids->setAdvertisingIdentifier(QString());
  EXPECT_EQ(ZQRequestAgent::addParamForPostRequestUrl("/p"), "/p?token=tok-abc");
  ZQUserManager::shareUserManager().setToken(QString());
  EXPECT_EQ(ZQRequestAgent::addParamForPostRequestUrl("/p"), "/p");
  EXPECT_EQ(ZQRequestAgent::addParamForPostRequestUrl(QString()), QString());
  ids->setAdvertisingIdentifier(QStringLiteral("6D92078A-8246-4BA4-AE5B-76104861E7DC"));
  EXPECT_EQ(ZQRequestAgent::addParamForPostRequestUrl("/p"), "/p?imei=" + imei());
}

TEST_F(RequestSigningTest, FilteredPathsTakeNoSerial) {
  auto api = std::make_shared<TestApi>(QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"),
                                       ZQRequestMethodGet, QVariantMap());
  const HttpRequest request = api->buildRequest();
  EXPECT_FALSE(request.arguments.contains("q"));
  EXPECT_EQ(ZQUserTrackManager::shareUserTrackManager().serialParam(), 41);
}

TEST_F(RequestSigningTest, NetworkTypeAndBatchFlag) {
  const int expected[] = {0, 0, 1, 2, 3, 4};  // detail status 0..5
  for (int detail = 0; detail <= 5; ++detail) {
    network->setDetail(detail);
    auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap());
    EXPECT_EQ(api->buildRequest().arguments.value("nwt").toInt(), expected[detail]) << detail;
  }
  auto batch = std::make_shared<TestApi>(QStringLiteral("/zzharu/gateway/batchOperation.action"), ZQRequestMethodPost,
                                         QVariantMap());
  batch->setIsSpecialBatchApi(true);
  EXPECT_EQ(batch->buildRequest().arguments.value("pfunction").toInt(), 1);
}

TEST_F(RequestSigningTest, NoTokenAndNoDeviceIdAreLeftOut) {
  ZQUserManager::shareUserManager().setToken(QString());
  ids->setAdvertisingIdentifier(QString());
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap());
  const QVariantMap args = api->buildRequest().arguments;
  EXPECT_FALSE(args.contains("token"));
  EXPECT_FALSE(args.contains("imei"));
  EXPECT_EQ(args.value("sc").toString(), expectedSc(kDetail + "?nwt=1&q=42"));
}

// The proxy switches on only with its address and credentials from the strategies.
void giveProxyStrategies() {
  const auto secret = encryptWithText(QStringLiteral("key:secret:product"));
  ZQProxyManager::setStrategySource([secret](const QString& mark) -> std::optional<QString> {
    if (mark == QLatin1String("unicomSecret")) return secret;
    if (mark == QLatin1String("unicomNetHost")) return QStringLiteral("127.0.0.6:1");
    return std::nullopt;
  });
}

TEST_F(RequestSigningTest, HostHeaderAndBaseUrlFollowTheRoleAndTheProxy) {
  auto read = std::make_shared<TestApi>(kDetail + "?x=1", ZQRequestMethodGet, QVariantMap());
  HttpRequest request = read->buildRequest();
  EXPECT_EQ(request.baseUrl, "http://127.0.0.1:7001");
  EXPECT_EQ(request.header("Host"), "127.0.0.1:7001");
  EXPECT_EQ(request.header("Accept-Encoding"), "gzip,deflate,sdch");
  EXPECT_TRUE(request.header("User-Agent").startsWith("iOS"));
  EXPECT_EQ(request.timeoutMs, 60000);

  auto log = std::make_shared<TestApi>(QStringLiteral("/upload/roadmap"), ZQRequestMethodPost, QVariantMap());
  EXPECT_EQ(log->buildRequest().baseUrl, "http://127.0.0.1:7003");
  auto other = std::make_shared<TestApi>(QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action"),
                                         ZQRequestMethodGet, QVariantMap());
  EXPECT_EQ(other->buildRequest().baseUrl, "http://127.0.0.1:7002");

  // A failure moved the read role to a fall-back; the Host header still names the role.
  auto list = ZQBaseUrlManager::shareBaseUrlManager().optimalBaseUrlForHost("127.0.0.1:7001");
  ASSERT_TRUE(list);
  ZQBaseUrlManager::setOnlineParameterSource([](const QString&) { return QStringLiteral("10.0.0.9:7001"); });
  ZQBaseUrlManager::shareBaseUrlManager().getAvaliableBaseUrlWithPath(kDetail, "http://127.0.0.1:7001");
  ASSERT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == "http://10.0.0.9:7001"; }));
  auto again = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap());
  request = again->buildRequest();
  EXPECT_EQ(request.baseUrl, "http://10.0.0.9:7001");
  EXPECT_EQ(request.header("Host"), "127.0.0.1:7001");
  EXPECT_EQ(again->originalBaseUrl(), "http://10.0.0.9:7001");

  // The proxy on: the role's host name, no Host header.
  giveProxyStrategies();
  ZQProxyManager::shareManager().setProxyOn(true);
  ASSERT_TRUE(ZQProxyManager::shareManager().isProxyOn());
  auto proxied = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap());
  request = proxied->buildRequest();
  EXPECT_EQ(request.baseUrl, "http://127.0.0.1:7001");
  EXPECT_TRUE(request.header("Host").isEmpty());
  ZQProxyManager::shareManager().setProxyOn(false);
  ZQProxyManager::setStrategySource(nullptr);
}

TEST_F(RequestSigningTest, SchemeIsAddedOnlyWhenMissing) {
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  startRoles(QStringLiteral("https://secure.test"), QStringLiteral("127.0.0.1:7002"), QStringLiteral("127.0.0.1:7003"));
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap());
  EXPECT_EQ(api->buildRequest().baseUrl, "https://secure.test");
  giveProxyStrategies();
  ZQProxyManager::shareManager().setProxyOn(true);
  ASSERT_TRUE(ZQProxyManager::shareManager().isProxyOn());
  EXPECT_EQ(ZQRequestAgent::shareRequestAgent().getBaseUrlWithUrlPath(kDetail), "https://secure.test");
  EXPECT_EQ(ZQRequestAgent::shareRequestAgent().getBaseUrlWithUrlPath("/upload/roadmap"), "http://127.0.0.1:7003");
  ZQProxyManager::shareManager().setProxyOn(false);
  ZQProxyManager::setStrategySource(nullptr);
}

TEST_F(RequestSigningTest, BeforeTheManagerStartsOnlyLogPathsHaveAHost) {
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  auto& manager = ZQBaseUrlManager::shareBaseUrlManager();
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath(kDetail), QString());
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath("/zzharu/x/y.action"), QString());
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath("/upload/clickAdvert"), "127.0.0.1:7003");
}

TEST_F(RequestSigningTest, CarrierParametersAreDigestedInKeyOrder) {
  auto& agent = ZQRequestAgent::shareRequestAgent();
  const QVariantMap out = agent.paramsWithOriginParams({{"phone", "138 0000"}});
  EXPECT_EQ(out.value("appkey").toString(), Config::value("unicom.appKey"));
  EXPECT_EQ(out.value("timestamp").toString().size(), 14);
  const QString joined = "appkey" + out.value("appkey").toString() + "phone138 0000timestamp" +
                         out.value("timestamp").toString() + Config::value("unicom.digestKey");
  const QString escaped = QString(joined).replace(' ', "%20");
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash(escaped.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
  EXPECT_EQ(out.value("digest").toString(), digest);
}

TEST_F(RequestSigningTest, ARequestNotSharedFailsAtOnce) {
  TestApi api(kDetail, ZQRequestMethodGet, QVariantMap());
  bool failed = false;
  api.startWithParsedCompletionBlockWithSuccess(nullptr, [&](ZQRequest& r) { failed = r.error() != nullptr; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(misuseCount(), 1);
}

}  // namespace
}  // namespace zq::test::request_signing_test
