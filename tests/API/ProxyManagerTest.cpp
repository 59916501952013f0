// The carrier proxy: loading its address and credentials, the proxy form and back, which
// addresses go through it, and the interception of requests while it is on.
#include <QCryptographicHash>
#include <QUrlQuery>
#include <atomic>
#include <gtest/gtest.h>

#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "base/DES.h"
#include "data/ZQImageCacheManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/UrlInterceptor.h"
#include "support/TestSupport.h"

namespace zq::test::proxy_manager_test {
namespace {

const QString kProxyHost = QStringLiteral("127.0.0.6:18686");
const QString kKey = QStringLiteral("demo-proxy-key");
const QString kSecret = QStringLiteral("demo-proxy-secret");

QString md5(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

class ProxyManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The shipped settings: the service's roles, the carrier's host and the store.
    startRoles(QStringLiteral("127.0.0.1:18686"), QStringLiteral("127.0.0.1:18686"), QStringLiteral("127.0.0.1:18686"));
    useStrategies(encryptWithText(kKey + ":" + kSecret + ":demo-product").value_or(QString()), kProxyHost + ";backup");
  }
  void TearDown() override {
    ZQProxyManager::shareManager().reset();
    ZQProxyManager::setStrategySource(nullptr);
    ApiTest::TearDown();
  }
  static void useStrategies(const std::optional<QString>& secret, const std::optional<QString>& host) {
    ZQProxyManager::setStrategySource([secret, host](const QString& mark) -> std::optional<QString> {
      if (mark == QLatin1String("unicomSecret")) return secret;
      if (mark == QLatin1String("unicomNetHost")) return host;
      return std::nullopt;
    });
  }
  ZQProxyManager& proxy = ZQProxyManager::shareManager();
};

TEST_F(ProxyManagerTest, ProxyFormCarriesTheOriginEncodedAndComesBackWhole) {
  proxy.setProxyOn(true);
  ASSERT_TRUE(proxy.isProxyOn());
  const QString detail = QStringLiteral("http://127.0.0.1:18686/zzharu/bookclient/ClientGetBookDetail.action");
  const QStringList origins = {
      detail + "?id=101&sc=ab%2Bcd&q=x",
      detail + "?id=101#section-2",
      QStringLiteral("http://127.0.0.1:18686/files/images/a b.png?w=1&h=2"),
      QStringLiteral("http://127.0.0.1:18686/files/书/第一章.mp3?t=有声&x=1"),
      QStringLiteral("http://127.0.0.1:18686/a?url=http://other/&xyz=1"),
  };
  for (const QString& origin : origins) {
    SCOPED_TRACE(origin.toStdString());
    const QString free = proxy.freeUrlWithOriginUrl(origin);
    const QString prefix = "http://" + kProxyHost + "/?xyz=";
    ASSERT_TRUE(free.startsWith(prefix)) << free.toStdString();
    // key:time:digest, the digest over key:secret:time.
    const QString rest = free.mid(prefix.size());
    const QString authorization = rest.section(QLatin1Char('&'), 0, 0);
    const QStringList parts = authorization.split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], kKey);
    EXPECT_EQ(parts[2], md5(kKey + ":" + kSecret + ":" + parts[1]));
    // Exactly two pieces: the origin's own "&", "#", "=" and spaces are escaped.
    EXPECT_EQ(rest.count(QLatin1Char('&')), 1);
    EXPECT_FALSE(rest.contains(QLatin1Char('#')) || rest.contains(QLatin1Char(' ')));
    EXPECT_EQ(ZQProxyManager::originUrlWithFreeUrl(free), origin);
    // Already in proxy form: not wrapped twice.
    EXPECT_EQ(proxy.freeUrlWithOriginUrl(free), free);
    // An image loaded through the proxy is cached under its origin's key.
    EXPECT_EQ(ZQImageCacheManager::cacheKeyForUrl(QUrl(free)), ZQImageCacheManager::cacheKeyForUrl(QUrl(origin)));
  }
  // Absent and empty addresses pass as they are.
  EXPECT_TRUE(proxy.freeUrlWithOriginUrl(QString()).isNull());
  EXPECT_EQ(proxy.freeUrlWithOriginUrl(QStringLiteral("")), QStringLiteral(""));
}

