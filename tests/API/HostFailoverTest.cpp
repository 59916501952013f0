// Candidate lists of the host roles: the refill cycle HTTP DNS → local lookup → online
// backup list → built-in addresses, discarding, and the HTTP DNS lookup itself.
#include <gtest/gtest.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQHttpDnsRequestApi.h"
#include "API/ZQOptimalBaseUrl.h"
#include "ApiTestSupport.h"
#include "base/DES.h"
#include "platform/foundation/Config.h"
#include "platform/net/HostLookup.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

class HostFailoverTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    dns = std::make_unique<FakeHttpDns>();
    Config::set(QStringLiteral("httpdns.address"), QStringLiteral("127.0.0.1:%1").arg(dns->port()));
    Config::set(QStringLiteral("api.builtinAddresses"), QStringLiteral("http://9.9.9.1,http://9.9.9.2"));
  }
  // A list whose first HTTP DNS lookup has answered (or failed and turned to the lookup).
  std::shared_ptr<ZQOptimalBaseUrl> started(const QString& domain) {
    auto list = ZQOptimalBaseUrl::initWithOriginalBaseUrl(domain);
    EXPECT_TRUE(spinUntil([&] { return dns->askedHosts().contains(domain); }));
    return list;
  }
  std::unique_ptr<FakeHttpDns> dns;
};

TEST_F(HostFailoverTest, HttpDnsAnswerReplacesTheHostName) {
  dns->setAnswer("api.test", "1.1.1.1;2.2.2.2,120");
  auto list = started("api.test");
  ASSERT_TRUE(spinUntil([&] { return list->optimalIps() == QStringList({"http://1.1.1.1", "http://2.2.2.2"}); }));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::HttpDns);
  // The query: the encrypted host name, the account and the time-to-live flag, in that order.
  const QString dn = *encryptWithTextKey("api.test", Config::value("httpdns.key"));
  EXPECT_EQ(dns->queries().value(0), "dn=" + dn + "&id=" + Config::value("httpdns.accountId") + "&ttl=1");
}

TEST_F(HostFailoverTest, RequestsNeverWaitForASlowLookup) {
  dns->hold(true);
  dns->setAnswer("api.test", "1.1.1.1,60");
  auto list = ZQOptimalBaseUrl::initWithOriginalBaseUrl("api.test");
  ASSERT_TRUE(spinUntil([&] { return dns->askedHosts().contains("api.test"); }));
  EXPECT_EQ(list->optimalBaseUrl(), "http://api.test");
  dns->hold(false);
  EXPECT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == "http://1.1.1.1"; }));
}

TEST_F(HostFailoverTest, DiscardingAndTheRefillCycle) {
  dns->setAnswer("api.test", "1.1.1.1,60");
  auto list = started("api.test");
  ASSERT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == "http://1.1.1.1"; }));

  // Two failures of the same base URL discard one entry.
  lookup->setAddresses("api.test", {"3.3.3.3", "1.1.1.1", "3.3.3.3"});
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://1.1.1.1"), QString("api.test"));
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://1.1.1.1"), std::nullopt);
  // The local lookup answers later: the discarded address is filtered, repeats kept.
  ASSERT_TRUE(spinUntil([&] { return !list->optimalIps().isEmpty(); }));
  EXPECT_EQ(list->optimalIps(), QStringList({"http://3.3.3.3", "http://3.3.3.3"}));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::LocalDns);

  // A report of an address that is not the head still discards the head; the second
  // copy of the discarded address can then no longer be reported away by its own name.
  list->resetOptimalBaseUrlWithCurBaseUrl("http://7.7.7.7");
  EXPECT_EQ(list->optimalIps(), QStringList({"http://3.3.3.3"}));
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://3.3.3.3"), std::nullopt);
  EXPECT_EQ(list->optimalIps(), QStringList({"http://3.3.3.3"}));
  // The list runs dry: the online backup list, synchronously.
  ZQBaseUrlManager::setOnlineParameterSource([](const QString& key) {
    return key == "Server_backup_ips" ? QStringLiteral("http://4.4.4.4,5.5.5.5,1.1.1.1") : QString();
  });
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://7.7.7.7"), QString("http://4.4.4.4"));
  EXPECT_EQ(list->optimalIps(), QStringList({"http://4.4.4.4", "http://5.5.5.5"}));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::OnlineList);

  // Next: the built-in addresses.
  list->resetOptimalBaseUrlWithCurBaseUrl("http://4.4.4.4");
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://5.5.5.5"), QString("http://9.9.9.1"));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::BuiltIn);

  // Then HTTP DNS again, whose answer clears the discard list: a failed address comes back.
  dns->setAnswer("api.test", "1.1.1.1;6.6.6.6,60");
  list->resetOptimalBaseUrlWithCurBaseUrl("http://9.9.9.1");
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://9.9.9.2"), QString("api.test"));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::HttpDns);
  ASSERT_TRUE(spinUntil([&] { return list->optimalIps() == QStringList({"http://1.1.1.1", "http://6.6.6.6"}); }));
  EXPECT_TRUE(list->discardIps().isEmpty());
}

