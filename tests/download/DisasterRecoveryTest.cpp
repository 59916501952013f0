// Fail-over of download hosts: the backup lists per origin host, the rebuilt address, the
// remembered working host and its 30-minute life after going to the background.
#include <QMap>
#include <gtest/gtest.h>

#include "download/ZQDisasterRecoveryManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Replaces the strategy lookup with a map keyed by mark and type joined by "|". A key that is not
// set answers an empty list, and each lookup is logged in `asked`, so a test can also prove that
// one was not made.
class DisasterRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager is one shared object, so lists left by an earlier test are dropped before the
    // lookup is replaced.
    manager().reset();
    ZQDisasterRecoveryManager::setStrategySource([this](const QString& mark, const QString& type) {
      asked << mark + "|" + type;
      return strategies.value(mark + "|" + type);
    });
  }
  void TearDown() override {
    // The lookup captures `this`; it has to go before the fixture is destroyed.
    ZQDisasterRecoveryManager::setStrategySource(nullptr);
    manager().reset();
  }
  static ZQDisasterRecoveryManager& manager() { return ZQDisasterRecoveryManager::sharedManager(); }
  QMap<QString, QStringList> strategies;
  QStringList asked;
};

TEST_F(DisasterRecovery, OriginHostsCarryTheirPort) {
  const struct {
    QString url, host;
  } cases[] = {
      {"http://cdn.example:8080/a/b.mp3?x=1", "cdn.example:8080"},
      {"https://cdn.example/a.mp3", "cdn.example"},
      {"http://cdn.example/音频 1.mp3", "cdn.example"},
      {"/relative/path.mp3", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQDisasterRecoveryManager::getUrlDomainOrIpWithUrl(c.url), c.host) << c.url.toStdString();
}

TEST_F(DisasterRecovery, ReadyListIsFirstDomainThenAddressesAndBuiltOnce) {
  // Only the first record of each list is split at ";". From the domain record just b1.example is
  // taken, from the address record both entries, so the result has three hosts.
  strategies["cdn.example:8080_domain|7"] = {"b1.example;b2.example", "ignored.example"};
  strategies["cdn.example:8080_ip|7"] = {"10.0.0.1;10.0.0.2:9000", "10.9.9.9"};
  const QString origin = "http://cdn.example:8080/audio/1.mp3?sig=abc";
  // refreshReadyDomainOrIps() takes no argument: the origin of this call is the one it looks up,
  // so the call has to come first.
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl(origin), origin);  // nothing to fail over to yet
  EXPECT_FALSE(manager().readyDomainOrIps().has_value());

  manager().refreshReadyDomainOrIps();
  EXPECT_EQ(manager().readyDomainOrIps(), QStringList({"b1.example", "10.0.0.1", "10.0.0.2:9000"}));
  // The scheme, path and query stay; the port comes from the entry alone.
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl(origin), "http://b1.example/audio/1.mp3?sig=abc");
  EXPECT_EQ(manager().curDownloadDomainOrIp(), "b1.example");
  manager().refreshReadyDomainOrIps();  // no rebuild within one fail-over
  EXPECT_EQ(manager().readyDomainOrIps(), QStringList({"10.0.0.1", "10.0.0.2:9000"}));
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl(origin), "http://10.0.0.1/audio/1.mp3?sig=abc");
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl(origin), "http://10.0.0.2:9000/audio/1.mp3?sig=abc");
  EXPECT_FALSE(manager().hasReadyDomainOrIps());
  // With the list used up, an address on the same origin host comes back unchanged.
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl("https://cdn.example:8080/x.mp3"), "https://cdn.example:8080/x.mp3");
}

TEST_F(DisasterRecovery, ListsAreKeptPerOriginHost) {
  strategies["a.example_domain|7"] = {"backup-a.example"};
  manager().getDownloadUrlWithOriginUrl("http://a.example/1.mp3");
  manager().refreshReadyDomainOrIps();
  ASSERT_TRUE(manager().hasReadyDomainOrIps());
  // Another host's file never goes to a's backup.
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl("http://b.example/2.mp3"), "http://b.example/2.mp3");
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl("http://a.example/1.mp3"), "http://backup-a.example/1.mp3");
}

TEST_F(DisasterRecovery, NoDomainStrategyMeansNoBackupsEvenWithAddresses) {
  strategies["a.example_ip|7"] = {"10.0.0.1"};
  manager().getDownloadUrlWithOriginUrl("http://a.example/1.mp3");
  manager().refreshReadyDomainOrIps();
  // Compared as an optional: the refresh leaves a list that is present but empty, whereas before
  // the first refresh there is no value at all.
  EXPECT_EQ(manager().readyDomainOrIps(), QStringList());
  EXPECT_FALSE(manager().hasReadyDomainOrIps());
  // The address lookup is skipped once the domain lookup has answered nothing.
  EXPECT_FALSE(asked.contains("a.example_ip|7"));
}

TEST_F(DisasterRecovery, AWorkingBackupServesLaterDownloadsUntilThirtyMinutesInBackground) {
  ScopedVirtualClock clock;
  strategies["a.example_domain|7"] = {"backup-a.example"};
  manager().getDownloadUrlWithOriginUrl("http://a.example/1.mp3");
  manager().refreshReadyDomainOrIps();
  // This second call moves on to the backup; storeDownloadInfo() then remembers it as working for
  // a.example, and clearRecoveryInfo() leaves that memory in place.
  manager().getDownloadUrlWithOriginUrl("http://a.example/1.mp3");
  manager().storeDownloadInfo();
  manager().clearRecoveryInfo();
  EXPECT_EQ(manager().lastValidDomaiOrIps().value("a.example"), "backup-a.example");
  EXPECT_EQ(manager().getDownloadUrlWithOriginUrl("http://a.example/2.mp3"), "http://backup-a.example/2.mp3");

  auto& center = NotificationCenter::defaultCenter();
  center.post(kApplicationDidEnterBackgroundNotification);
  // Exactly 1800 seconds is still within the limit.
  clock->advance(1800 * 1000);
  center.post(kApplicationWillEnterForegroundNotification);
  EXPECT_FALSE(manager().lastValidDomaiOrIps().isEmpty());
  center.post(kApplicationDidEnterBackgroundNotification);  // the first entry counts
  // 1801 seconds have now passed since the first entry. Had the second entry restarted the count,
  // it would be 1 second and the host would be kept.
  clock->advance(1000);
  center.post(kApplicationWillEnterForegroundNotification);
  EXPECT_TRUE(manager().lastValidDomaiOrIps().isEmpty());
}

TEST_F(DisasterRecovery, FailOverCodesComeFromTheFirstRecord) {
  EXPECT_FALSE(manager().isInStrategyForStatusCode(503));
  // The first record gives 403 and 503: the blank before 503 is ignored. "x" is no number and must
  // not be taken as code 0, which the last check covers; 404 stands in the second record and does
  // not count.
  strategies["ResFailCode|"] = {"403; 503;x", "404"};
  EXPECT_TRUE(manager().isInStrategyForStatusCode(503));
  EXPECT_TRUE(manager().isInStrategyForStatusCode(403));
  EXPECT_FALSE(manager().isInStrategyForStatusCode(404));
  EXPECT_FALSE(manager().isInStrategyForStatusCode(0));
}

}  // namespace
}  // namespace zq::test