TEST_F(ProxyManagerTest, OriginOfAddressesThatAreNotInProxyForm) {
  const struct {
    const char* url;
    const char* origin;
  } cases[] = {
      {"http://127.0.0.1/a?b=1&c=2", "http://127.0.0.1/a?b=1&c=2"},
      {"http://127.0.0.1/a", "http://127.0.0.1/a"},
      {"http://p/?xyz=k:1:d", "http://p/?xyz=k:1:d"},
      {"http://p/?url=x&xyz=k", "http://p/?url=x&xyz=k"},
      // An origin put in unescaped by an older client: everything after "url=".
      {"http://p/?xyz=k:1:d&url=http://h/a?x=1&y=2", "http://h/a?x=1&y=2"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQProxyManager::originUrlWithFreeUrl(c.url), QString(c.origin)) << c.url;
}

TEST_F(ProxyManagerTest, WhichAddressesGoThroughTheProxy) {
  proxy.setProxyOn(true);
  ASSERT_TRUE(proxy.isProxyOn());
  const QString store = Config::value(QStringLiteral("upload.storeAddress"));
  const struct {
    QString url;
    bool proxied;
  } cases[] = {
      {"http://127.0.0.1:18686/zzharu/bookclient/ClientGetBookDetail.action?id=1", true},
      {"http://127.0.0.1:18686/files/images/cover-3.bmp", true},
      {"http://" + Config::value(QStringLiteral("host.furtherApi")) + "/zzharu/x.action", true},
      {store, true},
      {"http://cdn.test/qiniu/a.jpg", true},
      // The carrier's own API always goes direct.
      {Config::value(QStringLiteral("unicom.apiHost")) + "/v1/uerNetInfo/genUnikey", false},
      {"http://" + kProxyHost + "/?xyz=k:1:d&url=http%3A%2F%2Fcdn.test%2Fqiniu", false},
      {"http://other.test/a.mp3", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(proxy.checkFreeFlowWithUrl(c.url), c.proxied) << c.url.toStdString();
  // The carrier's host and the proxy are never one of the service's addresses.
  const QStringList builtin = Config::value(QStringLiteral("api.builtinAddresses")).split(QLatin1Char(','));
  for (const QString& address : builtin) {
    EXPECT_FALSE(address.contains(QStringLiteral("127.0.0.5")) || address.contains(QStringLiteral("127.0.0.6")));
  }
}

TEST_F(ProxyManagerTest, AuthorizationUsesTheServerClock) {
  ScopedVirtualClock clock;  // device time 2026-01-01
  proxy.setProxyOn(true);
  proxy.synchronousSystemTimeWithInternetTime(QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"));
  clock->advance(2500);
  const QString expectedTime = QStringLiteral("784111779");
  EXPECT_EQ(proxy.authorizationString(), kKey + ":" + expectedTime + ":" + md5(kKey + ":" + kSecret + ":" + expectedTime));
}

TEST_F(ProxyManagerTest, SwitchOnWithoutUsableStrategiesLeavesTheProxyOff) {
  const QString url = QStringLiteral("http://127.0.0.1:18686/zzharu/bookclient/ClientGetBookDetail.action?id=1");
  const auto good = encryptWithText(kKey + ":" + kSecret + ":demo-product");
  const struct {
    const char* name;
    std::optional<QString> secret;
    std::optional<QString> host;
  } cases[] = {
      {"no strategies", std::nullopt, std::nullopt},
      {"secret not DES text", QStringLiteral("demo-carrier-secret"), kProxyHost},
      {"two parts only", encryptWithText(QStringLiteral("key:secret")), kProxyHost},
      {"no proxy host", good, std::nullopt},
      {"empty proxy host", good, QStringLiteral(";")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    proxy.reset();
    useStrategies(c.secret, c.host);
    proxy.setProxyOn(true);
    EXPECT_FALSE(proxy.isProxyOn());
    EXPECT_EQ(UrlInterceptors::rewriteUrl(QUrl(url)), QUrl(url));
    EXPECT_EQ(proxy.freeUrlWithOriginUrl(url), url);
  }
  // The strategies arrive: the next switch-on loads them.
  useStrategies(good, kProxyHost);
  proxy.setProxyOn(true);
  EXPECT_TRUE(proxy.isProxyOn());
  EXPECT_EQ(UrlInterceptors::rewriteUrl(QUrl(url)).authority(), kProxyHost);
  proxy.setProxyOn(false);
  proxy.setProxyOn(false);  // already off: harmless
  EXPECT_FALSE(proxy.isProxyOn());
  EXPECT_EQ(UrlInterceptors::rewriteUrl(QUrl(url)), QUrl(url));
}

TEST_F(ProxyManagerTest, InterceptionKeepsTheRequestAndSkipsMarkedCarrierAndProxiedOnes) {
  proxy.setProxyOn(true);
  WireRequest head;
  head.method = "HEAD";
  head.url = QUrl(QStringLiteral("http://127.0.0.1:18686/zzharu/userclient/ClientGetAllStrategy.action?a=1&b=2"));
  head.headers = {qMakePair(QByteArray("ClientVersion"), QByteArray("1"))};
  const WireRequest out = UrlInterceptors::rewrite(head);
  EXPECT_EQ(out.method, "HEAD");
  EXPECT_TRUE(out.intercepted);
  EXPECT_EQ(out.headers, head.headers);
  EXPECT_EQ(out.url.authority(), kProxyHost);
  EXPECT_EQ(ZQProxyManager::originUrlWithFreeUrl(out.url.toString(QUrl::FullyEncoded)), head.url.toString());

  WireRequest marked = head;
  marked.intercepted = true;
  EXPECT_EQ(UrlInterceptors::rewrite(marked).url, head.url);
  WireRequest carrier = head;
  carrier.url = QUrl(Config::value(QStringLiteral("unicom.apiHost")) + "/v2/token/netInfoAuthToken");
  EXPECT_FALSE(UrlInterceptors::rewrite(carrier).intercepted);
  // A stream already in proxy form (built by the records) goes as it is.
  WireRequest stream = head;
  stream.url = QUrl(proxy.freeUrlWithOriginUrl(QStringLiteral("http://127.0.0.1:18686/files/audio/tone-440.mp3")));
  EXPECT_FALSE(UrlInterceptors::rewrite(stream).intercepted);
}

TEST_F(ProxyManagerTest, RewritesOnWorkersWhileTheMainThreadSwapsTheSnapshot) {
  proxy.setProxyOn(true);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> workers;
  const QUrl url(QStringLiteral("http://127.0.0.1:18686/files/images/cover-3.bmp?x=1"));
  for (int i = 0; i < 2; ++i) {
    workers.emplace_back([&] {
      while (!stop) {
        const QUrl out = UrlInterceptors::rewriteUrl(url);
        if (out != url && ZQProxyManager::originUrlWithFreeUrl(out.toString(QUrl::FullyEncoded)) != url.toString()) ++bad;
      }
    });
  }
  for (int i = 0; i < 300; ++i) {
    proxy.synchronousSystemTimeWithInternetTime(QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"));
    proxy.setProxyOn(i % 2 == 0);
    proxy.reset();
    useStrategies(encryptWithText(kKey + ":" + kSecret + ":p"), kProxyHost);
  }
  stop = true;
  for (auto& w : workers) w.join();
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace zq::test::proxy_manager_test