TEST_F(HostFailoverTest, SourcesThatFindNothingNewStopTheCycle) {
  dns->setGarbage("api.test");  // an answer that does not decrypt counts as a failed lookup
  lookup->setFailure("api.test");
  ZQBaseUrlManager::setOnlineParameterSource([](const QString&) { return QStringLiteral("http://api.test"); });
  auto list = started("api.test");
  // HTTP DNS failed → lookup failed → the backup list holds only the host, already a
  // candidate: nothing is added and the built-in addresses are not tried.
  ASSERT_TRUE(spinUntil([&] { return list->optimalStep() == ZQOptimalBaseUrl::LocalDns; }));
  EXPECT_EQ(list->optimalIps(), QStringList({"http://api.test"}));

  // Once the host itself is discarded, the empty list answers the bare host name, and a
  // further failure of it changes nothing.
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://api.test"), QString("api.test"));
  EXPECT_EQ(list->optimalIps(), QStringList());
  EXPECT_EQ(list->resetOptimalBaseUrlWithCurBaseUrl("http://api.test"), std::nullopt);
}

TEST_F(HostFailoverTest, EmptyBackupListFallsThroughToBuiltIns) {
  dns->setAnswer("api.test", "8.8.8.8,60");
  auto list = started("api.test");
  ASSERT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == "http://8.8.8.8"; }));
  lookup->setFailure("api.test");
  list->resetOptimalBaseUrlWithCurBaseUrl("http://8.8.8.8");
  // The lookup fails, there is no backup list: the built-in addresses, and the step left
  // behind is the local lookup's, which ran first.
  ASSERT_TRUE(spinUntil([&] { return !list->optimalIps().isEmpty(); }));
  EXPECT_EQ(list->optimalIps(), QStringList({"http://9.9.9.1", "http://9.9.9.2"}));
  EXPECT_EQ(list->optimalStep(), ZQOptimalBaseUrl::LocalDns);
}

TEST_F(HostFailoverTest, AnswerWithoutAddressesEmptiesTheList) {
  dns->setAnswer("api.test", ",60");
  auto list = started("api.test");
  ASSERT_TRUE(spinUntil([&] { return list->optimalIps().isEmpty(); }));
  EXPECT_EQ(list->optimalBaseUrl(), "api.test");
}

TEST_F(HostFailoverTest, ParsingAnswers) {
  const QString key = Config::value("httpdns.key");
  struct Case {
    QString body;
    bool parsed;
    QStringList ips;
  };
  const std::vector<Case> cases = {
      {*encryptWithTextKey("10.0.0.1;10.0.0.2,300", key), true, {"10.0.0.1", "10.0.0.2"}},
      {encryptWithTextKey("10.0.0.1,300", key)->toUpper(), true, {"10.0.0.1"}},
      {*encryptWithTextKey(",300", key), true, {}},
      {QString(), false, {}},
      {"0123456789abcdef", false, {}},
      {"not hex at all", false, {}},
      {*encryptWithTextKey("10.0.0.1,300", "otherkey"), false, {}},
  };
  for (const Case& c : cases) {
    ZQHttpDnsRequestApi api("api.test");
    EXPECT_EQ(api.parseResponseWithString(c.body), c.parsed) << c.body.toStdString();
    EXPECT_EQ(api.ips(), c.ips) << c.body.toStdString();
  }
  // ECB: the same host name always encrypts to the same "dn".
  const auto a = ZQHttpDnsRequestApi("api.test").buildCustomUrlRequest();
  const auto b = ZQHttpDnsRequestApi("api.test").buildCustomUrlRequest();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->url(), b->url());
  EXPECT_EQ(a->timeoutMs, 10000);
  EXPECT_EQ(a->cachePolicy, CachePolicy::ReloadIgnoringCache);
}

TEST_F(HostFailoverTest, ManagerKeepsListsAndRoutesPathsByRole) {
  auto& manager = ZQBaseUrlManager::shareBaseUrlManager();
  Config::set("host.read", "read.test");
  Config::set("host.default", "main.test");
  Config::set("host.log", "log.test");
  dns->setAnswer("read.test", "1.0.0.1,60");
  manager.startBaseUrlManager();
  auto read = manager.optimalBaseUrlForHost("read.test");
  ASSERT_TRUE(read);
  ASSERT_TRUE(spinUntil([&] { return read->optimalBaseUrl() == "http://1.0.0.1"; }));
  manager.startBaseUrlManager();  // a second start keeps the lists
  EXPECT_EQ(manager.optimalBaseUrlForHost("read.test"), read);

  EXPECT_EQ(manager.getDefaultBaseUrlWithPathUrl("/zzharu/read/bookList.action"), "read.test");
  EXPECT_EQ(manager.getDefaultBaseUrlWithPathUrl("/zzharu/read/bookList.action?x=1"), "main.test");
  EXPECT_EQ(manager.getDefaultBaseUrlWithPathUrl("/upload/roadmap"), "log.test");
  EXPECT_EQ(manager.getDefaultBaseUrlWithPathUrl("/zzharu/usercenter/ClientLogon.action"), "main.test");
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath("/zzharu/read/bookList.action"), "http://1.0.0.1");
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath("/upload/roadmap"), "log.test");

  // Failures of log paths move the log list, although log paths never read it.
  auto log = manager.optimalBaseUrlForHost("log.test");
  ASSERT_TRUE(spinUntil([&] { return dns->askedHosts().contains("log.test"); }));
  manager.getAvaliableBaseUrlWithPath("/upload/roadmap", "http://log.test");
  EXPECT_TRUE(log->discardIps().contains("http://log.test"));
  EXPECT_EQ(manager.getCurrentBaseUrlWithPath("/upload/roadmap"), "log.test");
}

}  // namespace
}  // namespace zq::test

namespace zq::test {
namespace {

// Requests move a role through every source, in order, past a slow host and dead ones.
TEST_F(HostFailoverTest, RequestsFailOverThroughEverySourceInOrder) {
  LocalService* good = sharedService();
  LocalService slow;
  ASSERT_TRUE(good && slow.isRunning());
  // The slow host keeps every reply until the test lets go of it: no answer comes in time.
  control(slow, "/_test/fail?path=*&hold=1");
  const int dead = closedPort();
  const int dead2 = closedPort();
  const QString readHost = QStringLiteral("127.0.0.1:%1").arg(dead);
  const QString slowUrl = QStringLiteral("http://127.0.0.1:%1").arg(slow.port());
  const QString lookupUrl = QStringLiteral("http://127.0.0.2:%1").arg(dead);
  const QString backupUrl = QStringLiteral("http://127.0.0.1:%1").arg(dead2);

  dns->setAnswer(readHost, QStringLiteral("127.0.0.1:%1,60").arg(slow.port()));
  lookup->setAddresses("127.0.0.1", {"127.0.0.2"});
  ZQBaseUrlManager::setOnlineParameterSource([&](const QString&) { return backupUrl; });
  Config::set("api.builtinAddresses", good->baseUrl());
  Config::set("host.read", readHost);
  Config::set("host.default", readHost);
  Config::set("host.log", readHost);
  auto& manager = ZQBaseUrlManager::shareBaseUrlManager();
  manager.startBaseUrlManager();
  auto list = manager.optimalBaseUrlForHost(readHost);
  ASSERT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == slowUrl; }));

  const QString path = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
  int transport = 0;
  const auto send = [&] {
    auto api = std::make_shared<TestApi>(path, ZQRequestMethodGet, QVariantMap{{"id", 101}}, /*timeout*/ 1);
    const Outcome outcome = run(api);
    EXPECT_TRUE(outcome.done);
    transport = api->transportErrorCode().value_or(0);
    return std::make_pair(api->originalBaseUrl(), outcome);
  };

  // 1. The HTTP DNS answer: a host that does not answer in time.
  auto [used1, outcome1] = send();
  EXPECT_EQ(used1, slowUrl);
  ASSERT_TRUE(outcome1.error);
  EXPECT_EQ(outcome1.error->errorCode(), 404);
  EXPECT_EQ(transport, kNetErrorTimedOut);
  // 2. The local lookup's address: a closed port.
  ASSERT_TRUE(spinUntil([&] { return list->optimalBaseUrl() == lookupUrl; }));
  EXPECT_EQ(lookup->askedHosts().last(), "127.0.0.1");
  auto [used2, outcome2] = send();
  EXPECT_EQ(used2, lookupUrl);
  EXPECT_EQ(transport, kNetErrorCannotConnect);
  EXPECT_FALSE(outcome2.succeeded);
  // 3. The online backup list: another closed port.
  EXPECT_EQ(list->optimalBaseUrl(), backupUrl);
  auto [used3, outcome3] = send();
  EXPECT_EQ(used3, backupUrl);
  EXPECT_FALSE(outcome3.succeeded);
  // 4. The built-in addresses: the service.
  EXPECT_EQ(list->optimalBaseUrl(), good->baseUrl());
  auto [used4, outcome4] = send();
  EXPECT_EQ(used4, good->baseUrl());
  EXPECT_TRUE(outcome4.succeeded);
  EXPECT_EQ(list->discardIps(), QStringList({slowUrl, lookupUrl, backupUrl}));
  // Each source was asked once: one HTTP DNS lookup for the role, one local lookup.
  EXPECT_EQ(dns->askedHosts().count(readHost), 1);
  EXPECT_EQ(lookup->askedHosts().count("127.0.0.1"), 1);
  control(slow, "/_test/release");
}

}  // namespace
}  // namespace zq::test
